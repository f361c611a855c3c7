#pragma once

#include "DeviceGuard.h"

#include "InfoMgr/NVRMgr/CNVR.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"
#include "Public/CStateObservable.h"

#include <zorp/Zorp.h>

namespace Zelvio {

class CObservableNVRGuard : public CStateObservable<GuardStates> {};

// The NVR's counterpart of CDeviceGuard.
class CNVRGuard : public CObservableNVRGuard, public CObserver {
public:
    CNVRGuard(const CHandle<CNVR>& nvr, bool observe);
    ~CNVRGuard() override;
    CNVRGuard(const CNVRGuard&) = delete;
    CNVRGuard& operator=(const CNVRGuard&) = delete;

    bool OnGuard();
    void OffGuard();
    void Update() override;
    // The NVR is there and logged in.
    bool IsEnable() const;

    const CHandle<CNVR>& GetNVR() const { return m_nvr; }
    int32_t GetAlarmHandle() const;

private:
    bool CloseChannel(bool onlyWhileLoggedIn);

    CHandle<CNVR> m_nvr;
    bool m_bObserve;
    int32_t m_lAlarmHandle = -1;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
