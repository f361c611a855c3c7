#pragma once

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/NVRMgr/CNVR.h"
#include "Public/CHandle.h"
#include "Public/CSingleton.h"

#include <zorp/Zorp.h>

#include <vector>

namespace Zelvio {

// The alarm side's manager. For now it keeps the stored arming list: which
// devices and NVRs are to be armed, read at module start for the ones the
// managers hold, and the list kept in step when a device goes. The guards
// that arm them, the alarm centre and the alarm factory come with the alarm
// subsystem and start and stop here.
class CAlarmMgr : public CSingleton<CAlarmMgr> {
public:
    CAlarmMgr() = default;

    // Needs the device and NVR managers started.
    void InitAlarmMgr();
    void UninitAlarmMgr();

    // Disarms the device and removes its arming entry.
    void DelGuard(const CHandle<CDevice>& device);
    // The same for an NVR.
    void DelGuard(const CHandle<CNVR>& nvr);

    // The armed devices and NVRs since InitAlarmMgr.
    std::vector<CHandle<CDevice>> GetGuardedDevices() const;
    std::vector<CHandle<CNVR>> GetGuardedNVRs() const;

private:
    std::vector<CHandle<CDevice>> m_devices;
    std::vector<CHandle<CNVR>> m_nvrs;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
