#pragma once

#include "Public/CStateObservable.h"

#include <atomic>

namespace Zelvio {

struct PreviewStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_PREVIEW_STARTED = 1,
        STATE_PREVIEW_STOPPED = 2,
        STATE_RECORD_STARTED = 3,
        STATE_RECORD_STOPPED = 4,
        STATE_RECORD_FILE_DONE = 5,  // the finished file is registered as the clip record
        STATE_DISK_FULL = 6,
        STATE_STREAM_CONNECTED = 7,  // at every connection of the shared stream
        STATE_STREAM_FAILED = 8,     // the preview's last error holds the reason
        STATE_SOUND_TAKEN = 9,
        STATE_SOUND_LOST = 10,
        STATE_VOLUME = 11,
        // The recording ended at once: its file could not begin (the
        // preview's last error says why).
        STATE_RECORD_REFUSED = 12,
    };
};

// A preview's observers. Notifications come one at a time from whichever
// thread speaks (the GUI, the shared stream's threads, the player's callers,
// the storage library); each carries the notifying thread's id as its value,
// which goes back to 0 with the state afterwards.
class CObservablePreview : public CSerialStateObservable<PreviewStates> {
public:
    using CSerialStateObservable::NotifyObservers;
    virtual void NotifyObservers(StateType state, void* value);

    void* GetValue() const { return m_value.load(); }

private:
    std::atomic<void*> m_value{nullptr};
};

}  // namespace Zelvio
