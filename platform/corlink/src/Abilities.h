// Capability documents of a simulated device: the request each ability
// number takes, and the answer written into the caller's buffer.
#pragma once

#include "SimDevice.h"

#include <cstdint>

namespace CorlinkSim {

struct Profile;

// 0 when the request has the shape its ability asks (abilities without a
// request: a null pointer and 0), 17 otherwise. *channel is the one channel
// the request names, -1 when it names none or several.
uint32_t CheckAbilityRequest(uint32_t ability, const void* request, uint32_t size, int32_t* channel);

// The document for the ability and channel: the device's own before its
// profile's, a channel's own before the number's. Null when there is none.
const std::string* FindAbilityDocument(const SimDevice& device, const Profile* profile, uint32_t ability,
                                       int32_t channel);

}  // namespace CorlinkSim
