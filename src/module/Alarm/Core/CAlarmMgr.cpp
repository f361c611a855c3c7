#include "CAlarmMgr.h"

#include "InfoMgr/DataProcess/CAlarmGuardDataProcess.h"

namespace Zelvio {

void CAlarmMgr::DelGuard(const CHandle<CDevice>& device)
{
    if (device.Empty())
        return;
    // No guard object holds an alarm channel yet, so removing the entry is
    // all that disarming takes.
    tagAlarmGuardData guard;
    guard.DeviceLSH = device->m_struDevice.LSH;
    CAlarmGuardDataProcess::Delete(guard);
}

}  // namespace Zelvio
