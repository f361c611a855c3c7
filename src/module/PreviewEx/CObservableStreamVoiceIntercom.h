#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct StreamVoiceIntercomStates {
    enum StateType { STATE_NONE = 0, STATE_STARTED = 1, STATE_STOPPED = 2, STATE_BROKEN = 3 };
};

// The observers of voice talk by camera: 1 a camera's talk started, 2 it
// stopped, 3 it broke (followed by 2).
class CObservableStreamVoiceIntercom : public CStateObservable<StreamVoiceIntercomStates> {};

}  // namespace Zelvio
