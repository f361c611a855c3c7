#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// The camera-parameter capability of a device, parsed from its capability
// document. The empty text gives the empty record: no channel entries.
class CameraPara {
public:
    // One channel's camera capability; its fields come with the parser.
    struct Channel {
        int ChannelNo = 0;
    };

    explicit CameraPara(const std::string& xml);

    uint8_t Flags() const { return m_flags; }
    const std::vector<Channel>& Channels() const { return m_channels; }
    bool IsEmpty() const { return m_channels.empty(); }

private:
    uint8_t m_flags = 0;
    std::vector<Channel> m_channels;
};

}  // namespace Zelvio
