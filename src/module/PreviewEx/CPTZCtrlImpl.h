#pragma once

#include <cstdint>

namespace Zelvio {

// What a PTZ controller addresses: the device SDK login of the device and the
// channel on it. Cameras, channel previews and the panel's stream target
// answer it; the controller never owns its target.
class CPTZCtrlImpl {
public:
    // Device SDK user id of the device to address, -1 when there is none.
    virtual int32_t GetUserID() const = 0;
    // Channel number on that device.
    virtual int32_t GetChannelNo() const = 0;

protected:
    // Targets are never deleted through this interface.
    ~CPTZCtrlImpl() = default;
};

}  // namespace Zelvio
