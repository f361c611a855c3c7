// Test control of the local storage library; the product never includes it.
#pragma once

#include "storix/Storix.h"

#include <cstdint>

extern "C" {

// Free space that every folder reports in place of the volume's, in bytes;
// -1 gives the volume's back. The recycle's deleting a file adds what that
// gives back to the volume (its blocks).
STORIX_API void StorixSim_SetFreeSpace(int64_t bytes);
// File size at which files are split in place of InitStorage's; 0 gives it back.
STORIX_API void StorixSim_SetSplitSize(uint64_t bytes);
// The next write of any record fails with this system error number.
STORIX_API void StorixSim_FailNextWrite(int error);
// The flush of the index that the next new file's message 2 waits for fails
// with this system error number, whether or not an earlier flush covered
// the file's line.
STORIX_API void StorixSim_FailNextIndexSync(int error);
// Runs hook with the file's full path whenever the library is about to
// remove a file it has looked at: after the look, before the act. Null: none.
STORIX_API void StorixSim_SetBeforeRemoval(void (*hook)(const char* path, void* context), void* context);
// Runs hook with the file's full path on the library's message thread
// whenever a new file has been made and its message 2 is about to be
// delivered (after its index line was flushed), so a test can put another
// file at its name. Null: none.
STORIX_API void StorixSim_SetBeforeAnnouncement(void (*hook)(const char* path, void* context), void* context);
// Back to no simulated values.
STORIX_API void StorixSim_Reset(void);

}  // extern "C"
