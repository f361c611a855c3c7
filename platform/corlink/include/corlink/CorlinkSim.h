// Test control of the simulated world behind the device SDK stand-in.
// Tests only: the product never includes this header.
#pragma once

#include <corlink/Corlink.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// Replace the whole world (every login of the old one breaks, with its
// 0x8000 callback). A malformed world keeps the old one and gives a message
// that names the line. CORLINK_Init loads the default world only when none
// was loaded.
CORLINK_API bool CorlinkSim_LoadWorld(const std::string& xml, std::string* error);
CORLINK_API bool CorlinkSim_LoadWorldFile(const std::string& path, std::string* error);
// Ends every login without callbacks, empties the world, closes the
// tunnels, clears the call counts and restores the SDK settings.
CORLINK_API void CorlinkSim_Reset();

// A <device> or <nvr> element as in a world file.
CORLINK_API bool CorlinkSim_AddDevice(const std::string& deviceXml, std::string* error);
// The device's logins break first.
CORLINK_API bool CorlinkSim_RemoveDevice(const std::string& id);
// Off line breaks the device's logins and refuses new ones (7).
CORLINK_API bool CorlinkSim_SetOnline(const std::string& id, bool online);
// The next login that reaches the device fails with this number.
CORLINK_API bool CorlinkSim_FailNextLogin(const std::string& id, uint32_t error);
// Breaks every login of the device: each gets 0x8000 on its own thread.
// Returns how many broke (-1 for an unknown device).
CORLINK_API int CorlinkSim_DropConnections(const std::string& id);
CORLINK_API int CorlinkSim_LoginCount(const std::string& id);
// Tunnels of the tunnel kit that are open now, to any device.
CORLINK_API int CorlinkSim_OpenTunnelCount();

// Channel layout; the IP parameters and device parameters follow (stored
// versions of those two blocks are dropped).
CORLINK_API bool CorlinkSim_SetChannelCounts(
    const std::string& id, unsigned analog, unsigned ip, unsigned zero);
// index from 1; ip false for an analog channel.
CORLINK_API bool CorlinkSim_SetChannelOnline(const std::string& id, bool ip, unsigned index, bool online);

// A configuration block as the device holds it (by its get command), and
// a change of it; channel as in CORLINK_GetDVRConfig.
CORLINK_API bool CorlinkSim_GetConfig(
    const std::string& id, uint32_t command, int32_t channel, void* block, uint32_t size);
CORLINK_API bool CorlinkSim_SetConfig(
    const std::string& id, uint32_t command, int32_t channel, const void* block, uint32_t size);

CORLINK_API bool CorlinkSim_GetClock(const std::string& id, time_t* clock);
CORLINK_API bool CorlinkSim_SetClock(const std::string& id, time_t clock);

// Calls of this command number (0: every command) fail with error (2 or 13);
// error 0 takes the injection away.
CORLINK_API bool CorlinkSim_SetRightsError(const std::string& id, uint32_t command, uint32_t error);
// Every call to the device takes this long; a login slower than the connect
// time fails with 7.
CORLINK_API bool CorlinkSim_SetLatency(const std::string& id, uint32_t milliseconds);

// How often an SDK function (by its name, "CORLINK_Login_V30") was called.
CORLINK_API uint64_t CorlinkSim_CallCount(const std::string& function);
CORLINK_API void CorlinkSim_ResetCallCounts();
// The start, set-up and finishing calls of the device SDK, the tunnel kit
// and the other stand-ins in the order they came ("CORLINK_Init",
// "fnOsnClient_startup <directory>"...); cleared with the call counts.
CORLINK_API std::vector<std::string> CorlinkSim_LibraryCalls();
// The next CORLINK_Init fails (0, last error 41).
CORLINK_API void CorlinkSim_FailNextInit();
// The connect time in milliseconds that logins wait (5000 until set).
CORLINK_API uint32_t CorlinkSim_ConnectTime();
// The folder and level given to CORLINK_SetLogToFile (empty until then).
CORLINK_API std::string CorlinkSim_LogDirectory(int* level);

// A keyboard message delivered on the SDK's keyboard thread, after those
// sent before it; false when no keyboard callback is set.
CORLINK_API bool CorlinkSim_SendKeyboardMessage(uint32_t command, uint32_t action, uint32_t number, uint32_t extra,
                                                const std::string& code, const std::string& param);
// Returns when every keyboard message sent so far has been delivered.
CORLINK_API void CorlinkSim_FlushKeyboard();
