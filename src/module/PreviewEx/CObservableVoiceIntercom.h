#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct VoiceIntercomStates {
    enum StateType { STATE_NONE = 0, STATE_STARTED = 1, STATE_STOPPED = 2, STATE_BROKEN = 3 };
};

// The observers of the process's voice talk; a broken talk notifies 3, then 2.
class CObservableVoiceIntercom : public CStateObservable<VoiceIntercomStates> {};

}  // namespace Zelvio
