#pragma once

#include <ctime>
#include <functional>

namespace Zelvio {

// The wall clock of the business layer's timed work (log retention, daily
// time synchronisation). Tests put a clock of their own in its place, so
// that a day's events happen in milliseconds.
class CClock {
public:
    using NowFunction = std::function<time_t()>;

    // Seconds since the epoch.
    static time_t Now();
    // An empty function gives the system clock back.
    static void SetNow(NowFunction now);
};

}  // namespace Zelvio
