// The frames of a network disk's recording files that lie in a span of time,
// in time order: where each one is, so that a stream reads them one by one.
#pragma once

#include <simstream/SimStream.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace Filoran {

struct DiskIndex {
    struct Frame {
        uint32_t file = 0;  // index into files
        uint64_t offset = 0;
        uint32_t length = 0;
    };

    std::vector<std::string> files;  // paths
    uint8_t header[SimStream::kHeaderSize] {};  // of the first file that has frames in the span
    std::vector<Frame> frames;
};

// The disk number of a file name: the at most two characters after the
// first two, read as a decimal number; -1 when they are none.
int DiskOfName(const std::string& name);

// Indexes the recording files of the directory (disk -1: all of them) with
// their frames from begin to end, both included. Files that are no
// recordings, and damaged stretches of a file, are passed over.
DiskIndex IndexDisk(const std::string& directory, int32_t disk, time_t begin, time_t end);

}  // namespace Filoran
