// The PTZ head of one video channel of a simulated device: what it does now,
// its presets, cruise routes and pattern, and the line its frames show.
#pragma once

#include <corlink/Corlink.h>
#include <corlink/CorlinkSim.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace CorlinkSim {

struct PtzState {
    enum class Track { Idle, Recording, Running };

    uint32_t move = 0;  // the motion under way (a Control command), 0 none
    uint32_t moveSpeed = 0;
    uint32_t speed = 0;  // of the last Control call
    bool light = false;
    bool wiper = false;
    uint32_t preset = 0;  // the preset the head stands at, 0 none
    std::set<uint32_t> presets;
    std::map<uint8_t, std::array<CORLINK_CRUISE_POINT, CORLINK_CRUISE_POINTS>> routes;
    uint8_t cruise = 0;  // the route running, 0 none
    Track track = Track::Idle;
    bool trackRecorded = false;
    bool zoomed = false;
    CORLINK_POINT_FRAME zoomArea {};
    uint32_t focusPushes = 0;
    uint32_t lensResets = 0;

    // What the frames show: "PTZ LEFT 5", "PRESET 3", "CRUISE 1"...
    std::string Line() const;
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
        struct Restamp {
            PtzHead* head;
            ~Restamp()
            {
                head->m_line = head->m_state.Line();
                ++head->m_version;
            }
        } restamp { this };
        return change(m_state);
    }
    PtzState State() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_state;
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
    // The line when it changed since version (which it then updates).
    bool LineSince(uint64_t* version, std::string* line) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (*version == m_version)
            return false;
        *version = m_version;
        *line = m_line;
        return true;
    }

private:
    mutable std::mutex m_mutex;
    PtzState m_state;
    std::string m_line = PtzState().Line();
    uint64_t m_version = 1;
    std::vector<CorlinkSim_PtzCall> m_log;
    uint32_t m_failNext = 0;
};

using PtzHeadPtr = std::shared_ptr<PtzHead>;

}  // namespace CorlinkSim
