#include "CObservableStream.h"

#include "Public/CScopedValue.h"

namespace Zelvio {

void CObservableStream::NotifyObservers(StateType state)
{
    CScopedValue<StateType> shown(m_state, state, STATE_NONE);
    CObservable::NotifyObservers();
}

}  // namespace Zelvio
