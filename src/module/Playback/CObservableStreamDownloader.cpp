#include "CObservableStreamDownloader.h"

#include "Public/CScopedValue.h"

namespace Zelvio {

void CObservableStreamDownloader::NotifyObservers(StateType state, int value)
{
    ZORP_Guard lock(m_notifyMutex);
    CScopedValue<StateType> shown(m_state, state, StateNone);
    CScopedValue<int> shownValue(m_value, value, -1);
    CScopedValue<uint32_t> thread(m_threadId, ZORP_Thread_GetSelfId(), 0);
    CObservable::NotifyObservers();
}

}  // namespace Zelvio
