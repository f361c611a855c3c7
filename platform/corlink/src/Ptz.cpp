// The PTZ calls of the device SDK stand-in and the heads they drive.
#include "corlink/Corlink.h"
#include "corlink/CorlinkLens.h"
#include "corlink/CorlinkSim.h"

#include "LiveFeeds.h"
#include "Ptz.h"
#include "SdkState.h"
#include "Sessions.h"
#include "World.h"

#include <cstring>

using namespace CorlinkSim;

namespace {

const char* MotionName(uint32_t command)
{
    switch (command) {
    case CORLINK_PTZ_ZOOM_IN: return "ZOOM IN";
    case CORLINK_PTZ_ZOOM_OUT: return "ZOOM OUT";
    case CORLINK_PTZ_FOCUS_NEAR: return "FOCUS NEAR";
    case CORLINK_PTZ_FOCUS_FAR: return "FOCUS FAR";
    case CORLINK_PTZ_IRIS_OPEN: return "IRIS OPEN";
    case CORLINK_PTZ_IRIS_CLOSE: return "IRIS CLOSE";
    case CORLINK_PTZ_UP: return "UP";
    case CORLINK_PTZ_DOWN: return "DOWN";
    case CORLINK_PTZ_LEFT: return "LEFT";
    case CORLINK_PTZ_RIGHT: return "RIGHT";
    case CORLINK_PTZ_UP_LEFT: return "UP-LEFT";
    case CORLINK_PTZ_UP_RIGHT: return "UP-RIGHT";
    case CORLINK_PTZ_DOWN_LEFT: return "DOWN-LEFT";
    case CORLINK_PTZ_DOWN_RIGHT: return "DOWN-RIGHT";
    case CORLINK_PTZ_AUTO_PAN: return "AUTO";
    default: return nullptr;
    }
}

bool ValidRoute(uint32_t route)
{
    return route >= 1 && route <= CORLINK_CRUISE_ROUTES;
}

// Whatever ran ends when the head is sent somewhere else.
void Interrupt(PtzState& state)
{
    state.move = 0;
    state.preset = 0;
    state.cruise = 0;
    state.zoomed = false;
    if (state.track == PtzState::Track::Running)
        state.track = PtzState::Track::Idle;
}

// The head of a logged-in device's video channel after the checks every PTZ
// call makes (rights by the rights key, channel); null with the last error set.
PtzHeadPtr Head(int32_t userId, int32_t channel, uint32_t rightsKey)
{
    SessionPtr session = Use(userId);
    if (!session)
        return nullptr;
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    SimDevice& device = *session->device;
    if (uint32_t rights = device.RightsError(rightsKey)) {
        Fail(rights);
        return nullptr;
    }
    const ChannelState* state = device.VideoChannel(channel);
    if (!state) {
        Fail(4);
        return nullptr;
    }
    if (device.IsIpChannel(channel) && !state->online) {
        Fail(83);
        return nullptr;
    }
    return HeadOf(device, channel);
}

CorlinkSim_PtzCall Call(const char* function, uint32_t command)
{
    CorlinkSim_PtzCall call;
    call.function = function;
    call.command = command;
    return call;
}

// Runs a change of the head: it answers 0 or the error number.
template <class Edit>
int Apply(int32_t userId, int32_t channel, uint32_t rightsKey, const CorlinkSim_PtzCall& call, Edit change)
{
    PtzHeadPtr head = Head(userId, channel, rightsKey);
    if (!head)
        return 0;
    if (uint32_t error = head->Serve(call, change))
        return Fail(error);
    Succeed();
    return 1;
}

// The head of a device and channel by the test's names; null when unknown.
PtzHeadPtr TestHead(const std::string& id, int32_t channel)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    if (!device || !device->HasVideoChannel(channel))
        return nullptr;
    return HeadOf(*device, channel);
}

}  // namespace

namespace CorlinkSim {

std::string PtzState::Line() const
{
    std::string line;
    if (const char* motion = MotionName(move))
        line = std::string("PTZ ") + motion + " " + std::to_string(moveSpeed);
    else if (cruise)
        line = "CRUISE " + std::to_string(cruise);
    else if (track == Track::Running)
        line = "TRACK RUN";
    else if (preset)
        line = "PRESET " + std::to_string(preset);
    else if (zoomed)
        line = std::string(zoomArea.counter ? "ZOOM OUT " : "ZOOM IN ") + std::to_string(zoomArea.xTop) + ","
            + std::to_string(zoomArea.yTop) + " " + std::to_string(zoomArea.xBottom) + ","
            + std::to_string(zoomArea.yBottom);
    if (track == Track::Recording)
        line += line.empty() ? "TRACK REC" : " TRACK REC";
    if (line.empty())
        line = "PTZ IDLE";
    if (light)
        line += " LIGHT";
    if (wiper)
        line += " WIPER";
    return line;
}

PtzHeadPtr HeadOf(SimDevice& device, int32_t channel)
{
    PtzHeadPtr& head = device.ptzHeads[channel];
    if (!head)
        head = std::make_shared<PtzHead>();
    return head;
}

}  // namespace CorlinkSim

extern "C" {

int CORLINK_PTZControlWithSpeed_Other(int32_t userId, int32_t channel, uint32_t command, uint32_t stop,
                                      uint32_t speed)
{
    CountCall(__func__);
    CorlinkSim_PtzCall call = Call(__func__, command);
    call.stop = stop;
    call.speed = speed;
    return Apply(userId, channel, command, call, [&](PtzState& state) -> uint32_t {
        const bool switched = command == CORLINK_PTZ_LIGHT || command == CORLINK_PTZ_WIPER;
        if ((!switched && !MotionName(command)) || stop > 1)
            return 17;
        if (speed < CORLINK_PTZ_SPEED_MIN || speed > CORLINK_PTZ_SPEED_MAX)
            return 17;
        state.speed = speed;
        if (switched) {
            (command == CORLINK_PTZ_LIGHT ? state.light : state.wiper) = stop == 0;
        } else if (stop) {
            state.move = 0;
        } else {
            Interrupt(state);
            state.move = command;
            state.moveSpeed = speed;
        }
        return 0;
    });
}

int CORLINK_PTZPreset_Other(int32_t userId, int32_t channel, uint32_t command, uint32_t preset)
{
    CountCall(__func__);
    CorlinkSim_PtzCall call = Call(__func__, command);
    call.value = preset;
    return Apply(userId, channel, command, call, [&](PtzState& state) -> uint32_t {
        if (preset < 1 || preset > CORLINK_PTZ_PRESETS)
            return 17;
        switch (command) {
        case CORLINK_PTZ_PRESET_SET:
            state.presets.insert(preset);
            return 0;
        case CORLINK_PTZ_PRESET_CLEAR:
            state.presets.erase(preset);
            if (state.preset == preset)
                state.preset = 0;
            return 0;
        case CORLINK_PTZ_PRESET_GOTO:
            if (!state.presets.count(preset))
                return 29;
            Interrupt(state);
            state.preset = preset;
            return 0;
        default:
            return 17;
        }
    });
}

int CORLINK_PTZTrack_Other(int32_t userId, int32_t channel, uint32_t command)
{
    CountCall(__func__);
    return Apply(userId, channel, command, Call(__func__, command), [&](PtzState& state) -> uint32_t {
        switch (command) {
        case CORLINK_PTZ_TRACK_RECORD:
            state.track = PtzState::Track::Recording;
            return 0;
        case CORLINK_PTZ_TRACK_STOP:
            if (state.track == PtzState::Track::Recording)
                state.trackRecorded = true;
            state.track = PtzState::Track::Idle;
            return 0;
        case CORLINK_PTZ_TRACK_RUN:
            if (!state.trackRecorded)
                return 29;
            Interrupt(state);
            state.track = PtzState::Track::Running;
            return 0;
        default:
            return 17;
        }
    });
}

int CORLINK_PTZCruise_Other(int32_t userId, int32_t channel, uint32_t command, uint8_t route, uint8_t point,
                            uint16_t value)
{
    CountCall(__func__);
    CorlinkSim_PtzCall call = Call(__func__, command);
    call.route = route;
    call.point = point;
    call.value = value;
    return Apply(userId, channel, command, call, [&](PtzState& state) -> uint32_t {
        if (!ValidRoute(route))
            return 17;
        if (command == CORLINK_PTZ_CRUISE_ADD_BEGIN || command == CORLINK_PTZ_CRUISE_ADD_END)
            return point >= 1 && point <= CORLINK_CRUISE_POINTS ? 0 : 17;
        if (command == CORLINK_PTZ_CRUISE_RUN) {
            auto found = state.routes.find(route);
            if (found == state.routes.end() || found->second[0].preset == 0)
                return 29;
            Interrupt(state);
            state.cruise = route;
            return 0;
        }
        if (command == CORLINK_PTZ_CRUISE_STOP) {
            if (state.cruise == route)
                state.cruise = 0;
            return 0;
        }
        if (point < 1 || point > CORLINK_CRUISE_POINTS)
            return 17;
        auto& points = state.routes[route];  // zeroed on first use
        // Points are kept in order without gaps: a point joins at the end.
        size_t used = 0;
        while (used < points.size() && points[used].preset)
            ++used;
        const size_t index = point - 1u;
        switch (command) {
        case CORLINK_PTZ_CRUISE_POINT:
            if (value < 1 || value > 255 || index > used)
                return 17;
            if (index == used)
                points[index] = { uint8_t(value), 2, 5, 0 };
            else
                points[index].preset = uint8_t(value);
            return 0;
        case CORLINK_PTZ_CRUISE_DWELL:
        case CORLINK_PTZ_CRUISE_SPEED:
            if (index >= used || value < 1 || value > (command == CORLINK_PTZ_CRUISE_DWELL ? 255 : 40))
                return 17;
            (command == CORLINK_PTZ_CRUISE_DWELL ? points[index].dwell : points[index].speed) = uint8_t(value);
            return 0;
        case CORLINK_PTZ_CRUISE_REMOVE:
            if (index >= used)
                return 17;
            for (size_t i = index; i + 1 < points.size(); ++i)
                points[i] = points[i + 1];
            points.back() = {};
            if (used == 1 && state.cruise == route)
                state.cruise = 0;  // nothing left to run
            return 0;
        default:
            return 17;
        }
    });
}

int CORLINK_PTZSelZoomIn_EX(int32_t userId, int32_t channel, const CORLINK_POINT_FRAME* frame)
{
    CountCall(__func__);
    CorlinkSim_PtzCall call = Call(__func__, 0);
    if (frame)
        call.frame = *frame;
    return Apply(userId, channel, CORLINK_SIM_RIGHTS_PTZ_ZOOM_AREA, call, [&](PtzState& state) -> uint32_t {
        if (!frame)
            return 17;
        for (int32_t corner : { frame->xTop, frame->yTop, frame->xBottom, frame->yBottom })
            if (corner < 0 || corner > 255)
                return 17;
        Interrupt(state);
        state.zoomed = true;
        state.zoomArea = *frame;
        return 0;
    });
}

int CORLINK_GetPTZCruise(int32_t userId, int32_t channel, int32_t route, CORLINK_CRUISE_RET* result)
{
    CountCall(__func__);
    PtzHeadPtr head = Head(userId, channel, CORLINK_SIM_RIGHTS_PTZ_CRUISE_QUERY);
    if (!head)
        return 0;
    CorlinkSim_PtzCall call = Call(__func__, 0);
    call.route = uint32_t(route);
    const uint32_t error = head->Serve(call, [&](PtzState& state) -> uint32_t {
        if (!result || !ValidRoute(uint32_t(route)))
            return 17;
        memset(result, 0, sizeof(*result));
        auto found = state.routes.find(uint8_t(route));
        if (found != state.routes.end())
            memcpy(result->point, found->second.data(), sizeof(result->point));
        return 0;
    });
    if (error)
        return Fail(error);
    Succeed();
    return 1;
}

int CORLINK_FocusOnePush(int32_t userId, int32_t channel)
{
    CountCall(__func__);
    return Apply(userId, channel, CORLINK_SIM_RIGHTS_PTZ_FOCUS, Call(__func__, 0),
                 [](PtzState& state) -> uint32_t {
                     ++state.focusPushes;
                     return 0;
                 });
}

int CORLINK_ResetLens(int32_t userId, int32_t channel)
{
    CountCall(__func__);
    return Apply(userId, channel, CORLINK_SIM_RIGHTS_PTZ_LENS_RESET, Call(__func__, 0),
                 [](PtzState& state) -> uint32_t {
                     Interrupt(state);
                     ++state.lensResets;
                     return 0;
                 });
}

}  // extern "C"

bool CorlinkSim_GetPtzState(const std::string& id, int32_t channel, CorlinkSimPtzState* out)
{
    PtzHeadPtr head;
    {
        World& world = World::Instance();
        std::lock_guard<std::mutex> lock(world.Mutex());
        DevicePtr device = world.FindById(id);
        if (!device || !device->HasVideoChannel(channel))
            return false;
        head = HeadOf(*device, channel);
    }
    const PtzState state = head->State();
    *out = CorlinkSimPtzState {};
    out->move = state.move;
    out->speed = state.speed;
    out->light = state.light;
    out->wiper = state.wiper;
    out->preset = state.preset;
    out->presets.assign(state.presets.begin(), state.presets.end());
    for (const auto& route : state.routes) {
        std::vector<CORLINK_CRUISE_POINT>& points = out->routes[route.first];
        for (const CORLINK_CRUISE_POINT& point : route.second)
            if (point.preset)
                points.push_back(point);
    }
    out->cruise = state.cruise;
    out->track = state.track == PtzState::Track::Recording ? CORLINK_SIM_TRACK_RECORDING
        : state.track == PtzState::Track::Running          ? CORLINK_SIM_TRACK_RUNNING
                                                           : CORLINK_SIM_TRACK_IDLE;
    out->trackRecorded = state.trackRecorded;
    out->zoomed = state.zoomed;
    out->zoomArea = state.zoomArea;
    out->focusPushes = state.focusPushes;
    out->lensResets = state.lensResets;
    out->line = state.Line();
    return true;
}

bool CorlinkSim_PtzLog(const std::string& id, int32_t channel, std::vector<CorlinkSim_PtzCall>* calls)
{
    PtzHeadPtr head = TestHead(id, channel);
    if (!head || !calls)
        return false;
    *calls = head->Log();
    return true;
}

bool CorlinkSim_ClearPtzLog(const std::string& id, int32_t channel)
{
    PtzHeadPtr head = TestHead(id, channel);
    if (!head)
        return false;
    head->ClearLog();
    return true;
}

bool CorlinkSim_FailNextPtz(const std::string& id, int32_t channel, uint32_t error)
{
    PtzHeadPtr head = TestHead(id, channel);
    if (!head)
        return false;
    head->FailNext(error);
    return true;
}
