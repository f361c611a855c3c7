// The common utility library: disk space of local volumes and network
// shares mapped to local folders.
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

// Maps the share that host exports at remotePath to the existing local
// folder, logging on with the user name and password. kind 10 is a share of
// recording files (the only kind served). 0 on success, -1 for a missing
// argument or another kind, else the share's refusal (a positive number).
UTILO_API int MapNetworkDriveToLocal(int kind, const char* host, const char* remotePath, const char* localFolder,
                                     const char* userName, const char* password);
// Ends the mapping at the local folder, which stays; flags 1 ends it even
// while files are open there. 0 on success, a positive number when nothing
// was mapped there, -1 for a missing argument.
UTILO_API int MapCancelLocalTarget(const char* localFolder, int flags);

}
