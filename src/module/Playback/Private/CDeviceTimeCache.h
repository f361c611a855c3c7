#pragma once

#include <corlink/Corlink.h>

namespace Zelvio {

// Turns the device's local calendar fields into calendar seconds as mktime
// does (daylight saving left to the library), asking mktime once per hour of
// local time: a search of thousands of entries would otherwise have the C
// library look for a changed time zone twice an entry. Daylight-saving
// changes fall on whole hours, so every second of an hour lies at the same
// offset from its first. One cache serves one search pass.
class CDeviceTimeCache {
public:
    long FromDeviceTime(const CORLINK_TIME& fields);

private:
    bool m_valid = false;
    CORLINK_TIME m_hour {};  // minute and second zero
    long m_hourStart = 0;
};

}  // namespace Zelvio
