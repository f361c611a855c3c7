#include "NVRGuard.h"

#include "CAlarmMgr.h"

#include "Log/LogService.h"
#include "Public/StringResource.h"

#include <corlink/Corlink.h>

namespace Zelvio {

CNVRGuard::CNVRGuard(const CHandle<CNVR>& nvr, bool observe)
    : m_nvr(nvr), m_bObserve(observe && !nvr.Empty())
{
    if (m_bObserve)
        RegisterWith(m_nvr.GetLinkObservable());
}

CNVRGuard::~CNVRGuard()
{
    UnregisterAll();
    try {
        OffGuard();
    } catch (...) {
        // The NVR went meanwhile; its logout closed the channel.
    }
}

int32_t CNVRGuard::GetAlarmHandle() const
{
    ZORP_Guard guard(m_mutex);
    return m_lAlarmHandle;
}

bool CNVRGuard::IsEnable() const
{
    if (m_nvr.Empty())
        return false;
    return m_nvr->GetUserID() >= 0;
}

bool CNVRGuard::OnGuard()
{
    std::string text;
    {
        ZORP_Guard guard(m_mutex);
        if (!IsEnable())
            return false;
        if (m_lAlarmHandle != -1)
            return true;
        m_lAlarmHandle = CORLINK_SetupAlarmChan_V30(m_nvr->GetUserID());
        if (m_lAlarmHandle == -1) {
            const uint32_t error = CORLINK_GetLastError();
            std::string name;
            {
                auto nvr = m_nvr.CurrentLink();
                ZORP_Guard nvrGuard(nvr->m_mutex);
                name = nvr->m_struNVR.Name;
            }
            text = details::GuardErrorText(g_struStrResource.szNVRGuardFailed,
                                           "Failed to setup alarm, NVR name: %s, error code: %d.", name, error);
            ZLOG(DBG, "[ov][CNVRGuard::OnGuard]%s", text.c_str());
        }
    }
    if (!text.empty()) {
        CSingleton<CAlarmMgr>::Instance()->SendErrorMsg(text);
        return false;
    }
    NotifyObservers(STATE_ARMED);
    return true;
}

bool CNVRGuard::CloseChannel(bool onlyWhileLoggedIn)
{
    ZORP_Guard guard(m_mutex);
    if (m_lAlarmHandle == -1)
        return false;
    if (onlyWhileLoggedIn && !IsEnable())
        return false;
    CORLINK_CloseAlarmChan_V30(m_lAlarmHandle);
    m_lAlarmHandle = -1;
    return true;
}

void CNVRGuard::OffGuard()
{
    if (CloseChannel(true))
        NotifyObservers(STATE_DISARMED);
}

void CNVRGuard::Update()
{
    if (m_nvr.Empty())
        return;
    switch (m_nvr->GetState()) {
    case CObservableNVR::STATE_LOGIN:
        OnGuard();
        break;
    case CObservableNVR::STATE_BEFORE_LOGOUT:
        if (CloseChannel(false))
            NotifyObservers(STATE_DISARMED);
        break;
    default:
        break;
    }
}

}  // namespace Zelvio
