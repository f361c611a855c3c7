// Test settings shared by every library object (StorixSim.h).
#pragma once

#include <cstdint>
#include <string>

namespace Storix {

struct SimSettings {
    static int64_t FreeSpace();  // -1: the volume's
    static void AddFreeSpace(uint64_t bytes);
    static uint64_t SplitSize();  // 0: the object's own
    static int TakeWriteFailure();  // 0: none
    static int TakeSyncFailure();  // 0: none
    // Between the look at a file and its removal.
    static void BeforeRemoval(const std::string& path);
    // Between a new file's making and its message 2.
    static void BeforeAnnouncement(const std::string& path);
};

}  // namespace Storix
