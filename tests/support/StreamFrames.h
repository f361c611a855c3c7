#pragma once

// What a file of the simulated stream format holds, read as a player would
// read it: its whole video frames and the on-screen time of the first.
#include "TestSupport.h"

#include <simstream/Parser.h>

#include <ctime>
#include <string>

namespace ZelvioTest {

struct StreamFrames {
    int count = 0;
    time_t first = -1;  // -1 without a frame that carries a time
};

inline StreamFrames FramesOf(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    StreamFrames frames;
    SimStream::Parser parser;
    parser.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    SimStream::Packet packet;
    while (parser.Next(&packet)) {
        if (!packet.IsVideo())
            continue;
        ++frames.count;
        if (frames.first < 0 && packet.osdTime != SimStream::kNoOsdTime)
            frames.first = SimStream::UnpackOsdTime(packet.osdTime);
    }
    return frames;
}

}  // namespace ZelvioTest
