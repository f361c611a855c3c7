// The PTZ calls of the device SDK stand-in and the heads they drive.
#include "corlink/Corlink.h"
#include "corlink/CorlinkLens.h"
#include "corlink/CorlinkSim.h"

#include "LiveFeeds.h"
#include "Ptz.h"
#include "SdkState.h"
#include "Sessions.h"
#include "World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace CorlinkSim;

namespace {

// Degrees (or times, for the zoom) a second for each step of the speed.
constexpr double kPanRate = 5.0;
constexpr double kTiltRate = 3.0;
// At speed 4 held for two seconds the zoom changes by 0.1 * 4 * 2 = 0.8 times; the pan and tilt
// rates scale the same way.
constexpr double kZoomRate = 0.1;
// A head goes to a preset at its fastest.
constexpr uint32_t kPresetSpeed = CORLINK_PTZ_SPEED_MAX;
// Closer than this it stands there already: the frames show whole degrees
// and tenths of the zoom.
constexpr double kThereDegrees = 0.5;
// Half of the smallest step the text shows, as with the degrees, so a head counts as arrived once
// the remaining way would hardly show.
constexpr double kThereZoom = 0.05;

// Folds any angle into one turn. fmod keeps the sign of its first operand, so -30 stays -30 there
// and needs the added turn to become 330.
double WrapPan(double pan)
{
    pan = std::fmod(pan, 360.0);
    return pan < 0 ? pan + 360.0 : pan;
}

// The shortest turn from one pan to another, -180 to 180.
double PanTurn(double from, double to)
{
    // From 350 to 10 the difference of -340 wraps to 20, a short turn right; from 10 to 350 it
    // wraps to 340 and comes back as -20. A half turn stays at 180, so it goes right.
    double turn = WrapPan(to - from);
    return turn > 180.0 ? turn - 360.0 : turn;
}

// How a Control command turns and zooms the head: -1, 0 or 1 on each axis.
struct Direction {
    int pan = 0;
    int tilt = 0;
    int zoom = 0;
};

// Focus, iris, light, wiper, unknown commands and 0 fall to the default and give no direction.
// Callers read all zeros as "the position does not change".
Direction DirectionOf(uint32_t command)
{
    switch (command) {
    case CORLINK_PTZ_UP: return { 0, 1, 0 };
    case CORLINK_PTZ_DOWN: return { 0, -1, 0 };
    case CORLINK_PTZ_LEFT: return { -1, 0, 0 };
    case CORLINK_PTZ_RIGHT: return { 1, 0, 0 };
    case CORLINK_PTZ_UP_LEFT: return { -1, 1, 0 };
    case CORLINK_PTZ_UP_RIGHT: return { 1, 1, 0 };
    case CORLINK_PTZ_DOWN_LEFT: return { -1, -1, 0 };
    case CORLINK_PTZ_DOWN_RIGHT: return { 1, -1, 0 };
    // The same direction as a plain move right; only the name shown in the line differs.
    case CORLINK_PTZ_AUTO_PAN: return { 1, 0, 0 };
    case CORLINK_PTZ_ZOOM_IN: return { 0, 0, 1 };
    case CORLINK_PTZ_ZOOM_OUT: return { 0, 0, -1 };
    default: return {};
    }
}

// The Control command whose move goes that way (0 for none).
uint32_t CommandOf(const Direction& way)
{
    // Auto pan is left out because it shares its direction with a move right. The table covers
    // what WayTo can give: the eight pan and tilt combinations, and the zoom alone.
    static const uint32_t kCommands[] = { CORLINK_PTZ_UP, CORLINK_PTZ_DOWN, CORLINK_PTZ_LEFT, CORLINK_PTZ_RIGHT,
        CORLINK_PTZ_UP_LEFT, CORLINK_PTZ_UP_RIGHT, CORLINK_PTZ_DOWN_LEFT, CORLINK_PTZ_DOWN_RIGHT,
        CORLINK_PTZ_ZOOM_IN, CORLINK_PTZ_ZOOM_OUT };
    for (uint32_t command : kCommands) {
        const Direction d = DirectionOf(command);
        if (d.pan == way.pan && d.tilt == way.tilt && d.zoom == way.zoom)
            return command;
    }
    return 0;
}

int Sign(double value, double there)
{
    return value > there ? 1 : value < -there ? -1 : 0;
}

// Which way the head still has to go to reach the position: pan and tilt
// first, the zoom alone once they are there.
Direction WayTo(const PtzPosition& from, const PtzPosition& to)
{
    // The pan goes by the shortest turn, so the direction shown agrees with the way Advance really
    // moves across 0 degrees.
    Direction way { Sign(PanTurn(from.pan, to.pan), kThereDegrees), Sign(to.tilt - from.tilt, kThereDegrees), 0 };
    // Advance moves the three axes together, but a command names either a turn or a zoom. Holding
    // the zoom back keeps the result something CommandOf can find.
    if (way.pan == 0 && way.tilt == 0)
        way.zoom = Sign(to.zoom - from.zoom, kThereZoom);
    return way;
}

// One axis moved toward its target by at most step; true once there.
bool Approach(double* value, double target, double step)
{
    // A remaining way no longer than the step lands exactly on the target, so a late call with a
    // long step can't overshoot and swing back.
    if (std::fabs(target - *value) <= step) {
        *value = target;
        return true;
    }
    *value += target > *value ? step : -step;
    return false;
}

// Null means that the command is no motion. CORLINK_PTZControlWithSpeed_Other relies on this to
// refuse unknown commands, and Line to skip to the next thing it could show, so a new motion needs
// its name here.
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

// Takes the wide type on purpose: CORLINK_GetPTZCruise casts a signed route to it, and -1 becomes
// a huge number that fails the upper bound.
bool ValidRoute(uint32_t route)
{
    return route >= 1 && route <= CORLINK_CRUISE_ROUTES;
}

// Whatever ran ends when the head is sent somewhere else.
void Interrupt(PtzState& state)
{
    // Callers run this before they set their own field, since it would clear that field again.
    // Light, wiper, speeds, presets and routes are settings, not activities, and stay.
    state.move = 0;
    state.preset = 0;
    state.travelTo = 0;
    state.cruise = 0;
    state.zoomed = false;
    // A recording goes on, because moving the head is how a pattern gets recorded; only a pattern
    // being replayed is ended.
    if (state.track == PtzState::Track::Running)
        state.track = PtzState::Track::Idle;
}

// The head of a logged-in device's video channel after the checks every PTZ
// call makes (rights by the rights key, channel); null with the last error set.
PtzHeadPtr Head(int32_t userId, int32_t channel, uint32_t rightsKey)
{
    // The order of the checks decides which error the caller sees: login first, then rights, then
    // the channel, then whether it is online.
    SessionPtr session = Use(userId);
    if (!session)
        return nullptr;
    // Held only for the lookup. The returned pointer shares ownership of the head, whose own lock
    // guards it once this one is released.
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
    // Only an IP channel can be refused for being offline; other video channels are served
    // whatever their online flag says.
    if (device.IsIpChannel(channel) && !state->online) {
        Fail(83);
        return nullptr;
    }
    return HeadOf(device, channel);
}

// Starts the record of a call for the head's log. The caller fills in the arguments its function
// has before handing it to Apply or Serve.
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
    // A call refused here never reaches Serve, so it is missing from the head's log and leaves an
    // injected failure waiting for the next call.
    PtzHeadPtr head = Head(userId, channel, rightsKey);
    if (!head)
        return 0;
    // The change runs with the head's mutex held, so it must not call back into the head. Nothing
    // is rolled back on an error, so a change has to finish its checks before it alters the state.
    if (uint32_t error = head->Serve(call, change))
        return Fail(error);
    Succeed();
    return 1;
}

// Called after Apply has released the head's lock, so this takes the world's lock without holding
// the other. The login is looked up again, and if it has ended in the meantime nothing is flagged.
void KeepPresets(int32_t userId)
{
    SessionPtr session = Sessions::Instance().Find(userId);
    if (!session || !session->device)
        return;
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    session->device->kept.presets = true;
    world.KeepState();
}

// The head of a device and channel by the test's names; null when unknown.
PtzHeadPtr TestHead(const std::string& id, int32_t channel)
{
    // Needs no login and ignores rights and the online flag. The lock is required because HeadOf
    // may add the head to the device.
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    if (!device || !device->HasVideoChannel(channel))
        return nullptr;
    return HeadOf(*device, channel);
}

}  // namespace

namespace CorlinkSim {

std::string PtzPosition::Text() const
{
    char text[64];
    // Rounding can reach a full turn: 359.7 rounds to 360, and the remainder turns that into 0 so
    // that one direction has one text.
    const long wholePan = std::lround(WrapPan(pan)) % 360;
    snprintf(text, sizeof text, "pan %ld tilt %ld zoom %.1f", wholePan, std::lround(tilt), zoom);
    return text;
}

std::string PtzPosition::FrameText() const
{
    // Home is compared by its text, not its numbers, so pan 0.3 with tilt 0.2 and zoom 1.04 still
    // reads as home and gives an empty string.
    const std::string text = Text();
    return text == PtzPosition().Text() ? std::string() : text;
}

bool PtzState::MovesPosition(uint32_t command)
{
    // Focus and iris are motions with a name in the line but leave the position alone, so Moving()
    // is false for them and LineSince needn't advance the head.
    const Direction way = DirectionOf(command);
    return way.pan || way.tilt || way.zoom;
}

void PtzState::Advance(Clock::time_point now)
{
    const double seconds = std::chrono::duration<double>(now - at).count();
    // Stamped before any early return, so time spent idle is used up here. PtzHead::Change
    // advances before its edit, and a new move therefore counts only from its own start.
    at = now;
    if (seconds <= 0)
        return;
    // A way to a preset takes precedence over a move; Interrupt makes sure that only one of them
    // is set.
    if (travelTo) {
        auto target = presets.find(travelTo);
        // Without the stored position there is nowhere to go, so the head stops where it is and
        // stands at no preset.
        if (target == presets.end()) {
            travelTo = 0;
            return;
        }
        const PtzPosition& to = target->second;
        const double speed = kPresetSpeed;
        double pan = position.pan;
        // The target is given as position plus turn and may lie outside 0 to 360, so that Approach
        // goes the short way. From 350 to 10 it is 370: a step of 5 gives 355, and on arrival 370
        // wraps to 10.
        const double turn = PanTurn(position.pan, to.pan);
        const bool panThere = Approach(&pan, position.pan + turn, kPanRate * speed * seconds);
        position.pan = WrapPan(pan);
        const bool tiltThere = Approach(&position.tilt, to.tilt, kTiltRate * speed * seconds);
        const bool zoomThere = Approach(&position.zoom, to.zoom, kZoomRate * speed * seconds);
        const Direction left = WayTo(position, to);
        // The second test ends the journey within the tolerances of WayTo. Without it Line would
        // find no direction to name while the head still counted as travelling.
        if ((panThere && tiltThere && zoomThere) || (!left.pan && !left.tilt && !left.zoom)) {
            // Takes over the exact stored position, so the remainder within the tolerance doesn't
            // add up over repeated visits.
            position = to;
            preset = travelTo;
            travelTo = 0;
        }
        return;
    }
    const Direction way = DirectionOf(move);
    if (!way.pan && !way.tilt && !way.zoom)
        return;
    const double speed = moveSpeed;
    // Pan runs round without end: left at speed 2 for three seconds is -30 degrees, which takes a
    // head from 10 to 340.
    position.pan = WrapPan(position.pan + way.pan * kPanRate * speed * seconds);
    // Tilt and zoom stop at their limits, but the move stays under way until a stop. Up from 80 at
    // speed 4 for one second would be 92 and is held at 90.
    position.tilt = std::clamp(position.tilt + way.tilt * kTiltRate * speed * seconds, -90.0, 90.0);
    position.zoom = std::clamp(position.zoom + way.zoom * kZoomRate * speed * seconds, 1.0, 30.0);
}

std::string PtzState::Line() const
{
    std::string line;
    // The order of these cases is the order of precedence. A journey is shown as the move it makes
    // now and at the preset speed; with no direction left to name, the next case that applies is
    // taken.
    auto travel = travelTo ? presets.find(travelTo) : presets.end();
    const char* toward = travel == presets.end() ? nullptr : MotionName(CommandOf(WayTo(position, travel->second)));
    if (toward)
        line = std::string("PTZ ") + toward + " " + std::to_string(kPresetSpeed);
    else if (const char* motion = MotionName(move))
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
    // Recording is added to the text instead of being one of the cases, as it can go on during a
    // move: "PTZ LEFT 5 TRACK REC".
    if (track == Track::Recording)
        line += line.empty() ? "TRACK REC" : " TRACK REC";
    if (line.empty())
        line = "PTZ IDLE";
    // The switches are independent of the motion and follow it in a fixed order, so an idle head
    // with its light on shows "PTZ IDLE LIGHT".
    if (light)
        line += " LIGHT";
    if (wiper)
        line += " WIPER";
    return line;
}

PtzHeadPtr HeadOf(SimDevice& device, int32_t channel)
{
    // A reference into the device's table, so the head made below is stored there and later calls
    // share it. The caller holds the world's lock.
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
    // The command itself serves as the rights key, so rights can differ from one command to the
    // next.
    return Apply(userId, channel, command, call, [&](PtzState& state) -> uint32_t {
        // Light and wiper are switched, not moved: stop 0 turns them on and 1 off. MotionName
        // doesn't know them, so they need their own way past the check.
        const bool switched = command == CORLINK_PTZ_LIGHT || command == CORLINK_PTZ_WIPER;
        if ((!switched && !MotionName(command)) || stop > 1)
            return 17;
        // The speed must be in range even for a stop or a switch, where it moves nothing.
        if (speed < CORLINK_PTZ_SPEED_MIN || speed > CORLINK_PTZ_SPEED_MAX)
            return 17;
        // The speed of the last accepted call, stops and switches included. The running motion
        // keeps its own in moveSpeed, so turning on the light doesn't change its pace.
        state.speed = speed;
        if (switched) {
            (command == CORLINK_PTZ_LIGHT ? state.light : state.wiper) = stop == 0;
        } else if (stop) {
            // Ends the motion whichever motion command the stop names. A way to a preset, a cruise
            // or a pattern goes on.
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
    const int done = Apply(userId, channel, command, call, [&](PtzState& state) -> uint32_t {
        // 0 is excluded because the state uses it for "no preset".
        if (preset < 1 || preset > CORLINK_PTZ_PRESETS)
            return 17;
        switch (command) {
        case CORLINK_PTZ_PRESET_SET:
            // Where the head points now, even on the move.
            state.presets[preset] = state.position;
            // Storing a preset doesn't make the head stand at it; that takes a goto.
            return 0;
        case CORLINK_PTZ_PRESET_CLEAR:
            // Clearing a preset that was never set succeeds without effect.
            state.presets.erase(preset);
            if (state.preset == preset)
                state.preset = 0;
            if (state.travelTo == preset)
                state.travelTo = 0;  // it stops where it got to
            return 0;
        case CORLINK_PTZ_PRESET_GOTO: {
            auto target = state.presets.find(preset);
            // Refused before Interrupt, so a goto to an unset preset leaves the current motion
            // running.
            if (target == state.presets.end())
                return 29;
            Interrupt(state);
            // A head already within the tolerances stands at the preset at once, without a
            // journey.
            const Direction way = WayTo(state.position, target->second);
            if (way.pan || way.tilt || way.zoom)
                state.travelTo = preset;
            else
                state.preset = preset;
            return 0;
        }
        default:
            return 17;
        }
    });
    // A device keeps its presets across a power cycle.
    if (done && (command == CORLINK_PTZ_PRESET_SET || command == CORLINK_PTZ_PRESET_CLEAR))
        KeepPresets(userId);
    return done;
}

int CORLINK_PTZTrack_Other(int32_t userId, int32_t channel, uint32_t command)
{
    CountCall(__func__);
    return Apply(userId, channel, command, Call(__func__, command), [&](PtzState& state) -> uint32_t {
        switch (command) {
        case CORLINK_PTZ_TRACK_RECORD:
            // No Interrupt here: a motion already under way goes on and belongs to the recording.
            state.track = PtzState::Track::Recording;
            return 0;
        case CORLINK_PTZ_TRACK_STOP:
            // Only the end of a recording makes a pattern to run. The same command also ends a
            // replay, and succeeds when nothing was running.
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
        // These two have only their point checked and change nothing; the points are set by the
        // commands below.
        if (command == CORLINK_PTZ_CRUISE_ADD_BEGIN || command == CORLINK_PTZ_CRUISE_ADD_END)
            return point >= 1 && point <= CORLINK_CRUISE_POINTS ? 0 : 17;
        if (command == CORLINK_PTZ_CRUISE_RUN) {
            auto found = state.routes.find(route);
            // Points have no gaps, so an empty first point means an empty route.
            if (found == state.routes.end() || found->second[0].preset == 0)
                return 29;
            Interrupt(state);
            state.cruise = route;
            return 0;
        }
        if (command == CORLINK_PTZ_CRUISE_STOP) {
            // Stopping a route that isn't the running one succeeds and leaves the running one
            // alone.
            if (state.cruise == route)
                state.cruise = 0;
            return 0;
        }
        if (point < 1 || point > CORLINK_CRUISE_POINTS)
            return 17;
        auto& points = state.routes[route];  // zeroed on first use
        // Points are kept in order without gaps: a point joins at the end.
        size_t used = 0;
        // Counts up to the first point with preset 0, which marks the end of the route.
        while (used < points.size() && points[used].preset)
            ++used;
        const size_t index = point - 1u;
        switch (command) {
        case CORLINK_PTZ_CRUISE_POINT:
            // With two points used, point 3 has index 2 and is appended, while point 4 would leave
            // a gap and is refused.
            if (value < 1 || value > 255 || index > used)
                return 17;
            // A new point starts with fixed defaults; setting an existing one changes its preset
            // and keeps its dwell and speed.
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
            // The later points move up to close the gap: removing point 2 from presets 5, 8, 9
            // leaves 5, 9 and an empty third point.
            for (size_t i = index; i + 1 < points.size(); ++i)
                points[i] = points[i + 1];
            points.back() = {};
            // used was counted before the removal, so 1 means that the last point has just gone.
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
    // A null frame is refused inside the change, not here, so the call is still logged with its
    // error.
    if (frame)
        call.frame = *frame;
    return Apply(userId, channel, CORLINK_SIM_RIGHTS_PTZ_ZOOM_AREA, call, [&](PtzState& state) -> uint32_t {
        if (!frame)
            return 17;
        for (int32_t corner : { frame->xTop, frame->yTop, frame->xBottom, frame->yBottom })
            if (corner < 0 || corner > 255)
                return 17;
        // Must come before zoomed is set, as it clears that flag. The area appears in the line
        // only; the position stays as it was.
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
    // A query also goes through Serve, so it is logged, can take an injected failure, and raises
    // the head's version although the line stays the same.
    const uint32_t error = head->Serve(call, [&](PtzState& state) -> uint32_t {
        if (!result || !ValidRoute(uint32_t(route)))
            return 17;
        // A route never set is answered as all-zero points with success, not as an error.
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
                     // Only counted: it neither interrupts a motion nor shows in the line.
                     ++state.focusPushes;
                     return 0;
                 });
}

int CORLINK_ResetLens(int32_t userId, int32_t channel)
{
    CountCall(__func__);
    return Apply(userId, channel, CORLINK_SIM_RIGHTS_PTZ_LENS_RESET, Call(__func__, 0),
                 [](PtzState& state) -> uint32_t {
                     // Unlike the focus push, a lens reset ends whatever was running; the position
                     // stays where it got to.
                     Interrupt(state);
                     ++state.lensResets;
                     return 0;
                 });
}

}  // extern "C"

bool CorlinkSim_GetPtzState(const std::string& id, int32_t channel, CorlinkSimPtzState* out)
{
    // Declared outside the block so that the world's lock is released before State() takes the
    // head's.
    PtzHeadPtr head;
    {
        World& world = World::Instance();
        std::lock_guard<std::mutex> lock(world.Mutex());
        DevicePtr device = world.FindById(id);
        if (!device || !device->HasVideoChannel(channel))
            return false;
        head = HeadOf(*device, channel);
    }
    // One copy, advanced to now, feeds the fields below, so position, preset and line belong to
    // the same moment. The head itself isn't changed.
    const PtzState state = head->State();
    *out = CorlinkSimPtzState {};
    out->move = state.move;
    out->speed = state.speed;
    out->light = state.light;
    out->wiper = state.wiper;
    out->preset = state.preset;
    out->travelTo = state.travelTo;
    out->position = { state.position.pan, state.position.tilt, state.position.zoom };
    for (const auto& preset : state.presets) {
        out->presets.push_back(preset.first);
        out->presetPositions[preset.first] = { preset.second.pan, preset.second.tilt, preset.second.zoom };
    }
    for (const auto& route : state.routes) {
        // Creates the entry before looking at the points, so a route emptied again is reported
        // with an empty list.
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
    // The log holds the calls that got as far as Serve, with their answers; the caller gets a
    // copy.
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
    // An injected failure still waiting isn't touched by this.
    head->ClearLog();
    return true;
}

bool CorlinkSim_FailNextPtz(const std::string& id, int32_t channel, uint32_t error)
{
    PtzHeadPtr head = TestHead(id, channel);
    if (!head)
        return false;
    // Taken by the next served call, which then skips its change. A second value replaces the
    // first, and 0 withdraws it.
    head->FailNext(error);
    return true;
}
