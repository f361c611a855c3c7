#pragma once

#include "Public/CObservable.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <cstdint>

namespace Zelvio {

// A stream player's observer list. Notifications are serialised; during one
// the state code and the notifying thread's id are set, so an observer of
// several objects can tell which one is talking.
class CObservableStreamPlayer : public CObservable {
public:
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
    };

    ~CObservableStreamPlayer() override = default;

    using CObservable::NotifyObservers;
    virtual void NotifyObservers(StateType state);

    StateType GetState() const { return m_state.load(); }
    uint32_t GetNotifyThreadId() const { return m_threadId.load(); }

private:
    std::atomic<StateType> m_state{StateNone};
    std::atomic<uint32_t> m_threadId{0};
    ZORP_Mutex m_notifyMutex;
};

}  // namespace Zelvio
