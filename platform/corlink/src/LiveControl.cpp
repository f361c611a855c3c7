// Test control of the live streams, and the relays of the stream-media
// servers that the stream-media client plays through.
#include "corlink/CorlinkSim.h"
#include "corlink/CorlinkWorld.h"

#include "LiveFeeds.h"
#include "World.h"

#include <cmath>

using namespace CorlinkSim;

namespace {

// The returned pointer keeps the device alive after the lock is released, but its changing fields
// still need the world's lock again.
DevicePtr FindDevice(const std::string& id)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    return world.FindById(id);
}

// With the default arguments this gives all feeds of the device, relays included.
std::vector<LiveFeedPtr> FeedsOf(const DevicePtr& device, int32_t channel = -1, int kind = CORLINK_SIM_ANY)
{
    return LiveFeeds::Instance().Matching(
        [&](const LiveFeed& feed) { return FeedMatches(feed, device, channel, kind); });
}

// The streams of a device that channel and kind name (-1: every one).
std::vector<std::pair<int32_t, int>> StreamsOf(const SimDevice& device, int32_t channel, int kind)
{
    // Reads the device's channel lists, so the caller holds the world's lock. With firstChannel 1
    // and two analog channels, channel 2 and kind -1 give (2, main) and (2, sub), plus zero
    // channel 2 if there is one.
    std::vector<std::pair<int32_t, int>> streams;
    auto add = [&](int32_t number, int streamKind) {
        if ((channel < 0 || channel == number) && (kind < 0 || kind == streamKind))
            streams.emplace_back(number, streamKind);
    };
    for (size_t i = 0; i < device.analog.size(); ++i) {
        add(device.firstChannel + int32_t(i), kStreamMain);
        add(device.firstChannel + int32_t(i), kStreamSub);
    }
    for (size_t i = 0; i < device.ip.size(); ++i) {
        add(device.firstIpChannel + int32_t(i), kStreamMain);
        add(device.firstIpChannel + int32_t(i), kStreamSub);
    }
    // Zero channels are numbered from 1, whatever the first analog channel is. The loop goes by
    // the list's size, so disabled ones are included.
    for (size_t i = 0; i < device.zeroEnabled.size(); ++i)
        add(int32_t(i + 1), kStreamZero);
    return streams;
}

void Relay(uint32_t* error, uint32_t value)
{
    if (error)
        *error = value;
}

}  // namespace

bool CorlinkSim_StallStream(const std::string& id, int32_t channel, int kind, bool stalled)
{
    DevicePtr device = FindDevice(id);
    if (!device)
        return false;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        const auto streams = StreamsOf(*device, channel, kind);
        // A channel and kind that name no stream fail before anything has changed.
        if (streams.empty())
            return false;
        for (const auto& stream : streams) {
            // The stall is recorded on the device even when no feed is open. Stalling a stalled
            // stream, or releasing a running one, changes nothing in the set.
            if (stalled)
                device->stalledStreams.insert(stream);
            else
                device->stalledStreams.erase(stream);
        }
    }
    // Open feeds are told after the world's lock is released.
    for (const LiveFeedPtr& feed : FeedsOf(device, channel, kind))
        feed->SetStalled(stalled);
    return true;
}

bool CorlinkSim_ChangeStreamHeader(const std::string& id, int32_t channel, int kind, uint16_t width, uint16_t height)
{
    DevicePtr device = FindDevice(id);
    if (!device)
        return false;
    for (const LiveFeedPtr& feed : FeedsOf(device, channel, kind)) {
        uint32_t session;
        {
            std::lock_guard<std::mutex> lock(World::Instance().Mutex());
            // Each feed gets a session number of its own: with lastSession at 7, two matching
            // feeds get 8 and 9. The counter moves under the world's lock, and the feed is called
            // outside it. Without a matching feed nothing changes and the answer is still true.
            session = ++device->lastSession;
        }
        feed->NewSession(session, width, height);
    }
    return true;
}

bool CorlinkSim_FailNextLiveOpen(const std::string& id, uint32_t error)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    // The device holds one such error, so a second call replaces the first if it is still waiting.
    if (device)
        device->failNextLiveOpen = error;
    return device != nullptr;
}

int64_t CorlinkSim_KeyFrameRequestCount(const std::string& id, int32_t channel, int kind)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    if (!device)
        return -1;
    int64_t count = 0;
    for (const auto& entry : device->keyFrameRequests) {
        // A negative channel or kind matches all. With two requests for the main stream of channel
        // 1 and one for its sub stream, channel 1 and kind -1 give 3. An unknown device gives -1,
        // which sets it apart from one that had no requests.
        if ((channel < 0 || entry.first.first == channel) && (kind < 0 || entry.first.second == kind))
            count += entry.second;
    }
    return count;
}

int CorlinkSim_LiveHandleCount(const std::string& id, int32_t channel, int kind)
{
    DevicePtr device = FindDevice(id);
    if (!device)
        return -1;
    int count = 0;
    // Relays play from the same device but are not handles of a login, so they are left out here;
    // CorlinkSim_RelayCount counts them by server.
    for (const LiveFeedPtr& feed : FeedsOf(device, channel, kind))
        count += feed->Kind() == FeedKind::Relay ? 0 : 1;
    return count;
}

int CorlinkSim_RelayCount(const std::string& serverName)
{
    {
        // The lock covers only the check that the server exists, so an unknown name gives -1 and a
        // server without relays gives 0.
        World& world = World::Instance();
        std::lock_guard<std::mutex> lock(world.Mutex());
        if (!world.FindStreamServerByName(serverName))
            return -1;
    }
    return int(LiveFeeds::Instance()
                   .Matching([&](const LiveFeed& feed) {
                       return feed.Kind() == FeedKind::Relay && feed.Server() == serverName;
                   })
                   .size());
}

bool CorlinkSim_SetStreamPace(const std::string& id, double framesPerSecond)
{
    // NaN in livePace marks a device without a pace of its own, so it cannot be accepted as a
    // pace.
    if (std::isnan(framesPerSecond))
        return false;
    std::vector<LiveFeedPtr> feeds;
    if (id.empty()) {
        // An empty id sets the default, and only open feeds whose device has no pace of its own
        // follow it. A device set to 5 earlier stays at 5.
        LiveFeeds::Instance().SetDefaultPace(framesPerSecond);
        World& world = World::Instance();
        // Held across the search because the test reads livePace, which the other branch writes
        // under this lock.
        std::lock_guard<std::mutex> lock(world.Mutex());
        feeds = LiveFeeds::Instance().Matching(
            [](const LiveFeed& feed) { return std::isnan(feed.Device()->livePace); });
    } else {
        DevicePtr device = FindDevice(id);
        if (!device)
            return false;
        {
            std::lock_guard<std::mutex> lock(World::Instance().Mutex());
            device->livePace = framesPerSecond;
        }
        feeds = FeedsOf(device);
    }
    // By now both branches have released the world's lock, so the feeds are called without it.
    for (const LiveFeedPtr& feed : feeds)
        feed->SetPace(framesPerSecond);
    return true;
}

bool CorlinkSim_AdvanceStreamTime(const std::string& id, uint32_t milliseconds)
{
    std::vector<LiveFeedPtr> feeds;
    if (id.empty()) {
        feeds = LiveFeeds::Instance().Matching([](const LiveFeed&) { return true; });
    } else {
        DevicePtr device = FindDevice(id);
        if (!device)
            return false;
        feeds = FeedsOf(device);
    }
    for (const LiveFeedPtr& feed : feeds)
        feed->Advance(milliseconds);
    return true;
}

bool CorlinkSim_SetHandlePace(int32_t handle, double framesPerSecond)
{
    LiveFeedPtr feed = LiveFeeds::Instance().Find(handle);
    if (!feed || std::isnan(framesPerSecond))
        return false;
    // Only this feed changes; the device's livePace stays, so its other feeds keep their pace.
    feed->SetPace(framesPerSecond);
    return true;
}

bool CorlinkSim_AdvanceHandleTime(int32_t handle, uint32_t milliseconds)
{
    // The kind is not tested, so a relay's handle works here as well as a play handle.
    LiveFeedPtr feed = LiveFeeds::Instance().Find(handle);
    if (feed)
        feed->Advance(milliseconds);
    return feed != nullptr;
}

int64_t CorlinkSim_HandleFramesSent(int32_t handle)
{
    LiveFeedPtr feed = LiveFeeds::Instance().Find(handle);
    // -1 means an unknown handle, while 0 is an open feed that has sent nothing yet.
    return feed ? feed->FramesSent() : -1;
}

uint32_t CorlinkWorld_FindRtspServer(const char* address, uint16_t rtspPort)
{
    if (!address)
        return CORLINK_WORLD_RELAY_NO_SERVER;
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    const StreamServer* server = world.FindRtspServer(address, rtspPort);
    // A server that is offline is answered just like one that does not exist.
    return server && server->online ? 0 : CORLINK_WORLD_RELAY_NO_SERVER;
}

int32_t CorlinkWorld_OpenRelay(const CorlinkWorld_RelayTarget* target, CorlinkWorld_RelayCallback callback,
                               void* user, uint32_t* error)
{
    // A null in any of these fields is answered as a missing server, before the world is looked
    // at.
    if (!target || !target->serverAddress || !target->deviceAddress || !target->userName || !target->password) {
        Relay(error, CORLINK_WORLD_RELAY_NO_SERVER);
        return -1;
    }
    LiveFeed::Setup setup;
    {
        // The checks run in the order server, device, user, channel, and the first that fails
        // decides the error. They share one lock, so they all judge the same state of the world.
        World& world = World::Instance();
        std::lock_guard<std::mutex> lock(world.Mutex());
        const StreamServer* server = world.FindRtspServer(target->serverAddress, target->rtspPort);
        if (!server || !server->online) {
            Relay(error, CORLINK_WORLD_RELAY_NO_SERVER);
            return -1;
        }
        DevicePtr device = world.FindByEndpoint(target->deviceAddress, target->devicePort);
        if (!device || !device->online) {
            Relay(error, CORLINK_WORLD_RELAY_NO_DEVICE);
            return -1;
        }
        if (!device->ChecksUser(target->userName, target->password)) {
            Relay(error, CORLINK_WORLD_RELAY_REFUSED);
            return -1;
        }
        // A negative stream type is caught before the cast, which would turn -1 into 4294967295.
        // Whatever error PrepareFeed gives, the caller sees it as a missing channel.
        if (target->streamType < 0
            || PrepareFeed(*device, target->channel, target->zero != 0, uint32_t(target->streamType), false, &setup)) {
            Relay(error, CORLINK_WORLD_RELAY_NO_CHANNEL);
            return -1;
        }
        // The server is a plain pointer into the world, so its name is taken while the lock is
        // held and the pointer is not used after that.
        setup.server = server->name;
        setup.device = device;
    }
    LiveFeeds& feeds = LiveFeeds::Instance();
    setup.handle = feeds.NextHandle();
    setup.kind = FeedKind::Relay;
    auto feed = std::make_shared<LiveFeed>(setup);
    // The relay is listed before it starts, so a lookup of its handle during the first delivery
    // can find it.
    feeds.Add(feed);
    feed->Start(callback, user);
    Relay(error, 0);
    return setup.handle;
}

uint32_t CorlinkWorld_CloseRelay(int32_t relay)
{
    // The kind is tested too, so the number of a play handle cannot close a login's feed through
    // this call.
    const size_t closed = LiveFeeds::Instance().Close(
        [relay](const LiveFeed& feed) { return feed.Kind() == FeedKind::Relay && feed.Handle() == relay; });
    return closed ? 0 : CORLINK_WORLD_RELAY_NO_HANDLE;
}
