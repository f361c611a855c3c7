#include "CTimeLimits.h"

#include <atomic>

namespace Zelvio {

namespace {

constexpr unsigned kProductValues[CTimeLimits::LIMIT_COUNT] = {
    40,     // REAL_STREAM_PASS
    20000,  // REAL_STREAM_SILENCE
    1000,   // SNAPSHOT_WAIT
    15,     // PLAY_INPUT_RETRY
    10,     // SEARCH_BUSY_PAUSE
    60000,  // SEARCH_BUSY_WAIT
    5000,   // PLAYBACK_HEADER_WAIT
    40,     // PLAYBACK_PASS
};

std::atomic<unsigned> g_limits[CTimeLimits::LIMIT_COUNT] = {
    {kProductValues[CTimeLimits::REAL_STREAM_PASS]},
    {kProductValues[CTimeLimits::REAL_STREAM_SILENCE]},
    {kProductValues[CTimeLimits::SNAPSHOT_WAIT]},
    {kProductValues[CTimeLimits::PLAY_INPUT_RETRY]},
    {kProductValues[CTimeLimits::SEARCH_BUSY_PAUSE]},
    {kProductValues[CTimeLimits::SEARCH_BUSY_WAIT]},
    {kProductValues[CTimeLimits::PLAYBACK_HEADER_WAIT]},
    {kProductValues[CTimeLimits::PLAYBACK_PASS]},
};

}  // namespace

unsigned CTimeLimits::Milliseconds(Limit limit)
{
    return g_limits[limit].load(std::memory_order_relaxed);
}

void CTimeLimits::Set(Limit limit, unsigned milliseconds)
{
    g_limits[limit].store(milliseconds, std::memory_order_relaxed);
}

void CTimeLimits::Restore()
{
    for (int limit = 0; limit < LIMIT_COUNT; ++limit)
        g_limits[limit].store(kProductValues[limit], std::memory_order_relaxed);
}

}  // namespace Zelvio
