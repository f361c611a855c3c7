#pragma once

#include "Public/CBaseErrorCode.h"
#include "Public/CStateObservable.h"

namespace Zelvio {

struct ChannelStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_ENABLED = 1,
        STATE_DISABLED = 2,
        STATE_BEFORE_REMOVE = 3,
        STATE_NVR_LINKED = 4,
        STATE_NVR_UNLINKED = 5,
        STATE_NVR_LOGOUT = 6,
    };
};

// A channel's observer list, its state code under way and its last error.
class CObservableChannel : public CStateObservable<ChannelStates>, public CBaseErrorCode {};

}  // namespace Zelvio
