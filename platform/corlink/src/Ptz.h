// The PTZ head of one video channel of a simulated device: what it does now,
// its presets, cruise routes and pattern, and the line its frames show.
#pragma once

#include <corlink/Corlink.h>
#include <corlink/CorlinkSim.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace CorlinkSim {

// Where a head points: pan 0-360 degrees (a move left lowers it), tilt -90
// to 90 (up raises it), zoom 1 to 30 times.
struct PtzPosition {
    double pan = 0;
    double tilt = 0;
    double zoom = 1;

    // "pan 12 tilt -3 zoom 1.5", as the frames show it: whole degrees and
    // tenths of the zoom.
    std::string Text() const;
    // The text the frames carry: empty at home, where nothing moved it.
    std::string FrameText() const;
};

struct PtzState {
    enum class Track { Idle, Recording, Running };
    using Clock = std::chrono::steady_clock;

    uint32_t move = 0;  // the motion under way (a Control command), 0 none
    uint32_t moveSpeed = 0;
    uint32_t speed = 0;  // of the last Control call
    bool light = false;
    bool wiper = false;
    uint32_t preset = 0;  // the preset the head stands at, 0 none
    uint32_t travelTo = 0;  // the preset it is on its way to, 0 none
    // Where it pointed at `at`; a motion or a way to a preset moves it on
    // with the time that passes.
    PtzPosition position;
    Clock::time_point at = Clock::now();
    std::map<uint32_t, PtzPosition> presets;  // where each preset was set
    std::map<uint8_t, std::array<CORLINK_CRUISE_POINT, CORLINK_CRUISE_POINTS>> routes;
    uint8_t cruise = 0;  // the route running, 0 none
    Track track = Track::Idle;
    bool trackRecorded = false;
    bool zoomed = false;
    CORLINK_POINT_FRAME zoomArea {};
    uint32_t focusPushes = 0;
    uint32_t lensResets = 0;

    // What the frames show: "PTZ LEFT 5", "PRESET 3", "CRUISE 1"...; on
    // the way to a preset the move it makes, "PTZ UP-RIGHT 7".
    std::string Line() const;
    // Brings the position to now: a motion runs on, a head on its way to a
    // preset gets nearer or arrives and stands at it.
    void Advance(Clock::time_point now);
    bool Moving() const { return travelTo != 0 || MovesPosition(move); }
    // Whether a Control command turns or zooms the head.
    static bool MovesPosition(uint32_t command);
};

// A channel's head, shared by the device and the live feeds of the channel;
// a feed takes the line again when its version moved.
class PtzHead {
public:
    // The state under the head's lock; the line follows the change.
    template <class Edit>
    auto Change(Edit change)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state.Advance(PtzState::Clock::now());
        struct Restamp {
            PtzHead* head;
            ~Restamp() { head->Restamp(); }
        } restamp { this };
        return change(m_state);
    }
    PtzState State() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        PtzState state = m_state;
        state.Advance(PtzState::Clock::now());
        return state;
    }
    // Serves one call: an error waiting for the next call wins over the
    // change; either way the call joins the head's log with its answer.
    template <class Edit>
    uint32_t Serve(CorlinkSim_PtzCall call, Edit change)
    {
        uint32_t error = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            error = m_failNext;
            m_failNext = 0;
        }
        if (!error)
            error = Change(change);
        call.error = error;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back(call);
        return error;
    }
    void FailNext(uint32_t error)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failNext = error;
    }
    std::vector<CorlinkSim_PtzCall> Log() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_log;
    }
    void ClearLog()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.clear();
    }
    // The line and the position's text when either changed since version
    // (which it then updates); a moving head changes them as time passes.
    bool LineSince(uint64_t* version, std::string* line, std::string* position = nullptr)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state.Moving()) {
            m_state.Advance(PtzState::Clock::now());
            const std::string moved = m_state.position.FrameText();
            if (moved != m_position || m_state.Line() != m_line)
                Restamp();
        }
        if (*version == m_version)
            return false;
        *version = m_version;
        *line = m_line;
        if (position)
            *position = m_position;
        return true;
    }

private:
    void Restamp()
    {
        m_line = m_state.Line();
        m_position = m_state.position.FrameText();
        ++m_version;
    }

    mutable std::mutex m_mutex;
    PtzState m_state;
    std::string m_line = PtzState().Line();
    std::string m_position;
    uint64_t m_version = 1;
    std::vector<CorlinkSim_PtzCall> m_log;
    uint32_t m_failNext = 0;
};

using PtzHeadPtr = std::shared_ptr<PtzHead>;

}  // namespace CorlinkSim
