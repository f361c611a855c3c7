#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct DeviceStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_LOGIN = 1,
        STATE_BEFORE_LOGOUT = 2,
        STATE_LOGOUT = 3,
        STATE_CHANNELS_ADDED = 4,
        STATE_CHANNELS_REMOVED = 5,
        STATE_REFRESHED = 6,
        STATE_ALARMIN_RENAMED = 7,
        STATE_UPDATE_AVAILABLE = 8,
        STATE_NO_UPDATE = 9,
        STATE_UPGRADE_STARTED = 10,
    };
};

// A device's observer list with the state code of the notification under
// way; observers read it from Update().
class CObservableDevice : public CStateObservable<DeviceStates> {};

}  // namespace Zelvio
