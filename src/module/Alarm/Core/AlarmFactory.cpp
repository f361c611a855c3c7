#include "AlarmFactory.h"

#include "AlarmCenter.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Log/LogService.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"
#include "Public/CTimeLimits.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <shared_mutex>

namespace Zelvio {

namespace details {

void* AlarmerPoolMallocHelper(int32_t command, uint32_t length)
{
    if (command == CORLINK_COMMAND_ALARM_V30)
        return MallocImpl<CORLINK_COMMAND_ALARM_V30>(length);
    if (command == CORLINK_COMMAND_ALARM)
        return MallocImpl<CORLINK_COMMAND_ALARM>(length);
    return new char[length];
}

bool AlarmerPoolFreeHelper(int32_t command, void* buffer)
{
    if (!buffer)
        return false;
    if (command == CORLINK_COMMAND_ALARM_V30)
        return FreeImpl<CORLINK_COMMAND_ALARM_V30>(buffer);
    if (command == CORLINK_COMMAND_ALARM)
        return FreeImpl<CORLINK_COMMAND_ALARM>(buffer);
    delete[] static_cast<char*>(buffer);
    return true;
}

std::string AlarmInputToString(uint32_t input)
{
    if (input < 32)
        return " A" + std::to_string(input + 1);
    if (input < 160)
        return " D" + std::to_string(input - 31);
    return std::string();
}

template <typename T, size_t N>
void GetAlarmChannelForDevice(const CHandle<CDevice>& device, const T (&array)[N], std::vector<unsigned int>& keys,
                              std::vector<std::string>& names)
{
    // Most messages mark no channel (a sensor without a camera, a disk):
    // their device's channels need not be gathered.
    if (std::find(std::begin(array), std::end(array), T(1)) == std::end(array))
        return;
    std::vector<CHandle<CChannel>> channels;
    device->GetEnableChannels(channels);
    if (channels.empty())
        return;
    const unsigned int first = device->GetChannelStartNo();
    for (const CHandle<CChannel>& handle : channels) {
        auto channel = handle.CurrentLink();
        std::shared_lock<std::shared_mutex> lock(channel->m_dataMutex);
        if (channel->m_struChannel.ChannelType == 2)
            continue;
        const unsigned int number = channel->m_struChannel.ChannelNo;
        if (number < first || number - first >= N || array[number - first] != 1)
            continue;
        keys.push_back(channel->m_struChannel.LSH);
        names.emplace_back(channel->m_struChannel.Name);
    }
}

}  // namespace details

namespace {

using namespace details;

void Append(AlarmInfoList& records, CAlarmInfo* record)
{
    try {
        records.emplace_back(record, &CAlarmInfo::Destruct);
    } catch (...) {
        CAlarmInfo::Destruct(record);
        throw;
    }
}

void LogUnknownType(uint32_t type)
{
    ZLOG(INF, "[ov]SDK alarm type %u is not defined, perhaps from a customised device", type);
}

std::string DeviceName(const CHandle<CDevice>& device)
{
    auto object = device.CurrentLink();
    std::shared_lock<std::shared_mutex> lock(object->m_dataMutex);
    return object->m_struDevice.Name;
}

std::string NVRName(const CHandle<CNVR>& nvr)
{
    auto object = nvr.CurrentLink();
    ZORP_Guard guard(object->m_mutex);
    return object->m_struNVR.Name;
}

template <class Record>
void PerChannel(AlarmInfoList& records, unsigned int owner, const std::string& name,
                const std::vector<unsigned int>& keys, const std::vector<std::string>& names)
{
    for (size_t i = 0; i < keys.size(); ++i)
        Append(records, Record::Construct(CAlarmInfo::SOURCE_DEVICE, owner, keys[i], name + " " + names[i]));
}

// The device's records of either message kind; Info is the message's block.
template <bool V30, typename Info>
void CreateForDevice(const CHandle<CDevice>& device, const Info& info, AlarmInfoList& records)
{
    const std::string name = DeviceName(device);
    const unsigned int owner = device->m_struDevice.LSH;
    std::vector<unsigned int> keys;
    std::vector<std::string> names;
    const CAlarmInfo::Source source = CAlarmInfo::SOURCE_DEVICE;
    switch (info.alarmType) {
    case AlarmType::Semaphore: {
        GetAlarmChannelForDevice(device, info.inputChannels, keys, names);
        const std::string input = AlarmInputToString(info.alarmInput);
        if (keys.empty()) {
            Append(records, CSemaphoreAlarmInfo::Construct(source, owner, CAlarmInfo::s_uNPOS, name + " " + input));
        } else {
            for (size_t i = 0; i < keys.size(); ++i)
                Append(records, CSemaphoreAlarmInfo::Construct(source, owner, keys[i], name + " " + names[i] + input));
        }
        return;
    }
    case AlarmType::HDDFull:
        Append(records, CHDDFullAlarmInfo::Construct(source, owner, name + HDDsToString(info.disks)));
        return;
    case AlarmType::HDDNotFormatted:
        Append(records, CHDDNotFormattedAlarmInfo::Construct(source, owner, name + HDDsToString(info.disks)));
        return;
    case AlarmType::HDDReadAndWriteFailed:
        Append(records, CHDDReadAndWriteFailedAlarmInfo::Construct(source, owner, name + HDDsToString(info.disks)));
        return;
    case AlarmType::VideoStandardNotMatch:
        Append(records, CVideoStandardNotMatchAlarmInfo::Construct(source, owner, name));
        return;
    case AlarmType::IllegalAccess:
        Append(records, CIllegalAccessAlarmInfo::Construct(source, owner, name));
        return;
    default:
        break;
    }
    const uint32_t type = info.alarmType;
    if (type == AlarmType::RaidExcepted && V30) {
        Append(records, CRaidExceptedAlarmInfo::Construct(source, owner, name + HDDsToString(info.disks)));
        return;
    }
    const bool perChannel = type == AlarmType::SignalLoss || type == AlarmType::MotionDetection
        || type == AlarmType::MaskAlarm || type == AlarmType::VidoSignalExcepted
        || type == AlarmType::RecordExcepted || (type == AlarmType::ResolutionNotMatch && V30);
    if (!perChannel) {
        LogUnknownType(type);
        return;
    }
    GetAlarmChannelForDevice(device, info.channels, keys, names);
    switch (type) {
    case AlarmType::SignalLoss: PerChannel<CSignalLossAlarmInfo>(records, owner, name, keys, names); break;
    case AlarmType::MotionDetection: PerChannel<CMotionDetectionAlarmInfo>(records, owner, name, keys, names); break;
    case AlarmType::MaskAlarm: PerChannel<CMaskAlarmAlarmInfo>(records, owner, name, keys, names); break;
    case AlarmType::VidoSignalExcepted:
        PerChannel<CVidoSignalExceptedAlarmInfo>(records, owner, name, keys, names);
        break;
    case AlarmType::RecordExcepted: PerChannel<CRecordExceptedAlarmInfo>(records, owner, name, keys, names); break;
    case AlarmType::ResolutionNotMatch:
        PerChannel<CResolutionNotMatchAlarmInfo>(records, owner, name, keys, names);
        break;
    default: break;
    }
}

void CreateForNVR(const CHandle<CNVR>& nvr, const CORLINK_ALARMINFO_V30& info, AlarmInfoList& records)
{
    const std::string name = NVRName(nvr);
    const unsigned int owner = nvr->m_struNVR.LSH;
    const CAlarmInfo::Source source = CAlarmInfo::SOURCE_NVR;
    switch (info.alarmType) {
    case AlarmType::HDDFull:
        Append(records, CHDDFullAlarmInfo::Construct(source, owner, name + HDDsToString(info.disks)));
        break;
    case AlarmType::HDDNotFormatted:
        Append(records, CHDDNotFormattedAlarmInfo::Construct(source, owner, name + HDDsToString(info.disks)));
        break;
    case AlarmType::HDDReadAndWriteFailed:
        Append(records, CHDDReadAndWriteFailedAlarmInfo::Construct(source, owner, name + HDDsToString(info.disks)));
        break;
    case AlarmType::VideoStandardNotMatch:
        Append(records, CVideoStandardNotMatchAlarmInfo::Construct(source, owner, name));
        break;
    case AlarmType::IllegalAccess:
        Append(records, CIllegalAccessAlarmInfo::Construct(source, owner, name));
        break;
    default:
        if (info.alarmType == 11 || info.alarmType > AlarmType::ResolutionNotMatch)
            LogUnknownType(info.alarmType);
        break;
    }
}

}  // namespace

CAlarmFactoryV30::~CAlarmFactoryV30()
{
    if (IsRunning())
        StopAlarms();
    // Messages still queued give their buffers back with the factory.
    ZORP_Guard guard(m_queueMutex);
    for (AlarmRawData* raw : m_queue)
        GiveBack(raw);
    m_queue.clear();
}

void CAlarmFactoryV30::ProductAlarms()
{
    if (IsRunning())
        return;
    if (BeginThread())
        CORLINK_SetDVRMessageCallBack_V30(&CAlarmFactoryV30::SDKCallback, this);
}

void CAlarmFactoryV30::StopAlarms()
{
    // No message reaches the factory once the SDK has let go of the callback.
    CORLINK_SetDVRMessageCallBack_V30(nullptr, nullptr);
    EndThread();
}

void CAlarmFactoryV30::SDKCallback(int32_t command, CORLINK_ALARMER* alarmer, char* buffer, uint32_t length,
                                   void* user)
{
    auto* factory = static_cast<CAlarmFactoryV30*>(user);
    if (!factory || !factory->IsRunning())
        return;
    factory->CreateAlarm(command, alarmer, buffer, length);
}

bool CAlarmFactoryV30::CreateAlarm(int32_t command, const CORLINK_ALARMER* alarmer, const char* buffer,
                                   uint32_t length)
{
    if (command != CORLINK_COMMAND_ALARM_V30 && command != CORLINK_COMMAND_ALARM)
        return false;
    // The SDK's thread: nothing may escape to it.
    void* block = nullptr;
    try {
        const size_t size = command == CORLINK_COMMAND_ALARM_V30 ? sizeof(CORLINK_ALARMINFO_V30)
                                                                 : sizeof(CORLINK_ALARMINFO);
        block = AlarmerPoolMallocHelper(command, length);
        // A short block reads as zeros beyond what the device sent.
        memset(block, 0, size);
        if (buffer)
            memcpy(block, buffer, std::min<size_t>(length, size));
        // The message's own storage is the queue's: one lock takes it and
        // queues it, where many SDK threads and the factory meet.
        ZORP_Guard guard(m_queueMutex);
        auto* raw = static_cast<AlarmRawData*>(m_rawPool.malloc());
        if (!raw)
            throw std::bad_alloc();
        new (raw) AlarmRawData;
        raw->command = command;
        if (alarmer)
            memcpy(raw->alarmer, alarmer, sizeof(raw->alarmer));
        else
            memset(raw->alarmer, 0, sizeof(raw->alarmer));
        raw->length = length;
        raw->buffer = block;
        try {
            m_queue.push_back(raw);
        } catch (...) {
            m_rawPool.free(raw);
            throw;
        }
        return true;
    } catch (const std::exception& error) {
        ZLOG(ERR, "[ov][CAlarmFactoryV30::CreateAlarm]An alarm message is dropped: %s", error.what());
    } catch (...) {
        ZLOG(ERR, "[ov][CAlarmFactoryV30::CreateAlarm]An alarm message is dropped");
    }
    if (block)
        AlarmerPoolFreeHelper(command, block);
    return false;
}

bool CAlarmFactoryV30::IsIdle() const
{
    ZORP_Guard guard(m_queueMutex);
    return m_queue.empty() && !m_bConverting;
}

bool CAlarmFactoryV30::InitInstance()
{
    ZLOG(INF, "[ov][CAlarmFactoryV30::InitInstance]The alarm factory thread starts");
    return true;
}

void CAlarmFactoryV30::ExitInstance()
{
    ZLOG(INF, "[ov][CAlarmFactoryV30::ExitInstance]The alarm factory thread ends");
}

bool CAlarmFactoryV30::Run()
{
    // Everything queued is taken at once: the SDK's threads, which queue
    // on meanwhile, meet the factory at the lock twice a pass (to take and
    // to give back) instead of twice a message.
    std::list<AlarmRawData*> taken;
    for (;;) {
        {
            ZORP_Guard guard(m_queueMutex);
            taken.swap(m_queue);
            m_bConverting = !taken.empty();
        }
        if (taken.empty())
            break;
        // The storage of the messages done goes back to the pool in one
        // go; what an escaping error leaves goes back in front of the
        // queue, to be given back with the factory.
        std::list<AlarmRawData*>::iterator next = taken.begin();
        struct PutBack {
            CAlarmFactoryV30* factory;
            std::list<AlarmRawData*>& taken;
            std::list<AlarmRawData*>::iterator& next;
            ~PutBack()
            {
                ZORP_Guard guard(factory->m_queueMutex);
                for (auto done = taken.begin(); done != next; ++done)
                    factory->m_rawPool.free(*done);
                taken.erase(taken.begin(), next);
                factory->m_queue.splice(factory->m_queue.begin(), taken);
                factory->m_bConverting = false;
            }
        } putBack { this, taken, next };
        while (next != taken.end()) {
            // Done once tried, whether it converts or fails.
            AlarmRawData* raw = *next++;
            Process(raw);
        }
    }
    WaitForStop(CTimeLimits::Milliseconds(CTimeLimits::ALARM_FACTORY_PASS));
    return true;
}

void CAlarmFactoryV30::Convert(const AlarmRawData& raw, AlarmInfoList& records)
{
    char serial[49] = { 0 };
    memcpy(serial, raw.alarmer + offsetof(CORLINK_ALARMER, serialNumber), 48);
    const std::string sn(serial);
    CHandle<CDevice> device;
    if (!sn.empty())
        device = CSingleton<CDeviceMgr>::Instance()->FindDeviceBySN(sn);
    if (raw.command == CORLINK_COMMAND_ALARM_V30) {
        const auto& info = *static_cast<const CORLINK_ALARMINFO_V30*>(raw.buffer);
        if (!device.Empty()) {
            if (device->m_bOnline)
                CreateForDevice<true>(device, info, records);
            return;
        }
        if (sn.empty())
            return;
        CHandle<CNVR> nvr = CSingleton<CNVRMgr>::Instance()->FindNVRBySN(sn);
        if (!nvr.Empty() && nvr->GetUserID() >= 0)
            CreateForNVR(nvr, info, records);
        return;
    }
    // The older message: the login state plays no part; an unknown serial
    // ends in the handle exception.
    CreateForDevice<false>(device, *static_cast<const CORLINK_ALARMINFO*>(raw.buffer), records);
}

void CAlarmFactoryV30::Process(AlarmRawData* raw)
{
    // The block goes back at once; the message's storage with its pass.
    struct Release {
        AlarmRawData* raw;
        ~Release()
        {
            AlarmerPoolFreeHelper(raw->command, raw->buffer);
            raw->buffer = nullptr;
        }
    } release { raw };
    // The records go before the block, however the message ends; the
    // vector keeps its room for the next message.
    struct Clear {
        AlarmInfoList& records;
        ~Clear() { records.clear(); }
    } clear { m_records };
    try {
        Convert(*raw, m_records);
        CSingleton<CAlarmCenter>::Instance()->ProcessAlarm(m_records);
    } catch (const CHandleException& error) {
        ZLOG(INF, "[ov][CAlarmFactoryV30::Run]The alarm is void, its device or stream was deleted: %s",
             error.what());
    }
}

void CAlarmFactoryV30::GiveBack(AlarmRawData* raw)
{
    AlarmerPoolFreeHelper(raw->command, raw->buffer);
    raw->buffer = nullptr;
    m_rawPool.free(raw);
}

}  // namespace Zelvio
