/*
 * Converts between the fixed calendar and text fields of the records and the time_t and
 * std::string values the searches work with. Times are local in both directions, through mktime on
 * the way in and localtime_r on the way out.
 */
#include "SearchFields.h"

#include <algorithm>
#include <cstring>

namespace CorlinkSim {

bool ToTime(const CORLINK_TIME& fields, time_t* time)
{
    // Only ranges are checked, not month lengths: 31 April passes, and mktime turns it into 1 May.
    if (fields.year < 1970 || fields.year > 2100 || fields.month < 1 || fields.month > 12 || fields.day < 1
        || fields.day > 31 || fields.hour > 23 || fields.minute > 59 || fields.second > 60)
        return false;
    struct tm local {};
    local.tm_year = int(fields.year) - 1900;
    local.tm_mon = int(fields.month) - 1;
    local.tm_mday = int(fields.day);
    local.tm_hour = int(fields.hour);
    local.tm_min = int(fields.minute);
    local.tm_sec = int(fields.second);
    // Lets mktime work out whether summer time applies on that date.
    local.tm_isdst = -1;
    *time = mktime(&local);
    return *time != time_t(-1);
}

bool ToSpan(const CORLINK_TIME& start, const CORLINK_TIME& stop, time_t* from, time_t* to)
{
    return ToTime(start, from) && ToTime(stop, to) && *from <= *to;
}

void ToFields(time_t time, CORLINK_TIME* fields)
{
    struct tm local {};
    localtime_r(&time, &local);
    fields->year = uint32_t(local.tm_year + 1900);
    fields->month = uint32_t(local.tm_mon + 1);
    fields->day = uint32_t(local.tm_mday);
    fields->hour = uint32_t(local.tm_hour);
    fields->minute = uint32_t(local.tm_min);
    fields->second = uint32_t(local.tm_sec);
}

void CopyText(const std::string& text, char* field, size_t width)
{
    // A text as long as the field or longer fills it without a NUL; FieldText reads such a field
    // by its width.
    memcpy(field, text.data(), std::min(text.size(), width));
}

std::string FieldText(const char* field, size_t width)
{
    return std::string(field, strnlen(field, width));
}

}  // namespace CorlinkSim
