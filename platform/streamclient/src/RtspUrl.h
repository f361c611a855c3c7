// The RTSP URL by which a stream-media server relays a device stream.
#pragma once

#include <cstdint>
#include <string>

namespace StreamClient {

struct RtspUrl {
    std::string server;
    uint16_t serverPort = 0;
    std::string device;  // without brackets
    uint16_t devicePort = 0;
    int32_t channel = 0;  // as written: the device channel less 1, 1000 the zero channel
    int32_t streamType = 0;
    std::string userName;
    std::string password;

    bool IsZeroChannel() const { return channel == 1000; }
    // The channel number on the device.
    int32_t DeviceChannel() const { return IsZeroChannel() ? 1 : channel + 1; }
};

// rtsp://server:port/device:port:TVX-ZR5100QB:channel:stream:user:password/av_stream,
// the device bracketed when it is an IPv6 address.
bool ParseRtspUrl(const std::string& text, RtspUrl* url);

}  // namespace StreamClient
