#include "CObservableChannel.h"

#include "Public/CScopedValue.h"

namespace Zelvio {

void CObservableChannel::NotifyObservers(StateType state)
{
    CScopedValue<StateType> shown(m_state, state, STATE_NONE);
    CObservable::NotifyObservers();
}

}  // namespace Zelvio
