// Test control of the LAN search stand-in. Tests only.
#pragma once

#include <vydr/Vydr.h>

#include <cstdint>
#include <string>
#include <vector>

// A report a test makes the search deliver, after those queued before it.
struct VydrSim_Report {
    int32_t result = VYDR_DEVICE_PRESENT;
    std::string serial;
    std::string mac;
    std::string address;
    std::string mask = "255.255.255.0";
    std::string gateway;
    std::string ipv6;
    std::string ipv6Gateway;
    std::string softVersion;
    std::string secondVersion;
    std::string startTime;
    std::string typeText;
    uint32_t type = 0;
    int32_t port = 8000;
    uint8_t echo1 = 0;
    uint8_t echo2 = 0;
};

// False while no search runs.
VYDR_API bool VydrSim_Send(const VydrSim_Report& report);
// A record of raw bytes (at most its size, the rest zero), for malformed ones.
VYDR_API bool VydrSim_SendRaw(const std::vector<uint8_t>& bytes);
// A null record.
VYDR_API bool VydrSim_SendNull();
// Returns when every report queued so far was delivered (false: no search).
VYDR_API bool VydrSim_Flush();
// The interval of the reports of every device (15000 ms until set).
VYDR_API void VydrSim_SetInterval(uint32_t milliseconds);
// The next start fails.
VYDR_API void VydrSim_FailNextStart();
VYDR_API bool VydrSim_IsRunning();
// Reports delivered since the last reset.
VYDR_API uint64_t VydrSim_Delivered();
// The last network parameter record the library was given (empty: none).
VYDR_API std::vector<uint8_t> VydrSim_LastNetParam();
// Stops a search and forgets what the controls set.
VYDR_API void VydrSim_Reset();
