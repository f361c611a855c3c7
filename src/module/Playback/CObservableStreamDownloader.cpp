#include "CObservableStreamDownloader.h"

namespace Zelvio {

void CObservableStreamDownloader::NotifyObservers(StateType state, int value)
{
    ZORP_Guard lock(m_notifyMutex);
    m_state = state;
    m_value = value;
    m_threadId = ZORP_Thread_GetSelfId();
    struct Reset {
        CObservableStreamDownloader* self;
        ~Reset()
        {
            self->m_state = StateNone;
            self->m_value = -1;
            self->m_threadId = 0;
        }
    } reset{this};
    CObservable::NotifyObservers();
}

}  // namespace Zelvio
