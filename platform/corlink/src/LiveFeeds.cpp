/*
 * Keeps the table of open feeds by handle and gathers what a new feed needs from its device.
 * PrepareFeed checks a request and fills a Setup; a feed built from it is entered with Add and
 * leaves through Close. The table has its own mutex, which is released before a feed is stopped or
 * broken. Burnt-in lines and brightness levels are objects shared between device and feeds, so a
 * change to one reaches running streams at their next frame.
 */
#include "LiveFeeds.h"

#include "ConfigCatalog.h"
#include "DeviceText.h"

#include <cmath>
#include <cstring>

namespace CorlinkSim {

LiveFeeds& LiveFeeds::Instance()
{
    static LiveFeeds feeds;
    return feeds;
}

int32_t LiveFeeds::NextHandle()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int32_t handle = m_nextHandle;
    // Wraps to 0 rather than overflowing, so handles are never negative and -1 stays free to mean
    // none.
    m_nextHandle = m_nextHandle == INT32_MAX ? 0 : m_nextHandle + 1;
    return handle;
}

void LiveFeeds::Add(const LiveFeedPtr& feed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_feeds[feed->Handle()] = feed;
}

LiveFeedPtr LiveFeeds::Find(int32_t handle) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_feeds.find(handle);
    // The caller gets a reference of its own, which stays valid if the feed is closed meanwhile.
    return found == m_feeds.end() ? nullptr : found->second;
}

// match runs with the table locked, so it must not call back into LiveFeeds. The result holds
// references, letting callers act on the feeds after the lock is gone.
std::vector<LiveFeedPtr> LiveFeeds::Matching(const std::function<bool(const LiveFeed&)>& match) const
{
    std::vector<LiveFeedPtr> result;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& entry : m_feeds) {
        if (match(*entry.second))
            result.push_back(entry.second);
    }
    return result;
}

size_t LiveFeeds::Close(const std::function<bool(const LiveFeed&)>& match)
{
    std::vector<LiveFeedPtr> closed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_feeds.begin(); it != m_feeds.end();) {
            if (match(*it->second)) {
                // Taken out under the lock, so of two overlapping closes only one gets the feed
                // and counts it.
                closed.push_back(it->second);
                it = m_feeds.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Stop waits for a running callback, and that callback may itself use the table; stopping
    // under the lock could then deadlock.
    for (const LiveFeedPtr& feed : closed)
        feed->Stop();
    return closed.size();
}

void LiveFeeds::CloseUser(int32_t userId)
{
    // Relays carry no login and are left alone.
    Close([userId](const LiveFeed& feed) { return feed.Kind() != FeedKind::Relay && feed.UserId() == userId; });
}

// The feeds fall silent but stay in the table, so their handles can still be found until they are
// closed.
void LiveFeeds::BreakUser(int32_t userId)
{
    for (const LiveFeedPtr& feed : Matching([userId](const LiveFeed& feed) {
             return feed.Kind() != FeedKind::Relay && feed.UserId() == userId;
         }))
        feed->Break();
}

void LiveFeeds::BreakRelays(const std::function<bool(const LiveFeed&)>& match)
{
    // Each relay's callback gets its loss notice later, from the delivery thread, not within this
    // call.
    for (const LiveFeedPtr& feed :
         Matching([&](const LiveFeed& feed) { return feed.Kind() == FeedKind::Relay && match(feed); }))
        feed->Break();
}

double LiveFeeds::DefaultPace() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pace;
}

void LiveFeeds::SetDefaultPace(double framesPerSecond)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pace = framesPerSecond;
}

void LiveFeeds::Reset()
{
    // Handle numbering goes on from where it was, and the response callback stays set.
    Close([](const LiveFeed&) { return true; });
    SetDefaultPace(SimStream::kFrameRate);
}

void LiveFeeds::SetResponseCallback(CORLINK_PREVIEW_RESPONSE_CALLBACK callback, void* user)
{
    m_response.Set(callback, user);
}

int LiveFeeds::Respond(int32_t userId, int32_t handle, CORLINK_PREVIEWCALLBACKPARAM* param)
{
    int answer = -1;
    m_response.Run([&](CORLINK_PREVIEW_RESPONSE_CALLBACK callback, void* user) {
        answer = callback(userId, handle, param, user);
    });
    return answer;
}

namespace {

// The name and date as the channel's picture record places them.
std::string OsdLine(const SimDevice& device, int32_t channel)
{
    const BlockLayout* layout = FindByGetCommand(CORLINK_GET_PICCFG);
    return layout ? OsdLineOf(CurrentBlock(*layout, device, channel)) : std::string();
}

std::string CameraName(const ChannelState* state, int32_t channel)
{
    // A channel without state or with an empty name gets a numbered one, such as "Camera 3".
    return !state || state->name.empty() ? "Camera " + std::to_string(channel) : state->name;
}

}  // namespace

std::string OsdLineOf(const std::vector<uint8_t>& block)
{
    // A longer block is accepted and its tail ignored.
    if (block.size() < sizeof(CORLINK_PICCFG))
        return std::string();
    // Copied out because the bytes of a vector need not be aligned for the struct.
    CORLINK_PICCFG picture;
    memcpy(&picture, block.data(), sizeof picture);
    const bool name = picture.showChannelName == 1, date = picture.showOsd == 1;
    // The fields are name x and y, date x and y, then the name, with -1 for the position of a part
    // not shown. A name "Gate" at 16, 32 without a date gives "OSD 16 32 -1 -1 Gate". The name
    // comes last, so spaces in it cannot shift the numbers.
    return "OSD " + std::to_string(name ? int(picture.nameX) : -1) + " " + std::to_string(name ? int(picture.nameY) : -1)
         + " " + std::to_string(date ? int(picture.osdX) : -1) + " " + std::to_string(date ? int(picture.osdY) : -1)
         + " " + DeviceTextToUtf8(picture.channelName, sizeof picture.channelName);
}

std::shared_ptr<BurntInLine> BurntInOf(SimDevice& device, int32_t channel)
{
    auto& line = device.burntIn[channel];
    if (!line) {
        line = std::make_shared<BurntInLine>();
        line->Set(OsdLine(device, channel));
    }
    // All feeds of the channel share this one object, each remembering the version it last saw.
    return line;
}

void RefreshBurntIn(SimDevice& device)
{
    // Sets the existing objects instead of replacing them, since running feeds hold pointers to
    // them. A line that comes out the same raises no version.
    for (auto& line : device.burntIn)
        line.second->Set(OsdLine(device, line.first));
}

std::shared_ptr<std::atomic<uint32_t>> BrightnessOf(SimDevice& device, int32_t channel)
{
    auto& level = device.brightnessLevels[channel];
    if (!level) {
        // A brightness the device kept from an earlier run shows at once.
        uint32_t kept = 0;
        // Read only when the level is first made; a later change to the store must be written to
        // the level as well. A missing or too short record leaves 0.
        auto stored = device.store.find({ kKeyVideoEffect, channel });
        if (stored != device.store.end() && stored->second.size() >= sizeof kept)
            memcpy(&kept, stored->second.data(), sizeof kept);
        level = std::make_shared<std::atomic<uint32_t>>(kept);
    }
    return level;
}

bool FeedMatches(const LiveFeed& feed, const DevicePtr& device, int32_t channel, int kind)
{
    // Devices are compared by pointer. Channel 2 with kind -1 matches the main, sub and zero feeds
    // numbered 2.
    return feed.Device() == device && (channel < 0 || feed.Channel() == channel)
        && (kind < 0 || feed.StreamKind() == kind);
}

SimStream::Encoder::Source PictureSource(SimDevice& device, int32_t channel)
{
    SimStream::Encoder::Source source;
    SimStream::SetSizeOf(0, &source.info);
    source.info.channel = channel;
    source.info.device = device.serial;
    const ChannelState* state = device.VideoChannel(channel);
    source.cameraName = CameraName(state, channel);
    // Version 0 is older than a new line's 1, so the current text is copied.
    uint64_t version = 0;
    BurntInOf(device, channel)->LineSince(&version, &source.osd);
    // Versions of the head and of the burnt-in line are unrelated, so the count starts over.
    version = 0;
    HeadOf(device, channel)->LineSince(&version, &source.ptzState, &source.ptzPosition);
    source.brightness = BrightnessOf(device, channel)->load();
    source.start = device.Clock();
    return source;
}

// Nothing in setup is written until all checks have passed, and a refused open uses up no session
// number. The handle, kind, login, server and device stay as the caller set them.
uint32_t PrepareFeed(SimDevice& device, int32_t channel, bool zero, uint32_t streamType, bool sdk,
                     LiveFeed::Setup* setup)
{
    if (sdk) {
        if (uint32_t forced = device.failNextLiveOpen) {
            // The injected failure hits one open only. Callers with sdk false neither see it nor
            // use it up.
            device.failNextLiveOpen = 0;
            return forced;
        }
        if (uint32_t rights = device.RightsError(0))
            return rights;
    }
    if (streamType > 1)
        return 17;
    std::string name;
    if (zero) {
        // Zero channels count from 1 and their flags from 0; the first test guards the index of
        // the second.
        if (!device.IsZeroChannel(channel) || !device.zeroEnabled[size_t(channel - 1)])
            return 4;
        name = "Zero channel " + std::to_string(channel);
    } else {
        const ChannelState* state = device.VideoChannel(channel);
        if (!state)
            return 4;
        if (device.IsIpChannel(channel) && !state->online)
            return 83;
        name = CameraName(state, channel);
    }
    SimStream::Encoder::Source& source = setup->source;
    SimStream::SetSizeOf(uint8_t(streamType), &source.info);
    source.info.streamType = uint8_t(streamType);
    source.info.zeroChannel = zero;
    source.info.channel = channel;
    // Every prepared feed gets a session number of its own, even for the same channel.
    source.info.session = ++device.lastSession;
    source.info.device = device.serial;
    source.cameraName = name;
    if (!zero) {
        setup->osd = BurntInOf(device, channel);
        uint64_t version = 0;
        setup->osd->LineSince(&version, &source.osd);
    }
    source.start = device.Clock();
    // A zero channel's kind ignores streamType, which still chooses the picture size above.
    setup->streamKind = zero ? kStreamZero : int(streamType);
    setup->ptz = zero ? nullptr : HeadOf(device, channel);
    setup->brightness = zero ? nullptr : BrightnessOf(device, channel);
    // Looked up by the kind set above, so a stall put on a stream before it opens holds from its
    // start.
    setup->stalled = device.stalledStreams.count({ channel, setup->streamKind }) > 0;
    // NaN marks a device without a pace of its own. 0 cannot serve for that, being a real pace at
    // which only Advance releases frames.
    setup->pace = std::isnan(device.livePace) ? LiveFeeds::Instance().DefaultPace() : device.livePace;
    return 0;
}

}  // namespace CorlinkSim
