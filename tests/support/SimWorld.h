#pragma once

// For test programs that link the device SDK stand-in.
#include <corlink/Corlink.h>
#include <corlink/CorlinkSim.h>
#include <zorp/Zorp.h>

#include <ctime>
#include <stdexcept>
#include <string>

namespace ZelvioTest {

// A calendar second as the SDK's local time record.
inline CORLINK_TIME SdkTime(time_t when)
{
    struct tm local;
    localtime_r(&when, &local);
    return { uint32_t(local.tm_year + 1900), uint32_t(local.tm_mon + 1), uint32_t(local.tm_mday),
             uint32_t(local.tm_hour), uint32_t(local.tm_min), uint32_t(local.tm_sec) };
}

// The demo world that the build copies beside the test programs.
inline std::string DemoWorldPath()
{
    char exe[4096];
    if (ZORP_GetCurExePath(exe, sizeof(exe)) != 0)
        throw std::runtime_error("cannot find the test program's folder");
    std::string path(exe);
    return path.substr(0, path.find_last_of('/') + 1) + "sim/devices.xml";
}

// A simulated world for one test: loaded, with the SDK initialised; at the
// end every login ends and the world is gone again.
class SimWorld {
public:
    SimWorld() { Start(DemoWorldPath(), true); }
    // A world file, or with file false the text of a world.
    SimWorld(const std::string& world, bool file) { Start(world, file); }
    ~SimWorld()
    {
        CORLINK_Cleanup();
        CorlinkSim_Reset();
    }
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

private:
    static void Start(const std::string& world, bool file)
    {
        CorlinkSim_Reset();
        std::string error;
        if (!(file ? CorlinkSim_LoadWorldFile(world, &error) : CorlinkSim_LoadWorld(world, &error)))
            throw std::runtime_error(error);
        if (CORLINK_Init() != 1)
            throw std::runtime_error("the device SDK stand-in did not start");
    }
};

}  // namespace ZelvioTest
