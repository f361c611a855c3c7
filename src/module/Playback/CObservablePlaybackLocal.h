#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct PlaybackLocalStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_PLAY_START = 1,    // file opened and playing
        STATE_PLAY_STOP = 2,     // playing stopped, file closed
        STATE_PAUSE = 3,
        STATE_RESUME = 4,
        STATE_FRAME = 5,         // one frame on (single-frame mode)
        STATE_FAST = 6,          // one speed step faster
        STATE_SLOW = 7,          // one speed step slower
        STATE_NORMAL = 8,        // back to normal play
        STATE_VOLUME = 9,
        STATE_SOUND_OPEN = 10,   // the sound is this file's
        STATE_SOUND_LOST = 11,   // the sound was taken away or closed
        STATE_FILE_END = 12,     // the player reached the end of the file
    };
};

// A local file player's observers; during a notification the state code is
// set (0 outside one).
class CObservablePlaybackLocal : public CStateObservable<PlaybackLocalStates> {};

}  // namespace Zelvio
