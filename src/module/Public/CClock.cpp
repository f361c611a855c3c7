/*
 * Answers time queries from an installed function or, when there is none, from the system clock or
 * the runtime tick. Setters swap the functions under one mutex. Readers copy a function under that
 * mutex and call the copy after releasing it, so an installed function may itself use the clock
 * without deadlock.
 */
#include "CClock.h"

#include <zorp/Zorp.h>

#include <chrono>
#include <mutex>

namespace Zelvio {

namespace {

std::mutex& ClockMutex()
{
    static std::mutex* mutex = new std::mutex;  // used by workers until the very end
    return *mutex;
}

CClock::MillisecondsFunction& Function()
{
    // Never deleted, like the mutex, so a call during the process's exit still finds it.
    static CClock::MillisecondsFunction* function = new CClock::MillisecondsFunction;
    return *function;
}

CClock::MillisecondsFunction Installed()
{
    std::lock_guard<std::mutex> lock(ClockMutex());
    return Function();
}

CClock::TickFunction& Tick()
{
    static CClock::TickFunction* tick = new CClock::TickFunction;
    return *tick;
}

}  // namespace

uint32_t CClock::TimeTick()
{
    TickFunction tick;
    {
        std::lock_guard<std::mutex> lock(ClockMutex());
        tick = Tick();
    }
    return tick ? tick() : ZORP_GetTimeTick();
}

void CClock::SetTimeTick(TickFunction tick)
{
    std::lock_guard<std::mutex> lock(ClockMutex());
    Tick() = std::move(tick);
}

time_t CClock::Now()
{
    const MillisecondsFunction now = Installed();
    if (!now)
        return time(nullptr);
    // 1999 gives 1; -1500 gives -(2499 / 1000) = -2, where plain division would give -1.
    const int64_t milliseconds = now();
    // Whole seconds downwards, also before the epoch.
    return time_t(milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000));
}

int64_t CClock::NowMilliseconds()
{
    const MillisecondsFunction now = Installed();
    if (now)
        return now();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void CClock::SetNow(NowFunction now)
{
    MillisecondsFunction milliseconds;
    // An empty function must stay empty here: wrapped, it would count as an installed clock.
    if (now)
        milliseconds = [now = std::move(now)] { return int64_t(now()) * 1000; };
    SetNowMilliseconds(std::move(milliseconds));
}

void CClock::SetNowMilliseconds(MillisecondsFunction now)
{
    std::lock_guard<std::mutex> lock(ClockMutex());
    Function() = std::move(now);
}

}  // namespace Zelvio
