#pragma once

#include "Public/CBaseErrorCode.h"
#include "Public/CStateObservable.h"

namespace Zelvio {

struct StreamStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_ENABLED = 1,
        STATE_DISABLED = 2,
        STATE_BEFORE_DELETE = 3,
        STATE_NAME_CHANGED = 4,
        STATE_NVR_LINKED = 5,
        STATE_NVR_UNLINKED = 6,
        STATE_NVR_LOGOUT = 7,
        STATE_SMS_LINKED = 8,
        STATE_SMS_UNLINKED = 9,
        STATE_STREAM_TYPE_CHANGED = 10,
        STATE_PROTOCOL_CHANGED = 11,
    };
};

// A stream's observer list with the state code under way.
class CObservableStream : public CStateObservable<StreamStates>, public CBaseErrorCode {};

}  // namespace Zelvio
