#pragma once

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"
#include "Public/CStateObservable.h"

#include <zorp/Zorp.h>

#include <cstdint>
#include <string>

namespace Zelvio {

struct GuardStates {
    enum StateType { STATE_NONE = 0, STATE_ARMED = 1, STATE_DISARMED = 2 };
};

class CObservableDeviceGuard : public CStateObservable<GuardStates> {};

namespace details {
// The arming failure text from the translated format (one %s, then one %d),
// at most 499 characters; a format of another shape gives way to fallback.
std::string GuardErrorText(const char* format, const char* fallback, const std::string& name, uint32_t error);
}  // namespace details

// Holds a device's alarm channel open while the device is logged in: opened
// at each log-in, closed when the log-out begins.
class CDeviceGuard : public CObservableDeviceGuard, public CObserver {
public:
    CDeviceGuard(const CHandle<CDevice>& device, bool observe);
    ~CDeviceGuard() override;
    CDeviceGuard(const CDeviceGuard&) = delete;
    CDeviceGuard& operator=(const CDeviceGuard&) = delete;

    // True when the channel is open afterwards.
    bool OnGuard();
    void OffGuard();
    void Update() override;

    const CHandle<CDevice>& GetDevice() const { return m_device; }
    int32_t GetAlarmHandle() const;

private:
    // Closes an open channel; true when one was closed.
    bool CloseChannel(bool onlyWhileLoggedIn);

    CHandle<CDevice> m_device;
    bool m_bObserve;
    int32_t m_lAlarmHandle = -1;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
