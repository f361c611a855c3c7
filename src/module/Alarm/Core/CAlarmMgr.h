#pragma once

#include "AlarmCenter.h"
#include "AlarmFactory.h"
#include "DeviceGuard.h"
#include "NVRGuard.h"

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/NVRMgr/CNVR.h"
#include "Public/CHandle.h"
#include "Public/CSingleton.h"

#include <zorp/Zorp.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zelvio {

// Orders handles by their shared link: all handles to one object are one key.
template <class T>
struct CHandleLinkLess {
    bool operator()(const CHandle<T>& a, const CHandle<T>& b) const
    {
        return std::less<const void*>()(a.GetLinkObservable(), b.GetLinkObservable());
    }
};

// The arming manager: one guard per armed device or NVR, stored in
// TInfo_AlarmGuard so that arming survives a restart. It owns the alarm
// factory, starts and stops it with the alarm centre, and is the way in for
// listeners, clearing alarms and the arming-error callback.
class CAlarmMgr : public CSingleton<CAlarmMgr> {
public:
    using ErrorMsgCallBack = void (*)(const std::string& text, void* user);

    CAlarmMgr();
    ~CAlarmMgr();
    CAlarmMgr(const CAlarmMgr&) = delete;
    CAlarmMgr& operator=(const CAlarmMgr&) = delete;

    // Needs the device and NVR managers started.
    void InitAlarmMgr();
    void UninitAlarmMgr();

    CHandle<CDeviceGuard> OnGuard(const CHandle<CDevice>& device);
    CHandle<CNVRGuard> OnGuard(const CHandle<CNVR>& nvr);
    // Disarms and removes the stored row.
    void DelGuard(const CHandle<CDevice>& device);
    void DelGuard(const CHandle<CNVR>& nvr);
    // On the armed list: armed whenever it is logged in.
    bool IsOnGuard(const CHandle<CDevice>& device) const;
    bool IsOnGuard(const CHandle<CNVR>& nvr) const;
    // On the list and its alarm channel open now: a device that never
    // logged in is on the list but not armed.
    bool IsArmed(const CHandle<CDevice>& device) const;
    bool IsArmed(const CHandle<CNVR>& nvr) const;
    CHandle<CDeviceGuard> FindGuard(const CHandle<CDevice>& device) const;
    CHandle<CNVRGuard> FindGuard(const CHandle<CNVR>& nvr) const;
    // The guards go; the stored rows stay.
    void ClearDeviceGuards();
    void ClearNVRGuards();

    void RegisterListener(CAlarmListener* listener);
    void UnregisterListener(CAlarmListener* listener);
    void ClearAlarms();

    // A null callback switches the reports off. The callback runs on the
    // arming thread with the callback lock held.
    void SetGuardErrorMsgCallBack(ErrorMsgCallBack callback, void* user);
    void SendErrorMsg(const std::string& text);

    // The armed devices and NVRs.
    std::vector<CHandle<CDevice>> GetGuardedDevices() const;
    std::vector<CHandle<CNVR>> GetGuardedNVRs() const;

    CBaseAlarmFactory* GetFactory() const { return m_pFactory.get(); }

private:
    using DeviceGuards = std::map<CHandle<CDevice>, CRelinkableHandle<CDeviceGuard>, CHandleLinkLess<CDevice>>;
    using NVRGuards = std::map<CHandle<CNVR>, CRelinkableHandle<CNVRGuard>, CHandleLinkLess<CNVR>>;

    DeviceGuards m_deviceGuards;
    NVRGuards m_nvrGuards;
    mutable ZORP_Mutex m_deviceMutex;
    mutable ZORP_Mutex m_nvrMutex;
    std::unique_ptr<CBaseAlarmFactory> m_pFactory;
    bool m_bObserve = true;
    ErrorMsgCallBack m_pCallBack = nullptr;
    void* m_pUser = nullptr;
    ZORP_Mutex m_callbackMutex;
};

}  // namespace Zelvio
