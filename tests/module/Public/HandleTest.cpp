#include "Public/CHandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Zelvio::CGeneralHandleException;
using Zelvio::CHandle;
using Zelvio::CHandleException;
using Zelvio::CObservable;
using Zelvio::CObserver;
using Zelvio::CRelinkableHandle;
using Zelvio::DestroyLinked;

namespace {

struct Camera : CObservable {
    int number = 3;
    virtual ~Camera() = default;
};

struct LinkWatcher : CObserver {
    int calls = 0;
    void Update() override { ++calls; }
};

}  // namespace

TEST(Handle, AnEmptyHandleThrowsItsOwnException)
{
    CHandle<Camera> handle;
    EXPECT_TRUE(handle.Empty());
    try {
        (void)handle->number;
        FAIL() << "no exception";
    } catch (const CGeneralHandleException<Camera>& error) {
        EXPECT_STREQ(error.what(), "empty Handle cannot be dereferenced");
    }
    EXPECT_THROW(handle.CurrentLink(), CHandleException);
}

TEST(Handle, RelinkingToNothingEmptiesEveryCopy)
{
    Camera camera;
    CRelinkableHandle<Camera> managers(&camera, true);
    CHandle<Camera> copy = managers;
    CHandle<Camera> copyOfCopy(copy);
    EXPECT_EQ(copy->number, 3);
    EXPECT_EQ(copyOfCopy.CurrentLink().get(), &camera);

    managers.LinkTo(nullptr, true);
    EXPECT_TRUE(copy.Empty());
    EXPECT_TRUE(copyOfCopy.Empty());
    EXPECT_THROW(copy.CurrentLink(), CGeneralHandleException<Camera>);
    EXPECT_TRUE(copy == managers);
}

TEST(Handle, HandlesMadeApartForOneObjectAreNotEqual)
{
    Camera camera;
    CHandle<Camera> a(&camera, true), b(&camera, true);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == CHandle<Camera>(a));
}

TEST(Handle, TheLinkPassesOnTheTargetsNotificationsAndRelinks)
{
    Camera first, second;
    CRelinkableHandle<Camera> handle(&first, true);
    LinkWatcher watcher;
    watcher.RegisterWith(handle.GetLinkObservable());

    first.NotifyObservers();
    EXPECT_EQ(watcher.calls, 1);

    handle.LinkTo(&first, true);  // same target and flag: nobody hears of it
    EXPECT_EQ(watcher.calls, 1);

    handle.LinkTo(&second, true);
    EXPECT_EQ(watcher.calls, 2);
    first.NotifyObservers();  // no longer observed
    EXPECT_EQ(watcher.calls, 2);
    second.NotifyObservers();
    EXPECT_EQ(watcher.calls, 3);
}

TEST(Handle, SelfAssignmentKeepsTheLink)
{
    Camera camera;
    CHandle<Camera> handle(&camera, true);
    CHandle<Camera>& alias = handle;
    handle = alias;
    EXPECT_EQ(handle.CurrentLink().get(), &camera);
}

TEST(Handle, TheDeletionProtocolLeavesNoDanglingUse)
{
    auto* camera = new Camera;
    CRelinkableHandle<Camera> managers(camera, true);
    CHandle<Camera> held = managers;

    CRelinkableHandle<Camera> copy = managers;
    {
        // The thread's own read does not hold up its own delete.
        auto read = held.CurrentLink();
        EXPECT_EQ(read->number, 3);
        delete copy.Unlink(true);
    }

    EXPECT_TRUE(held.Empty());
    EXPECT_THROW((void)held->number, CHandleException);
    EXPECT_THROW(copy.Unlink(true), CGeneralHandleException<Camera>);
}

// A read on one thread holds up the owner's delete on another until it ends.
TEST(Handle, TheOwnerWaitsForAReadOnAnotherThread)
{
    struct Watched : Camera {
        std::atomic<bool>* gone;
        explicit Watched(std::atomic<bool>* flag) : gone(flag) {}
        ~Watched() override { *gone = true; }
    };
    std::atomic<bool> gone{false};
    CRelinkableHandle<Camera> managers(new Watched(&gone), true);
    CHandle<Camera> held = managers;

    std::mutex mutex;
    std::condition_variable changed;
    bool reading = false, done = false;
    std::thread reader([&] {
        auto read = held.CurrentLink();
        std::unique_lock<std::mutex> lock(mutex);
        reading = true;
        changed.notify_all();
        changed.wait(lock, [&] { return done; });
        read->number = 4;  // still there
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return reading; }));
    }
    std::thread owner([&] { DestroyLinked(managers); });
    // The owner empties the link, then waits for the read: new reads fail.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!held.Empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(held.Empty());
    EXPECT_FALSE(gone.load());
    EXPECT_THROW((void)held->number, CHandleException);
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    changed.notify_all();
    reader.join();
    owner.join();
    EXPECT_TRUE(gone.load());
}

// Reads on several threads while the owner deletes its object and links a
// new one, again and again: no read reaches an object that went (the
// sanitizer sees that; a plain build sees the mark its destructor leaves),
// and no delete waits for ever on reads that have ended.
TEST(Handle, ReadsBesideRepeatedDeletesNeverMeetADeletedObject)
{
    struct Marked : Camera {
        ~Marked() override { number = -1; }
    };
    CRelinkableHandle<Camera> managers(new Marked, true);
    CHandle<Camera> held = managers;
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0}, reads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            while (!stop.load()) {
                try {
                    auto read = held.CurrentLink();
                    if (read->number != 3)
                        ++bad;
                    ++reads;
                } catch (const CHandleException&) {
                }
            }
        });
    // On a busy machine of few cores the readers may not have run yet after
    // 3,000 rounds: the deletes go on until they have read beside them.
    for (int round = 0; round < 3000 || (reads.load() < 100 && round < 3'000'000); ++round) {
        delete managers.Unlink(true);
        managers.LinkTo(new Marked, true);
    }
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    DestroyLinked(managers);
    EXPECT_EQ(bad.load(), 0);
    EXPECT_GT(reads.load(), 0);
    EXPECT_TRUE(held.Empty());
}

TEST(Handle, AHandleMadeEmptyTakesALinkWhenFirstLinked)
{
    CRelinkableHandle<Camera> handle;
    CHandle<Camera> before = handle;
    EXPECT_EQ(handle.GetLinkObservable(), nullptr);
    handle.LinkTo(nullptr, true);
    EXPECT_TRUE(handle.Empty());
    EXPECT_TRUE(before == handle);

    Camera camera;
    handle.LinkTo(&camera, true);
    ASSERT_NE(handle.GetLinkObservable(), nullptr);
    LinkWatcher watcher;
    watcher.RegisterWith(handle.GetLinkObservable());
    camera.NotifyObservers();
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(handle->number, 3);
    // A copy taken before the first link is not a copy of that link.
    EXPECT_TRUE(before.Empty());
    EXPECT_FALSE(before == handle);
    handle.LinkTo(nullptr, true);
}

// One handle variable copied and read on some threads while another assigns
// it and links a handle that had no link: each copy is whole, never a link
// already freed (the sanitizer sees that).
TEST(Handle, CopiesAndAssignmentsOfOneHandleOnManyThreadsStayWhole)
{
    Camera first, second;
    second.number = 4;
    CRelinkableHandle<Camera> a(&first, true), b(&second, true);
    CHandle<Camera> shared = a;
    CRelinkableHandle<Camera> late;
    std::atomic<bool> stop {false};
    std::atomic<int> bad {0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&] {
            while (!stop.load()) {
                CHandle<Camera> copy = shared;
                const int number = copy->number;
                if ((number != 3 && number != 4) || !(copy == a || copy == b))
                    ++bad;
                CHandle<Camera> lateCopy = late;
                if (!lateCopy.Empty() && lateCopy->number != 3)
                    ++bad;
            }
        });
    for (int i = 0; i < 20000; ++i) {
        shared = (i % 2) ? static_cast<CHandle<Camera>&>(a) : static_cast<CHandle<Camera>&>(b);
        if (i == 10000)
            late.LinkTo(&first, true);
    }
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(late->number, 3);
    late.LinkTo(nullptr, true);
}

// However deep a thread's reads nest, its own delete does not wait for them.
TEST(Handle, AThreadsOwnDeleteDoesNotWaitForItsNestedReads)
{
    for (size_t depth : {1u, 32u, 33u, 70u}) {
        auto* camera = new Camera;
        CRelinkableHandle<Camera> managers(camera, true);
        CHandle<Camera> held = managers;
        std::vector<CHandle<Camera>::CScopedRead> reads;
        for (size_t i = 0; i < depth; ++i)
            reads.push_back(held.CurrentLink());
        // A read of another object in between is not one of these.
        Camera other;
        CRelinkableHandle<Camera> otherHandle(&other, true);
        auto between = otherHandle.CurrentLink();
        reads.push_back(held.CurrentLink());
        EXPECT_EQ(reads.back()->number, 3) << depth;
        delete managers.Unlink(true);
        EXPECT_TRUE(held.Empty()) << depth;
        reads.clear();
        otherHandle.Unlink(true);
    }
}

// A thread's last destructors (a static object's at exit, a thread-local
// one's) may still read handles after the thread's own storage is gone.
TEST(Handle, AReadInAThreadsLastDestructorStillWorks)
{
    struct ReadsAtExit {
        CRelinkableHandle<Camera>* handle = nullptr;
        int* seen = nullptr;
        ~ReadsAtExit()
        {
            if (!handle)
                return;
            auto read = handle->CurrentLink();
            *seen = read->number;
            delete handle->Unlink(true);
        }
    };
    CRelinkableHandle<Camera> managers(new Camera, true);
    int seen = 0;
    std::thread([&] {
        // Made before the thread's first read, so it is destroyed after
        // what that read set up.
        thread_local ReadsAtExit atExit;
        atExit.handle = &managers;
        atExit.seen = &seen;
        EXPECT_EQ(managers->number, 3);
    }).join();
    EXPECT_EQ(seen, 3);
    EXPECT_TRUE(managers.Empty());
}
