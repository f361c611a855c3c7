#pragma once

// Exit codes of the maintenance tool; only 1 means success to the client.
enum DBToolExit {
    kExitSuccess = 1,
    kExitUsage = 2,
    kExitDatabase = 3,
    kExitArchive = 4,
    kExitUnsupported = 5,
};
