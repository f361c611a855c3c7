#pragma once

#include <atomic>
#include <cstdint>

namespace Zelvio {

// A reader-writer lock in four bytes, for the many small business objects
// (a std::shared_mutex takes 56). Readers go ahead while no writer holds it,
// even when a writer waits, so a thread may take it shared again inside its
// own shared hold (a notification that notifies). Waiting threads sleep on a
// condition from a small shared pool, picked by the lock's address.
// SharedMutex: works with std::unique_lock and std::shared_lock.
class CSlimSharedMutex {
public:
    CSlimSharedMutex() = default;
    CSlimSharedMutex(const CSlimSharedMutex&) = delete;
    CSlimSharedMutex& operator=(const CSlimSharedMutex&) = delete;

    void lock();
    bool try_lock();
    void unlock();
    void lock_shared();
    bool try_lock_shared();
    void unlock_shared();

private:
    static constexpr uint32_t kWriter = 1u << 31;
    static constexpr uint32_t kWaiters = 1u << 30;
    static constexpr uint32_t kReaders = kWaiters - 1;

    template <class Ready>
    void WaitUntil(Ready ready);
    void WakeWaiters();

    std::atomic<uint32_t> m_state{0};
};

}  // namespace Zelvio
