// The open play handles and relays of the stand-in, the process-wide pace
// of live streams and the preview-response callback.
#pragma once

#include "CallbackSlot.h"
#include "LiveFeed.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace CorlinkSim {

class LiveFeeds {
public:
    static LiveFeeds& Instance();

    int32_t NextHandle();
    void Add(const LiveFeedPtr& feed);
    LiveFeedPtr Find(int32_t handle) const;
    std::vector<LiveFeedPtr> Matching(const std::function<bool(const LiveFeed&)>& match) const;
    // Takes the matching feeds out of the table and stops them: when this
    // returns, none of their callbacks can run.
    size_t Close(const std::function<bool(const LiveFeed&)>& match);
    void CloseUser(int32_t userId);
    void BreakUser(int32_t userId);
    void BreakRelays(const std::function<bool(const LiveFeed&)>& match);

    double DefaultPace() const;
    void SetDefaultPace(double framesPerSecond);
    // Closes everything and restores the pace.
    void Reset();

    // Waits until no call of the old callback runs, unless set from one.
    void SetResponseCallback(CORLINK_PREVIEW_RESPONSE_CALLBACK callback, void* user);
    // The callback's answer; -1 when none is set.
    int Respond(int32_t userId, int32_t handle, CORLINK_PREVIEWCALLBACKPARAM* param);

private:
    LiveFeeds() = default;

    mutable std::mutex m_mutex;
    std::map<int32_t, LiveFeedPtr> m_feeds;
    int32_t m_nextHandle = 0;
    double m_pace = SimStream::kFrameRate;

    CallbackSlot<CORLINK_PREVIEW_RESPONSE_CALLBACK> m_response;
};

// Whether the feed plays the device's stream: channel -1 and kind -1 match
// every one.
bool FeedMatches(const LiveFeed& feed, const DevicePtr& device, int32_t channel, int kind);

// Checks that the device can play the stream and fills what the feed needs;
// 0 or the error number. For the device SDK's own calls (sdk true) an
// injected failure and rights error apply. Under the world's lock.
// The PTZ head of a video channel, made on first use (Ptz.cpp). Under the
// world's lock.
PtzHeadPtr HeadOf(SimDevice& device, int32_t channel);
// The brightness level a video channel's feeds picture, made on first use.
// Under the world's lock.
std::shared_ptr<std::atomic<uint32_t>> BrightnessOf(SimDevice& device, int32_t channel);

// What a video channel's feeds burn in, made on first use from its picture
// record. Under the world's lock.
std::shared_ptr<BurntInLine> BurntInOf(SimDevice& device, int32_t channel);
// The line a picture record places; empty for a block that is none.
std::string OsdLineOf(const std::vector<uint8_t>& pictureRecord);
// Every channel's burnt-in line made again from its record, after the
// store changed as a whole. Under the world's lock.
void RefreshBurntIn(SimDevice& device);

// What a main stream of the video channel shows when it starts now: its
// name, burnt-in line, brightness, PTZ line and clock. Under the world's lock.
SimStream::Encoder::Source PictureSource(SimDevice& device, int32_t channel);

uint32_t PrepareFeed(SimDevice& device, int32_t channel, bool zero, uint32_t streamType, bool sdk,
                     LiveFeed::Setup* setup);

}  // namespace CorlinkSim
