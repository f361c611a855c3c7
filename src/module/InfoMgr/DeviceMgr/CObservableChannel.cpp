#include "CObservableChannel.h"

namespace Zelvio {

void CObservableChannel::NotifyObservers(StateType state)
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
