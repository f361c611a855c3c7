#include "CObserableGroup.h"

namespace Zelvio {

void CObserableGroup::NotifyObservers(StateType state)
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

void CObserableGroup::NotifyObservers(StateType state, const std::vector<CHandle<CStream>>& newStreams)
{
    m_newStreams.store(&newStreams);
    try {
        NotifyObservers(state);
    } catch (...) {
        m_newStreams.store(nullptr);
        throw;
    }
    m_newStreams.store(nullptr);
}

}  // namespace Zelvio
