#include "CObservablePlaybackRemote.h"

namespace Zelvio {

void CObservablePlaybackRemote::NotifyObservers(StateType state, void* data)
{
    NotifyObservers(state, s_uNoValue, data);
}

void CObservablePlaybackRemote::NotifyObservers(StateType state, uint32_t value, void* data)
{
    ZORP_Guard lock(m_notifyMutex);
    m_state = state;
    m_value = value;
    m_data = data;
    struct Reset {
        CObservablePlaybackRemote* self;
        ~Reset()
        {
            self->m_state = StateNone;
            self->m_value = s_uNoValue;
            self->m_data = nullptr;
        }
    } reset{this};
    CObservable::NotifyObservers();
}

}  // namespace Zelvio
