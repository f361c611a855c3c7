#pragma once

#include "Public/Utility.h"

#include <corlink/Corlink.h>

#include <cstddef>
#include <string>

namespace Zelvio {

// Times exchanged with the device SDK: local calendar fields, going out
// through ToDeviceTime (Public/Utility.h); fields come back through mktime
// with the daylight-saving flag left to the library.
long FromDeviceTime(const CORLINK_TIME& fields);
// The local midnight of t's day, and the one a calendar day later.
long LocalMidnight(long t);
long NextLocalMidnight(long midnight);

// A text field of a device record, not necessarily terminated.
std::string DeviceText(const char* field, size_t width);
// Truncated and zero padded (the record is zeroed beforehand).
void CopyDeviceText(const std::string& text, char* field, size_t width);
// The text as the field holds it when it must end in NUL: at most width - 1
// bytes. CopyDeviceName writes that copy and the NUL.
std::string BoundedDeviceName(const std::string& text, size_t width);
void CopyDeviceName(const std::string& text, char* field, size_t width);

}  // namespace Zelvio
