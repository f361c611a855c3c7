#include "CHandleReaders.h"

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Zelvio {

namespace {

constexpr size_t kSlots = 64;

std::array<CHandleReaders::Slot, kSlots>& Slots()
{
    static std::array<CHandleReaders::Slot, kSlots> slots;
    return slots;
}

// One cache line each, so threads on different handles do not share one.
struct alignas(64) LinkLock {
    std::atomic<bool> held{false};
};

std::array<LinkLock, kSlots>& LinkLocks()
{
    static std::array<LinkLock, kSlots> locks;
    return locks;
}

size_t SlotIndex(const void* address)
{
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    return (value >> 4 ^ value >> 10) % kSlots;
}

// This thread's reads of links, innermost last. Reads nest a few deep at
// most, so a short inline list holds them; it has no destructor, so a read
// made by a static object's destructor, after the thread's own storage was
// torn down at exit, still finds it whole. Only an unusually deep nest
// spills over into a vector.
class OwnReads {
public:
    void Add(const void* link)
    {
        if (m_count < kInline)
            m_inline[m_count] = link;
        else
            Spill().push_back(link);
        ++m_count;
    }
    void RemoveLast(const void* link)
    {
        for (size_t i = m_count; i-- > 0;) {
            if (At(i) != link)
                continue;
            for (size_t j = i; j + 1 < m_count; ++j)
                Set(j, At(j + 1));
            --m_count;
            if (m_count >= kInline)
                Spill().pop_back();
            return;
        }
    }
    int Count(const void* link) const
    {
        int found = 0;
        for (size_t i = 0; i < m_count; ++i)
            found += At(i) == link ? 1 : 0;
        return found;
    }

private:
    static constexpr size_t kInline = 32;

    static std::vector<const void*>& Spill()
    {
        thread_local std::vector<const void*> spill;
        return spill;
    }
    const void* At(size_t i) const { return i < kInline ? m_inline[i] : Spill()[i - kInline]; }
    void Set(size_t i, const void* link)
    {
        if (i < kInline)
            m_inline[i] = link;
        else
            Spill()[i - kInline] = link;
    }

    const void* m_inline[kInline];
    size_t m_count;
};
static_assert(std::is_trivially_destructible_v<OwnReads>);

OwnReads& Own()
{
    // Zero-initialised, constructed by nobody, destroyed by nobody.
    thread_local OwnReads own;
    return own;
}

}  // namespace

CHandleReaders::Slot& CHandleReaders::SlotFor(const void* link)
{
    return Slots()[SlotIndex(link)];
}

std::atomic<bool>& CHandleReaders::LinkGuard::LockFor(const void* handle)
{
    return LinkLocks()[SlotIndex(handle)].held;
}

void CHandleReaders::AddOwn(const void* link)
{
    Own().Add(link);
}

void CHandleReaders::RemoveOwn(const void* link)
{
    Own().RemoveLast(link);
}

int CHandleReaders::OwnCount(const void* link)
{
    return Own().Count(link);
}

}  // namespace Zelvio
