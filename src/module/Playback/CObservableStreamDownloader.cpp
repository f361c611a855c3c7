/*
 * Shows a value to observers for one notification, under the lock that serialises them.
 */
#include "CObservableStreamDownloader.h"

namespace Zelvio {

void CObservableStreamDownloader::NotifyObservers(StateType state, int value)
{
    ZORP_Guard lock(NotifyMutex());
    CScopedValue<int> shownValue(m_value, value, -1);
    CSerialStateObservable::NotifyObservers(state);
}

}  // namespace Zelvio
