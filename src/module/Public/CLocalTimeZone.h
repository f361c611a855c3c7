#pragma once

namespace Zelvio {

// The local zone's conversions as mktime (daylight saving left to the
// library) and localtime_r give them, without mktime's look for a changed
// zone file at every call: a search of thousands of periods paid that look
// several times a period. The offset of a day is asked of the library once
// and kept while the offset is the same from the day before to the day
// after; on a day near a change of offset, for fields out of their ranges
// and when TZ changes, mktime answers as before. A change of the zone file
// itself under a running program is seen at the next change of day.
// One cache per thread.
class CLocalTimeZone {
public:
    // Local calendar fields (a full year, months from 1) as a time; -1 where
    // mktime fails.
    static long ToTime(int year, int month, int day, int hour, int minute, int second);
    // Seconds east of UTC at the instant t.
    static long OffsetAt(long t);
    // The old way, for comparison: mktime with the daylight-saving flag left
    // to the library.
    static long ToTimeByLibrary(int year, int month, int day, int hour, int minute, int second);
    // With TZ unset the library checks the system's zone file again at every
    // local time conversion (Qt makes two for each picture a style sheet
    // names: thousands at a start). Naming that file in TZ keeps the zone
    // and checks it once; a zone changed while the program runs is then
    // taken at its next start. Nothing changes when TZ is set or the file is
    // missing. Before any thread starts: the environment is not changed
    // safely beside its readers.
    static void NameSystemZone(const char* zoneFile = "/etc/localtime");
};

}  // namespace Zelvio
