/*
 * Answers questions about one simulated device from the fields of SimDevice: which channels and
 * alarm inputs exist, which injected error a call gets, whether the device is on line and where a
 * channel's recordings lie. A lookup that finds nothing gives null, false or 0. Pointers returned
 * lead into the device's own containers, so they hold only until those change. Nothing here takes
 * a lock; keeping threads apart is up to the caller.
 */
#include "SimDevice.h"

#include "SdkState.h"

namespace CorlinkSim {

time_t SimDevice::Clock() const
{
    return Now() + clockOffset;
}

bool SimDevice::HasVideoChannel(int32_t channel) const
{
    return VideoChannel(channel) != nullptr;
}

const ChannelState* SimDevice::VideoChannel(int32_t channel) const
{
    // Analog channels are tried first, so they win if the two ranges overlap. With firstIpChannel
    // 33 and two IP cameras, channel 34 gives ip[1] and 35 gives null.
    if (channel >= firstChannel && channel < firstChannel + int32_t(analog.size()))
        return &analog[size_t(channel - firstChannel)];
    if (IsIpChannel(channel))
        return &ip[size_t(channel - firstIpChannel)];
    return nullptr;
}

bool SimDevice::IsIpChannel(int32_t channel) const
{
    return channel >= firstIpChannel && channel < firstIpChannel + int32_t(ip.size());
}

bool SimDevice::HasAlarmInput(int32_t number) const
{
    if (number >= 0 && number < alarmIns)
        return true;
    // IP alarm inputs count from 32 whatever alarmIns is: three of them are 32 to 34.
    return number >= 32 && number < 32 + int32_t(ipAlarmInputs.size());
}

uint32_t SimDevice::RightsError(uint32_t command) const
{
    auto found = rightsErrors.find(command);
    // Entry 0 stands in only when the command has no entry of its own, so an own entry holding 0
    // exempts that command.
    if (found == rightsErrors.end())
        found = rightsErrors.find(0);
    return found == rightsErrors.end() ? 0 : found->second;
}

uint32_t SimDevice::CommandError(uint32_t command, int32_t channel) const
{
    auto found = channelErrors.find({ command, channel });
    return found != channelErrors.end() ? found->second : RightsError(command);
}

SimDevice::LogEntry SimDevice::MakeLogEntry(const CorlinkSim_LogEntry& given)
{
    LogEntry entry;
    entry.time = given.time;
    entry.majorType = given.majorType;
    entry.minorType = given.minorType;
    entry.channel = given.channel;
    entry.texts = std::make_shared<const LogTexts>(
        LogTexts { given.localOperator, given.remoteOperator, given.remoteHost, given.description });
    return entry;
}

uint32_t SimDevice::CallError(const std::string& function) const
{
    auto found = callErrors.find(function);
    return found == callErrors.end() ? 0 : found->second;
}

bool SimDevice::IsOnline()
{
    // No timer ends a reboot; the first query after rebootEnds does. With rebootTimeMs 0 this
    // branch is never taken.
    if (rebooting && rebootTimeMs > 0 && std::chrono::steady_clock::now() >= rebootEnds) {
        rebooting = false;
        online = true;
    }
    return online;
}

void SimDevice::StartReboot()
{
    rebooting = true;
    rebootEnds = std::chrono::steady_clock::now() + std::chrono::milliseconds(rebootTimeMs);
    ++reboots;
}

void SimDevice::TakeOnlineUpgrade()
{
    updateAvailable = false;
    // Only the low 16 bits count up: 0x00040001 becomes 0x00040002, and a minor version of 0xffff
    // wraps to 0 without touching the major one.
    firmware = (firmware & 0xffff0000u) | ((firmware + 1) & 0xffffu);
    kept.firmware = true;
    restartAfterWrite = true;
}

bool SimDevice::ChecksUser(const std::string& user, const std::string& password) const
{
    for (const auto& entry : users) {
        if (entry.first == user && entry.second == password)
            return true;
    }
    return false;
}

RecordCatalogue* SimDevice::Recordings(int32_t channel)
{
    auto own = recordings.find(channel);
    if (own != recordings.end())
        return &own->second;
    for (HeldRecordings& copy : held) {
        if (copy.channel != 0 && copy.channel == channel)
            return &copy.catalogue;
    }
    return nullptr;
}

RecordCatalogue* SimDevice::HeldCopy(
    const std::string& address, uint16_t port, const std::string& serial, int32_t sourceChannel)
{
    for (HeldRecordings& copy : held) {
        if (copy.sourceChannel != sourceChannel)
            continue;
        // Empty values must not match, or two devices without a serial would pass for the same
        // one.
        bool bySerial = !serial.empty() && serial == copy.sourceSerial;
        bool byAddress = !address.empty() && address == copy.sourceAddress && port == copy.sourcePort;
        if (bySerial || byAddress)
            return &copy.catalogue;
    }
    return nullptr;
}

}  // namespace CorlinkSim
