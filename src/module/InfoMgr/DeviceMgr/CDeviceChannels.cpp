// The device's channel list, alarm inputs and network disks.
#include "CDevice.h"

#include "InfoMgr/CapabilitySet/IPParametersRecord.h"
#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "InfoMgr/DataProcess/DamagedRow.h"
#include "Log/LogService.h"
#include "Public/CError.h"
#include "Public/StringResource.h"
#include "Public/Utility.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Zelvio {

namespace {

enum ChannelType { CHANNEL_ANALOG = 0, CHANNEL_IP = 1, CHANNEL_ZERO = 2 };

std::unique_ptr<CORLINK_IPPARACFG_V40> ReadIPParameters(int userId)
{
    auto block = std::make_unique<CORLINK_IPPARACFG_V40>();
    memset(block.get(), 0, sizeof(*block));
    if (!ReadIPParametersRecord(userId, block.get()))
        return nullptr;
    return block;
}

bool IPChannelOnline(const CORLINK_IPPARACFG_V40& block, unsigned int index)
{
    return index < 64 && block.streamMode[index].data[0] == 1;
}

bool AnalogChannelWorks(const CORLINK_IPPARACFG_V40& block, unsigned int index)
{
    return index < 64 && block.analogEnable[index] == 1;
}

// 1 on, 0 off, -1 when the configuration cannot be read.
int ZeroChannelState(int userId, unsigned int channelNo)
{
    CORLINK_ZEROCHANCFG block;
    memset(&block, 0, sizeof(block));
    if (!CORLINK_GetDVRConfig(userId, CORLINK_GET_ZEROCHANCFG, int32_t(channelNo), &block, sizeof(block), nullptr))
        return -1;
    return block.enabled == 1 ? 1 : 0;
}

// A login reports each channel count in one byte, and the counts set by hand
// are bounded the same way.
constexpr uint32_t kMaxChannelsOfAKind = 255;

bool StoredCountsPossible(const tagDeviceData& d)
{
    for (uint32_t count : {d.InputChanNum, d.InputIpChanNum, d.RealChanNum, d.RealIpChanNum, d.ZeroChanNum}) {
        if (count > kMaxChannelsOfAKind)
            return false;
    }
    return true;
}

const char* SdkErrorText()
{
    const char* text = CORLINK_GetErrorMsg(CORLINK_GetLastError());
    return text ? text : "";
}

// Runs with the exclusive data lock swapped for the shared one.
template <typename Work>
void WithSharedLock(std::shared_mutex& mutex, CDevice::DataLock& lock, Work work)
{
    lock.unlock();
    std::shared_lock<std::shared_mutex> shared(mutex);
    work();
    shared.unlock();
    lock.lock();
}

}  // namespace

// ---------------------------------------------------------------- lookups

void CDevice::GetAllChannels(std::vector<CHandle<CChannel>>& channels) const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    channels.assign(m_vecChannels.begin(), m_vecChannels.end());
}

void CDevice::GetEnableChannels(std::vector<CHandle<CChannel>>& channels) const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    channels.clear();
    for (const CRelinkableHandle<CChannel>& channel : m_vecChannels) {
        if (channel->IsEnabled())
            channels.push_back(channel);
    }
}

CHandle<CChannel> CDevice::FindChannel(unsigned int lsh) const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    for (const CRelinkableHandle<CChannel>& channel : m_vecChannels) {
        if (channel->m_struChannel.LSH == lsh)
            return channel;
    }
    return CHandle<CChannel>();
}

CHandle<CChannel> CDevice::GetChannelByChanNo(int chanNo) const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    for (const CRelinkableHandle<CChannel>& channel : m_vecChannels) {
        if (channel->m_struChannel.ChannelNo == uint32_t(chanNo))
            return channel;
    }
    return CHandle<CChannel>();
}

CHandle<CChannel> CDevice::GetChannel(unsigned long index) const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    if (index >= m_vecChannels.size())
        return CHandle<CChannel>();
    return m_vecChannels[index];
}

unsigned int CDevice::FindChannelIndex(const CHandle<CChannel>& channel) const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    for (size_t i = 0; i < m_vecChannels.size(); ++i) {
        if (m_vecChannels[i] == channel)
            return unsigned(i);
    }
    return s_uNPOS;
}

unsigned int CDevice::GetChannelStartNo() const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    return m_uStartChanNo;
}

bool CDevice::HasInputChannels() const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    return m_struDevice.InputChanNum + m_struDevice.InputIpChanNum != 0;
}

void CDevice::GetAlarmOuts(std::vector<unsigned int>& alarmOuts) const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    alarmOuts.clear();
    alarmOuts.reserve(16);
}

void CDevice::GetAlarmIns(std::vector<CHandle<CAlarmIn>>& alarmIns) const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    alarmIns.assign(m_vecAlarmIns.begin(), m_vecAlarmIns.end());
}

bool CDevice::SetAlarmInName(const std::string& name, unsigned int number)
{
    DataLock lock(m_dataMutex);
    if (name.empty() || !m_bOnline)
        return false;
    for (const CRelinkableHandle<CAlarmIn>& alarmIn : m_vecAlarmIns) {
        if (alarmIn->m_uNumber == number) {
            alarmIn->m_strName = name;
            lock.unlock();
            NotifyObservers(STATE_ALARMIN_RENAMED);
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------ building the list

void CDevice::InitChannelsFromDB()
{
    std::vector<tagChannelData> rows;
    CChannelDataProcess::SelectByDeviceLSH(rows, m_struDevice.LSH);
    InitChannels(rows.data(), rows.size(), nullptr);
}

void CDevice::InitChannels(const tagChannelData* first, size_t count,
                           const CPresetDataProcess::PresetsByChannel* presets)
{
    DataLock lock(m_dataMutex);
    const tagChannelData* const last = first + count;
    // Counted from the rows themselves, so the check and the list agree.
    unsigned int analog = 0, ip = 0, zero = 0;
    for (const tagChannelData* row = first; row != last; ++row) {
        if (row->ChannelType == CHANNEL_ANALOG)
            ++analog;
        else if (row->ChannelType == CHANNEL_IP)
            ++ip;
        else if (row->ChannelType == CHANNEL_ZERO)
            ++zero;
        else
            LogSkippedRow("TInfo_Channel", row->LSH, "its channel type is unknown");
    }
    tagDeviceData& d = m_struDevice;
    if (!StoredCountsPossible(d)) {
        // No device reports such counts: the row is damaged, not the channel
        // rows, which stay and are used as they are. A login brings the real
        // counts.
        LogSkippedRow("TInfo_Device", d.LSH, "its channel counts are more than a device can have");
        d.InputChanNum = d.InputIpChanNum = 0;
        d.RealChanNum = analog;
        d.RealIpChanNum = ip;
        d.ZeroChanNum = zero;
    }
    const bool fit = ((d.InputChanNum == analog && d.InputIpChanNum == ip)
                      || (d.RealChanNum == analog && d.RealIpChanNum == ip))
        && d.ZeroChanNum == zero;
    if (!fit) {
        ZLOG(ERR,
             "Device exception where reading the database , fault-tolerant database. InputChanNum = %d, "
             "InputIpChanNum = %d, RealChanNum = %d, RealIpChanNum = %d, ZeroChanNum = %d, DBAnalogCount = %d, "
             "DBDigitalCount = %d, DBZeroChanNum = %d, address = %s, port = %d",
             int(d.InputChanNum), int(d.InputIpChanNum), int(d.RealChanNum), int(d.RealIpChanNum),
             int(d.ZeroChanNum), int(analog), int(ip), int(zero), d.Address, int(d.Port));
        CChannelDataProcess::DeleteByDeviceLSH(d.LSH);
        d.InputChanNum = d.InputIpChanNum = d.RealChanNum = d.RealIpChanNum = d.ZeroChanNum = 0;
        CDeviceDataProcess::Update(d);
        m_uAnalogCount = m_uIPCount = 0;
        return;
    }
    static const std::vector<tagPresetData> noPresets;
    ChannelList runs[3];
    runs[CHANNEL_ANALOG].reserve(analog);
    runs[CHANNEL_IP].reserve(ip);
    runs[CHANNEL_ZERO].reserve(zero);
    try {
        for (const tagChannelData* stored = first; stored != last; ++stored) {
            const tagChannelData& row = *stored;
            int type = row.ChannelType;
            if (type < CHANNEL_ANALOG || type > CHANNEL_ZERO)
                continue;
            std::unique_ptr<CChannel> channel;
            try {
                if (presets) {
                    auto found = presets->find(row.LSH);
                    channel = std::make_unique<CChannel>(row, this, false,
                                                         found != presets->end() ? found->second : noPresets);
                } else {
                    channel = std::make_unique<CChannel>(row, this, false);
                }
            } catch (const CError&) {
                // Its NVR is gone: the channel is left out, the device stays.
                LogSkippedRow("TInfo_Channel", row.LSH, "the NVR it names does not exist");
                continue;
            }
            runs[type].emplace_back(channel.get(), true);
            channel.release();
        }
    } catch (...) {
        for (ChannelList& run : runs)
            DestroyAllLinked(run);
        throw;
    }
    m_vecChannels.reserve(m_vecChannels.size() + analog + ip + zero);
    for (ChannelList& run : runs)
        m_vecChannels.insert(m_vecChannels.end(), run.begin(), run.end());
    m_uAnalogCount = unsigned(runs[CHANNEL_ANALOG].size());
    m_uIPCount = unsigned(runs[CHANNEL_IP].size());
}

void CDevice::RecreateChannels(DataLock& lock)
{
    unsigned int analog = m_struDevice.RealChanNum;
    unsigned int ip = m_struDevice.RealIpChanNum;
    if (m_struDevice.InputChanNum + m_struDevice.InputIpChanNum != 0) {
        analog = m_struDevice.InputChanNum;
        ip = m_struDevice.InputIpChanNum;
    }
    if (m_uAnalogCount == 0 && m_uIPCount == 0)
        CreateChannelsFirstTime(analog, ip, lock);
    else
        AdjustChannels(analog, ip, lock);
}

void CDevice::AddChannel(const std::string& prefix, unsigned int nameNumber, int type, unsigned int channelNo,
                         size_t position)
{
    char name[160];
    snprintf(name, sizeof(name), "%s%02u", prefix.c_str(), nameNumber);
    tagChannelData row;
    CopyText(row.Name, name);
    row.DeviceLSH = m_struDevice.LSH;
    row.ChannelType = type;
    row.ChannelNo = channelNo;
    row.NVRLSH = static_cast<uint32_t>(-1);
    CChannelDataProcess::InsertInto(row);
    // A row just made has no presets to read.
    auto channel = std::make_unique<CChannel>(row, this, false, std::vector<tagPresetData>());
    m_vecChannels.insert(m_vecChannels.begin() + std::ptrdiff_t(position),
                         CRelinkableHandle<CChannel>(channel.get(), true));
    channel.release();
}

void CDevice::CreateChannelsFirstTime(unsigned int analog, unsigned int ip, DataLock& lock)
{
    if (analog == 0 && ip == 0)
        return;
    const unsigned int start = m_struDevice.StarChanNo;
    {
        CDBTransaction transaction;
        for (unsigned int i = 0; i < analog; ++i)
            AddChannel(g_struStrResource.szCamera, i + 1, CHANNEL_ANALOG, start + i, m_vecChannels.size());
        for (unsigned int i = 0; i < ip; ++i)
            AddChannel(g_struStrResource.szIPCamera, i + 1, CHANNEL_IP, start + 32 + i, m_vecChannels.size());
        transaction.Commit();
    }
    m_uAnalogCount = analog;
    m_uIPCount = ip;
    for (unsigned int i = 1; i <= m_struDevice.ZeroChanNum; ++i)
        AddChannel(g_struStrResource.szZeroCamera, i, CHANNEL_ZERO, i, m_vecChannels.size());
    lock.unlock();
    NotifyObservers(STATE_CHANNELS_ADDED);
    lock.lock();
}

void CDevice::RemoveChannels(size_t first, size_t last, DataLock& lock)
{
    if (first >= last)
        return;
    ChannelList surplus(m_vecChannels.begin() + std::ptrdiff_t(first), m_vecChannels.begin() + std::ptrdiff_t(last));
    lock.unlock();
    for (CRelinkableHandle<CChannel>& channel : surplus)
        channel->NotifyObservers(CChannel::STATE_BEFORE_REMOVE);
    lock.lock();
    for (CRelinkableHandle<CChannel>& channel : surplus) {
        auto it = std::find(m_vecChannels.begin(), m_vecChannels.end(), channel);
        if (it != m_vecChannels.end())
            m_vecChannels.erase(it);
    }
    lock.unlock();
    for (CRelinkableHandle<CChannel>& channel : surplus) {
        CChannelDataProcess::DeleteByLSH(channel->m_struChannel.LSH);
        delete channel.Unlink(false);
    }
    NotifyObservers(STATE_CHANNELS_REMOVED);
    lock.lock();
}

void CDevice::AdjustChannels(unsigned int analog, unsigned int ip, DataLock& lock)
{
    // Analog run.
    if (analog > m_uAnalogCount) {
        for (unsigned int k = m_uAnalogCount + 1; k <= analog; ++k)
            AddChannel(g_struStrResource.szCamera, k, CHANNEL_ANALOG, k, k - 1);
        m_uAnalogCount = analog;
        lock.unlock();
        NotifyObservers(STATE_CHANNELS_ADDED);
        lock.lock();
    } else if (analog < m_uAnalogCount) {
        // The surplus analog channels stand right before the IP run and join it.
        for (unsigned int i = analog; i < m_uAnalogCount; ++i) {
            m_vecChannels[i]->SetChannelType(CHANNEL_IP);
            ++m_uIPCount;
        }
        m_uAnalogCount = analog;
    }

    // IP run.
    if (ip > m_uIPCount) {
        for (unsigned int k = m_uIPCount + 1; k <= ip; ++k)
            AddChannel(g_struStrResource.szIPCamera, k, CHANNEL_IP, 32 + k, m_uAnalogCount + k - 1);
        m_uIPCount = ip;
        lock.unlock();
        NotifyObservers(STATE_CHANNELS_ADDED);
        lock.lock();
    } else if (ip < m_uIPCount) {
        const size_t first = m_uAnalogCount + ip;
        const size_t last = m_uAnalogCount + m_uIPCount;
        m_uIPCount = ip;
        RemoveChannels(first, last, lock);
    }

    // Zero run.
    const unsigned int zero = unsigned(m_vecChannels.size()) - m_uAnalogCount - m_uIPCount;
    if (zero < m_struDevice.ZeroChanNum) {
        for (unsigned int k = zero + 1; k <= m_struDevice.ZeroChanNum; ++k)
            AddChannel(g_struStrResource.szZeroCamera, k, CHANNEL_ZERO, k, m_vecChannels.size());
        lock.unlock();
        NotifyObservers(STATE_CHANNELS_ADDED);
        lock.lock();
    } else if (zero > m_struDevice.ZeroChanNum) {
        RemoveChannels(m_uAnalogCount + m_uIPCount + m_struDevice.ZeroChanNum, m_vecChannels.size(), lock);
    }
}

// ------------------------------------------------------- working channels

void CDevice::OnlineChannels(int userId, unsigned int analog, unsigned int ip, unsigned int firstChannel,
                             DataLock& lock)
{
    lock.unlock();
    std::unique_ptr<CORLINK_IPPARACFG_V40> ipPara = ReadIPParameters(userId);
    lock.lock();

    const unsigned int previousFirst = m_uStartChanNo;
    m_uStartChanNo = firstChannel;

    WithSharedLock(m_dataMutex, lock, [&]() {
        // New numbers first, each channel locked before the one transaction
        // takes the database, so that the lock order holds. The device's own
        // channels go only under its data lock, held here: plain pointers do.
        std::vector<std::pair<CChannel*, unsigned int>> numbers;
        std::vector<CChannel*> enable;
        const unsigned int analogRun = std::min(analog, m_uAnalogCount);
        if (ipPara) {
            for (unsigned int i = 0; i < analogRun; ++i) {
                CChannel* channel = m_vecChannels[i].CurrentLink().get();
                if (firstChannel != previousFirst)
                    numbers.emplace_back(channel, firstChannel + i);
                if (AnalogChannelWorks(*ipPara, i))
                    enable.push_back(channel);
            }
            const unsigned int ipRun = std::min(ip, m_uIPCount);
            for (unsigned int j = 0; j < ipRun; ++j) {
                CChannel* channel = m_vecChannels[m_uAnalogCount + j].CurrentLink().get();
                numbers.emplace_back(channel, ipPara->firstDigitalChannel + j);
                if (IPChannelOnline(*ipPara, j))
                    enable.push_back(channel);
            }
        } else {
            for (unsigned int i = 0; i < analogRun; ++i) {
                CChannel* channel = m_vecChannels[i].CurrentLink().get();
                numbers.emplace_back(channel, firstChannel + i);
                enable.push_back(channel);
            }
        }
        {
            std::vector<std::unique_lock<std::shared_mutex>> channelLocks;
            for (const auto& number : numbers)
                channelLocks.emplace_back(number.first->m_dataMutex);
            CDBTransaction transaction;
            for (const auto& number : numbers) {
                tagChannelData& row = number.first->m_struChannel;
                if (row.ChannelNo != number.second) {
                    row.ChannelNo = number.second;
                    CChannelDataProcess::Update(row);
                }
            }
            transaction.Commit();
        }
        for (CChannel* channel : enable)
            channel->Enable();
        for (size_t z = m_uAnalogCount + m_uIPCount; z < m_vecChannels.size(); ++z) {
            auto channel = m_vecChannels[z].CurrentLink();
            int state = ZeroChannelState(userId, channel->m_struChannel.ChannelNo);
            if (state < 0)
                ZLOG(ERR, "[ov][CDevice]OnlineChannels, zero channel [%s]", SdkErrorText());
            else if (state == 1)
                channel->Enable();
        }
    });
}

void CDevice::DisableChannels(DataLock& lock)
{
    std::vector<CRelinkableHandle<CAlarmIn>> alarmIns;
    alarmIns.swap(m_vecAlarmIns);
    lock.unlock();
    DestroyAllLinked(alarmIns);
    lock.lock();
    ChannelList channels = m_vecChannels;
    lock.unlock();
    for (CRelinkableHandle<CChannel>& channel : channels)
        channel->Disable();
    lock.lock();
}

void CDevice::ClearWithoutDB(DataLock& lock)
{
    ChannelList channels = m_vecChannels;
    lock.unlock();
    for (CRelinkableHandle<CChannel>& channel : channels)
        channel->NotifyObservers(CChannel::STATE_BEFORE_REMOVE);
    lock.lock();
    channels.clear();
    channels.swap(m_vecChannels);
    m_uAnalogCount = m_uIPCount = 0;
    lock.unlock();
    DestroyAllLinked(channels);
    NotifyObservers(STATE_CHANNELS_REMOVED);
    lock.lock();
}

bool CDevice::SetOfflineChannels(unsigned int analog, unsigned int ip)
{
    std::unique_lock<std::shared_mutex> loginLock(m_loginMutex);
    DataLock lock(m_dataMutex);
    if (m_bOnline) {
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_NOT_LOGGED_IN);
        return false;
    }
    m_struDevice.InputChanNum = analog;
    m_struDevice.InputIpChanNum = ip;
    CDeviceDataProcess::Update(m_struDevice);
    RecreateChannels(lock);
    return true;
}

// ---------------------------------------------------------------- refresh

bool CDevice::RefreshDevice()
{
    DataLock lock(m_dataMutex);
    if (!m_bOnline)
        return false;
    const int userId = m_lUserID;
    {
        ZORP_Guard guard(m_refreshMutex);
        ++m_iRefreshCount;
    }
    auto leave = [this]() {
        ZORP_Guard guard(m_refreshMutex);
        --m_iRefreshCount;
    };
    lock.unlock();

    std::unique_ptr<CORLINK_IPPARACFG_V40> ipPara = ReadIPParameters(userId);
    lock.lock();
    if (!m_bOnline) {
        lock.unlock();
        leave();
        return false;
    }

    bool changed = false;
    bool ipChanged = false;
    try {
        WithSharedLock(m_dataMutex, lock, [&]() {
            if (ipPara) {
                const unsigned int analogRun = std::min(ipPara->analogChannelCount, m_uAnalogCount);
                for (unsigned int i = 0; i < analogRun; ++i) {
                    auto channel = m_vecChannels[i].CurrentLink();
                    const bool was = channel->IsEnabled();
                    AnalogChannelWorks(*ipPara, i) ? channel->Enable() : channel->Disable();
                    changed = changed || was != channel->IsEnabled();
                }
                const unsigned int ipRun = std::min(ipPara->digitalChannelCount, m_uIPCount);
                for (unsigned int j = 0; j < ipRun; ++j) {
                    auto channel = m_vecChannels[m_uAnalogCount + j].CurrentLink();
                    const bool was = channel->IsEnabled();
                    IPChannelOnline(*ipPara, j) ? channel->Enable() : channel->Disable();
                    ipChanged = ipChanged || was != channel->IsEnabled();
                }
            }
            for (size_t z = m_uAnalogCount + m_uIPCount; z < m_vecChannels.size(); ++z) {
                auto channel = m_vecChannels[z].CurrentLink();
                int state = ZeroChannelState(userId, channel->m_struChannel.ChannelNo);
                if (state < 0) {
                    ZLOG(ERR, "[ov][CDevice]Device %s could not read its zero channel, reason: %s", m_struDevice.Name, SdkErrorText());
                    continue;
                }
                const bool was = channel->IsEnabled();
                state == 1 ? channel->Enable() : channel->Disable();
                changed = changed || was != channel->IsEnabled();
            }
        });
        changed = changed || ipChanged;
        if (ipPara && ipPara->digitalChannelCount != 0 && ipChanged)
            changed = RefreshIPAlarmIns(userId, *ipPara, lock) || changed;
        if (changed) {
            lock.unlock();
            NotifyObservers(STATE_REFRESHED);
            lock.lock();
        }
    } catch (...) {
        if (lock.owns_lock())
            lock.unlock();
        leave();
        throw;
    }
    lock.unlock();
    leave();
    return true;
}

bool CDevice::RefreshIPAlarmIns(int userId, CORLINK_IPPARACFG_V40& ipPara, DataLock& lock)
{
    lock.unlock();
    auto inputs = std::make_unique<CORLINK_IPALARMINCFG>();
    memset(inputs.get(), 0, sizeof(*inputs));
    const bool read
        = CORLINK_GetDVRConfig(userId, CORLINK_GET_IPALARMINCFG, 0, inputs.get(), sizeof(*inputs), nullptr) != 0;
    lock.lock();
    // A logout while the lock was free has taken the alarm inputs away.
    if (!m_bOnline)
        return false;
    if (!read) {
        ZLOG(ERR, "[ov][CDevice::RefreshDevice]Device %s could not read its IP alarm inputs: %s", m_struDevice.Name,
             SdkErrorText());
        return false;
    }

    bool changed = false;
    size_t position = 0;
    for (size_t i = 0; i < m_vecAlarmIns.size(); ++i) {
        if (m_vecAlarmIns[i]->m_type == CAlarmIn::TYPE_DEVICE)
            position = i + 1;
    }
    unsigned int used = 0;
    for (unsigned int i = 0; i < 128; ++i) {
        const CORLINK_IPALARMININFO& entry = inputs->input[i];
        if (entry.ipDeviceId == 0)
            continue;
        CORLINK_ALARMINCFG config;
        memset(&config, 0, sizeof(config));
        if (!CORLINK_GetDVRConfig(userId, CORLINK_GET_ALARMINCFG, int32_t(32 + used), &config, sizeof(config),
                                  nullptr)) {
            ZLOG(ERR, "[ov][CDevice::RefreshDevice]Device %s could not read its IP alarm inputs: %s", m_struDevice.Name,
                 SdkErrorText());
            position = m_vecAlarmIns.size();
            break;
        }
        ++used;
        std::vector<unsigned int> channelNos;
        for (unsigned int c = 0; c < 64; ++c) {
            if (config.recordChannel[c] == 1)
                channelNos.push_back(m_uStartChanNo + c);
        }
        if (position >= m_vecAlarmIns.size()) {
            std::string name;
            if (config.name[0] != '\0')
                name.assign(config.name, strnlen(config.name, sizeof(config.name)));
            else
                name = std::string(m_struDevice.Name) + "_" + GetIPAlarmInName(&ipPara, entry);
            auto alarmIn = std::make_unique<CAlarmIn>(32 + i, name, CAlarmIn::TYPE_IP, this, channelNos);
            m_vecAlarmIns.emplace_back(alarmIn.get(), true);
            alarmIn.release();
            changed = true;
        } else if (m_vecAlarmIns[position]->TrySetChannelNos(channelNos)) {
            changed = true;
        }
        ++position;
    }
    if (position < m_vecAlarmIns.size()) {
        std::vector<CRelinkableHandle<CAlarmIn>> gone(m_vecAlarmIns.begin() + std::ptrdiff_t(position),
                                                      m_vecAlarmIns.end());
        m_vecAlarmIns.erase(m_vecAlarmIns.begin() + std::ptrdiff_t(position), m_vecAlarmIns.end());
        WithSharedLock(m_dataMutex, lock, [&]() { DestroyAllLinked(gone); });
        changed = true;
    }
    return changed;
}

// ------------------------------------------------------ disks, work state

void CDevice::GetDiskInfoFormSDK(int userId)
{
    m_mapNetDisks.clear();
    auto block = std::make_unique<CORLINK_NET_DISKCFG>();
    memset(block.get(), 0, sizeof(*block));
    if (!CORLINK_GetDVRConfig(userId, CORLINK_GET_NET_DISKCFG, 0, block.get(), sizeof(*block), nullptr))
        return;
    for (unsigned int i = 0; i < 16; ++i) {
        if (block->disk[i].path[0] != 0)
            m_mapNetDisks[i] = block->disk[i];
    }
}

bool CDevice::GetWorkState(CORLINK_CHANNELSTATE_V30& out, const CHandle<CChannel>& channel) const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    if (channel.Empty() || channel->m_struChannel.ChannelType == CHANNEL_ZERO || !m_bOnline)
        return false;
    if (std::find(m_vecChannels.begin(), m_vecChannels.end(), channel) == m_vecChannels.end())
        return false;
    const long index = long(channel->m_struChannel.ChannelNo) - long(m_uStartChanNo);
    if (index < 0 || index > 63)
        return false;
    auto state = std::make_unique<CORLINK_WORKSTATE_V30>();
    memset(state.get(), 0, sizeof(*state));
    if (!CORLINK_GetDVRWorkState_V30(m_lUserID, state.get()))
        return false;
    out = state->channel[index];
    return true;
}

}  // namespace Zelvio
