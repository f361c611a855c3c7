#include "CObserableGroupMgr.h"

#include "Public/CScopedValue.h"

namespace Zelvio {

void CObserableGroupMgr::NotifyObservers(StateType state)
{
    ZORP_Guard guard(m_notifyMutex);
    CScopedValue<StateType> shown(m_state, state, STATE_NONE);
    CScopedValue<uint32_t> thread(m_thread, ZORP_Thread_GetSelfId(), 0);
    CObservable::NotifyObservers();
}

}  // namespace Zelvio
