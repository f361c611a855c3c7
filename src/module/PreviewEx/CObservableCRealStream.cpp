#include "CObservableCRealStream.h"

namespace Zelvio {

void CObservableCRealStream::NotifyObservers(StateType state, void* value, CErrorMgr::ErrorMgrSubModule source,
                                             int code)
{
    ZORP_Guard lock(NotifyMutex());
    m_value = value;
    m_source = source;
    m_code = code;
    CSerialStateObservable::NotifyObservers(state);
}

}  // namespace Zelvio
