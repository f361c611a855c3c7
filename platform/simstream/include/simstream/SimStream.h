// The simulated stream format that every stand-in writes and reads: live
// data, playback, recordings, clips, downloads and snapshots. A stream is a
// 40-byte header followed by framed packets; all numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace SimStream {

constexpr size_t kHeaderSize = 40;
constexpr size_t kPacketHeaderSize = 24;
constexpr size_t kMaxPayload = 16384;
constexpr uint8_t kVersion = 1;
constexpr uint32_t kFrameRate = 25;
constexpr uint32_t kFrameMilliseconds = 1000 / kFrameRate;
constexpr uint32_t kKeyInterval = 25;  // frames from one scheduled key frame to the next
constexpr uint16_t kMainWidth = 704, kMainHeight = 576;
constexpr uint16_t kSubWidth = 352, kSubHeight = 288;
// The largest picture a stream may announce: a header beyond it is damaged
// or hostile, and a reader refuses it rather than allocate for it.
constexpr uint16_t kMaxWidth = 4096, kMaxHeight = 4096;
constexpr uint32_t kNoOsdTime = 0xFFFFFFFFu;

// Every packet starts with these bytes; payload text never holds a zero
// byte, so a reader that lost its place finds the next packet by them.
constexpr uint8_t kPacketMarker[4] = { 0x00, 0x5A, 0x50, 0x01 };

enum class PacketType : uint8_t { Key = 1, P = 2, B = 3, Audio = 4, Info = 5 };

// What the 40-byte header says about a stream.
struct StreamInfo {
    uint8_t version = kVersion;
    uint8_t frameRate = kFrameRate;
    uint16_t width = kMainWidth;
    uint16_t height = kMainHeight;
    uint8_t streamType = 0;  // 0 main, 1 sub
    bool zeroChannel = false;
    int32_t channel = 0;
    uint32_t session = 0;  // changes at each connection
    std::string device;  // serial, at most 20 bytes kept
};

// The sizes that belong to a stream type (0 main, 1 sub).
void SetSizeOf(uint8_t streamType, StreamInfo* info);

void WriteHeader(const StreamInfo& info, uint8_t (&header)[kHeaderSize]);
// False when the bytes are not a header of a version this reader knows, or
// announce a picture of no size or beyond kMaxWidth x kMaxHeight.
bool ReadHeader(const uint8_t* data, size_t length, StreamInfo* info);

// A packet as read: the payload points into the bytes it was read from.
struct Packet {
    PacketType type = PacketType::P;
    uint32_t osdTime = kNoOsdTime;  // packed on-screen time, see PackOsdTime
    uint32_t stamp = 0;  // milliseconds of device time
    uint32_t sequence = 0;
    const uint8_t* payload = nullptr;
    uint16_t payloadLength = 0;

    bool IsVideo() const { return type == PacketType::Key || type == PacketType::P || type == PacketType::B; }
};

// Writes a packet (kPacketHeaderSize + length bytes) into out, which must
// have room; length at most kMaxPayload. Returns the bytes written.
size_t WritePacket(PacketType type, uint32_t osdTime, uint32_t stamp, uint32_t sequence, const void* payload,
                   uint16_t length, uint8_t* out);

// Result of ReadPacket besides the size of a whole packet.
constexpr ptrdiff_t kNeedMore = 0;  // a packet may start here but is not whole yet
constexpr ptrdiff_t kNotAPacket = -1;  // no valid packet starts here

// Reads the packet that starts at data: its size, kNeedMore or kNotAPacket.
ptrdiff_t ReadPacket(const uint8_t* data, size_t length, Packet* packet);

// The on-screen time of a frame packed in 32 bits: bits 31-26 year - 2000,
// 25-22 month (1-12), 21-17 day, 16-12 hour, 11-6 minute, 5-0 second, of
// the local time of a calendar second. Outside 2000-2063: kNoOsdTime.
uint32_t PackOsdTime(time_t when);
// Back to a calendar second (daylight saving left to the system); -1 for
// kNoOsdTime.
time_t UnpackOsdTime(uint32_t packed);

// Payload text of a video frame: the camera name, "CH n", "main" or "sub",
// the PTZ state and the on-screen display, one line each, then
// "PIC level" when a brightness level is set, then "POS position" where a
// moved head points (the lines before it empty when they say nothing).
std::string FramePayload(const std::string& cameraName, int32_t channel, uint8_t streamType,
                         const std::string& ptzState,
                         const std::string& osd = std::string(), uint32_t brightness = 0,
                         const std::string& ptzPosition = std::string());

}  // namespace SimStream
