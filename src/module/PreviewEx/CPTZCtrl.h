#pragma once

#include "Public/CBaseErrorCode.h"

#include <corlink/Corlink.h>
#include <zorp/Zorp.h>

#include <cstdint>

namespace Zelvio {

class CPTZCtrlImpl;

// Sends PTZ commands to the device and channel its target names; the
// command codes are the device SDK's. A command without a target, or whose
// target has no login (user id -1), is refused and leaves the last error as
// it was; a command the SDK refuses sets (4, 1, SDK error).
class CPTZCtrl : public CBaseErrorCode {
public:
    CPTZCtrl() = default;
    ~CPTZCtrl() = default;
    CPTZCtrl(const CPTZCtrl&) = delete;
    CPTZCtrl& operator=(const CPTZCtrl&) = delete;

    // Not owned; null leaves the controller without a camera.
    void SetPTZCtrlImpl(CPTZCtrlImpl* target);

    // stop false starts the motion, true ends it; the speed is held to 1..7.
    bool Control(uint32_t command, bool stop, int32_t speed);
    bool Preset(uint32_t command, uint32_t presetNo);
    bool Track(uint32_t command);
    bool Cruise(uint32_t command, uint8_t route, uint8_t point, uint16_t value);
    bool SelZoomIn(CORLINK_POINT_FRAME* frame);
    bool GetCruise(CORLINK_CRUISE_RET& cruise, int32_t route);

private:
    // The user id and channel of the target; false when there is none.
    bool Address(int32_t* userId, int32_t* channel) const;
    // A refused call: the SDK's error becomes the last error.
    void Refused() const;
    void Refused(const char* format) const;

    CPTZCtrlImpl* m_pImpl = nullptr;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
