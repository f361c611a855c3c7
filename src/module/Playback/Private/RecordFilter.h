#pragma once

#include "DeviceTime.h"

#include "Playback/LockedType.h"

#include <cstdint>
#include <string>

namespace Zelvio {

// The record filter the device and the recorder searches share; the
// condition is zeroed beforehand.
template <typename Condition>
void SetRecordFilter(
    Condition& condition, unsigned channel, int recordType, LockedType::Type locked, const std::string& cardNo)
{
    condition.channel = int32_t(channel);
    condition.fileType = uint32_t(recordType);
    condition.lockState = locked;
    condition.useCardNumber = cardNo.empty() ? 0 : 1;
    CopyDeviceText(cardNo, condition.cardNumber, sizeof(condition.cardNumber));
}

}  // namespace Zelvio
