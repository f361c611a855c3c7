#pragma once

// The folders of a test lie on a volume of the host's, whose free space is
// whatever the host has left: a test starts on a roomy simulated volume
// instead, and a test of a full disk says so itself.
#include <storix/StorixSim.h>
#include <utilo/UtiloSim.h>

#include <cstdint>
#include <string>

namespace ZelvioTest {

// Space enough for any test's recordings, downloads and pictures.
constexpr uint64_t kRoomyDisk = uint64_t(1) << 40;

// Every path at or below folder, and the record library's, report the room.
inline void SimulateRoomyDisk(const std::string& folder)
{
    UtiloSim_Reset();
    UtiloSim_SetFreeSpace(folder.c_str(), kRoomyDisk);
    StorixSim_Reset();
    StorixSim_SetFreeSpace(int64_t(kRoomyDisk));
}

// Back to the host's own figures.
inline void EndSimulatedDisk()
{
    UtiloSim_Reset();
    StorixSim_Reset();
}

}  // namespace ZelvioTest
