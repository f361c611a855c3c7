#include "CVoiceIntercom.h"

#include <corlink/Corlink.h>

namespace Zelvio {

namespace {

// The device's sound is not played here.
void VoiceDataCallBack(int32_t, char*, uint32_t, uint8_t, void*) {}

}  // namespace

bool CVoiceIntercom::StartVoice(int userId)
{
    if (userId < 0)
        return false;
    ZORP_Guard guard(m_mutex);
    if (m_lVoiceHandle != -1 && m_lUserID == userId)
        return true;
    StopVoice(m_lUserID, false);
    m_lVoiceHandle = CORLINK_StartVoiceCom_V30(userId, 1, 1, VoiceDataCallBack, this);
    if (m_lVoiceHandle == -1) {
        SetLastErrorCode(CErrorMgr::MAIN_VOICE_TALK, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
        return false;
    }
    m_lUserID = userId;
    NotifyObservers(STATE_STARTED);
    return true;
}

void CVoiceIntercom::StopVoice(int userId, bool failed)
{
    ZORP_Guard guard(m_mutex);
    if (m_lVoiceHandle == -1 || m_lUserID != userId)
        return;
    CORLINK_StopVoiceCom(m_lVoiceHandle);
    m_lVoiceHandle = -1;
    if (failed)
        NotifyObservers(STATE_BROKEN);
    NotifyObservers(STATE_STOPPED);
}

}  // namespace Zelvio
