#include "CObserableGroup.h"

namespace Zelvio {

void CObserableGroup::NotifyObservers(StateType state, const std::vector<CHandle<CStream>>& newStreams)
{
    CScopedValue<const std::vector<CHandle<CStream>>*> shown(m_newStreams, &newStreams, nullptr);
    NotifyObservers(state);
}

}  // namespace Zelvio
