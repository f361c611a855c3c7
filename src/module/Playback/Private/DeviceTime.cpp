#include "DeviceTime.h"

#include "Public/TimeString.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace Zelvio {

long FromDeviceTime(const CORLINK_TIME& fields)
{
    return LocalCalendarTime(int32_t(fields.year), int32_t(fields.month), int32_t(fields.day), int32_t(fields.hour),
                             int32_t(fields.minute), int32_t(fields.second));
}

long LocalMidnight(long t)
{
    time_t value = t;
    struct tm local {};
    localtime_r(&value, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return long(mktime(&local));
}

long NextLocalMidnight(long midnight)
{
    time_t value = midnight;
    struct tm local {};
    localtime_r(&value, &local);
    // A calendar day on, so that a day of 23 or 25 hours still ends at midnight.
    local.tm_mday += 1;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return long(mktime(&local));
}

std::string DeviceText(const char* field, size_t width)
{
    return std::string(field, strnlen(field, width));
}

void CopyDeviceText(const std::string& text, char* field, size_t width)
{
    memcpy(field, text.data(), std::min(text.size(), width));
}

std::string BoundedDeviceName(const std::string& text, size_t width)
{
    return width == 0 ? std::string() : text.substr(0, width - 1);
}

void CopyDeviceName(const std::string& text, char* field, size_t width)
{
    if (width == 0)
        return;
    const std::string bounded = BoundedDeviceName(text, width);
    memcpy(field, bounded.data(), bounded.size());
    field[bounded.size()] = '\0';
}

}  // namespace Zelvio
