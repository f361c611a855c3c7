#pragma once

#include <cstdint>
#include <string>

namespace Zelvio {

// The key of one local recording: the camera's device, channel, row key and
// the stream-media server that relays it.
struct RecordParam {
    std::string Address;  // the device's address as stored in its row
    uint16_t Port = 0;
    int32_t Channel = -1;
    int32_t StreamLSH = -1;  // row key of the group camera
    int32_t SMSLSH = -1;     // row key of the relaying stream-media server, -1 when none
};

}  // namespace Zelvio
