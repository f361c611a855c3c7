#pragma once

#include "CDevice.h"

#include "Public/CHandle.h"

namespace Zelvio {

// Removing a device from the system, in the order its dependants need:
// disarm it, take its cameras out of every group, delete its thumbnails,
// then delete the device (which removes only its row and object), and last
// its channel rows with their presets: nothing would ever read them again,
// and every start would report them.
class CDeviceRemover {
public:
    // False when the device is not listed (already gone).
    static bool RemoveDevice(const CHandle<CDevice>& device);

private:
    static void RemoveFromGroups(const CHandle<CDevice>& device);
};

}  // namespace Zelvio
