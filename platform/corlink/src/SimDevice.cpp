#include "SimDevice.h"

namespace CorlinkSim {

bool SimDevice::HasVideoChannel(int32_t channel) const
{
    if (channel >= firstChannel && channel < firstChannel + int32_t(analog.size()))
        return true;
    return channel >= firstIpChannel && channel < firstIpChannel + int32_t(ip.size());
}

bool SimDevice::HasAlarmInput(int32_t number) const
{
    if (number >= 0 && number < alarmIns)
        return true;
    return number >= 32 && number < 32 + int32_t(ipAlarmInputs.size());
}

bool SimDevice::ChecksUser(const std::string& user, const std::string& password) const
{
    for (const auto& entry : users) {
        if (entry.first == user && entry.second == password)
            return true;
    }
    return false;
}

}  // namespace CorlinkSim
