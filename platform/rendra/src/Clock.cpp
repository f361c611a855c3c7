/*
 * Keeps the clock's kind and a manual millisecond count in two atomics shared by all callers;
 * ClockNow returns that count under RENDRA_CLOCK_MANUAL and the steady clock's milliseconds under
 * any other kind.
 */
#include "Clock.h"

#include "rendra/RendraSim.h"

#include <atomic>
#include <chrono>

namespace Rendra {
namespace {

std::atomic<int> g_kind{ RENDRA_CLOCK_REAL };
std::atomic<int64_t> g_manual{ 0 };

}  // namespace

int ClockKind()
{
    return g_kind.load();
}

void SetClockKind(int kind)
{
    g_kind = kind;
}

int64_t ClockNow()
{
    if (g_kind.load() == RENDRA_CLOCK_MANUAL)
        return g_manual.load();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void AdvanceClock(uint32_t milliseconds)
{
    g_manual += milliseconds;
}

}  // namespace Rendra
