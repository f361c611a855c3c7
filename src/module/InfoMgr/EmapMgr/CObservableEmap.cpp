#include "CObservableEmap.h"

namespace Zelvio {

void CObservableEmap::Reset()
{
    m_state.store(STATE_NONE);
    m_hotSpot.store(nullptr);
    m_hotZone.store(nullptr);
}

void CObservableEmap::NotifyObservers(StateType state)
{
    m_state.store(state);
    try {
        CObservable::NotifyObservers();
    } catch (...) {
        Reset();
        throw;
    }
    Reset();
}

void CObservableEmap::NotifyObservers(StateType state, const CHandle<CHotZone>& zone)
{
    m_hotZone.store(&zone);
    NotifyObservers(state);
}

void CObservableEmap::NotifyObservers(StateType state, const CHandle<CHotSpot>& spot)
{
    m_hotSpot.store(&spot);
    NotifyObservers(state);
}

}  // namespace Zelvio
