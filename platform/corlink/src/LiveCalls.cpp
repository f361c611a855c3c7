// The live-view calls of the device SDK stand-in.
#include "corlink/Corlink.h"

#include "LiveFeeds.h"
#include "SdkState.h"
#include "Sessions.h"
#include "World.h"

using namespace CorlinkSim;

namespace {

// Opens a play handle of the login's device; -1 with the last error set.
int32_t OpenPlay(int32_t userId, FeedKind kind, int32_t channel, uint32_t streamType,
                 CORLINK_REALDATA_CALLBACK callback, void* user)
{
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    LiveFeed::Setup setup;
    {
        // The world's lock covers only the look at the device and is released before the feed list
        // is used.
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        // Fail answers 0, which suits the calls that return 0 for failure; calls that return a
        // handle subtract one to get -1, since 0 could be a handle.
        if (uint32_t error = PrepareFeed(*session->device, channel, kind == FeedKind::Zero, streamType, true, &setup))
            return Fail(error) - 1;
    }
    LiveFeeds& feeds = LiveFeeds::Instance();
    setup.handle = feeds.NextHandle();
    setup.kind = kind;
    setup.userId = userId;
    setup.device = session->device;
    auto feed = std::make_shared<LiveFeed>(setup);
    // The feed is listed before the login is checked again. A logout therefore either finds the
    // feed in the list or is noticed by the check below; with the order reversed, a feed could
    // outlive its login.
    feeds.Add(feed);
    // A logout that ran meanwhile did not see the handle.
    if (Sessions::Instance().Find(userId) != session) {
        feeds.Close([&](const LiveFeed& open) { return &open == feed.get(); });
        return Fail(47) - 1;
    }
    // A connection that broke before the feed was listed could not have reached it, so the state
    // is carried over before the start.
    if (session->broken)
        feed->Break();
    // The callback is handed over last, so a feed refused above has not been given it.
    feed->Start(callback, user);
    Succeed();
    return setup.handle;
}

int StopPlay(int32_t handle, bool zero)
{
    if (!IsInitialised())
        return Fail(3);
    // Play, push, zero and relay feeds share one list, so the kind is tested along with the
    // number. The plain stop takes play and push handles, the zero stop only zero handles, and a
    // relay's handle fails with 12 in both.
    const size_t closed = LiveFeeds::Instance().Close([&](const LiveFeed& feed) {
        return feed.Handle() == handle
            && (zero ? feed.Kind() == FeedKind::Zero : feed.Kind() == FeedKind::Play || feed.Kind() == FeedKind::Push);
    });
    if (!closed)
        return Fail(12);
    Succeed();
    return 1;
}

int MakeKeyFrame(int32_t userId, int32_t channel, int kind)
{
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    const DevicePtr device = session->device;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        // The channel is checked before the rights, so a missing channel gives 4 even to a user
        // without rights.
        const bool exists = kind == kStreamZero ? device->IsZeroChannel(channel) : device->HasVideoChannel(channel);
        if (!exists)
            return Fail(4);
        if (uint32_t rights = device->RightsError(0))
            return Fail(rights);
        // The request is counted whether or not a feed is open on the stream. The feeds themselves
        // are asked below, after the world's lock is released.
        ++device->keyFrameRequests[{ channel, kind }];
    }
    for (const LiveFeedPtr& feed : LiveFeeds::Instance().Matching(
             [&](const LiveFeed& feed) { return FeedMatches(feed, device, channel, kind); }))
        feed->RequestKeyFrame();
    Succeed();
    return 1;
}

}  // namespace

int32_t CORLINK_RealPlay_V40(int32_t userId, const CORLINK_PREVIEWINFO* info, CORLINK_REALDATA_CALLBACK callback,
                             void* user)
{
    CountCall(__func__);
    if (!IsInitialised())
        return Fail(3) - 1;
    if (!info)
        return Fail(17) - 1;
    return OpenPlay(userId, FeedKind::Play, info->channel, info->streamType, callback, user);
}

int32_t CORLINK_ZeroStartPlay(int32_t userId, const CORLINK_CLIENTINFO* info, CORLINK_REALDATA_CALLBACK callback,
                              void* user, int32_t)
{
    CountCall(__func__);
    if (!IsInitialised())
        return Fail(3) - 1;
    if (!info)
        return Fail(17) - 1;
    // Only the sub-stream bit of linkMode counts here: set gives stream type 1, clear gives 0.
    const uint32_t streamType = (info->linkMode & CORLINK_LINKMODE_SUB_STREAM) ? 1 : 0;
    return OpenPlay(userId, FeedKind::Zero, info->channel, streamType, callback, user);
}

int CORLINK_StopRealPlay(int32_t handle)
{
    CountCall(__func__);
    return StopPlay(handle, false);
}

int CORLINK_ZeroStopPlay(int32_t handle)
{
    CountCall(__func__);
    return StopPlay(handle, true);
}

int CORLINK_SetRealDataCallBack(int32_t handle, CORLINK_REALDATA_CALLBACK callback, void* user)
{
    CountCall(__func__);
    if (!IsInitialised())
        return Fail(3);
    LiveFeedPtr feed = LiveFeeds::Instance().Find(handle);
    // A relay's handle is in the same list but does not belong to this call, so it is answered
    // like an unknown one.
    if (!feed || feed->Kind() == FeedKind::Relay)
        return Fail(12);
    feed->SetCallback(callback, user);
    Succeed();
    return 1;
}

// Success returns 1, not a handle. The handle of the new push feed reaches the program through the
// preview response callback, which can run before or after this call returns.
int CORLINK_PreviewRequest(int32_t userId, int32_t channel, const CORLINK_PREVIEW_REQUEST* request, uint32_t)
{
    CountCall(__func__);
    if (!IsInitialised())
        return Fail(3);
    if (!request)
        return Fail(17);
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    LiveFeed::Setup setup;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        if (uint32_t error = PrepareFeed(*session->device, channel, false, request->streamType, true, &setup))
            return Fail(error);
    }
    LiveFeeds& feeds = LiveFeeds::Instance();
    const int32_t handle = setup.handle = feeds.NextHandle();
    setup.kind = FeedKind::Push;
    setup.userId = userId;
    setup.device = session->device;
    auto feed = std::make_shared<LiveFeed>(setup);
    feeds.Add(feed);
    feed->Start(nullptr, nullptr);  // sends once the data callback is set
    // Closes by number, captured by value, because it may run later on the login's thread. If both
    // paths below call it, the second finds no match.
    auto closeIt = [handle] {
        LiveFeeds::Instance().Close([handle](const LiveFeed& open) { return open.Handle() == handle; });
    };
    CORLINK_PREVIEWCALLBACKPARAM param {};
    param.size = sizeof(param);
    param.channel = channel;
    param.streamType = request->streamType;
    param.linkMode = request->linkMode;
    // The device answers on the login's thread; a refused handle ends there.
    const bool posted = session->delivery.Post([userId, handle, param, closeIt]() mutable {
        // A nonzero answer refuses the handle. The lambda is mutable because Respond gets a
        // pointer to the lambda's own copy of the parameters.
        if (LiveFeeds::Instance().Respond(userId, handle, &param) != 0)
            closeIt();
    });
    // Covers a login whose thread takes no more work and one that ended while the feed was being
    // set up; in both cases the feed would be left without an owner.
    if (!posted || Sessions::Instance().Find(userId) != session) {
        closeIt();
        return Fail(7);
    }
    Succeed();
    return 1;
}

int CORLINK_SetPreviewResponseCallBack(CORLINK_PREVIEW_RESPONSE_CALLBACK callback, void* user)
{
    CountCall(__func__);
    // There is one response callback for the whole list of feeds, not one for each login.
    LiveFeeds::Instance().SetResponseCallback(callback, user);
    Succeed();
    return 1;
}

int CORLINK_MakeKeyFrame(int32_t userId, int32_t channel)
{
    CountCall(__func__);
    return MakeKeyFrame(userId, channel, kStreamMain);
}

int CORLINK_MakeKeyFrameSub(int32_t userId, int32_t channel)
{
    CountCall(__func__);
    return MakeKeyFrame(userId, channel, kStreamSub);
}

int CORLINK_ZeroMakeKeyFrame(int32_t userId, int32_t channel)
{
    CountCall(__func__);
    return MakeKeyFrame(userId, channel, kStreamZero);
}
