#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct NVRStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_LOGIN = 1,
        STATE_BEFORE_LOGOUT = 2,
        STATE_LOGOUT = 3,
    };
};

// An NVR's observer list and the state code of the notification under way.
class CObservableNVR : public CStateObservable<NVRStates> {};

}  // namespace Zelvio
