#include "CSizeLimits.h"

#include <atomic>

namespace Zelvio {

namespace {

constexpr uint64_t kProductValues[CSizeLimits::LIMIT_COUNT] = {
    1073741824,  // CLIP_FILE_SPLIT
    16777216,  // DEVICE_PICTURE
};

std::atomic<uint64_t> g_limits[CSizeLimits::LIMIT_COUNT] = {
    {kProductValues[CSizeLimits::CLIP_FILE_SPLIT]},
    {kProductValues[CSizeLimits::DEVICE_PICTURE]},
};

}  // namespace

uint64_t CSizeLimits::Bytes(Limit limit)
{
    return g_limits[limit].load(std::memory_order_relaxed);
}

void CSizeLimits::Set(Limit limit, uint64_t bytes)
{
    g_limits[limit].store(bytes, std::memory_order_relaxed);
}

void CSizeLimits::Restore()
{
    for (int limit = 0; limit < LIMIT_COUNT; ++limit)
        g_limits[limit].store(kProductValues[limit], std::memory_order_relaxed);
}

}  // namespace Zelvio
