#include "CPTZCtrl.h"

#include "CPTZCtrlImpl.h"

namespace Zelvio {

namespace {

constexpr int32_t kSlowest = 1;
constexpr int32_t kFastest = 7;

}  // namespace

void CPTZCtrl::SetPTZCtrlImpl(CPTZCtrlImpl* target)
{
    ZORP_Guard guard(m_mutex);
    m_pImpl = target;
}

bool CPTZCtrl::Address(int32_t* userId, int32_t* channel) const
{
    {
        // Only the questions run under the lock; the SDK call runs outside it.
        ZORP_Guard guard(m_mutex);
        if (!m_pImpl)
            return false;
        *userId = m_pImpl->GetUserID();
        *channel = m_pImpl->GetChannelNo();
    }
    return *userId != -1;
}

void CPTZCtrl::Refused() const
{
    SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
}

void CPTZCtrl::Refused(const char* format) const
{
    const uint32_t error = CORLINK_GetLastError();
    SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_DEVICE_SDK, error);
    ZORP_OutputDebug(format, int(error));
}

bool CPTZCtrl::Control(uint32_t command, bool stop, int32_t speed)
{
    int32_t userId = -1, channel = -1;
    if (!Address(&userId, &channel))
        return false;
    if (speed < kSlowest)
        speed = kSlowest;
    else if (speed > kFastest)
        speed = kFastest;
    if (CORLINK_PTZControlWithSpeed_Other(userId, channel, command, stop ? 1 : 0, uint32_t(speed)))
        return true;
    Refused();
    return false;
}

bool CPTZCtrl::Preset(uint32_t command, uint32_t presetNo)
{
    int32_t userId = -1, channel = -1;
    if (!Address(&userId, &channel))
        return false;
    if (CORLINK_PTZPreset_Other(userId, channel, command, presetNo))
        return true;
    Refused("[ov]CPTZCtrl::Preset, CORLINK_PTZPreset error code [%d].");
    return false;
}

bool CPTZCtrl::Track(uint32_t command)
{
    int32_t userId = -1, channel = -1;
    if (!Address(&userId, &channel))
        return false;
    if (CORLINK_PTZTrack_Other(userId, channel, command))
        return true;
    Refused("[ov]CPTZCtrl::Track, CORLINK_PTZTrack error code [%d].");
    return false;
}

bool CPTZCtrl::Cruise(uint32_t command, uint8_t route, uint8_t point, uint16_t value)
{
    int32_t userId = -1, channel = -1;
    if (!Address(&userId, &channel))
        return false;
    if (CORLINK_PTZCruise_Other(userId, channel, command, route, point, value))
        return true;
    Refused("[ov]CPTZCtrl::Cruise, CORLINK_PTZCruise, error code [%d]");
    return false;
}

bool CPTZCtrl::SelZoomIn(CORLINK_POINT_FRAME* frame)
{
    int32_t userId = -1, channel = -1;
    if (!Address(&userId, &channel))
        return false;
    if (CORLINK_PTZSelZoomIn_EX(userId, channel, frame))
        return true;
    Refused("[ov]CPTZCtrl::SelZoomIn, CORLINK_PTZSelZoomIn error code [%d].");
    return false;
}

bool CPTZCtrl::GetCruise(CORLINK_CRUISE_RET& cruise, int32_t route)
{
    int32_t userId = -1, channel = -1;
    if (!Address(&userId, &channel))
        return false;
    if (CORLINK_GetPTZCruise(userId, channel, route, &cruise))
        return true;
    Refused("[ov]CPTZCtrl::GetCruise, CORLINK_GetPTZCruise error code [%d].");
    return false;
}

}  // namespace Zelvio
