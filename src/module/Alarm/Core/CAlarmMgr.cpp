#include "CAlarmMgr.h"

#include "InfoMgr/DataProcess/CAlarmGuardDataProcess.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"

namespace Zelvio {

namespace {

constexpr uint32_t kNone = static_cast<uint32_t>(-1);

tagAlarmGuardData DeviceRow(unsigned int lsh)
{
    tagAlarmGuardData row;
    row.DeviceLSH = lsh;
    row.NVRLSH = kNone;
    row.DecoderLSH = kNone;
    return row;
}

tagAlarmGuardData NVRRow(unsigned int lsh)
{
    tagAlarmGuardData row;
    row.DeviceLSH = kNone;
    row.NVRLSH = lsh;
    row.DecoderLSH = kNone;
    return row;
}

template <class Map>
void ClearGuards(Map& guards, ZORP_Mutex& mutex)
{
    Map taken;
    {
        ZORP_Guard guard(mutex);
        taken.swap(guards);
    }
    for (auto& entry : taken)
        DestroyLinked(entry.second);
}

}  // namespace

CAlarmMgr::CAlarmMgr() : m_pFactory(new CAlarmFactoryV30) {}

CAlarmMgr::~CAlarmMgr()
{
    // The factory stops its own thread when it goes; the guards close their
    // channels.
    m_pFactory.reset();
    ClearDeviceGuards();
    ClearNVRGuards();
}

void CAlarmMgr::InitAlarmMgr()
{
    std::vector<tagAlarmGuardData> rows;
    CAlarmGuardDataProcess::Select(rows);
    std::vector<CHandle<CDevice>> devices;
    CSingleton<CDeviceMgr>::Instance()->GetAllDevices(devices);
    for (const CHandle<CDevice>& device : devices) {
        const uint32_t lsh = device->m_struDevice.LSH;
        for (const tagAlarmGuardData& row : rows) {
            if (row.DecoderLSH != kNone || row.DeviceLSH != lsh)
                continue;
            if (m_deviceGuards.count(device))
                break;
            CRelinkableHandle<CDeviceGuard> guard(new CDeviceGuard(device, m_bObserve), true);
            m_deviceGuards[device] = guard;
            guard->OnGuard();
            break;
        }
    }
    std::vector<CHandle<CNVR>> nvrs;
    CSingleton<CNVRMgr>::Instance()->GetAllNVRs(nvrs);
    for (const CHandle<CNVR>& nvr : nvrs) {
        const uint32_t lsh = nvr->m_struNVR.LSH;
        for (const tagAlarmGuardData& row : rows) {
            if (row.DecoderLSH != kNone || row.NVRLSH != lsh)
                continue;
            if (m_nvrGuards.count(nvr))
                break;
            CRelinkableHandle<CNVRGuard> guard(new CNVRGuard(nvr, m_bObserve), true);
            m_nvrGuards[nvr] = guard;
            guard->OnGuard();
            break;
        }
    }
    CSingleton<CAlarmCenter>::Instance()->StartCenter();
    m_pFactory->ProductAlarms();
}

void CAlarmMgr::UninitAlarmMgr()
{
    m_pFactory->StopAlarms();
    CSingleton<CAlarmCenter>::Instance()->Close();
    ClearDeviceGuards();
    ClearNVRGuards();
}

CHandle<CDeviceGuard> CAlarmMgr::OnGuard(const CHandle<CDevice>& device)
{
    if (device.Empty())
        return CHandle<CDeviceGuard>();
    CRelinkableHandle<CDeviceGuard> guard;
    bool created = false;
    {
        ZORP_Guard lock(m_deviceMutex);
        auto found = m_deviceGuards.find(device);
        if (found == m_deviceGuards.end()) {
            guard = CRelinkableHandle<CDeviceGuard>(new CDeviceGuard(device, m_bObserve), true);
            m_deviceGuards[device] = guard;
            created = true;
        } else {
            guard = found->second;
        }
    }
    if (created)
        CAlarmGuardDataProcess::InsertInto(DeviceRow(device->m_struDevice.LSH));
    guard->OnGuard();
    return guard;
}

CHandle<CNVRGuard> CAlarmMgr::OnGuard(const CHandle<CNVR>& nvr)
{
    if (nvr.Empty())
        return CHandle<CNVRGuard>();
    CRelinkableHandle<CNVRGuard> guard;
    bool created = false;
    {
        ZORP_Guard lock(m_nvrMutex);
        auto found = m_nvrGuards.find(nvr);
        if (found == m_nvrGuards.end()) {
            guard = CRelinkableHandle<CNVRGuard>(new CNVRGuard(nvr, m_bObserve), true);
            m_nvrGuards[nvr] = guard;
            created = true;
        } else {
            guard = found->second;
        }
    }
    if (created)
        CAlarmGuardDataProcess::InsertInto(NVRRow(nvr->m_struNVR.LSH));
    guard->OnGuard();
    return guard;
}

void CAlarmMgr::DelGuard(const CHandle<CDevice>& device)
{
    if (device.Empty())
        return;
    CRelinkableHandle<CDeviceGuard> guard;
    {
        ZORP_Guard lock(m_deviceMutex);
        auto found = m_deviceGuards.find(device);
        if (found == m_deviceGuards.end())
            return;
        guard = found->second;
        m_deviceGuards.erase(found);
    }
    DestroyLinked(guard);
    CAlarmGuardDataProcess::Delete(DeviceRow(device->m_struDevice.LSH));
}

void CAlarmMgr::DelGuard(const CHandle<CNVR>& nvr)
{
    if (nvr.Empty())
        return;
    CRelinkableHandle<CNVRGuard> guard;
    {
        ZORP_Guard lock(m_nvrMutex);
        auto found = m_nvrGuards.find(nvr);
        if (found == m_nvrGuards.end())
            return;
        guard = found->second;
        m_nvrGuards.erase(found);
    }
    DestroyLinked(guard);
    CAlarmGuardDataProcess::Delete(NVRRow(nvr->m_struNVR.LSH));
}

bool CAlarmMgr::IsOnGuard(const CHandle<CDevice>& device) const
{
    ZORP_Guard lock(m_deviceMutex);
    return !device.Empty() && m_deviceGuards.count(device) > 0;
}

bool CAlarmMgr::IsOnGuard(const CHandle<CNVR>& nvr) const
{
    ZORP_Guard lock(m_nvrMutex);
    return !nvr.Empty() && m_nvrGuards.count(nvr) > 0;
}

bool CAlarmMgr::IsArmed(const CHandle<CDevice>& device) const
{
    const CHandle<CDeviceGuard> guard = FindGuard(device);
    return !guard.Empty() && guard->GetAlarmHandle() != -1;
}

bool CAlarmMgr::IsArmed(const CHandle<CNVR>& nvr) const
{
    const CHandle<CNVRGuard> guard = FindGuard(nvr);
    return !guard.Empty() && guard->GetAlarmHandle() != -1;
}

CHandle<CDeviceGuard> CAlarmMgr::FindGuard(const CHandle<CDevice>& device) const
{
    ZORP_Guard lock(m_deviceMutex);
    auto found = device.Empty() ? m_deviceGuards.end() : m_deviceGuards.find(device);
    return found == m_deviceGuards.end() ? CHandle<CDeviceGuard>() : CHandle<CDeviceGuard>(found->second);
}

CHandle<CNVRGuard> CAlarmMgr::FindGuard(const CHandle<CNVR>& nvr) const
{
    ZORP_Guard lock(m_nvrMutex);
    auto found = nvr.Empty() ? m_nvrGuards.end() : m_nvrGuards.find(nvr);
    return found == m_nvrGuards.end() ? CHandle<CNVRGuard>() : CHandle<CNVRGuard>(found->second);
}

void CAlarmMgr::ClearDeviceGuards()
{
    ClearGuards(m_deviceGuards, m_deviceMutex);
}

void CAlarmMgr::ClearNVRGuards()
{
    ClearGuards(m_nvrGuards, m_nvrMutex);
}

void CAlarmMgr::RegisterListener(CAlarmListener* listener)
{
    CSingleton<CAlarmCenter>::Instance()->RegisterListener(listener);
}

void CAlarmMgr::UnregisterListener(CAlarmListener* listener)
{
    CSingleton<CAlarmCenter>::Instance()->UnregisterListener(listener);
}

void CAlarmMgr::ClearAlarms()
{
    CSingleton<CAlarmCenter>::Instance()->ClearAlarms();
}

void CAlarmMgr::SetGuardErrorMsgCallBack(ErrorMsgCallBack callback, void* user)
{
    ZORP_Guard lock(m_callbackMutex);
    m_pCallBack = callback;
    m_pUser = user;
}

void CAlarmMgr::SendErrorMsg(const std::string& text)
{
    ZORP_Guard lock(m_callbackMutex);
    if (m_pCallBack)
        m_pCallBack(text, m_pUser);
}

std::vector<CHandle<CDevice>> CAlarmMgr::GetGuardedDevices() const
{
    ZORP_Guard lock(m_deviceMutex);
    std::vector<CHandle<CDevice>> devices;
    for (const auto& entry : m_deviceGuards)
        devices.push_back(entry.first);
    return devices;
}

std::vector<CHandle<CNVR>> CAlarmMgr::GetGuardedNVRs() const
{
    ZORP_Guard lock(m_nvrMutex);
    std::vector<CHandle<CNVR>> nvrs;
    for (const auto& entry : m_nvrGuards)
        nvrs.push_back(entry.first);
    return nvrs;
}

}  // namespace Zelvio
