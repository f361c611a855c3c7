#include "simstream/SimStream.h"

#include <cstring>

namespace SimStream {

namespace {

constexpr uint8_t kHeaderMagic[2] = { 'Z', 'S' };
constexpr size_t kDeviceBytes = 20;

void Put16(uint8_t* out, uint16_t value)
{
    out[0] = uint8_t(value);
    out[1] = uint8_t(value >> 8);
}

void Put32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(value >> (8 * i));
}

uint16_t Get16(const uint8_t* in)
{
    return uint16_t(in[0] | in[1] << 8);
}

uint32_t Get32(const uint8_t* in)
{
    return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}

// FNV-1a over the packet's fields and payload: what tells a real packet
// from marker bytes that happen to appear elsewhere.
uint32_t Check(const uint8_t* fields, const uint8_t* payload, size_t length)
{
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < 16; ++i)
        hash = (hash ^ fields[i]) * 16777619u;
    for (size_t i = 0; i < length; ++i)
        hash = (hash ^ payload[i]) * 16777619u;
    return hash;
}

}  // namespace

void SetSizeOf(uint8_t streamType, StreamInfo* info)
{
    info->width = streamType == 0 ? kMainWidth : kSubWidth;
    info->height = streamType == 0 ? kMainHeight : kSubHeight;
}

void WriteHeader(const StreamInfo& info, uint8_t (&header)[kHeaderSize])
{
    memset(header, 0, kHeaderSize);
    header[0] = kHeaderMagic[0];
    header[1] = kHeaderMagic[1];
    header[2] = info.version;
    header[3] = info.frameRate;
    Put16(header + 4, info.width);
    Put16(header + 6, info.height);
    header[8] = info.streamType;
    header[9] = info.zeroChannel ? 1 : 0;
    Put32(header + 12, uint32_t(info.channel));
    Put32(header + 16, info.session);
    memcpy(header + 20, info.device.data(), info.device.size() < kDeviceBytes ? info.device.size() : kDeviceBytes);
}

bool ReadHeader(const uint8_t* data, size_t length, StreamInfo* info)
{
    if (!data || length < kHeaderSize || data[0] != kHeaderMagic[0] || data[1] != kHeaderMagic[1]
        || data[2] != kVersion)
        return false;
    const uint16_t width = Get16(data + 4), height = Get16(data + 6);
    if (width == 0 || height == 0 || width > kMaxWidth || height > kMaxHeight)
        return false;
    info->version = data[2];
    info->frameRate = data[3];
    info->width = width;
    info->height = height;
    info->streamType = data[8];
    info->zeroChannel = (data[9] & 1) != 0;
    info->channel = int32_t(Get32(data + 12));
    info->session = Get32(data + 16);
    const char* device = reinterpret_cast<const char*>(data + 20);
    info->device.assign(device, strnlen(device, kDeviceBytes));
    return true;
}

size_t WritePacket(PacketType type, uint32_t osdTime, uint32_t stamp, uint32_t sequence, const void* payload,
                   uint16_t length, uint8_t* out)
{
    memcpy(out, kPacketMarker, sizeof(kPacketMarker));
    out[4] = uint8_t(type);
    out[5] = 0;
    Put16(out + 6, length);
    Put32(out + 8, osdTime);
    Put32(out + 12, stamp);
    Put32(out + 16, sequence);
    if (length)
        memcpy(out + kPacketHeaderSize, payload, length);
    Put32(out + 20, Check(out + 4, out + kPacketHeaderSize, length));
    return kPacketHeaderSize + length;
}

ptrdiff_t ReadPacket(const uint8_t* data, size_t length, Packet* packet)
{
    const size_t have = length < sizeof(kPacketMarker) ? length : sizeof(kPacketMarker);
    if (memcmp(data, kPacketMarker, have) != 0)
        return kNotAPacket;
    if (length < 8)
        return kNeedMore;
    const uint8_t type = data[4];
    const uint16_t payloadLength = Get16(data + 6);
    if (type < uint8_t(PacketType::Key) || type > uint8_t(PacketType::Info) || data[5] != 0
        || payloadLength > kMaxPayload)
        return kNotAPacket;
    const size_t size = kPacketHeaderSize + payloadLength;
    if (length < size)
        return kNeedMore;
    if (Get32(data + 20) != Check(data + 4, data + kPacketHeaderSize, payloadLength))
        return kNotAPacket;
    packet->type = PacketType(type);
    packet->osdTime = Get32(data + 8);
    packet->stamp = Get32(data + 12);
    packet->sequence = Get32(data + 16);
    packet->payload = data + kPacketHeaderSize;
    packet->payloadLength = payloadLength;
    return ptrdiff_t(size);
}

uint32_t PackOsdTime(time_t when)
{
    struct tm local;
    if (!localtime_r(&when, &local) || local.tm_year < 100 || local.tm_year > 163)
        return kNoOsdTime;
    return uint32_t(local.tm_year - 100) << 26 | uint32_t(local.tm_mon + 1) << 22 | uint32_t(local.tm_mday) << 17
        | uint32_t(local.tm_hour) << 12 | uint32_t(local.tm_min) << 6 | uint32_t(local.tm_sec);
}

time_t UnpackOsdTime(uint32_t packed)
{
    if (packed == kNoOsdTime)
        return -1;
    struct tm local {};
    local.tm_year = int(packed >> 26) + 100;
    local.tm_mon = int((packed >> 22) & 0xF) - 1;
    local.tm_mday = int((packed >> 17) & 0x1F);
    local.tm_hour = int((packed >> 12) & 0x1F);
    local.tm_min = int((packed >> 6) & 0x3F);
    local.tm_sec = int(packed & 0x3F);
    local.tm_isdst = -1;
    return mktime(&local);
}

std::string FramePayload(const std::string& cameraName, int32_t channel, uint8_t streamType,
                         const std::string& ptzState, const std::string& osd, uint32_t brightness,
                         const std::string& ptzPosition)
{
    std::string text;
    text.reserve(cameraName.size() + ptzState.size() + 24);
    // Names come from devices: a zero byte would read as a packet marker.
    for (char c : cameraName)
        text += c ? c : ' ';
    text += "\nCH " + std::to_string(channel) + "\n" + (streamType == 0 ? "main" : "sub") + "\n";
    for (char c : ptzState)
        text += c ? c : ' ';
    text += "\n";
    if (!osd.empty() || brightness || !ptzPosition.empty()) {
        for (char c : osd)
            text += c ? c : ' ';
        text += "\n";
    }
    if (brightness)
        text += "PIC " + std::to_string(brightness) + "\n";
    else if (!ptzPosition.empty())
        text += "\n";
    if (!ptzPosition.empty()) {
        text += "POS ";
        for (char c : ptzPosition)
            text += c ? c : ' ';
        text += "\n";
    }
    if (text.size() > kMaxPayload)
        text.resize(kMaxPayload);
    return text;
}

}  // namespace SimStream
