#include "Public/CSlimSharedMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

using Zelvio::CSlimSharedMutex;

// Writers exclude everyone, readers only writers: a writer never sees another
// holder, readers do meet.
TEST(SlimSharedMutex, WritersAloneReadersTogether)
{
    CSlimSharedMutex mutex;
    std::atomic<int> writers{0}, readers{0}, maxReaders{0};
    std::atomic<bool> overlap{false};
    long total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 3000; ++i) {
                if ((t + i) % 3 == 0) {
                    std::unique_lock<CSlimSharedMutex> lock(mutex);
                    if (writers.fetch_add(1) != 0 || readers.load() != 0)
                        overlap = true;
                    ++total;
                    writers.fetch_sub(1);
                } else {
                    std::shared_lock<CSlimSharedMutex> lock(mutex);
                    const int now = readers.fetch_add(1) + 1;
                    int seen = maxReaders.load();
                    while (now > seen && !maxReaders.compare_exchange_weak(seen, now)) {
                    }
                    if (writers.load() != 0)
                        overlap = true;
                    readers.fetch_sub(1);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(overlap.load());
    EXPECT_EQ(total, 6 * 1000);
    EXPECT_TRUE(mutex.try_lock());
    EXPECT_FALSE(mutex.try_lock_shared());
    mutex.unlock();
}

// A thread holding it shared takes it shared again while a writer waits (a
// notification that notifies): readers go first, so this returns.
TEST(SlimSharedMutex, AReaderMayReadAgainWhileAWriterWaits)
{
    CSlimSharedMutex mutex;
    mutex.lock_shared();
    std::atomic<bool> written{false};
    std::thread writer([&] {
        std::unique_lock<CSlimSharedMutex> lock(mutex);
        written = true;
    });
    // The writer cannot get in while the read lasts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    while (std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_FALSE(written.load());
    ASSERT_TRUE(mutex.try_lock_shared());
    mutex.unlock_shared();
    mutex.unlock_shared();
    writer.join();
    EXPECT_TRUE(written.load());
}
