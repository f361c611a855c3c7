#include "CTimeLimits.h"

#include <atomic>

namespace Zelvio {

namespace {

// Keyed by name, so that a limit added anywhere in the list keeps its value.
constexpr unsigned ProductValue(CTimeLimits::Limit limit)
{
    switch (limit) {
    case CTimeLimits::REAL_STREAM_PASS: return 40;
    case CTimeLimits::REAL_STREAM_SILENCE: return 20000;
    case CTimeLimits::SEARCH_BUSY_PAUSE: return 10;
    case CTimeLimits::SEARCH_BUSY_WAIT: return 60000;
    case CTimeLimits::SNAPSHOT_WAIT: return 1000;
    case CTimeLimits::PLAY_INPUT_RETRY: return 15;
    case CTimeLimits::PREVIEW_RELAY_LIMIT: return 600000;
    case CTimeLimits::PREVIEW_RELAY_STEP: return 1000;
    case CTimeLimits::PREVIEW_CYCLE_PASS: return 40;
    case CTimeLimits::PLAYBACK_HEADER_WAIT: return 5000;
    case CTimeLimits::PLAYBACK_PASS: return 40;
    case CTimeLimits::REMOTE_RELAY_LIMIT: return 600000;
    case CTimeLimits::REMOTE_RELAY_STEP: return 1000;
    case CTimeLimits::SYNC_PLAYBACK_PASS: return 500;
    case CTimeLimits::EVENT_PLAYBACK_PASS: return 500;
    case CTimeLimits::EVENT_PLAYBACK_PAUSED_PASS: return 40;
    case CTimeLimits::ALARM_FACTORY_PASS: return 40;
    case CTimeLimits::ALARM_CENTER_PASS: return 500;
    case CTimeLimits::ALARM_LIST_FRAME: return 33;
    case CTimeLimits::ALARM_LIST_QUIET: return 2;
    case CTimeLimits::STREAM_STATE_PERIOD: return 10000;
    case CTimeLimits::PICTURE_LOAD_GRACE: return 1000;
    case CTimeLimits::PICTURE_REFRESH_TICK: return 500;
    case CTimeLimits::LIMIT_COUNT: break;
    }
    return 0;
}

std::atomic<unsigned> g_limits[CTimeLimits::LIMIT_COUNT];

// Product values from the start, before any static constructor may ask.
const bool g_limitsSet = (CTimeLimits::Restore(), true);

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
        g_limits[limit].store(ProductValue(Limit(limit)), std::memory_order_relaxed);
}

}  // namespace Zelvio
