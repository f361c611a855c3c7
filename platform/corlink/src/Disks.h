// What formatting and deleting do to a recorder's disks, in its disk list
// and in a disk configuration the client wrote.
#pragma once

#include "SimDevice.h"

namespace CorlinkSim {

// The disk of that number has all its capacity free.
void FreeFormattedDisk(SimDevice& device, int32_t number);
// Disks of status 14 (none found) are no longer listed.
void RemoveInvalidDisks(SimDevice& device);

}  // namespace CorlinkSim
