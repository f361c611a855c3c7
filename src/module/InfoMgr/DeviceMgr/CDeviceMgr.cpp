#include "CDeviceMgr.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "InfoMgr/DataProcess/DamagedRow.h"
#include "Public/Utility.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Zelvio {

namespace {

using SharedLock = std::shared_lock<std::shared_mutex>;
using ExclusiveLock = std::unique_lock<std::shared_mutex>;

// Stored texts are cut at their limit, so only that much of an input counts.
bool FieldEquals(const char* field, size_t limit, const std::string& text)
{
    return strncmp(field, text.c_str(), limit) == 0;
}

}  // namespace

CDeviceMgr::CDeviceMgr() = default;

CDeviceMgr::~CDeviceMgr() = default;

void CDeviceMgr::Fail(uint32_t code) const
{
    SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, code);
}

void CDeviceMgr::InitDeviceMgr()
{
    ExclusiveLock lock(m_mutex);
    std::vector<tagDeviceData> rows;
    CDeviceDataProcess::SelectAll(rows);
    // Every channel and preset in one read each: a query per device and per
    // channel made the start of a large installation slow. Should either read
    // fail, each device reads its own rows as it would alone.
    std::vector<tagChannelData> channels;
    CPresetDataProcess::PresetsByChannel presets;
    const bool together = CChannelDataProcess::SelectAll(channels) && CPresetDataProcess::SelectAllByChannel(presets);
    // The rows come by device: each device's are one run, found by its key.
    std::unordered_map<uint32_t, std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < channels.size(); ++i) {
        auto& run = runs.emplace(channels[i].DeviceLSH, std::make_pair(i, size_t(0))).first->second;
        ++run.second;
    }
    for (const tagDeviceData& row : rows) {
        std::unique_ptr<CDevice> device;
        if (together) {
            auto found = runs.find(row.LSH);
            device = found != runs.end()
                ? std::make_unique<CDevice>(row, channels.data() + found->second.first, found->second.second, presets)
                : std::make_unique<CDevice>(row, nullptr, 0, presets);
        } else {
            device = std::make_unique<CDevice>(row);
        }
        ListChanged();
        m_vecDevices.emplace_back(device.get(), true);
        device.release();
        runs.erase(row.LSH);
    }
    // Channel rows of no stored device belong to nothing the start builds.
    for (const auto& run : runs) {
        for (size_t i = run.second.first; i < run.second.first + run.second.second; ++i)
            LogSkippedRow("TInfo_Channel", channels[i].LSH, "the device it names does not exist");
    }
}

void CDeviceMgr::UninitDeviceMgr()
{
    ExclusiveLock lock(m_mutex);
    ClearWithoutDB();
}

void CDeviceMgr::ClearWithoutDB()
{
    ListChanged();
    DeviceList devices;
    devices.swap(m_vecDevices);
    DestroyAllLinked(devices);
}

// ----------------------------------------------------------------- adding

CHandle<CDevice> CDeviceMgr::CreateDevice(tagDeviceData& record)
{
    CDeviceDataProcess::InsertInto(record);
    // A row just made has no channels or presets to read.
    static const CPresetDataProcess::PresetsByChannel noPresets;
    auto device = std::make_unique<CDevice>(record, nullptr, 0, noPresets);
    ListChanged();
    m_vecDevices.emplace_back(device.get(), true);
    device.release();
    return m_vecDevices.back();
}

CHandle<CDevice> CDeviceMgr::CreateDeviceByIP(const std::string& name, const std::string& address,
                                              unsigned short port, const std::string& user,
                                              const std::string& password, const std::string& multicast)
{
    return CreateDeviceByIPOrDomain(name, address, port, user, password, multicast, true);
}

CHandle<CDevice> CDeviceMgr::CreateDeviceByCommonDomain(const std::string& name, const std::string& address,
                                                        unsigned short port, const std::string& user,
                                                        const std::string& password, const std::string& multicast)
{
    return CreateDeviceByIPOrDomain(name, address, port, user, password, multicast, false);
}

CHandle<CDevice> CDeviceMgr::CreateDeviceByIPOrDomain(const std::string& name, const std::string& address,
                                                      unsigned short port, const std::string& user,
                                                      const std::string& password, const std::string& multicast,
                                                      bool isIP)
{
    ExclusiveLock lock(m_mutex);
    if (name.empty() || address.empty() || user.empty()) {
        Fail(ERROR_INVALID_INPUT);
        return CHandle<CDevice>();
    }
    for (const CRelinkableHandle<CDevice>& handle : m_vecDevices) {
        const tagDeviceData& d = handle->m_struDevice;
        if (FieldEquals(d.Name, 64, name) || (FieldEquals(d.Address, 64, address) && d.Port == port)) {
            Fail(ERROR_NAME_OR_ADDRESS_EXISTS);
            return CHandle<CDevice>();
        }
    }
    tagDeviceData record;
    CopyText(record.Name, name);
    CopyText(record.Address, address);
    CopyText(record.UserName, user);
    CopyText(record.UserPwd, password);
    CopyText(record.MulticastAddr, multicast);
    record.Port = port;
    record.LoginType = isIP ? LoginType::IP_ADDRESS : LoginType::COMMON_DOMAIN;
    return CreateDevice(record);
}

CHandle<CDevice> CDeviceMgr::CreateDeviceByPrivateDomain(const std::string& name, const std::string& user,
                                                         const std::string& password,
                                                         const std::string& serverAddress, unsigned short serverPort,
                                                         const std::string& registeredId, LoginType::Type type,
                                                         const std::string& multicast)
{
    ExclusiveLock lock(m_mutex);
    if (name.empty() || serverAddress.empty() || user.empty() || registeredId.empty()
        || (type != LoginType::PRIVATE_DOMAIN && type != LoginType::PRIVATE_DOMAIN_EX)) {
        Fail(ERROR_INVALID_INPUT);
        return CHandle<CDevice>();
    }
    for (const CRelinkableHandle<CDevice>& handle : m_vecDevices) {
        if (FieldEquals(handle->m_struDevice.Name, 64, name)) {
            Fail(ERROR_NAME_OR_ID_EXISTS);
            return CHandle<CDevice>();
        }
    }
    tagDeviceData record;
    CopyText(record.Name, name);
    CopyText(record.UserName, user);
    CopyText(record.UserPwd, password);
    CopyText(record.IPServerAddr, serverAddress);
    CopyText(record.MulticastAddr, multicast);
    CopyText(record.IDForLoginIPServer, registeredId);
    record.LoginType = type;
    record.ServerPort = serverPort;
    return CreateDevice(record);
}

CHandle<CDevice> CDeviceMgr::CreateDeviceByDeviceID(const std::string& name, const std::string& deviceId,
                                                    unsigned short port, const std::string& user,
                                                    const std::string& password, const std::string& multicast)
{
    ExclusiveLock lock(m_mutex);
    if (name.empty() || deviceId.empty() || user.empty()) {
        Fail(ERROR_INVALID_INPUT);
        return CHandle<CDevice>();
    }
    // A listed device ID is the same device again, whose login could only be
    // refused as already existing after its row was stored.
    for (const CRelinkableHandle<CDevice>& handle : m_vecDevices) {
        const tagDeviceData& d = handle->m_struDevice;
        if (FieldEquals(d.Name, 64, name)
            || (d.LoginType == LoginType::DEVICE_ID && FieldEquals(d.Address, 64, deviceId))) {
            Fail(ERROR_NAME_OR_ID_EXISTS);
            return CHandle<CDevice>();
        }
    }
    tagDeviceData record;
    CopyText(record.Name, name);
    CopyText(record.Address, deviceId);
    CopyText(record.UserName, user);
    CopyText(record.UserPwd, password);
    CopyText(record.MulticastAddr, multicast);
    record.Port = port;
    record.LoginType = LoginType::DEVICE_ID;
    return CreateDevice(record);
}

// ---------------------------------------------------------------- lookups

CHandle<CDevice> CDeviceMgr::FindDevice(unsigned int lsh) const
{
    SharedLock lock(m_mutex);
    auto it = FindIterator(lsh);
    return it == m_vecDevices.end() ? CHandle<CDevice>() : CHandle<CDevice>(*it);
}

CHandle<CDevice> CDeviceMgr::FindDevice(const std::string& name) const
{
    SharedLock lock(m_mutex);
    for (const CRelinkableHandle<CDevice>& handle : m_vecDevices) {
        if (name == handle->m_struDevice.Name)
            return handle;
    }
    return CHandle<CDevice>();
}

CHandle<CDevice> CDeviceMgr::FindDevice(const std::string& address, unsigned short port) const
{
    if (address.empty())
        return CHandle<CDevice>();
    SharedLock lock(m_mutex);
    for (const CRelinkableHandle<CDevice>& handle : m_vecDevices) {
        const tagDeviceData& d = handle->m_struDevice;
        if (FieldEquals(d.Address, 64, address) && d.Port == port)
            return handle;
    }
    return CHandle<CDevice>();
}

CHandle<CDevice> CDeviceMgr::FindDevice(const CHandle<CChannel>& channel) const
{
    SharedLock lock(m_mutex);
    for (const CRelinkableHandle<CDevice>& handle : m_vecDevices) {
        if (handle->FindChannelIndex(channel) != CDevice::s_uNPOS)
            return handle;
    }
    return CHandle<CDevice>();
}

CHandle<CDevice> CDeviceMgr::FindDeviceBySN(const std::string& serial) const
{
    SharedLock lock(m_mutex);
    size_t hit = m_vecDevices.size();
    {
        std::lock_guard<std::mutex> hits(m_serialHitsMutex);
        if (auto found = m_serialHits.find(serial); found != m_serialHits.end())
            hit = found->second;
    }
    // The devices before it had another serial when it was found, and a
    // login takes no serial that another device has.
    if (hit < m_vecDevices.size() && FieldEquals(m_vecDevices[hit]->m_struDevice.Identifier, 256, serial))
        return m_vecDevices[hit];
    for (size_t i = 0; i < m_vecDevices.size(); ++i) {
        if (FieldEquals(m_vecDevices[i]->m_struDevice.Identifier, 256, serial)) {
            std::lock_guard<std::mutex> hits(m_serialHitsMutex);
            m_serialHits[serial] = i;
            return m_vecDevices[i];
        }
    }
    return CHandle<CDevice>();
}

void CDeviceMgr::ListChanged()
{
    std::lock_guard<std::mutex> hits(m_serialHitsMutex);
    m_serialHits.clear();
}

CHandle<CDevice> CDeviceMgr::FindDeviceByUserID(int userId) const
{
    SharedLock lock(m_mutex);
    for (const CRelinkableHandle<CDevice>& handle : m_vecDevices) {
        if (handle->m_lUserID == userId)
            return handle;
    }
    return CHandle<CDevice>();
}

bool CDeviceMgr::FindDeviceAndChannel(CHandle<CDevice>& device, CHandle<CChannel>& channel,
                                      unsigned int channelLSH) const
{
    SharedLock lock(m_mutex);
    for (const CRelinkableHandle<CDevice>& handle : m_vecDevices) {
        CHandle<CChannel> found = handle->FindChannel(channelLSH);
        if (!found.Empty()) {
            device = handle;
            channel = found;
            return true;
        }
    }
    device = CHandle<CDevice>();
    channel = CHandle<CChannel>();
    return false;
}

void CDeviceMgr::GetChannelIndex(ChannelIndex& index) const
{
    index.clear();
    SharedLock lock(m_mutex);
    std::vector<CHandle<CChannel>> channels;
    for (const CRelinkableHandle<CDevice>& handle : m_vecDevices) {
        handle->GetAllChannels(channels);
        // Sized from the first device's channels: no rehash on the way.
        if (index.empty())
            index.reserve(channels.size() * m_vecDevices.size());
        for (const CHandle<CChannel>& channel : channels)
            index.emplace(channel->m_struChannel.LSH, std::make_pair(CHandle<CDevice>(handle), channel));
    }
}

void CDeviceMgr::GetAllDevices(std::vector<CHandle<CDevice>>& devices) const
{
    SharedLock lock(m_mutex);
    devices.assign(m_vecDevices.begin(), m_vecDevices.end());
}

CHandle<CDevice> CDeviceMgr::GetDevice(unsigned long index) const
{
    SharedLock lock(m_mutex);
    if (index >= m_vecDevices.size()) {
        Fail(ERROR_INDEX_OUT_OF_RANGE);
        return CHandle<CDevice>();
    }
    return m_vecDevices[index];
}

int CDeviceMgr::FindDeviceIndex(const CHandle<CDevice>& device) const
{
    SharedLock lock(m_mutex);
    for (size_t i = 0; i < m_vecDevices.size(); ++i) {
        if (m_vecDevices[i] == device)
            return int(i);
    }
    return -1;
}

bool CDeviceMgr::IsNameExist(const std::string& name) const
{
    SharedLock lock(m_mutex);
    return FindIterator(name) != m_vecDevices.end();
}

CDeviceMgr::DeviceList::const_iterator CDeviceMgr::FindIterator(unsigned int lsh) const
{
    for (auto it = m_vecDevices.begin(); it != m_vecDevices.end(); ++it) {
        if ((*it)->m_struDevice.LSH == lsh)
            return it;
    }
    return m_vecDevices.end();
}

CDeviceMgr::DeviceList::const_iterator CDeviceMgr::FindIterator(const std::string& name) const
{
    for (auto it = m_vecDevices.begin(); it != m_vecDevices.end(); ++it) {
        if (FieldEquals((*it)->m_struDevice.Name, 64, name))
            return it;
    }
    return m_vecDevices.end();
}

// --------------------------------------------------------------- deleting

CRelinkableHandle<CDevice> CDeviceMgr::Unlist(size_t index)
{
    CRelinkableHandle<CDevice> handle = m_vecDevices[index];
    CDeviceDataProcess::DeleteByLSH(handle->m_struDevice.LSH);
    ListChanged();
    m_vecDevices.erase(m_vecDevices.begin() + std::ptrdiff_t(index));
    return handle;
}

void CDeviceMgr::Delete(unsigned long index)
{
    CRelinkableHandle<CDevice> gone;
    {
        ExclusiveLock lock(m_mutex);
        if (index >= m_vecDevices.size()) {
            Fail(ERROR_INDEX_OUT_OF_RANGE);
            return;
        }
        gone = Unlist(index);
    }
    delete gone.Unlink(true);
}

void CDeviceMgr::Delete(const CHandle<CDevice>& device)
{
    CRelinkableHandle<CDevice> gone;
    {
        ExclusiveLock lock(m_mutex);
        for (size_t i = 0; i < m_vecDevices.size() && gone.Empty(); ++i) {
            if (m_vecDevices[i] == device)
                gone = Unlist(i);
        }
        if (gone.Empty()) {
            Fail(ERROR_INDEX_OUT_OF_RANGE);
            return;
        }
    }
    delete gone.Unlink(true);
}

void CDeviceMgr::DeleteAll()
{
    ExclusiveLock lock(m_mutex);
    ClearWithoutDB();
    CDeviceDataProcess::DeleteAll();
}

// ------------------------------------------------------ whole-list passes

bool CDeviceMgr::LoginAll()
{
    SharedLock lock(m_mutex);
    bool result = true;
    for (const CRelinkableHandle<CDevice>& handle : m_vecDevices)
        result = handle->Login();
    if (!result)
        Fail(ERROR_LOGIN_FAILED);
    return result;
}

void CDeviceMgr::LogoutAll()
{
    SharedLock lock(m_mutex);
    for (const CRelinkableHandle<CDevice>& handle : m_vecDevices)
        handle->Logout();
}

bool CDeviceMgr::CheckTimeAll(std::vector<tagDeviceData>& succeeded, std::vector<tagDeviceData>& failed) const
{
    SharedLock lock(m_mutex);
    succeeded.clear();
    failed.clear();
    bool result = true;
    const CDeviceAbilityMgr* abilities = CSingleton<CDeviceAbilityMgr>::Instance();
    for (const CRelinkableHandle<CDevice>& handle : m_vecDevices) {
        auto device = handle.CurrentLink();
        if (abilities->IsMatrixEncDev(static_cast<unsigned short>(device->m_struDevice.DVRType)))
            continue;
        if (device->CheckTime()) {
            succeeded.push_back(device->m_struDevice);
        } else {
            failed.push_back(device->m_struDevice);
            result = false;
        }
    }
    return result;
}

}  // namespace Zelvio
