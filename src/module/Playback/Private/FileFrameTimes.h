#pragma once

#include <string>

namespace Zelvio {

// The local times of the first and the last video frame of a recording file
// of the stream format, found by the stream analysis in the file's head and
// its tail alone, so a long recording is not read through; -1 for none.
struct FileFrameTimes {
    long first = -1;
    long last = -1;
};

// False when the file cannot be read or holds no stream header.
bool ReadFileFrameTimes(const std::string& path, FileFrameTimes& times);

}  // namespace Zelvio
