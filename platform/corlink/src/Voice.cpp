// Voice talk and voice broadcast with simulated devices.
#include "Sessions.h"
#include "SdkState.h"
#include "World.h"

#include <corlink/Corlink.h>
#include <corlink/CorlinkSim.h>

#include <map>
#include <mutex>

using namespace CorlinkSim;

namespace {

struct Talk {
    int32_t userId;
    DevicePtr device;
};

// The lock guards all the other fields. Talks and members draw their handles from the same
// counter, so a handle is in at most one of the two tables. The maps hold shared pointers, which
// keep their devices alive while an entry stands.
struct VoiceState {
    std::mutex lock;
    std::map<int32_t, Talk> talks;     // by voice handle
    std::map<int32_t, Talk> members;   // broadcast members by member handle
    std::map<DevicePtr, uint32_t> failNext;
    std::map<DevicePtr, uint32_t> failMember;  // until taken away
    uint32_t failCapture = 0;
    int32_t nextHandle = 0;
    bool capturing = false;
};

VoiceState& State()
{
    static VoiceState state;
    return state;
}

// The world's lock is released on return, before the callers here take the voice lock, so they
// never hold both at once.
DevicePtr FindDevice(const std::string& id)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    return world.FindById(id);
}

// The audio channel of a device: 1 is the only one the simulated devices have.
uint32_t CheckVoiceChannel(uint32_t voiceChannel)
{
    if (voiceChannel < 1)
        return 17;
    return voiceChannel > 1 ? 4 : 0;
}

// An injected failure of the device, used up by this call.
uint32_t TakeFailure(VoiceState& state, const DevicePtr& device)
{
    auto found = state.failNext.find(device);
    if (found == state.failNext.end())
        return 0;
    // The error is copied first, because erasing makes the iterator invalid.
    const uint32_t error = found->second;
    state.failNext.erase(found);
    return error;
}

// A new talk or broadcast member of the login, after the checks that both
// make; refuse names what else stands in the way (0: nothing).
template <class Refuse>
int32_t OpenHandle(int32_t userId, uint32_t voiceChannel, std::map<int32_t, Talk> VoiceState::*table,
                   Refuse refuse)
{
    // Use, Fail and Succeed set the outcome; the caller gets a handle or -1. The table argument
    // picks talks or members.
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    if (uint32_t error = CheckVoiceChannel(voiceChannel)) {
        Fail(error);
        return -1;
    }
    VoiceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // refuse runs under the same lock as the insertion below, so two threads cannot both pass its
    // check and then both open a talk on one device.
    if (uint32_t error = refuse(state, session->device)) {
        Fail(error);
        return -1;
    }
    // Numbers start at 0 and a refused call uses none: a talk followed by a broadcast member get 0
    // and 1.
    const int32_t handle = state.nextHandle++;
    (state.*table)[handle] = { userId, session->device };
    Succeed();
    return handle;
}

}  // namespace

namespace CorlinkSim {

bool Sessions::Raise(int32_t userId, uint32_t type)
{
    SessionPtr session = Find(userId);
    if (!session)
        return false;
    // True means the event was posted to the session's delivery, not that it has been handled.
    session->delivery.Post([this, userId, type] { Fire(type, userId); });
    return true;
}

}  // namespace CorlinkSim

extern "C" {

int32_t CORLINK_StartVoiceCom_V30(int32_t userId, uint32_t voiceChannel, int, CORLINK_VOICE_DATA_CALLBACK, void*)
{
    CountCall(__func__);
    return OpenHandle(userId, voiceChannel, &VoiceState::talks, [](VoiceState& state, const DevicePtr& device) {
        // An injected failure comes before the check for a running talk, so it is used up even if
        // the device is already talking.
        if (uint32_t error = TakeFailure(state, device))
            return error;
        for (const auto& talk : state.talks)
            if (talk.second.device == device)
                return uint32_t(31);  // one talk per device
        // The casts give every return the type uint32_t; a lambda with differing return types
        // would not compile.
        return uint32_t(0);
    });
}

int CORLINK_StopVoiceCom(int32_t voiceHandle)
{
    CountCall(__func__);
    if (!IsInitialised())
        return Fail(3);
    VoiceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // Nothing erased means the handle is unknown, was stopped before, or belongs to a broadcast
    // member.
    if (state.talks.erase(voiceHandle) == 0)
        return Fail(17);
    Succeed();
    return 1;
}

int CORLINK_ClientAudioStart_V30(CORLINK_AUDIO_CAPTURE_CALLBACK, void*)
{
    CountCall(__func__);
    if (!IsInitialised())
        return Fail(3);
    VoiceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // Unlike the failures set per device for one call, this one stays and refuses each start until
    // it is set back to 0.
    if (state.failCapture)
        return Fail(state.failCapture);
    state.capturing = true;
    Succeed();
    return 1;
}

int CORLINK_ClientAudioStop(void)
{
    CountCall(__func__);
    if (!IsInitialised())
        return Fail(3);
    VoiceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.capturing = false;
    // Ending the capture drops all broadcast members, so their handles are refused with 17
    // afterwards. Talks go on.
    state.members.clear();
    Succeed();
    return 1;
}

int32_t CORLINK_AddDVR_V30(int32_t userId, uint32_t voiceChannel)
{
    CountCall(__func__);
    return OpenHandle(userId, voiceChannel, &VoiceState::members, [](VoiceState& state, const DevicePtr& device) {
        // Members can join only while the capture runs. This check comes first, so a call refused
        // with 12 uses up no injected failure.
        if (!state.capturing)
            return uint32_t(12);
        // The lasting failure wins over the one-time one, which then stays for a later call.
        auto failing = state.failMember.find(device);
        if (failing != state.failMember.end())
            return failing->second;
        return TakeFailure(state, device);
    });
}

// Gives 0 for success and -1 for failure, where CORLINK_StopVoiceCom gives 1 and 0, so the result
// of Fail is not passed on.
int CORLINK_DelDVR_V30(int32_t memberHandle)
{
    CountCall(__func__);
    if (!IsInitialised()) {
        Fail(3);
        return -1;
    }
    VoiceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.members.erase(memberHandle) == 0) {
        Fail(17);
        return -1;
    }
    Succeed();
    return 0;
}

}  // extern "C"

// The error meets whichever comes first, a talk or a broadcast member being added. An error of 0
// takes a waiting one away, and a second call replaces the first.
bool CorlinkSim_FailNextVoice(const std::string& id, uint32_t error)
{
    DevicePtr device = FindDevice(id);
    if (!device)
        return false;
    VoiceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (error)
        state.failNext[device] = error;
    else
        state.failNext.erase(device);
    return true;
}

bool CorlinkSim_BreakVoice(const std::string& id)
{
    DevicePtr device = FindDevice(id);
    if (!device)
        return false;
    // Stays -1 when the device has no talk, which makes the function return false.
    int32_t userId = -1;
    {
        // The inner block frees the voice lock before Raise looks up the session. The talk itself
        // stays in the table until it is stopped.
        VoiceState& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        for (const auto& talk : state.talks)
            if (talk.second.device == device)
                userId = talk.second.userId;
    }
    return userId >= 0 && Sessions::Instance().Raise(userId, CORLINK_EXCEPTION_VOICE);
}

int CorlinkSim_VoiceTalkCount(const std::string& id)
{
    DevicePtr device = FindDevice(id);
    // -1 tells an unknown device from a known one without a talk, which gives 0.
    if (!device)
        return -1;
    VoiceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    int count = 0;
    for (const auto& talk : state.talks)
        count += talk.second.device == device ? 1 : 0;
    return count;
}

int CorlinkSim_BroadcastMemberCount()
{
    VoiceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return int(state.members.size());
}

bool CorlinkSim_AudioCaptureRunning()
{
    VoiceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.capturing;
}

std::vector<std::string> CorlinkSim_BroadcastMembers()
{
    VoiceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    std::vector<std::string> ids;
    // A device added twice is listed twice, since adding does not refuse a repeat.
    for (const auto& member : state.members)  // handles grow, so this is the order of adding
        ids.push_back(member.second.device->id);
    return ids;
}

bool CorlinkSim_FailBroadcastAdd(const std::string& id, uint32_t error)
{
    DevicePtr device = FindDevice(id);
    if (!device)
        return false;
    VoiceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // Kept until this is called again with 0, and it applies only to adding members, not to talks.
    if (error)
        state.failMember[device] = error;
    else
        state.failMember.erase(device);
    return true;
}

void CorlinkSim_FailAudioStart(uint32_t error)
{
    VoiceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // Read only when a capture starts, so one already running goes on.
    state.failCapture = error;
}
