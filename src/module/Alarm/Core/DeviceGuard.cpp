#include "DeviceGuard.h"

#include "CAlarmMgr.h"

#include "Log/LogService.h"
#include "Public/StringResource.h"

#include <corlink/Corlink.h>

#include <cstdio>
#include <mutex>
#include <shared_mutex>

namespace Zelvio {

namespace details {

namespace {

// Exactly one %s before exactly one %d, and %% besides.
bool IsGuardFormat(const char* format)
{
    int strings = 0;
    int numbers = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        const char next = p[1];
        if (next == '%') {
            ++p;
        } else if (next == 's' && numbers == 0) {
            ++strings;
            ++p;
        } else if (next == 'd' && strings == 1) {
            ++numbers;
            ++p;
        } else {
            return false;
        }
    }
    return strings == 1 && numbers == 1;
}

}  // namespace

std::string GuardErrorText(const char* format, const char* fallback, const std::string& name, uint32_t error)
{
    const char* used = format && IsGuardFormat(format) ? format : fallback;
    char text[500] = { 0 };
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    snprintf(text, sizeof(text), used, name.c_str(), int(error));
#pragma GCC diagnostic pop
    return text;
}

}  // namespace details

CDeviceGuard::CDeviceGuard(const CHandle<CDevice>& device, bool observe)
    : m_device(device), m_bObserve(observe && !device.Empty())
{
    if (m_bObserve)
        RegisterWith(m_device.GetLinkObservable());
}

CDeviceGuard::~CDeviceGuard()
{
    // No notification may reach the guard while it goes.
    UnregisterAll();
    try {
        OffGuard();
    } catch (...) {
        // The device went meanwhile; its logout closed the channel.
    }
}

int32_t CDeviceGuard::GetAlarmHandle() const
{
    ZORP_Guard guard(m_mutex);
    return m_lAlarmHandle;
}

bool CDeviceGuard::OnGuard()
{
    std::string text;
    {
        ZORP_Guard guard(m_mutex);
        if (m_device.Empty() || !m_device->m_bOnline)
            return false;
        if (m_lAlarmHandle != -1)
            return true;
        m_lAlarmHandle = CORLINK_SetupAlarmChan_V30(m_device->m_lUserID.load());
        if (m_lAlarmHandle == -1) {
            const uint32_t error = CORLINK_GetLastError();
            std::string name;
            {
                auto device = m_device.CurrentLink();
                std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
                name = device->m_struDevice.Name;
            }
            text = details::GuardErrorText(g_struStrResource.szDeviceGuardFailed,
                                           "Failed to setup alarm, device name: %s, error code: %d.", name, error);
            ZLOG(DBG, "[ov][CDeviceGuard::OnGuard]%s", text.c_str());
        }
    }
    if (!text.empty()) {
        CSingleton<CAlarmMgr>::Instance()->SendErrorMsg(text);
        return false;
    }
    NotifyObservers(STATE_ARMED);
    return true;
}

bool CDeviceGuard::CloseChannel(bool onlyWhileLoggedIn)
{
    ZORP_Guard guard(m_mutex);
    if (m_lAlarmHandle == -1)
        return false;
    if (onlyWhileLoggedIn && (m_device.Empty() || !m_device->m_bOnline))
        return false;
    CORLINK_CloseAlarmChan_V30(m_lAlarmHandle);
    m_lAlarmHandle = -1;
    return true;
}

void CDeviceGuard::OffGuard()
{
    if (CloseChannel(true))
        NotifyObservers(STATE_DISARMED);
}

void CDeviceGuard::Update()
{
    if (m_device.Empty())
        return;
    switch (m_device->GetState()) {
    case CObservableDevice::STATE_LOGIN:
        OnGuard();
        break;
    case CObservableDevice::STATE_BEFORE_LOGOUT:
        if (CloseChannel(false))
            NotifyObservers(STATE_DISARMED);
        break;
    default:
        break;
    }
}

}  // namespace Zelvio
