// The open playback handles of the stand-in.
#pragma once

#include "PlaybackFeed.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace CorlinkSim {

class Playbacks {
public:
    static Playbacks& Instance();

    void Add(const PlaybackFeedPtr& feed);
    PlaybackFeedPtr Find(int32_t handle) const;
    // Takes the matching feeds out of the table and stops them: when this
    // returns, none of their callbacks can run.
    size_t Close(const std::function<bool(const PlaybackFeed&)>& match);
    void CloseUser(int32_t userId);
    void BreakUser(int32_t userId);
    size_t CountOf(const DevicePtr& device) const;
    // The device's open and later feeds send at most that many frames.
    void SetAllowance(const std::string& deviceId, int64_t frames);
    // The device's open and later feeds run the hook after each frame.
    void SetHook(const std::string& deviceId, CorlinkSim_PlaybackHook hook);
    size_t BreakDevice(const std::string& deviceId);
    size_t ResendHeaders(const std::string& deviceId, bool newSession);
    int64_t FramesSentBy(const std::string& deviceId) const;

    // An injected failure of the device's next open (0: none); taking it
    // clears it.
    void FailNext(const std::string& deviceId, uint32_t error);
    uint32_t TakeFailure(const std::string& deviceId);
    // The same for the device's next tag call (insert, rename or delete).
    void FailNextLabel(const std::string& deviceId, uint32_t error);
    uint32_t TakeLabelFailure(const std::string& deviceId);

    // Closes everything and forgets the injected failures.
    void Reset();

private:
    Playbacks() = default;
    void SetFailure(std::map<std::string, uint32_t>& failures, const std::string& deviceId, uint32_t error);
    uint32_t TakeFailure(std::map<std::string, uint32_t>& failures, const std::string& deviceId);

    mutable std::mutex m_mutex;
    std::map<int32_t, PlaybackFeedPtr> m_feeds;
    std::map<std::string, uint32_t> m_failNext;
    std::map<std::string, uint32_t> m_failNextLabel;
    std::map<std::string, int64_t> m_allowance;
    std::map<std::string, std::shared_ptr<const CorlinkSim_PlaybackHook>> m_hooks;
};

}  // namespace CorlinkSim
