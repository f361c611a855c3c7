#include "CHandleReaders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace Zelvio {

namespace {

constexpr size_t kSlots = 64;

std::array<CHandleReaders::Slot, kSlots>& Slots()
{
    static std::array<CHandleReaders::Slot, kSlots> slots;
    return slots;
}

// Reads nest a few deep at most: a short list beats a map.
std::vector<const void*>& Own()
{
    thread_local std::vector<const void*> own;
    return own;
}

}  // namespace

CHandleReaders::Slot& CHandleReaders::SlotFor(const void* link)
{
    const auto value = reinterpret_cast<std::uintptr_t>(link);
    return Slots()[(value >> 4 ^ value >> 10) % kSlots];
}

void CHandleReaders::AddOwn(const void* link)
{
    Own().push_back(link);
}

void CHandleReaders::RemoveOwn(const void* link)
{
    std::vector<const void*>& own = Own();
    auto it = std::find(own.rbegin(), own.rend(), link);
    if (it != own.rend())
        own.erase(std::next(it).base());
}

int CHandleReaders::OwnCount(const void* link)
{
    const std::vector<const void*>& own = Own();
    return int(std::count(own.begin(), own.end(), link));
}

}  // namespace Zelvio
