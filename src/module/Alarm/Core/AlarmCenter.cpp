#include "AlarmCenter.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Log/LogService.h"
#include "Public/CClock.h"
#include "Public/CTimeLimits.h"

#include <boost/container_hash/hash.hpp>

#include <algorithm>
#include <mutex>
#include <shared_mutex>

namespace Zelvio {

namespace {

// The run-time clock: milliseconds summed from the runtime's wrapping tick.
int64_t llLastRunTime = 0;
int64_t llSysRunTime = 0;

ZORP_Mutex& ClockMutex()
{
    static ZORP_Mutex* mutex = new ZORP_Mutex;  // read by the centre's thread until the very end
    return *mutex;
}

// The current run-time second; called under the centre's lock only.
uint32_t RunTimeSecond()
{
    const int64_t tick = CClock::TimeTick();
    int64_t elapsed = tick - llLastRunTime;
    llLastRunTime = tick;
    if (elapsed < 0)
        elapsed += int64_t(0xFFFFFFFFu);
    ZORP_Guard guard(ClockMutex());
    llSysRunTime += elapsed;
    return uint32_t(llSysRunTime / 1000);
}

}  // namespace

// ---------------------------------------------------------------- index

CAlarmCenter::ActiveKey::ActiveKey(const CAlarmInfo& record)
    : source(record.GetSource()), type(record.GetAlarmType()), device(record.GetDeviceLSH()),
      channel(record.GetChannelLSH()), detail(record.GetDetail())
{
    size_t seed = std::hash<std::string>()(detail);
    boost::hash_combine(seed, int32_t(source));
    boost::hash_combine(seed, uint32_t(type));
    boost::hash_combine(seed, device);
    boost::hash_combine(seed, channel);
    hash = seed;
}

bool CAlarmCenter::ActiveKey::operator==(const ActiveKey& other) const
{
    return hash == other.hash && source == other.source && type == other.type && device == other.device
        && channel == other.channel && detail == other.detail;
}

size_t CAlarmCenter::ActiveKeyHash::operator()(const ActiveKey& key) const
{
    return key.hash;
}

// ---------------------------------------------------------------- listeners

CAlarmListener::CAlarmListener(unsigned int deviceFilter, unsigned int channelFilter)
    : m_uDeviceFilter(deviceFilter), m_uChannelFilter(channelFilter)
{
}

CAlarmListener::~CAlarmListener()
{
    if (m_bRegistered.load())
        CSingleton<CAlarmCenter>::Instance()->UnregisterListener(this);
}

CAlarmAppLog::~CAlarmAppLog()
{
    if (IsRegistered())
        CSingleton<CAlarmCenter>::Instance()->UnregisterListener(this);
}

void CAlarmAppLog::Receive(const CAlarmInfo* info)
{
    if (!info)
        return;
    tagUserData user;
    if (!CSingleton<CUserMgr>::Instance()->GetCurrentUserData(user))
        return;
    const unsigned int none = CAlarmInfo::s_uNPOS;
    const unsigned int owner = info->GetDeviceLSH();
    const CAlarmInfo::Source source = info->GetSource();
    CSingleton<CLocalLogMgr>::Instance()->AddAlarmLog(
        source == CAlarmInfo::SOURCE_DEVICE ? owner : none, info->GetChannelLSH(),
        source == CAlarmInfo::SOURCE_NVR ? owner : none, source == CAlarmInfo::SOURCE_DECODER ? owner : none,
        long(info->GetAlarmTime()), tagALarmLog::LogTypeEnum(info->GetAlarmType()), info->GetContent(),
        info->GetDetail(), user.LSH);
}

// ------------------------------------------------------------------- centre

CAlarmCenter::~CAlarmCenter()
{
    if (IsRunning())
        EndThread();
    // The records go back to their pools, without finish notices.
    ZORP_Guard guard(m_mutex);
    m_index.clear();
    m_alarms.clear();
    for (CAlarmListener* listener : *m_listeners)
        listener->m_bRegistered = false;
    m_listeners = std::make_shared<const Listeners>();
}

bool CAlarmCenter::StartCenter()
{
    if (IsRunning())
        return false;
    return BeginThread();
}

void CAlarmCenter::Close()
{
    EndThread();
}

bool CAlarmCenter::InitInstance()
{
    ZLOG(INF, "[ov][CAlarmCenter::InitInstance]The alarm centre thread starts");
    return true;
}

void CAlarmCenter::ExitInstance()
{
    ZLOG(INF, "[ov][CAlarmCenter::ExitInstance]The alarm centre thread ends");
}

bool CAlarmCenter::Passes(CAlarmListener* listener, const CAlarmInfo& record)
{
    if (listener->FilterAlarmType(record.GetAlarmType()))
        return false;
    if (listener->m_uChannelFilter != CAlarmListener::s_uNPOS)
        return listener->m_uChannelFilter == record.GetChannelLSH();
    if (listener->m_uDeviceFilter != CAlarmListener::s_uNPOS)
        return listener->m_uDeviceFilter == record.GetDeviceLSH();
    return true;
}

void CAlarmCenter::ProcessAlarm(const AlarmInfoList& records)
{
    ZORP_Guard guard(m_mutex);
    for (const AlarmInfoPtr& record : records) {
        if (!record)
            continue;
        if (record->GetChannelLSH() != CAlarmInfo::s_uNPOS) {
            CHandle<CDevice> device = CSingleton<CDeviceMgr>::Instance()->FindDevice(record->GetDeviceLSH());
            if (device.Empty()) {
                ZLOG(ERR, "[ov][CAlarmCenter::ProcessAlarm]No device matches the alarm from the factory, device %u",
                     record->GetDeviceLSH());
                continue;
            }
            CHandle<CChannel> channel = device->FindChannel(record->GetChannelLSH());
            if (channel.Empty()) {
                ZLOG(ERR,
                     "[ov][CAlarmCenter::ProcessAlarm]No channel matches the alarm from the factory, device %u,"
                     " channel %u",
                     record->GetDeviceLSH(), record->GetChannelLSH());
                continue;
            }
            auto object = channel.CurrentLink();
            bool used;
            {
                std::shared_lock<std::shared_mutex> lock(object->m_dataMutex);
                used = !object->m_streams.empty();
            }
            if (!used)
                continue;
        }
        ActiveKey key(*record);
        if (FilterAlarmInfo(key))
            continue;
        m_alarms.push_back(Active { record, RunTimeSecond(), nullptr });
        m_alarms.back().key = &m_index.emplace(std::move(key), std::prev(m_alarms.end())).first->first;
        // Held for the walk: a listener may register another from Receive.
        const std::shared_ptr<const Listeners> listeners = m_listeners;
        for (CAlarmListener* listener : *listeners) {
            if (Passes(listener, *record))
                listener->Receive(record.get());
        }
    }
}

bool CAlarmCenter::FilterAlarmInfo(const ActiveKey& key)
{
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return false;
    // Moved, not copied, so the index keeps pointing at it.
    found->second->stamp = RunTimeSecond();
    m_alarms.splice(m_alarms.end(), m_alarms, found->second);
    return true;
}

AlarmInfoPtr CAlarmCenter::PopOldest()
{
    AlarmInfoPtr alarm = std::move(m_alarms.front().alarm);
    // Found first: the key erased with is the entry's own.
    m_index.erase(m_index.find(*m_alarms.front().key));
    m_alarms.pop_front();
    return alarm;
}

bool CAlarmCenter::IsListed(CAlarmListener* listener) const
{
    ZORP_Guard guard(m_mutex);
    return std::find(m_listeners->begin(), m_listeners->end(), listener) != m_listeners->end();
}

void CAlarmCenter::DeliverFinish(const AlarmInfoPtr& record)
{
    std::shared_ptr<const Listeners> listeners;
    {
        ZORP_Guard guard(m_mutex);
        listeners = m_listeners;
    }
    for (CAlarmListener* listener : *listeners) {
        std::lock_guard<std::recursive_mutex> delivery(m_deliveryMutex);
        // Unregistered (or gone) since the copy was taken: not to be called.
        if (!IsListed(listener))
            continue;
        if (Passes(listener, *record))
            listener->ReceiveFinishAlarm(record.get());
    }
}

bool CAlarmCenter::Run()
{
    {
        std::unique_lock<ZORP_Mutex> lock(m_mutex);
        const uint32_t second = RunTimeSecond();
        while (!m_alarms.empty() && uint32_t(second - m_alarms.front().stamp) >= 10) {
            AlarmInfoPtr alarm = PopOldest();
            lock.unlock();
            DeliverFinish(alarm);
            lock.lock();
        }
    }
    WaitForStop(CTimeLimits::Milliseconds(CTimeLimits::ALARM_CENTER_PASS));
    return true;
}

void CAlarmCenter::ClearAlarms()
{
    for (;;) {
        AlarmInfoPtr alarm;
        {
            // Out of the list before the notice, so expiry cannot finish it too.
            ZORP_Guard guard(m_mutex);
            if (m_alarms.empty())
                return;
            alarm = PopOldest();
        }
        DeliverFinish(alarm);
    }
}

void CAlarmCenter::RegisterListener(CAlarmListener* listener)
{
    if (!listener)
        return;
    ZORP_Guard guard(m_mutex);
    if (listener->m_bRegistered.load())
        return;
    auto grown = std::make_shared<Listeners>(*m_listeners);
    grown->push_back(listener);
    m_listeners = std::move(grown);
    listener->m_bRegistered = true;
    std::vector<AlarmInfoPtr> active;
    active.reserve(m_alarms.size());
    for (const Active& entry : m_alarms)
        active.push_back(entry.alarm);
    for (const AlarmInfoPtr& alarm : active) {
        if (Passes(listener, *alarm))
            listener->Receive(alarm.get());
    }
}

void CAlarmCenter::UnregisterListener(CAlarmListener* listener)
{
    if (!listener)
        return;
    {
        ZORP_Guard guard(m_mutex);
        auto shrunk = std::make_shared<Listeners>(*m_listeners);
        auto found = std::find(shrunk->begin(), shrunk->end(), listener);
        if (found == shrunk->end())
            return;
        shrunk->erase(found);
        m_listeners = std::move(shrunk);
        listener->m_bRegistered = false;
    }
    // Waits for a finish notice under way, which may be this listener's.
    std::lock_guard<std::recursive_mutex> delivery(m_deliveryMutex);
}

size_t CAlarmCenter::ActiveCount() const
{
    ZORP_Guard guard(m_mutex);
    return m_alarms.size();
}

}  // namespace Zelvio
