#pragma once

#include "Public/CObservable.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <cstdint>

namespace Zelvio {

// A downloader's observer list. Notifications are serialised; during one
// the state code, its value (-1 when it has none) and the notifying thread's
// id are set.
class CObservableStreamDownloader : public CObservable {
public:
    enum StateType {
        StateNone = 0,
        StateDownloadStart = 1,
        StateDownloadStop = 2,
        StateDownloadEnd = 3,
        StateDownloadException = 4,  // value: the clip row saved at the stop, or -1
        StateFileStart = 5,
        StateFileDone = 6,
    };

    ~CObservableStreamDownloader() override = default;

    using CObservable::NotifyObservers;
    void NotifyObservers(StateType state) { NotifyObservers(state, -1); }
    void NotifyObservers(StateType state, int value);

    StateType GetState() const { return m_state.load(); }
    int GetValue() const { return m_value.load(); }
    uint32_t GetNotifyThreadId() const { return m_threadId.load(); }

private:
    std::atomic<StateType> m_state{StateNone};
    std::atomic<int> m_value{-1};
    std::atomic<uint32_t> m_threadId{0};
    ZORP_Mutex m_notifyMutex;
};

}  // namespace Zelvio
