// The alarm channels of the stand-in: one per armed login, each delivering
// on a thread of its own through the one process-wide message callback, and
// the alarms that tests and world files make the devices raise.
#pragma once

#include "CallbackSlot.h"
#include "DeliveryThread.h"
#include "SimDevice.h"

#include <corlink/Corlink.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace CorlinkSim {

// One message as a device sends it.
struct AlarmMessage {
    int32_t command = CORLINK_COMMAND_ALARM_V30;
    std::vector<uint8_t> bytes;
    std::string serial;  // of the alarmer record; the device's unless given
    bool ownSerial = false;
};

// A message built from the fields a world file or a test names.
AlarmMessage MakeAlarmMessage(const SimDevice& device, int32_t command, uint32_t type, uint32_t input,
                              const std::vector<uint32_t>& channels, const std::vector<uint32_t>& inputChannels,
                              const std::vector<uint32_t>& disks);

class Alarms {
public:
    static Alarms& Instance();

    int32_t Setup(int32_t userId);
    bool Close(int32_t handle);
    // The login's channels close, each returning when it delivers no more.
    void CloseUser(int32_t userId);
    void CloseAll();
    int CountOf(const DevicePtr& device);

    void SetCallback(CORLINK_MSGCALLBACK_V30 callback, void* user);

    // Sent on each open channel of the device every everyMs (0: once, to
    // the channels open now and to those opened later) until stopped.
    int Raise(const DevicePtr& device, const AlarmMessage& message, uint32_t everyMs);
    bool Stop(int raise);
    // count copies at once on each open channel; the number queued.
    int Send(const DevicePtr& device, const AlarmMessage& message, uint32_t count);
    // Returns when what was queued so far has been delivered.
    void Flush();
    void Reset();

private:
    struct Raising {
        DevicePtr device;
        AlarmMessage message;
        uint32_t everyMs = 0;
    };
    struct Channel {
        int32_t handle = -1;
        int32_t userId = -1;
        DevicePtr device;
        DeliveryThread::Clock::time_point armedAt;
        std::vector<ScriptedAlarm> script;
        // Read and written by the channel's pump only.
        std::map<int, DeliveryThread::Clock::time_point> due;
        std::vector<DeliveryThread::Clock::time_point> scriptDue;
        DeliveryThread delivery;
    };
    using ChannelPtr = std::shared_ptr<Channel>;

    Alarms() = default;
    DeliveryThread::Clock::time_point Pump(Channel& channel);
    void Deliver(const Channel& channel, const AlarmMessage& message);
    std::vector<ChannelPtr> ChannelsOf(const DevicePtr& device);

    std::mutex m_mutex;
    std::map<int32_t, ChannelPtr> m_channels;
    int32_t m_nextHandle = 0;
    std::map<int, Raising> m_raisings;
    int m_nextRaise = 1;
    CallbackSlot<CORLINK_MSGCALLBACK_V30> m_callback;
};

}  // namespace CorlinkSim
