#pragma once

#include "CPTZCtrl.h"
#include "CPTZCtrlImplStream.h"
#include "Public/CBaseErrorCode.h"

namespace Zelvio {

class CStream;

// The PTZ controller of the live view's panel: a controller bundled with a
// camera target, pointed at the camera of the selected window. A refused
// command leaves the controller's error here too, where the panel reads it.
class CPTZCtrlStream : public CBaseErrorCode {
public:
    CPTZCtrlStream();
    ~CPTZCtrlStream() = default;
    CPTZCtrlStream(const CPTZCtrlStream&) = delete;
    CPTZCtrlStream& operator=(const CPTZCtrlStream&) = delete;

    void SetStream(const CHandle<CStream>& camera);

    bool Control(uint32_t command, bool stop, int32_t speed);
    bool Preset(uint32_t command, uint32_t presetNo);
    bool Track(uint32_t command);
    bool Cruise(uint32_t command, uint8_t route, uint8_t point, uint16_t value);
    bool SelZoomIn(CORLINK_POINT_FRAME* frame);
    bool GetCruise(CORLINK_CRUISE_RET& cruise, int32_t route);

private:
    bool Copied(bool accepted);

    CPTZCtrl m_ptzCtrl;
    CPTZCtrlImplStream m_ptzImpl;
};

}  // namespace Zelvio
