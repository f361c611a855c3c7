#include "CObservableStream.h"

namespace Zelvio {

void CObservableStream::NotifyObservers(StateType state)
{
    m_state.store(state);
    try {
        CObservable::NotifyObservers();
    } catch (...) {
        m_state.store(STATE_NONE);
        throw;
    }
    m_state.store(STATE_NONE);
}

}  // namespace Zelvio
