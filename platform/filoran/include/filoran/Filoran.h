// The recording-file library: streams of the recordings kept on a network
// disk, read by time through the local folder the disk's share is mapped to.
#pragma once

#include <cstdint>
#include <ctime>

#if defined(FILORAN_BUILDING)
#define FILORAN_API __attribute__((visibility("default")))
#else
#define FILORAN_API
#endif

extern "C" {

// Where the recordings are: the mapped local folder. The other bytes are
// zero. (The folder is a pointer: 16 bytes on a 64-bit platform.)
typedef struct {
    const char* folder;
    uint32_t reserved[2];
} HD_FILE_SOURCE;
static_assert(sizeof(HD_FILE_SOURCE) == 16, "layout");

// Data types of a stream's callback.
#define HD_FILE_DATA_HEADER 1  // the 40-byte stream header
#define HD_FILE_DATA_STREAM 2  // one packet of stream data

// Stream data on the stream's own thread: the header first, then one packet
// a call, as fast as the calls return. The data are the library's until the
// call returns.
typedef void (*HD_FILE_DATA_CALLBACK)(int32_t handle, uint32_t dataType, uint8_t* data, uint32_t length,
                                      void* user);

// How HD_FILE_GetStreamByTimeEx reads: by time over every file of the disk.
#define HD_FILE_MODE_BY_TIME 16

// Positions besides 0-99 while data are still due.
#define HD_FILE_POS_END 100  // every frame of the span was delivered
#define HD_FILE_POS_BROKEN 200  // the share stopped answering, or a file broke off

// Error numbers (HD_FILE_GetLastError, per thread).
#define HD_FILE_ERROR_ARGUMENT 1  // a missing argument, an empty span, another mode
#define HD_FILE_ERROR_NO_SHARE 2  // no share answers at the folder
#define HD_FILE_ERROR_NO_RECORDING 3  // no frame of the disk lies in the span
#define HD_FILE_ERROR_HANDLE 4  // no such stream

// Opens the stream of the frames whose on-screen time lies from begin to end
// (both included) in the files of the folder on disk number disk (the two
// characters after the first two of a file's name; -1: every file), in time
// order, gaps skipped. A stream handle of 0 and above, -1 on failure.
FILORAN_API int32_t HD_FILE_GetStreamByTimeEx(const HD_FILE_SOURCE* source, time_t begin, time_t end, int32_t disk,
                                              uint32_t mode, HD_FILE_DATA_CALLBACK callback, void* user);
// 0-99 as the share of frames delivered, HD_FILE_POS_END or
// HD_FILE_POS_BROKEN; -1 for an unknown handle.
FILORAN_API int32_t HD_FILE_GetPos(int32_t handle);
// Returns when no callback of the stream can run any more (from its own
// callback: nothing runs after it). 1 on success, 0 for an unknown handle.
FILORAN_API int HD_FILE_Stop(int32_t handle);
FILORAN_API uint32_t HD_FILE_GetLastError(void);

}  // extern "C"
