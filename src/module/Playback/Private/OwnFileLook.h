#pragma once

#include "InfoMgr/FileMgr/COwnFileJournal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// How a file that the journal names stands when the start comes to mend it.
enum class OwnFileState {
    // The very file begun, reached from its folder without a symbolic link
    // on the way, and no other process has it open.
    Ours,
    Gone,
    // Another file is at its path now, or a symbolic link is on the way.
    NotOurs,
    // Not below the record or the snapshot folder of the settings.
    Outside,
    // Another process has it open.
    Busy,
};

struct OwnFileLook {
    OwnFileState state = OwnFileState::Gone;
    uint64_t size = 0;
    int64_t modified = 0;  // nanoseconds
};

// roots: the folders the client's files lie below, each ending in "/". Where
// the file system cannot tell whether another process has the file open
// (one without leases, or a file of another user's), a writer's lock on it
// still counts; one without it counts as not open, and StillAsLooked is what
// tells a file still written.
OwnFileLook LookAtOwnFile(const COwnFileJournal::Entry& entry, const std::vector<std::string>& roots);
// The file is still ours and neither grew nor changed since it was looked at.
bool StillAsLooked(const COwnFileJournal::Entry& entry, const std::vector<std::string>& roots,
                   const OwnFileLook& look);

}  // namespace Zelvio
