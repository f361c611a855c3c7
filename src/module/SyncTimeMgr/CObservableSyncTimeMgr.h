#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct SyncTimeStates {
    enum StateType {
        STATE_NONE = 0,
        // A pass has ended; the result lists hold its outcome.
        STATE_SYNC_FINISHED = 1,
    };
};

// The observer list of time synchronisation and the state code of the
// notification under way.
class CObservableSyncTimeMgr : public CStateObservable<SyncTimeStates> {};

}  // namespace Zelvio
