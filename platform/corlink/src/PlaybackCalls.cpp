// The playback calls of the device SDK stand-in, over the recording
// catalogues of the simulated devices.
#include "corlink/Corlink.h"
#include "corlink/CorlinkSim.h"

#include "LiveFeeds.h"
#include "Playbacks.h"
#include "SdkState.h"
#include "SearchFields.h"
#include "Sessions.h"
#include "World.h"

#include <cstring>
#include <functional>

using namespace CorlinkSim;

namespace {

const HeldRecordings* CopyOf(const SimDevice& device, const RecordCatalogue* catalogue)
{
    for (const HeldRecordings& copy : device.held) {
        if (&copy.catalogue == catalogue)
            return &copy;
    }
    return nullptr;
}

// A calendar second from the SDK's time record; false for no valid time.
bool ToTime(const CORLINK_TIME* time, time_t* out)
{
    if (!time || time->year < 1970 || time->month < 1 || time->month > 12 || time->day < 1 || time->day > 31
        || time->hour > 23 || time->minute > 59 || time->second > 59)
        return false;
    struct tm local = {};
    local.tm_year = int(time->year) - 1900;
    local.tm_mon = int(time->month) - 1;
    local.tm_mday = int(time->day);
    local.tm_hour = int(time->hour);
    local.tm_min = int(time->minute);
    local.tm_sec = int(time->second);
    local.tm_isdst = -1;
    *out = mktime(&local);
    return *out != time_t(-1);
}

// The recorded parts of [begin, end) of the catalogue; 0, or 33 when
// nothing is recorded there. The frames carry the recording camera's name,
// channel and serial, on a recorder's copy as on the device itself: the
// catalogue's sizes count those frames.
uint32_t Pieces(const RecordCatalogue& catalogue, time_t begin, time_t end, PlaybackFeed::Setup* setup)
{
    const SimStream::Encoder::Source& camera = catalogue.Camera();
    std::vector<RecordFile> files;
    catalogue.Files(begin, end, &files);
    for (const RecordFile& file : files) {
        PlaybackFeed::Piece piece;
        piece.begin = std::max(file.begin, begin);
        piece.end = std::min(file.end, end);
        if (piece.begin >= piece.end)
            continue;
        piece.source = camera;
        piece.source.start = file.begin;
        setup->pieces.push_back(piece);
    }
    setup->info.channel = camera.info.channel;
    setup->info.device = camera.info.device;
    return setup->pieces.empty() ? 33 : 0;
}

using Prepare = std::function<uint32_t(SimDevice& device, PlaybackFeed::Setup* setup)>;

// Opens a playback handle of the login's device; -1 with the last error set.
int32_t Open(int32_t userId, const Prepare& prepare)
{
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    if (uint32_t forced = Playbacks::Instance().TakeFailure(session->device->id))
        return Fail(forced) - 1;
    PlaybackFeed::Setup setup;
    {
        World& world = World::Instance();
        std::lock_guard<std::mutex> lock(world.Mutex());
        SimDevice& device = *session->device;
        if (uint32_t rights = device.RightsError(0))
            return Fail(rights) - 1;
        if (uint32_t error = prepare(device, &setup))
            return Fail(error) - 1;
        setup.info.session = ++device.lastSession;
        setup.deviceRate = device.playbackRate;
    }
    setup.handle = LiveFeeds::Instance().NextHandle();
    setup.userId = userId;
    setup.device = session->device;
    auto feed = std::make_shared<PlaybackFeed>(setup);
    Playbacks& playbacks = Playbacks::Instance();
    playbacks.Add(feed);
    // A logout that ran meanwhile did not see the handle.
    if (Sessions::Instance().Find(userId) != session) {
        playbacks.Close([&](const PlaybackFeed& open) { return &open == feed.get(); });
        return Fail(47) - 1;
    }
    if (session->broken)
        feed->Break();
    Succeed();
    return setup.handle;
}

PlaybackFeedPtr FindFeed(int32_t handle)
{
    if (!IsInitialised()) {
        Fail(3);
        return nullptr;
    }
    PlaybackFeedPtr feed = Playbacks::Instance().Find(handle);
    if (!feed)
        Fail(12);
    return feed;
}

}  // namespace

int32_t CORLINK_PlayBackByTime(int32_t userId, int32_t channel, const CORLINK_TIME* start, const CORLINK_TIME* stop,
                               void*)
{
    CountCall(__func__);
    time_t begin, end;
    if (!ToTime(start, &begin) || !ToTime(stop, &end)) {
        if (!IsInitialised())
            return Fail(3) - 1;
        return Fail(32) - 1;
    }
    return Open(userId, [&](SimDevice& device, PlaybackFeed::Setup* setup) -> uint32_t {
        RecordCatalogue* catalogue = device.Recordings(channel);
        if (!catalogue)
            return device.HasVideoChannel(channel) ? 33u : 4u;
        setup->catalogue = [channel](SimDevice& owner) { return owner.Recordings(channel); };
        return Pieces(*catalogue, begin, end, setup);
    });
}

int32_t CORLINK_PlayBackByTime_LOCREC(int32_t userId, const CORLINK_PLAYCOND_LOCREC* condition)
{
    CountCall(__func__);
    if (!condition || condition->size != sizeof(CORLINK_PLAYCOND_LOCREC))
        return Fail(IsInitialised() ? 17 : 3) - 1;
    time_t begin, end;
    if (!ToTime(&condition->start, &begin) || !ToTime(&condition->stop, &end))
        return Fail(IsInitialised() ? 32 : 3) - 1;
    const std::string address = FieldText(condition->address, sizeof(condition->address));
    const std::string serial = FieldText(condition->serialNumber, sizeof(condition->serialNumber));
    return Open(userId, [&](SimDevice& device, PlaybackFeed::Setup* setup) -> uint32_t {
        RecordCatalogue* catalogue = device.HeldCopy(address, condition->port, serial, condition->channel);
        const HeldRecordings* copy = catalogue ? CopyOf(device, catalogue) : nullptr;
        if (!copy)
            return 33;
        const uint16_t port = condition->port;
        const int32_t channel = condition->channel;
        setup->catalogue = [address, port, serial, channel](SimDevice& owner) {
            return owner.HeldCopy(address, port, serial, channel);
        };
        return Pieces(*catalogue, begin, end, setup);
    });
}

int32_t CORLINK_PlayBackByName(int32_t userId, const char* fileName, void*)
{
    CountCall(__func__);
    if (!fileName || !*fileName)
        return Fail(IsInitialised() ? 17 : 3) - 1;
    const std::string name = FieldText(fileName, 100);
    return Open(userId, [&](SimDevice& device, PlaybackFeed::Setup* setup) -> uint32_t {
        RecordFile file;
        setup->catalogue = [name](SimDevice& owner) -> RecordCatalogue* {
            RecordFile found;
            for (auto& own : owner.recordings) {
                if (own.second.FindFile(name, &found))
                    return &own.second;
            }
            for (HeldRecordings& copy : owner.held) {
                if (copy.channel != 0 && copy.catalogue.FindFile(name, &found))
                    return &copy.catalogue;
            }
            return nullptr;
        };
        for (const auto& own : device.recordings) {
            if (own.second.FindFile(name, &file))
                return Pieces(own.second, file.begin, file.end, setup);
        }
        for (const HeldRecordings& copy : device.held) {
            if (copy.channel != 0 && copy.catalogue.FindFile(name, &file))
                return Pieces(copy.catalogue, file.begin, file.end, setup);
        }
        return 33;
    });
}

int CORLINK_SetPlayDataCallBack(int32_t handle, CORLINK_PLAYDATA_CALLBACK callback, uint32_t user)
{
    CountCall(__func__);
    PlaybackFeedPtr feed = FindFeed(handle);
    if (!feed)
        return 0;
    feed->SetCallback(callback, user);
    Succeed();
    return 1;
}

int CORLINK_PlayBackControl(int32_t handle, uint32_t command, uint32_t, uint32_t*)
{
    CountCall(__func__);
    PlaybackFeedPtr feed = FindFeed(handle);
    if (!feed)
        return 0;
    if (command != CORLINK_PLAYSTART)
        return Fail(23);
    feed->Start();
    Succeed();
    return 1;
}

int CORLINK_PlayBackControl_V40(int32_t handle, uint32_t command, const void* input, uint32_t inputLength,
                                void* output, uint32_t* outputLength)
{
    CountCall(__func__);
    PlaybackFeedPtr feed = FindFeed(handle);
    if (!feed)
        return 0;
    switch (command) {
    case CORLINK_PLAYGETPOS: {
        if (!output)
            return Fail(17);
        uint32_t position;
        if (!feed->Position(&position))
            return Fail(9);
        memcpy(output, &position, sizeof(position));
        if (outputLength)
            *outputLength = sizeof(position);
        break;
    }
    case CORLINK_PLAYSETSPEED: {
        uint32_t speed;
        if (!input || inputLength != sizeof(speed))
            return Fail(17);
        memcpy(&speed, input, sizeof(speed));
        if (!feed->SetSpeed(speed))
            return Fail(9);
        break;
    }
    default:
        return Fail(23);
    }
    Succeed();
    return 1;
}

int CORLINK_StopPlayBack(int32_t handle)
{
    CountCall(__func__);
    if (!IsInitialised())
        return Fail(3);
    if (!Playbacks::Instance().Close([&](const PlaybackFeed& feed) { return feed.Handle() == handle; }))
        return Fail(12);
    Succeed();
    return 1;
}

int CORLINK_InsertRecordLabel(int32_t playHandle, const CORLINK_RECORD_LABEL* label, CORLINK_LABEL_IDENTIFY* labelId)
{
    CountCall(__func__);
    PlaybackFeedPtr feed = FindFeed(playHandle);
    if (!feed)
        return 0;
    if (const uint32_t error = feed->Device() ? Playbacks::Instance().TakeLabelFailure(feed->Device()->id) : 0)
        return Fail(error);
    time_t time;
    if (!label || !labelId || label->size != sizeof(CORLINK_RECORD_LABEL) || !ToTime(&label->time, &time))
        return Fail(17);
    uint32_t position;
    if (!feed->Position(&position))
        return Fail(7);
    // The name is read within its field: a device takes no more than fits.
    const std::string name = label->noName ? std::string() : FieldText(label->labelName, sizeof(label->labelName));
    RecordTag tag;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        RecordCatalogue* catalogue = feed->Catalogue();
        if (!catalogue)
            return Fail(17);
        tag = catalogue->InsertTag(time, name);
        if (feed->Device()) {
            feed->Device()->kept.tags = true;
            World::Instance().KeepState();
        }
    }
    memcpy(labelId->id, tag.id.data(), sizeof(labelId->id));
    Succeed();
    return 1;
}

// ------------------------------------------------------------ test control

namespace {

bool KnownDevice(const std::string& id)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    return world.FindById(id) != nullptr;
}

}  // namespace

bool CorlinkSim_FailNextLabelCall(const std::string& id, uint32_t error)
{
    if (!KnownDevice(id))
        return false;
    Playbacks::Instance().FailNextLabel(id, error);
    return true;
}

bool CorlinkSim_FailNextPlayback(const std::string& id, uint32_t error)
{
    if (!KnownDevice(id))
        return false;
    Playbacks::Instance().FailNext(id, error);
    return true;
}

bool CorlinkSim_BreakPlayback(int32_t handle)
{
    PlaybackFeedPtr feed = Playbacks::Instance().Find(handle);
    if (!feed)
        return false;
    feed->Break();
    return true;
}

bool CorlinkSim_SetPlaybackAllowance(const std::string& id, int64_t frames)
{
    if (!KnownDevice(id))
        return false;
    Playbacks::Instance().SetAllowance(id, frames);
    return true;
}

int64_t CorlinkSim_DevicePlaybackFramesSent(const std::string& id)
{
    return Playbacks::Instance().FramesSentBy(id);
}

int CorlinkSim_ResendPlaybackHeaders(const std::string& id, bool newSession)
{
    if (!KnownDevice(id))
        return -1;
    return int(Playbacks::Instance().ResendHeaders(id, newSession));
}

int CorlinkSim_BreakPlaybacks(const std::string& id)
{
    if (!KnownDevice(id))
        return -1;
    return int(Playbacks::Instance().BreakDevice(id));
}

int CorlinkSim_PlaybackCount(const std::string& id)
{
    DevicePtr device;
    {
        World& world = World::Instance();
        std::lock_guard<std::mutex> lock(world.Mutex());
        device = world.FindById(id);
    }
    return device ? int(Playbacks::Instance().CountOf(device)) : -1;
}

int64_t CorlinkSim_PlaybackFramesSent(int32_t handle)
{
    PlaybackFeedPtr feed = Playbacks::Instance().Find(handle);
    return feed ? feed->FramesSent() : -1;
}

bool CorlinkSim_SetPlaybackRate(const std::string& id, uint32_t kilobitsPerSecond)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    if (!device)
        return false;
    device->playbackRate = kilobitsPerSecond;
    return true;
}

bool CorlinkSim_SetPlaybackHook(const std::string& id, CorlinkSim_PlaybackHook hook)
{
    if (!KnownDevice(id))
        return false;
    Playbacks::Instance().SetHook(id, std::move(hook));
    return true;
}

int64_t CorlinkSim_PlaybackSpeed(int32_t handle)
{
    PlaybackFeedPtr feed = Playbacks::Instance().Find(handle);
    return feed ? feed->Speed() : -1;
}
