// The IP parameters record (1062), read in one place so that its channel
// numbers are checked once, not at each list built from them.
#pragma once

#include <corlink/Corlink.h>

#include <cstdint>

namespace Zelvio {

// A device's login answer names its first digital channel in one byte, so
// no device type numbers its digital channels from beyond it.
constexpr uint32_t kMaxFirstDigitalChannel = 255;

bool IPParametersInRange(const CORLINK_IPPARACFG_V40& record);

// The zero-based channel index of IP slot k (first digital channel + k - 1),
// in a type that no record's number can overflow.
inline int64_t DigitalChannelIndex(const CORLINK_IPPARACFG_V40& record, int slot)
{
    return int64_t(record.firstDigitalChannel) + slot - 1;
}

// Reads the record into a private copy and hands it over only when the read
// succeeds and its channel numbers are in range; a record out of range is
// refused with one log line, as a failed read.
bool ReadIPParametersRecord(int userId, CORLINK_IPPARACFG_V40* record);

}  // namespace Zelvio
