// One frame of the simulated stream as the player sees it.
#pragma once

#include <QString>

#include <cstdint>

namespace Rendra {

enum class PacketKind { Key, P, B, Audio, Info };

struct Packet {
    PacketKind kind = PacketKind::Info;
    uint32_t packedTime = 0xFFFFFFFFu;
    int32_t stamp = 0;  // milliseconds of stream time
    uint32_t sequence = 0;
    uint32_t bytes = 0;  // its size in the stream, header included
    // What a video frame's picture shows.
    QString camera;
    int channel = 0;
    bool subStream = false;
    QString ptz;
    QString position;  // where a moved PTZ head points: "pan 12 tilt -3 zoom 1.5"; empty at home
    QString osd;  // where the device burns its name and date in
    int brightness = 0;  // level 1 to 10; 0 as the device makes it
    int width = 0;
    int height = 0;

    bool IsVideo() const { return kind == PacketKind::Key || kind == PacketKind::P || kind == PacketKind::B; }
};

}  // namespace Rendra
