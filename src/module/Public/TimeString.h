#pragma once

#include <string>

namespace Zelvio {

// Local date and time as "%Y-%m-%d %H:%M:%S"; "0000-00-00 00:00:00" for a
// negative time.
std::string StdTimeToString(long time);
// Local time of day as "%H:%M:%S"; "00:00:00" for a negative time.
std::string StdTimeToStringTime(long time);
// Local date and time as "%Y%m%d%H%M%S", the time part of snapshot, clip and
// download file names; fourteen "0" for a negative time.
std::string StdTimeToSimpStr(long time);
// Local date as "%Y%m%d", the name of date folders; eight "0" for a
// negative time.
std::string StdTimeToSimpDateStr(long time);
// Local calendar fields (a full year, months from 1) as a time, daylight
// saving as the zone has it then.
long LocalCalendarTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace Zelvio
