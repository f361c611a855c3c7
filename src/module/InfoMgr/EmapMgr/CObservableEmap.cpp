#include "CObservableEmap.h"

namespace Zelvio {

void CObservableEmap::NotifyObservers(StateType state, const CHandle<CHotZone>& zone)
{
    CScopedValue<const CHandle<CHotZone>*> shown(m_hotZone, &zone, nullptr);
    NotifyObservers(state);
}

void CObservableEmap::NotifyObservers(StateType state, const CHandle<CHotSpot>& spot)
{
    CScopedValue<const CHandle<CHotSpot>*> shown(m_hotSpot, &spot, nullptr);
    NotifyObservers(state);
}

}  // namespace Zelvio
