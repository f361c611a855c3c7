#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct SMSStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_ADDRESS_CHANGED = 1,  // name, address or port
        STATE_PROTOCOL_CHANGED = 2,
    };
};

// A stream-media server's observer list with the state code under way.
class CObservableSMS : public CStateObservable<SMSStates> {};

}  // namespace Zelvio
