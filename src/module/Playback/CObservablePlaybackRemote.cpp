/*
 * Shows a value and data to observers for one notification; the lock is declared first, so it
 * outlives the resetting of both fields.
 */
#include "CObservablePlaybackRemote.h"

namespace Zelvio {

void CObservablePlaybackRemote::NotifyObservers(StateType state, void* data)
{
    NotifyObservers(state, s_uNoValue, data);
}

void CObservablePlaybackRemote::NotifyObservers(StateType state, uint32_t value, void* data)
{
    ZORP_Guard lock(NotifyMutex());
    CScopedValue<uint32_t> shownValue(m_value, value, s_uNoValue);
    CScopedValue<void*> shownData(m_data, data, nullptr);
    CSerialStateObservable::NotifyObservers(state);
}

}  // namespace Zelvio
