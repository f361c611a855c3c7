#include "CObservableSyncTimeMgr.h"

namespace Zelvio {

void CObservableSyncTimeMgr::NotifyObservers(StateType state)
{
    m_state = state;
    try {
        CObservable::NotifyObservers();
    } catch (...) {
        m_state = STATE_NONE;
        throw;
    }
    m_state = STATE_NONE;
}

}  // namespace Zelvio
