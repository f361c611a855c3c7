// The common utility library: disk space of local volumes.
#pragma once

#include <cstdint>

#if defined(UTILO_BUILDING)
#define UTILO_API __attribute__((visibility("default")))
#else
#define UTILO_API
#endif

extern "C" {

// The size and the space free for unprivileged users of the volume that
// holds the path. 0 when both were filled; -1 (outputs untouched) when the
// path is null or cannot be examined.
UTILO_API int GetLocalDriveSpace(const char* path, uint64_t* totalBytes, uint64_t* freeBytes);

}
