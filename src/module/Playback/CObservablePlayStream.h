#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct PlayStreamStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_CLIP_DONE = 1,    // a clip file is finished; its record is ready
        STATE_CLIP_FAILED = 2,  // a clip ended without a usable file
        STATE_SOUND_TAKEN = 3,  // this port took the sound
        STATE_SOUND_LOST = 4,   // this port lost the sound
        STATE_VOLUME = 5,       // the volume was changed through this port
    };
};

// A play stream's observers. Notifications come one at a time; during one
// the state code and the notifying thread's id are set.
class CObservablePlayStream : public CSerialStateObservable<PlayStreamStates> {};

}  // namespace Zelvio
