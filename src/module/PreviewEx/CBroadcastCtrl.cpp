#include "CBroadcastCtrl.h"

#include <corlink/Corlink.h>

namespace Zelvio {

CBroadcastCtrl::~CBroadcastCtrl()
{
    StopBroadcast();
}

bool CBroadcastCtrl::StartBroadcast()
{
    if (m_bStarted)
        return true;
    if (!CORLINK_ClientAudioStart_V30(nullptr, nullptr)) {
        SetLastErrorCode(CErrorMgr::MAIN_BROADCAST, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
        return false;
    }
    m_bStarted = true;
    return true;
}

void CBroadcastCtrl::StopBroadcast()
{
    if (!m_bStarted)
        return;
    CORLINK_ClientAudioStop();
    m_bStarted = false;
}

int32_t CBroadcastCtrl::BroadcastAddDevice(const CHandle<CDevice>& device, int32_t voiceChannel)
{
    if (device.Empty())
        return -1;
    try {
        if (device->m_lUserID < 0 && !device->Login()) {
            SetLastErrorCode(device->GetLastErrorCode());
            return -1;
        }
        const int32_t member = CORLINK_AddDVR_V30(device->m_lUserID, uint32_t(voiceChannel));
        if (member < 0) {
            SetLastErrorCode(CErrorMgr::MAIN_BROADCAST, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
            return -1;
        }
        return member;
    } catch (const CHandleException&) {
        return -1;  // deleted meanwhile
    }
}

bool CBroadcastCtrl::BroadcastDelDevice(int32_t memberHandle)
{
    if (CORLINK_DelDVR_V30(memberHandle) < 0) {
        SetLastErrorCode(CErrorMgr::MAIN_BROADCAST, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
        return false;
    }
    return true;
}

}  // namespace Zelvio
