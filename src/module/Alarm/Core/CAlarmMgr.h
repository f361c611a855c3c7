#pragma once

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CHandle.h"
#include "Public/CSingleton.h"

namespace Zelvio {

// The alarm side's manager. For now it only keeps the stored arming list
// in step when a device goes; arming itself comes with the alarm centre.
class CAlarmMgr : public CSingleton<CAlarmMgr> {
public:
    CAlarmMgr() = default;

    // Disarms the device and removes its arming entry.
    void DelGuard(const CHandle<CDevice>& device);
};

}  // namespace Zelvio
