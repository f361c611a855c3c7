#pragma once

#include "Public/CStateObservable.h"

namespace Zelvio {

struct RecordStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_RECORD_START = 1,   // recording started
        STATE_RECORD_STOP = 2,    // recording stopped
        STATE_FILE_FINISHED = 3,  // a record file is finished; its path is the recorder's finished file
        STATE_DISK_FULL = 4,      // writing failed for want of space (or an I/O error)
        // A file of the recording could not begin: the journal of the
        // client's files cannot be written. The recording has ended.
        STATE_FILE_REFUSED = 5,
    };
};

// A recorder's observers. Notifications come one at a time, from the
// caller's thread (1, 2) or the storage library's (3, 4, 5, and 2 when a
// write failure or a refusal ended the recording); during one the state and the notifying
// thread's id are set.
class CObservableRecord : public CSerialStateObservable<RecordStates> {};

}  // namespace Zelvio
