#include "CLocalTimeZone.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include <unistd.h>

namespace Zelvio {

namespace {

constexpr long kDay = 86400;
// Offsets are sampled this often around a day; no zone changes its offset
// twice within so short a time.
constexpr long kProbeStep = 3 * 3600;

// Days from 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(long year, long month, long day)
{
    year -= month <= 2 ? 1 : 0;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool OffsetOf(long t, long& offset)
{
    const time_t value = time_t(t);
    struct tm local;
    if (!localtime_r(&value, &local))
        return false;
    offset = long(local.tm_gmtoff);
    return true;
}

struct DayCache {
    bool tzKnown = false;
    bool tzSet = false;
    std::string tz;
    bool valid = false;
    long day = 0;
    bool steady = false;
    long offset = 0;

    // localtime_r does not look at TZ again by itself; mktime does.
    void FollowTz()
    {
        const char* now = std::getenv("TZ");
        if (tzKnown && tzSet == (now != nullptr) && (!now || tz == now))
            return;
        tzset();
        tzKnown = true;
        tzSet = now != nullptr;
        tz = now ? now : "";
        valid = false;
    }

    void Learn(long localDay)
    {
        valid = true;
        day = localDay;
        steady = false;
        // Every instant whose local day is this one lies within a day of it.
        const long from = localDay * kDay - kDay;
        const long to = localDay * kDay + 2 * kDay;
        long first = 0;
        if (!OffsetOf(from, first))
            return;
        for (long t = from + kProbeStep; t <= to; t += kProbeStep) {
            long other = 0;
            if (!OffsetOf(t, other) || other != first)
                return;
        }
        steady = true;
        offset = first;
    }
};

thread_local DayCache t_cache;

}  // namespace

void CLocalTimeZone::NameSystemZone(const char* zoneFile)
{
    if (std::getenv("TZ") || access(zoneFile, R_OK) != 0)
        return;
    setenv("TZ", (std::string(":") + zoneFile).c_str(), 1);
    tzset();
}

long CLocalTimeZone::ToTimeByLibrary(int year, int month, int day, int hour, int minute, int second)
{
    struct tm local = {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return long(mktime(&local));
}

long CLocalTimeZone::ToTime(int year, int month, int day, int hour, int minute, int second)
{
    // Out-of-range fields are normalised by mktime alone; years far off are
    // left to it too.
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)
        || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return ToTimeByLibrary(year, month, day, hour, minute, second);
    DayCache& cache = t_cache;
    cache.FollowTz();
    const long localDay = DaysFromCivil(year, month, day);
    if (!cache.valid || cache.day != localDay)
        cache.Learn(localDay);
    if (!cache.steady)
        return ToTimeByLibrary(year, month, day, hour, minute, second);
    return localDay * kDay + long(hour) * 3600 + long(minute) * 60 + long(second) - cache.offset;
}

long CLocalTimeZone::OffsetAt(long t)
{
    t_cache.FollowTz();
    long offset = 0;
    return OffsetOf(t, offset) ? offset : 0;
}

}  // namespace Zelvio
