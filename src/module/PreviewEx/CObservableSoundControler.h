#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct SoundControlerStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_VOLUME_CHANGED = 1,
        STATE_SOUND_OPENED = 2,
        STATE_SOUND_CLOSED = 3,
    };
};

// The observers of the process's one sound: the player that owns it, and
// whoever shows the volume.
class CObservableSoundControler : public CStateObservable<SoundControlerStates> {};

}  // namespace Zelvio
