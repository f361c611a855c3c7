#pragma once

#include "Public/CStateObservable.h"

#include <atomic>

namespace Zelvio {

struct StreamDownloaderStates {
    enum StateType {
        StateNone = 0,
        StateDownloadStart = 1,
        StateDownloadStop = 2,
        StateDownloadEnd = 3,
        StateDownloadException = 4,  // value: the clip row saved at the stop, or -1
        StateFileStart = 5,
        StateFileDone = 6,
    };
};

// A downloader's observer list. Notifications are serialised; during one
// the state code, its value (-1 when it has none) and the notifying thread's
// id are set.
class CObservableStreamDownloader : public CSerialStateObservable<StreamDownloaderStates> {
public:
    using CSerialStateObservable::NotifyObservers;
    void NotifyObservers(StateType state, int value);

    int GetValue() const { return m_value.load(); }

private:
    std::atomic<int> m_value{-1};
};

}  // namespace Zelvio
