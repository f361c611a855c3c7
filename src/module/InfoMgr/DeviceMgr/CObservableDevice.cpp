#include "CObservableDevice.h"

#include "Public/CScopedValue.h"

namespace Zelvio {

void CObservableDevice::NotifyObservers(StateType state)
{
    CScopedValue<StateType> shown(m_state, state, STATE_NONE);
    CObservable::NotifyObservers();
}

}  // namespace Zelvio
