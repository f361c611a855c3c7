// Backups onto a recorder's own backup disks: each start call checks its
// record, keeps it for the tests and opens a job of kind "backup".
#pragma once

#include "SimDevice.h"

#include <cstddef>
#include <functional>

namespace CorlinkSim {

// The backup disk named by a fixed-width field, null when the device has
// none of that name.
const CorlinkSim_BackupDisk* FindBackupDisk(const SimDevice& device, const char* name, size_t width);

// Starts a backup for the call: the record must have the size, the device's
// refusal of the call comes first, then the check's error (0 goes on);
// finished runs on the device once the backup is done. The handle, -1 on
// failure.
int32_t StartBackup(const char* call, int32_t userId, uint32_t command, const void* record, uint32_t size,
                    uint32_t expectedSize, const std::function<uint32_t(const SimDevice&)>& check,
                    std::function<void(SimDevice&)> finished = nullptr);

}  // namespace CorlinkSim
