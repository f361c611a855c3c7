#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

namespace Zelvio {

// The wall clock of the business layer's timed work (log retention, daily
// time synchronisation, the silence of a live stream). Tests put a clock of
// their own in its place, so that a day's events happen in milliseconds.
// Its limits are in CTimeLimits.
class CClock {
public:
    using NowFunction = std::function<time_t()>;
    using MillisecondsFunction = std::function<int64_t()>;

    // Seconds since the epoch.
    static time_t Now();
    // Milliseconds since the epoch; follows a seconds clock put in by SetNow.
    static int64_t NowMilliseconds();
    // An empty function gives the system clock back. The two setters replace
    // one clock, so Now and NowMilliseconds always agree.
    static void SetNow(NowFunction now);
    static void SetNowMilliseconds(MillisecondsFunction now);

    // The runtime's millisecond tick (32 bits, wrapping) that the alarm
    // centre ages alarms by; an empty function gives the runtime's back.
    using TickFunction = std::function<uint32_t()>;
    static uint32_t TimeTick();
    static void SetTimeTick(TickFunction tick);
};

}  // namespace Zelvio
