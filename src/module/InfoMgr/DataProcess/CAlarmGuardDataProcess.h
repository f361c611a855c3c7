#pragma once

#include <cstdint>
#include <vector>

namespace Zelvio {

// A row of TInfo_AlarmGuard: one armed device (device key, -1, -1) or NVR
// (-1, NVR key, -1).
struct tagAlarmGuardData {
    uint32_t DeviceLSH = static_cast<uint32_t>(-1);
    uint32_t NVRLSH = static_cast<uint32_t>(-1);
    uint32_t DecoderLSH = static_cast<uint32_t>(-1);
};

// Table TInfo_AlarmGuard: what is armed whenever it is logged in.
class CAlarmGuardDataProcess {
public:
    static void InsertInto(const tagAlarmGuardData& guard);
    // Removes the rows equal to the record in all three columns.
    static void Delete(const tagAlarmGuardData& guard);
    static void Select(std::vector<tagAlarmGuardData>& guards);
};

}  // namespace Zelvio
