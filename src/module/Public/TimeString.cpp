#include "TimeString.h"

#include "CLocalTimeZone.h"

#include <ctime>

namespace Zelvio {

namespace {

std::string Format(long time, const char* format, const char* none)
{
    if (time < 0)
        return none;
    time_t value = static_cast<time_t>(time);
    struct tm local;
    if (!localtime_r(&value, &local))
        return none;
    char text[32];
    size_t length = strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

}  // namespace

std::string StdTimeToString(long time)
{
    return Format(time, "%Y-%m-%d %H:%M:%S", "0000-00-00 00:00:00");
}

std::string StdTimeToStringTime(long time)
{
    return Format(time, "%H:%M:%S", "00:00:00");
}

std::string StdTimeToSimpStr(long time)
{
    return Format(time, "%Y%m%d%H%M%S", "00000000000000");
}

std::string StdTimeToSimpDateStr(long time)
{
    return Format(time, "%Y%m%d", "00000000");
}

long LocalCalendarTime(int year, int month, int day, int hour, int minute, int second)
{
    return CLocalTimeZone::ToTime(year, month, day, hour, minute, second);
}

}  // namespace Zelvio
