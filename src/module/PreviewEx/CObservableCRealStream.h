#pragma once

#include "Public/CErrorMgr.h"
#include "Public/CStateObservable.h"

#include <atomic>

namespace Zelvio {

struct RealStreamStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_CONNECTED = 1,       // source 0, code 0
        STATE_CONNECT_FAILED = 2,  // with the failure's source and code
    };
};

// A shared live stream's observer list (and that of each consumer's link to
// it). Notifications are serialised; each brings the value its caller hands
// in, the notifying thread's id, and a failure's source and code. Those
// three stay after the notification; the state goes back to 0.
class CObservableCRealStream : public CSerialStateObservable<RealStreamStates> {
public:
    using CSerialStateObservable::NotifyObservers;
    virtual void NotifyObservers(StateType state, void* value, CErrorMgr::ErrorMgrSubModule source, int code);

    void* GetValue() const { return m_value.load(); }
    CErrorMgr::ErrorMgrSubModule GetSource() const { return m_source.load(); }
    int GetCode() const { return m_code.load(); }

private:
    std::atomic<void*> m_value{reinterpret_cast<void*>(-1)};
    std::atomic<CErrorMgr::ErrorMgrSubModule> m_source{CErrorMgr::SUB_OWN};
    std::atomic<int> m_code{0};
};

}  // namespace Zelvio
