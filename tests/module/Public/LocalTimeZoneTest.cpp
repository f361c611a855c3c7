#include "Public/CLocalTimeZone.h"
#include "Public/TimeString.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

using Zelvio::CLocalTimeZone;
using ZelvioTest::TimeZoneRule;

namespace {

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Local wall times every 10 minutes from two days before to two days after
// the given local day, so both sides of a change, its missing or repeated
// hour and the days the cache keeps around it are all asked.
void AddAround(std::vector<Fields>& cases, int year, int month, int day)
{
    struct tm start = {};
    start.tm_year = year - 1900;
    start.tm_mon = month - 1;
    start.tm_mday = day - 2;
    start.tm_hour = 12;
    start.tm_isdst = -1;
    const time_t noon = timegm(&start);
    for (int step = 0; step < 4 * 24 * 6; ++step) {
        const time_t wall = noon - 12 * 3600 + step * 600 + (step % 7);
        struct tm f;
        gmtime_r(&wall, &f);
        cases.push_back({ f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec });
    }
}

std::vector<Fields> CasesFor(const std::vector<Fields>& changes)
{
    std::vector<Fields> cases;
    for (const Fields& change : changes)
        AddAround(cases, change.year, change.month, change.day);
    std::mt19937 random(126);
    for (int i = 0; i < 3000; ++i) {
        const int month = int(random() % 12) + 1;
        cases.push_back({ 1990 + int(random() % 60), month, int(random() % 28) + 1, int(random() % 24),
                          int(random() % 60), int(random() % 60) });
    }
    // Out of their ranges: normalised as mktime does.
    const Fields odd[] = {
        { 2026, 13, 1, 0, 0, 0 },  { 2026, 0, 15, 10, 0, 0 }, { 2026, 2, 30, 10, 0, 0 },
        { 2026, 3, 29, 24, 0, 0 }, { 2026, 10, 25, 2, 60, 0 }, { 2026, 10, 25, 2, 30, 60 },
        { 2026, 4, 31, 0, 0, 0 },  { 2024, 2, 29, 12, 0, 0 },  { 2026, 10, 25, -1, 0, 0 },
        { 1850, 6, 1, 12, 0, 0 },  { 1969, 12, 31, 23, 59, 59 }, { 2038, 1, 19, 3, 14, 8 },
    };
    cases.insert(cases.end(), std::begin(odd), std::end(odd));
    return cases;
}

}  // namespace

// The cached conversion answers as mktime over a table of local times that
// takes in both daylight-saving changes of zones north and south, zones
// without one, and fields mktime normalises.
TEST(LocalTimeZone, ToTimeAnswersAsMktime)
{
    const struct {
        const char* rule;
        std::vector<Fields> changes;
    } zones[] = {
        // Central Europe: last Sunday of March at 02:00, of October at 03:00.
        { "CET-1CEST,M3.5.0,M10.5.0/3", { { 2026, 3, 29 }, { 2026, 10, 25 }, { 2025, 3, 30 }, { 2025, 10, 26 } } },
        // South-east Australia: first Sunday of October, first of April.
        { "AEST-10AEDT,M10.1.0,M4.1.0/3", { { 2026, 10, 4 }, { 2026, 4, 5 } } },
        // A zone west of UTC with its changes at 02:00 local.
        { "EST5EDT,M3.2.0,M11.1.0", { { 2026, 3, 8 }, { 2026, 11, 1 } } },
        { "UTC0", { { 2026, 3, 29 } } },
        { "<+0530>-5:30", { { 2026, 3, 29 } } },
    };
    for (const auto& zone : zones) {
        SCOPED_TRACE(zone.rule);
        TimeZoneRule rule(zone.rule);
        for (const Fields& f : CasesFor(zone.changes)) {
            const long expected = CLocalTimeZone::ToTimeByLibrary(f.year, f.month, f.day, f.hour, f.minute, f.second);
            const long got = CLocalTimeZone::ToTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
            ASSERT_EQ(got, expected) << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute
                                     << ":" << f.second;
            EXPECT_EQ(Zelvio::LocalCalendarTime(f.year, f.month, f.day, f.hour, f.minute, f.second), expected);
        }
    }
}

// A zone changed under the cache, even without tzset, is followed at once,
// as mktime follows it; and the offset of an instant is the library's.
TEST(LocalTimeZone, FollowsAChangedZone)
{
    TimeZoneRule rule("CET-1CEST,M3.5.0,M10.5.0/3");
    const long berlin = CLocalTimeZone::ToTime(2026, 7, 1, 12, 0, 0);
    EXPECT_EQ(berlin, CLocalTimeZone::ToTimeByLibrary(2026, 7, 1, 12, 0, 0));
    EXPECT_EQ(CLocalTimeZone::OffsetAt(berlin), 7200);
    TimeZoneRule::Set("EST5EDT,M3.2.0,M11.1.0");
    const long york = CLocalTimeZone::ToTime(2026, 7, 1, 12, 0, 0);
    EXPECT_EQ(york - berlin, 6 * 3600);
    EXPECT_EQ(york, CLocalTimeZone::ToTimeByLibrary(2026, 7, 1, 12, 0, 0));
    EXPECT_EQ(CLocalTimeZone::OffsetAt(york), -4 * 3600);
    TimeZoneRule::Set("UTC0");
    EXPECT_EQ(CLocalTimeZone::ToTime(2026, 7, 1, 12, 0, 0), 1782907200L);
    for (long t = 1774000000L; t < 1774000000L + 40 * 86400L; t += 3607) {
        const time_t value = time_t(t);
        struct tm local;
        ASSERT_TRUE(localtime_r(&value, &local));
        EXPECT_EQ(CLocalTimeZone::OffsetAt(t), long(local.tm_gmtoff));
    }
}

namespace {

// Offsets east of UTC every five days and a bit through 2026, as the library
// gives them under the TZ in force.
std::vector<long> YearOfOffsets()
{
    tzset();
    std::vector<long> offsets;
    for (long t = 1767225600L; t < 1767225600L + 366 * 86400L; t += 5 * 86400L + 3607) {
        const time_t value = time_t(t);
        struct tm local;
        localtime_r(&value, &local);
        offsets.push_back(long(local.tm_gmtoff));
    }
    return offsets;
}

}  // namespace

// The start names the zone file in TZ only where nothing is named yet, and
// the zone read through the name is the one the library read by default.
TEST(LocalTimeZone, NamesTheSystemZoneFileWithoutChangingTheZone)
{
    TimeZoneRule restored("UTC0");
    unsetenv("TZ");
    const std::vector<long> unnamed = YearOfOffsets();

    CLocalTimeZone::NameSystemZone("/nonexistent/localtime");
    EXPECT_EQ(std::getenv("TZ"), nullptr);
    CLocalTimeZone::NameSystemZone();
    if (access("/etc/localtime", R_OK) == 0) {
        ASSERT_NE(std::getenv("TZ"), nullptr);
        EXPECT_STREQ(std::getenv("TZ"), ":/etc/localtime");
        EXPECT_EQ(YearOfOffsets(), unnamed);
    }

    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    CLocalTimeZone::NameSystemZone();
    EXPECT_STREQ(std::getenv("TZ"), "EST5EDT,M3.2.0,M11.1.0");

    // A file with daylight saving, to see the name is read as a file.
    const char* berlin = "/usr/share/zoneinfo/Europe/Berlin";
    ASSERT_EQ(access(berlin, R_OK), 0) << berlin << " is not on this machine (scripts/install-deps installs tzdata)";
    unsetenv("TZ");
    CLocalTimeZone::NameSystemZone(berlin);
    const std::vector<long> named = YearOfOffsets();
    EXPECT_EQ(named.front(), 3600);
    EXPECT_NE(std::find(named.begin(), named.end(), 7200), named.end());
}
