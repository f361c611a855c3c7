#include "CClock.h"

#include <mutex>

namespace Zelvio {

namespace {

std::mutex& ClockMutex()
{
    static std::mutex* mutex = new std::mutex;  // used by workers until the very end
    return *mutex;
}

CClock::NowFunction& Function()
{
    static CClock::NowFunction* function = new CClock::NowFunction;
    return *function;
}

}  // namespace

time_t CClock::Now()
{
    NowFunction now;
    {
        std::lock_guard<std::mutex> lock(ClockMutex());
        now = Function();
    }
    return now ? now() : time(nullptr);
}

void CClock::SetNow(NowFunction now)
{
    std::lock_guard<std::mutex> lock(ClockMutex());
    Function() = std::move(now);
}

}  // namespace Zelvio
