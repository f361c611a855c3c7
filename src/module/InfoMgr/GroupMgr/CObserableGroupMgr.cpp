#include "CObserableGroupMgr.h"

namespace Zelvio {

void CObserableGroupMgr::NotifyObservers(StateType state)
{
    ZORP_Guard guard(m_notifyMutex);
    m_state.store(state);
    m_thread.store(ZORP_Thread_GetSelfId());
    try {
        CObservable::NotifyObservers();
    } catch (...) {
        m_state.store(STATE_NONE);
        m_thread.store(0);
        throw;
    }
    m_state.store(STATE_NONE);
    m_thread.store(0);
}

}  // namespace Zelvio
