#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct AlarmInStates {
    enum StateType { STATE_NONE = 0, STATE_CHANNELS_CHANGED = 1 };
};

// An alarm input's observer list; state 1: its linked channels changed.
class CObservableAlarmIn : public CStateObservable<AlarmInStates> {};

}  // namespace Zelvio
