#pragma once

#include <string>

namespace Zelvio {

// The local times of the first and the last video frame of a recording file
// of the stream format, found by the stream analysis in the file's head and
// its tail alone, so a long recording is not read through; -1 for none, and
// for a frame that carries no time.
struct FileFrameTimes {
    long first = -1;
    long last = -1;
    // At least one video frame, whether or not it carries a time.
    bool frames = false;
};

// False when the file cannot be read or holds no stream header.
bool ReadFileFrameTimes(const std::string& path, FileFrameTimes& times);

}  // namespace Zelvio
