// Test control of the local storage library; the product never includes it.
#pragma once

#include "storix/Storix.h"

#include <cstdint>

extern "C" {

// Free space that every folder reports in place of the volume's, in bytes;
// -1 gives the volume's back. Deleting a file adds its size.
STORIX_API void StorixSim_SetFreeSpace(int64_t bytes);
// File size at which files are split in place of InitStorage's; 0 gives it back.
STORIX_API void StorixSim_SetSplitSize(uint64_t bytes);
// The next write of any record fails with this system error number.
STORIX_API void StorixSim_FailNextWrite(int error);
// Back to no simulated values.
STORIX_API void StorixSim_Reset(void);

}  // extern "C"
