#include "Alarms.h"

#include "SdkState.h"
#include "Sessions.h"
#include "World.h"

#include "corlink/CorlinkSim.h"

#include <algorithm>
#include <cstring>

namespace CorlinkSim {

SessionPtr Use(int32_t userId);

namespace {

template <typename Word, size_t N>
void Mark(Word (&array)[N], const std::vector<uint32_t>& numbers, uint32_t first)
{
    for (uint32_t number : numbers) {
        if (number >= first && number - first < N)
            array[number - first] = 1;
    }
}

template <typename Record>
std::vector<uint8_t> Bytes(const Record& record)
{
    std::vector<uint8_t> bytes(sizeof(Record));
    memcpy(bytes.data(), &record, sizeof(Record));
    return bytes;
}

}  // namespace

AlarmMessage MakeAlarmMessage(const SimDevice& device, int32_t command, uint32_t type, uint32_t input,
                              const std::vector<uint32_t>& channels, const std::vector<uint32_t>& inputChannels,
                              const std::vector<uint32_t>& disks)
{
    AlarmMessage message;
    message.command = command;
    message.serial = device.serial;
    if (command == CORLINK_COMMAND_ALARM) {
        CORLINK_ALARMINFO info {};
        info.alarmType = type;
        info.alarmInput = input;
        Mark(info.channels, channels, device.firstChannel);
        Mark(info.inputChannels, inputChannels, device.firstChannel);
        Mark(info.disks, disks, 1);
        message.bytes = Bytes(info);
    } else {
        CORLINK_ALARMINFO_V30 info {};
        info.alarmType = type;
        info.alarmInput = input;
        Mark(info.channels, channels, device.firstChannel);
        Mark(info.inputChannels, inputChannels, device.firstChannel);
        Mark(info.disks, disks, 1);
        message.bytes = Bytes(info);
    }
    return message;
}

Alarms& Alarms::Instance()
{
    // Never destroyed: a client may still close its channels while the
    // program ends.
    static Alarms* alarms = new Alarms;
    return *alarms;
}

int32_t Alarms::Setup(int32_t userId)
{
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    auto channel = std::make_shared<Channel>();
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        if (uint32_t refusal = session->device->alarmRefusal)
            return Fail(refusal) - 1;
        channel->script = session->device->alarmScript;
    }
    channel->userId = userId;
    channel->device = session->device;
    channel->armedAt = DeliveryThread::Clock::now();
    channel->scriptDue.assign(channel->script.size(), channel->armedAt);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        channel->handle = m_nextHandle;
        m_nextHandle = m_nextHandle == INT32_MAX ? 0 : m_nextHandle + 1;
        m_channels[channel->handle] = channel;
    }
    Channel* raw = channel.get();
    channel->delivery.SetPump([this, raw] { return Pump(*raw); });
    Succeed();
    return channel->handle;
}

bool Alarms::Close(int32_t handle)
{
    ChannelPtr channel;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_channels.find(handle);
        if (found == m_channels.end())
            return false;
        channel = found->second;
        m_channels.erase(found);
    }
    channel->delivery.Stop();
    return true;
}

void Alarms::CloseUser(int32_t userId)
{
    std::vector<ChannelPtr> closing;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_channels.begin(); it != m_channels.end();) {
            if (it->second->userId == userId) {
                closing.push_back(it->second);
                it = m_channels.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const ChannelPtr& channel : closing)
        channel->delivery.Stop();
}

void Alarms::CloseAll()
{
    std::map<int32_t, ChannelPtr> closing;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        closing.swap(m_channels);
    }
    for (auto& entry : closing)
        entry.second->delivery.Stop();
}

int Alarms::CountOf(const DevicePtr& device)
{
    return int(ChannelsOf(device).size());
}

void Alarms::SetCallback(CORLINK_MSGCALLBACK_V30 callback, void* user)
{
    m_callback.Set(callback, user);
}

std::vector<Alarms::ChannelPtr> Alarms::ChannelsOf(const DevicePtr& device)
{
    std::vector<ChannelPtr> channels;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& entry : m_channels) {
        if (entry.second->device == device)
            channels.push_back(entry.second);
    }
    return channels;
}

int Alarms::Raise(const DevicePtr& device, const AlarmMessage& message, uint32_t everyMs)
{
    int id;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        id = m_nextRaise++;
        m_raisings[id] = Raising { device, message, everyMs };
    }
    for (const ChannelPtr& channel : ChannelsOf(device))
        channel->delivery.Wake();
    return id;
}

bool Alarms::Stop(int raise)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_raisings.erase(raise) > 0;
}

int Alarms::Send(const DevicePtr& device, const AlarmMessage& message, uint32_t count)
{
    int queued = 0;
    for (const ChannelPtr& channel : ChannelsOf(device)) {
        Channel* raw = channel.get();
        for (uint32_t i = 0; i < count; ++i)
            queued += channel->delivery.Post([this, raw, message] { Deliver(*raw, message); }) ? 1 : 0;
    }
    return queued;
}

void Alarms::Flush()
{
    std::vector<ChannelPtr> channels;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_channels)
            channels.push_back(entry.second);
    }
    for (const ChannelPtr& channel : channels) {
        std::mutex mutex;
        std::condition_variable done;
        bool reached = false;
        if (!channel->delivery.Post([&] {
                std::lock_guard<std::mutex> lock(mutex);
                reached = true;
                done.notify_all();
            }))
            continue;
        std::unique_lock<std::mutex> lock(mutex);
        // A channel closed meanwhile drops the marker: do not wait for ever.
        done.wait_for(lock, std::chrono::seconds(10), [&] { return reached; });
    }
}

void Alarms::Reset()
{
    CloseAll();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_raisings.clear();
}

DeliveryThread::Clock::time_point Alarms::Pump(Channel& channel)
{
    using Clock = DeliveryThread::Clock;
    const Clock::time_point now = Clock::now();
    Clock::time_point next = Clock::time_point::max();
    std::vector<std::pair<int, Raising>> raisings;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_raisings) {
            if (entry.second.device == channel.device)
                raisings.push_back(entry);
        }
    }
    for (auto it = channel.due.begin(); it != channel.due.end();) {
        bool alive = std::any_of(raisings.begin(), raisings.end(), [&](const auto& r) { return r.first == it->first; });
        it = alive ? std::next(it) : channel.due.erase(it);
    }
    for (const auto& entry : raisings) {
        auto found = channel.due.emplace(entry.first, now).first;
        Clock::time_point& due = found->second;
        if (due == Clock::time_point::max())
            continue;  // a single message, sent
        if (now >= due) {
            Deliver(channel, entry.second.message);
            if (entry.second.everyMs == 0) {
                due = Clock::time_point::max();
                continue;
            }
            due += std::chrono::milliseconds(entry.second.everyMs);
            if (due < now)
                due = now + std::chrono::milliseconds(entry.second.everyMs);
        }
        next = std::min(next, due);
    }
    for (size_t i = 0; i < channel.script.size(); ++i) {
        const ScriptedAlarm& script = channel.script[i];
        const auto period = std::chrono::seconds(std::max<uint32_t>(script.periodSeconds, 1));
        const auto active = std::chrono::seconds(script.forSeconds);
        const auto since = now - channel.armedAt;
        const Clock::time_point periodStart = channel.armedAt + (since / period) * period;
        Clock::time_point& due = channel.scriptDue[i];
        if (due < periodStart)
            due = periodStart;
        if (now < periodStart + active) {
            if (now >= due) {
                AlarmMessage message;
                {
                    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
                    message = MakeAlarmMessage(*channel.device, script.command, script.type, script.input,
                                               script.channels, script.inputChannels, script.disks);
                }
                Deliver(channel, message);
                due = now + std::chrono::milliseconds(std::max<uint32_t>(script.everyMs, 1));
            }
            next = std::min(next, std::min(due, periodStart + active));
        } else {
            next = std::min(next, periodStart + period);
        }
    }
    return next;
}

void Alarms::Deliver(const Channel& channel, const AlarmMessage& message)
{
    CORLINK_ALARMER alarmer {};
    alarmer.userId = channel.userId;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        const std::string& serial = message.ownSerial ? message.serial : channel.device->serial;
        memcpy(alarmer.serialNumber, serial.data(), std::min(serial.size(), sizeof(alarmer.serialNumber)));
        const std::string& name = channel.device->name;
        memcpy(alarmer.deviceName, name.data(), std::min(name.size(), sizeof(alarmer.deviceName) - 1));
        const std::string& address = channel.device->address;
        memcpy(alarmer.address, address.data(), std::min(address.size(), sizeof(alarmer.address) - 1));
    }
    // The callee may write into what it is given: each call gets a copy.
    std::vector<char> bytes(message.bytes.begin(), message.bytes.end());
    m_callback.Run([&](CORLINK_MSGCALLBACK_V30 callback, void* user) {
        callback(message.command, &alarmer, bytes.empty() ? nullptr : bytes.data(), uint32_t(bytes.size()), user);
    });
}

}  // namespace CorlinkSim

using namespace CorlinkSim;

int CORLINK_SetDVRMessageCallBack_V30(CORLINK_MSGCALLBACK_V30 callback, void* user)
{
    CountCall(__func__);
    Alarms::Instance().SetCallback(callback, callback ? user : nullptr);
    Succeed();
    return 1;
}

int32_t CORLINK_SetupAlarmChan_V30(int32_t userId)
{
    CountCall(__func__);
    return Alarms::Instance().Setup(userId);
}

int CORLINK_CloseAlarmChan_V30(int32_t alarmHandle)
{
    CountCall(__func__);
    if (!IsInitialised())
        return Fail(3);
    if (!Alarms::Instance().Close(alarmHandle))
        return Fail(17);
    Succeed();
    return 1;
}

namespace {

DevicePtr FindDevice(const std::string& id)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    return world.FindById(id);
}

AlarmMessage MessageOf(const DevicePtr& device, const CorlinkSim_Alarm& alarm)
{
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    return MakeAlarmMessage(*device, alarm.command, alarm.type, alarm.input, alarm.channels, alarm.inputChannels,
                            alarm.disks);
}

}  // namespace

int CorlinkSim_RaiseAlarm(const std::string& id, const CorlinkSim_Alarm& alarm, uint32_t everyMs)
{
    DevicePtr device = FindDevice(id);
    if (!device)
        return -1;
    return Alarms::Instance().Raise(device, MessageOf(device, alarm), everyMs);
}

bool CorlinkSim_StopAlarm(int raise)
{
    return Alarms::Instance().Stop(raise);
}

int CorlinkSim_AlarmBurst(const std::string& id, const CorlinkSim_Alarm& alarm, uint32_t count)
{
    DevicePtr device = FindDevice(id);
    if (!device)
        return -1;
    return Alarms::Instance().Send(device, MessageOf(device, alarm), count);
}

bool CorlinkSim_SendAlarmMessage(const std::string& id, int32_t command, const std::vector<uint8_t>& bytes,
                                 const std::string& serial)
{
    DevicePtr device = FindDevice(id);
    if (!device)
        return false;
    AlarmMessage message;
    message.command = command;
    message.bytes = bytes;
    message.serial = serial;
    message.ownSerial = true;
    return Alarms::Instance().Send(device, message, 1) > 0;
}

bool CorlinkSim_RefuseAlarmChannel(const std::string& id, uint32_t error)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    if (!device)
        return false;
    device->alarmRefusal = error;
    return true;
}

int CorlinkSim_AlarmChannelCount(const std::string& id)
{
    DevicePtr device = FindDevice(id);
    return device ? Alarms::Instance().CountOf(device) : -1;
}

void CorlinkSim_FlushAlarms()
{
    Alarms::Instance().Flush();
}
