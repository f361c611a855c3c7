// The device's Wi-Fi card: the access points it sees, its WPS PIN and
// connections, and the certificates sent to it.
#pragma once

#include "SimDevice.h"

#include <cstdint>

namespace CorlinkSim {

// The access point list (305) from the device's access points.
void FillAccessPoints(const SimDevice& device, int32_t channel, uint8_t* block);
// The PIN record (3221) with the device's first PIN.
void FillDevicePin(const SimDevice& device, int32_t channel, uint8_t* block);
// Whether the remote-control command is one of the Wi-Fi card's.
bool IsWifiControl(uint32_t command);
// A WPS connect or a PIN renewal on the device: the error, 0 on success.
uint32_t WifiControlStep(SimDevice& device, uint32_t command, const uint8_t* record);

}  // namespace CorlinkSim
