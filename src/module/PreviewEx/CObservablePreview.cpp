#include "CObservablePreview.h"

#include "Public/CScopedValue.h"

namespace Zelvio {

void CObservablePreview::NotifyObservers(StateType state, void* value)
{
    ZORP_Guard lock(NotifyMutex());
    CScopedValue<void*> shown(m_value, value, nullptr);
    CSerialStateObservable::NotifyObservers(state);
}

}  // namespace Zelvio
