#include "CSlimSharedMutex.h"

#include <array>
#include <condition_variable>
#include <mutex>

namespace Zelvio {

namespace {

struct Slot {
    std::mutex mutex;
    std::condition_variable changed;
};

constexpr size_t kSlots = 64;

Slot& SlotFor(const void* lock)
{
    static std::array<Slot, kSlots> slots;
    const auto value = reinterpret_cast<std::uintptr_t>(lock);
    return slots[(value >> 3 ^ value >> 9) % kSlots];
}

}  // namespace

// Sleeps until ready(state) holds. The waiters flag is set under the slot's
// mutex on the very state found not ready, and an unlock that sees the flag
// takes that mutex before it wakes anyone, so no wake-up is lost.
template <class Ready>
void CSlimSharedMutex::WaitUntil(Ready ready)
{
    Slot& slot = SlotFor(this);
    std::unique_lock<std::mutex> lock(slot.mutex);
    for (;;) {
        uint32_t state = m_state.load(std::memory_order_relaxed);
        if (ready(state))
            return;
        if (!(state & kWaiters) && !m_state.compare_exchange_weak(state, state | kWaiters))
            continue;
        slot.changed.wait(lock);
    }
}

void CSlimSharedMutex::WakeWaiters()
{
    Slot& slot = SlotFor(this);
    {
        std::lock_guard<std::mutex> lock(slot.mutex);
        m_state.fetch_and(~kWaiters);
    }
    // Other locks of the slot wake too and sleep again.
    slot.changed.notify_all();
}

bool CSlimSharedMutex::try_lock()
{
    uint32_t state = m_state.load(std::memory_order_relaxed);
    while ((state & ~kWaiters) == 0) {
        if (m_state.compare_exchange_weak(state, state | kWriter, std::memory_order_acquire))
            return true;
    }
    return false;
}

void CSlimSharedMutex::lock()
{
    while (!try_lock())
        WaitUntil([](uint32_t state) { return (state & ~kWaiters) == 0; });
}

void CSlimSharedMutex::unlock()
{
    if (m_state.fetch_and(~kWriter, std::memory_order_release) & kWaiters)
        WakeWaiters();
}

bool CSlimSharedMutex::try_lock_shared()
{
    uint32_t state = m_state.load(std::memory_order_relaxed);
    while (!(state & kWriter)) {
        if (m_state.compare_exchange_weak(state, state + 1, std::memory_order_acquire))
            return true;
    }
    return false;
}

void CSlimSharedMutex::lock_shared()
{
    while (!try_lock_shared())
        WaitUntil([](uint32_t state) { return !(state & kWriter); });
}

void CSlimSharedMutex::unlock_shared()
{
    const uint32_t before = m_state.fetch_sub(1, std::memory_order_release);
    if ((before & kReaders) == 1 && (before & kWaiters))
        WakeWaiters();
}

}  // namespace Zelvio
