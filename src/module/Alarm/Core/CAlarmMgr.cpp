#include "CAlarmMgr.h"

#include "InfoMgr/DataProcess/CAlarmGuardDataProcess.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"

#include <algorithm>

namespace Zelvio {

void CAlarmMgr::InitAlarmMgr()
{
    std::vector<tagAlarmGuardData> rows;
    CAlarmGuardDataProcess::Select(rows);
    const unsigned int none = static_cast<unsigned int>(-1);
    ZORP_Guard guard(m_mutex);
    m_devices.clear();
    m_nvrs.clear();
    for (const tagAlarmGuardData& row : rows) {
        if (row.DeviceLSH != none) {
            CHandle<CDevice> device = CSingleton<CDeviceMgr>::Instance()->FindDevice(row.DeviceLSH);
            if (!device.Empty() && std::find(m_devices.begin(), m_devices.end(), device) == m_devices.end())
                m_devices.push_back(device);
        } else if (row.NVRLSH != none) {
            CHandle<CNVR> nvr = CSingleton<CNVRMgr>::Instance()->FindNVR(row.NVRLSH);
            if (!nvr.Empty() && std::find(m_nvrs.begin(), m_nvrs.end(), nvr) == m_nvrs.end())
                m_nvrs.push_back(nvr);
        }
    }
}

void CAlarmMgr::UninitAlarmMgr()
{
    ZORP_Guard guard(m_mutex);
    m_devices.clear();
    m_nvrs.clear();
}

void CAlarmMgr::DelGuard(const CHandle<CDevice>& device)
{
    if (device.Empty())
        return;
    {
        ZORP_Guard guard(m_mutex);
        m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), device), m_devices.end());
    }
    // No guard object holds an alarm channel yet, so removing the entry is
    // all that disarming takes.
    tagAlarmGuardData row;
    row.DeviceLSH = device->m_struDevice.LSH;
    CAlarmGuardDataProcess::Delete(row);
}

void CAlarmMgr::DelGuard(const CHandle<CNVR>& nvr)
{
    if (nvr.Empty())
        return;
    {
        ZORP_Guard guard(m_mutex);
        m_nvrs.erase(std::remove(m_nvrs.begin(), m_nvrs.end(), nvr), m_nvrs.end());
    }
    tagAlarmGuardData row;
    row.NVRLSH = nvr->m_struNVR.LSH;
    CAlarmGuardDataProcess::Delete(row);
}

std::vector<CHandle<CDevice>> CAlarmMgr::GetGuardedDevices() const
{
    ZORP_Guard guard(m_mutex);
    return m_devices;
}

std::vector<CHandle<CNVR>> CAlarmMgr::GetGuardedNVRs() const
{
    ZORP_Guard guard(m_mutex);
    return m_nvrs;
}

}  // namespace Zelvio
