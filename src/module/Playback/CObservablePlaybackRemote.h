#pragma once

#include "Public/CStateObservable.h"

#include <atomic>
#include <cstdint>

namespace Zelvio {

// The player's states pass on under their own numbers up to 17, the sound
// states follow, the downloader's states 1 to 6 become 21 to 26.
struct PlaybackRemoteStates {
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
        StateSoundOpen = 18,
        StateSoundClose = 19,
        StateVolumeChange = 20,
        StateDownloadStart = 21,
        StateDownloadStop = 22,
        StateDownloadEnd = 23,
        StateDownloadException = 24,
        StateFileStart = 25,
        StateFileDone = 26,
        StateDisable = 28,
    };
};

// A remote playback's observer list. Notifications are serialised; during
// one the state code, its value (all bits set when it has none) and the
// data (the notifying thread's id) are set.
class CObservablePlaybackRemote : public CSerialStateObservable<PlaybackRemoteStates> {
public:
    static constexpr uint32_t s_uNoValue = 0xFFFFFFFFu;

    using CSerialStateObservable::NotifyObservers;
    virtual void NotifyObservers(StateType state, void* data);
    void NotifyObservers(StateType state, uint32_t value, void* data);

    uint32_t GetValue() const { return m_value.load(); }
    void* GetData() const { return m_data.load(); }

private:
    std::atomic<uint32_t> m_value{s_uNoValue};
    std::atomic<void*> m_data{nullptr};
};

}  // namespace Zelvio
