/*
 * Turns the simulator's record of PTZ calls into short text lines, so that a test can compare a
 * whole sequence with a list of strings. Reading also empties the record, which makes each call
 * return just what came in since the one before.
 */
#pragma once

#include <corlink/CorlinkSim.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZelvioTest {

// The PTZ calls a channel of a simulated device received since the last look,
// one short line each ("control 21 start 4", "preset 39 7", "... failed 23").
inline std::vector<std::string> PtzCalls(const std::string& device, int32_t channel)
{
    std::vector<CorlinkSim_PtzCall> calls;
    // ASSERT cannot be used in a function that returns a value. A failed read is reported and the
    // list normally comes back empty.
    EXPECT_TRUE(CorlinkSim_PtzLog(device, channel, &calls));
    // Cleared only after the copy is taken, and for this channel alone.
    CorlinkSim_ClearPtzLog(device, channel);
    std::vector<std::string> lines;
    for (const CorlinkSim_PtzCall& call : calls) {
        const std::string& f = call.function;
        std::string line;
        if (f == "CORLINK_PTZControlWithSpeed_Other")
            line = "control " + std::to_string(call.command) + (call.stop ? " stop " : " start ") +
                   std::to_string(call.speed);
        else if (f == "CORLINK_PTZPreset_Other")
            line = "preset " + std::to_string(call.command) + " " + std::to_string(call.value);
        else if (f == "CORLINK_PTZTrack_Other")
            line = "track " + std::to_string(call.command);
        else if (f == "CORLINK_PTZCruise_Other")
            line = "cruise " + std::to_string(call.command) + " " + std::to_string(call.route) + "/" +
                   std::to_string(call.point) + "/" + std::to_string(call.value);
        else if (f == "CORLINK_GetPTZCruise")
            line = "read route " + std::to_string(call.route);
        else if (f == "CORLINK_PTZSelZoomIn_EX")
            line = "zoom " + std::to_string(call.frame.xTop) + "," + std::to_string(call.frame.yTop) + " " +
                   std::to_string(call.frame.xBottom) + "," + std::to_string(call.frame.yBottom);
        else
            line = f;
        // The error is appended to any kind of line: command 21 stopped at speed 4 with error 23
        // reads "control 21 stop 4 failed 23".
        if (call.error)
            line += " failed " + std::to_string(call.error);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace ZelvioTest
