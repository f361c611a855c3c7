#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Zelvio {

// What the handles' links share to wait for their readers: a small pool of
// mutexes, each with its condition, picked by the link's address. A link
// counts its readers itself; its owner waits on the pool's condition for the
// count to fall, and a reader takes the mutex only to wake a waiting owner,
// so links need no mutex of their own. The thread's own reads are counted
// too: a thread that deletes an object it still reads must not wait for
// itself.
class CHandleReaders {
public:
    struct Slot {
        std::mutex mutex;
        std::condition_variable released;
    };

    static Slot& SlotFor(const void* link);

    // Held while a handle's own link pointer is copied or replaced, for a
    // few instructions: a spin lock from a pool picked by the handle's
    // address. The standard's atomic shared-pointer calls hash the address
    // and take a pooled mutex each time, which cost more than most of the
    // uses the handle guards.
    class LinkGuard {
    public:
        explicit LinkGuard(const void* handle) : m_lock(LockFor(handle))
        {
            while (m_lock.exchange(true, std::memory_order_acquire)) {
                while (m_lock.load(std::memory_order_relaxed))
                    std::this_thread::yield();
            }
        }
        ~LinkGuard() { m_lock.store(false, std::memory_order_release); }
        LinkGuard(const LinkGuard&) = delete;
        LinkGuard& operator=(const LinkGuard&) = delete;

    private:
        static std::atomic<bool>& LockFor(const void* handle);
        std::atomic<bool>& m_lock;
    };

    // This thread's reads of a link.
    static void AddOwn(const void* link);
    static void RemoveOwn(const void* link);
    static int OwnCount(const void* link);
};

}  // namespace Zelvio
