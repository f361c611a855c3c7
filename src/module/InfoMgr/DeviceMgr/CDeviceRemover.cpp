#include "CDeviceRemover.h"

#include "CChanelPicture.h"
#include "CDeviceMgr.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/DataProcess/CChannelDataProcess.h"
#include "InfoMgr/DataProcess/CPresetDataProcess.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/CSingleton.h"

namespace Zelvio {

bool CDeviceRemover::RemoveDevice(const CHandle<CDevice>& device)
{
    CDeviceMgr* devices = CSingleton<CDeviceMgr>::Instance();
    if (device.Empty() || devices->FindDeviceIndex(device) < 0)
        return false;
    const unsigned int lsh = device->m_struDevice.LSH;
    CSingleton<CAlarmMgr>::Instance()->DelGuard(device);
    RemoveFromGroups(device);
    CChanelPicture::DeleteDir(lsh);
    devices->Delete(device);
    // The object is gone: no login can write its channel rows again.
    CPresetDataProcess::DeleteByDeviceLSH(lsh);
    CChannelDataProcess::DeleteByDeviceLSH(lsh);
    return true;
}

void CDeviceRemover::RemoveFromGroups(const CHandle<CDevice>& device)
{
    CSingleton<CGroupMgr>::Instance()->DelDevice(device);
}

}  // namespace Zelvio
