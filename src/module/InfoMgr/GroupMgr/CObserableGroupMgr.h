#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct GroupMgrStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_ORDER_CHANGED = 1,
    };
};

// The group manager's observer list. Its notifications are serialised, and
// the notifying thread is known for their duration.
class CObserableGroupMgr : public CSerialStateObservable<GroupMgrStates> {
public:
    uint32_t GetNotifyThread() const { return GetNotifyThreadId(); }
};

}  // namespace Zelvio
