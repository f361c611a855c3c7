#include "CPTZCtrlStream.h"

namespace Zelvio {

CPTZCtrlStream::CPTZCtrlStream()
{
    m_ptzCtrl.SetPTZCtrlImpl(&m_ptzImpl);
}

void CPTZCtrlStream::SetStream(const CHandle<CStream>& camera)
{
    m_ptzImpl.SetStream(camera);
}

bool CPTZCtrlStream::Copied(bool accepted)
{
    if (!accepted)
        SetLastErrorCode(m_ptzCtrl);
    return accepted;
}

bool CPTZCtrlStream::Control(uint32_t command, bool stop, int32_t speed)
{
    return Copied(m_ptzCtrl.Control(command, stop, speed));
}

bool CPTZCtrlStream::Preset(uint32_t command, uint32_t presetNo)
{
    return Copied(m_ptzCtrl.Preset(command, presetNo));
}

bool CPTZCtrlStream::Track(uint32_t command)
{
    return Copied(m_ptzCtrl.Track(command));
}

bool CPTZCtrlStream::Cruise(uint32_t command, uint8_t route, uint8_t point, uint16_t value)
{
    return Copied(m_ptzCtrl.Cruise(command, route, point, value));
}

bool CPTZCtrlStream::SelZoomIn(CORLINK_POINT_FRAME* frame)
{
    return Copied(m_ptzCtrl.SelZoomIn(frame));
}

bool CPTZCtrlStream::GetCruise(CORLINK_CRUISE_RET& cruise, int32_t route)
{
    return Copied(m_ptzCtrl.GetCruise(cruise, route));
}

}  // namespace Zelvio
