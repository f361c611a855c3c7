#include "CObservablePlaybackRemote.h"

#include "Public/CScopedValue.h"

namespace Zelvio {

void CObservablePlaybackRemote::NotifyObservers(StateType state, void* data)
{
    NotifyObservers(state, s_uNoValue, data);
}

void CObservablePlaybackRemote::NotifyObservers(StateType state, uint32_t value, void* data)
{
    ZORP_Guard lock(m_notifyMutex);
    CScopedValue<StateType> shown(m_state, state, StateNone);
    CScopedValue<uint32_t> shownValue(m_value, value, s_uNoValue);
    CScopedValue<void*> shownData(m_data, data, nullptr);
    CObservable::NotifyObservers();
}

}  // namespace Zelvio
