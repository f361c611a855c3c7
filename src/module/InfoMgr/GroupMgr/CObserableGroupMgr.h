#pragma once

#include "Public/CObservable.h"

#include <zorp/Zorp.h>

#include <atomic>

namespace Zelvio {

// The group manager's observer list. Its notifications are serialised, and
// the notifying thread is known for their duration.
class CObserableGroupMgr : public CObservable {
public:
    enum StateType {
        STATE_NONE = 0,
        STATE_ORDER_CHANGED = 1,
    };

    CObserableGroupMgr() = default;
    ~CObserableGroupMgr() override = default;

    using CObservable::NotifyObservers;
    void NotifyObservers(StateType state);

    StateType GetState() const { return m_state.load(); }
    uint32_t GetNotifyThread() const { return m_thread.load(); }

private:
    std::atomic<StateType> m_state { STATE_NONE };
    std::atomic<uint32_t> m_thread { 0 };
    ZORP_Mutex m_notifyMutex;
};

}  // namespace Zelvio
