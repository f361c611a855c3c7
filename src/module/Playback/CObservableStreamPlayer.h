#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct StreamPlayerStates {
    enum StateType {
        StateNone = 0,
        StatePlayStart = 1,
        StatePlayJump = 2,
        StatePlayStop = 5,
        StatePlayEnd = 6,
        StatePlayException = 7,
        StatePlayPause = 8,
        StatePlayResume = 9,
        StatePlayFast = 10,
        StatePlaySlow = 11,
        StatePlayFrame = 12,
        StatePlayNormal = 13,
        StateClipStart = 14,
        StateClipStop = 15,
        StateClipFileDone = 16,
        StateClipFail = 17,
        StateGetStreamTimeout = 18,
        StateSoundOpen = 19,
        StateSoundClose = 20,
        StateVolumeChange = 21,
    };
};

// A stream player's observer list. Notifications are serialised; during one
// the state code and the notifying thread's id are set, so an observer of
// several objects can tell which one is talking.
class CObservableStreamPlayer : public CSerialStateObservable<StreamPlayerStates> {};

}  // namespace Zelvio
