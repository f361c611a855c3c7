/*
 * Drives the start, pass and stop cycle of CBaseThread through a small subclass whose pass is a
 * replaceable lambda and whose hooks count their calls in atomics. A test sets the lambda or the
 * init result first, then calls BeginThread, polls the counters with WaitFor, and stops the thread
 * through EndThread or the destructor. Errors thrown on the worker thread are observed through a
 * handler registered with the CErrorImplMgr singleton.
 */
#include "Public/CBaseThread.h"
#include "Public/CError.h"
#include "Public/CErrorImpl.h"
#include "Public/CErrorImplMgr.h"
#include "Public/CSingleton.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <new>

using Zelvio::CBaseThread;
using Zelvio::CError;
using Zelvio::CErrorImpl;
using Zelvio::CErrorImplMgr;
using Zelvio::CSingleton;

namespace {

class Worker : public CBaseThread {
public:
    // The stop belongs in the most derived destructor: once a base destructor runs, the lambda and
    // the counters are gone, while the thread could still be using them.
    ~Worker() override { EndThread(); }

    bool initResult = true;
    // Returning true asks for another pass, false ends the thread. The sleep keeps the default
    // loop from spinning.
    std::function<bool()> run = [] {
        ZORP_Sleep(1);
        return true;
    };
    std::atomic<int> inits{0}, runs{0}, exits{0};
    std::atomic<uint32_t> initThread{0}, exitThread{0};

    bool Pause(unsigned milliseconds) { return WaitForStop(milliseconds); }

protected:
    bool InitInstance() override
    {
        ++inits;
        initThread = ZORP_Thread_GetSelfId();
        return initResult;
    }
    void ExitInstance() override
    {
        // Stored before the count goes up, so whoever sees the new exits value also sees the
        // matching thread id.
        exitThread = ZORP_Thread_GetSelfId();
        ++exits;
    }
    bool Run() override
    {
        ++runs;
        return run();
    }
};

// Collects what reaches the process-wide error registry.
class Collector : public CErrorImpl {
public:
    Collector() { CSingleton<CErrorImplMgr>::Instance()->AddErrorImpl(this); }
    ~Collector() { CSingleton<CErrorImplMgr>::Instance()->DelErrorImpl(this); }
    bool Receive(const CError* error) override
    {
        // Receive runs on the worker thread while the test polls Count. The levels are written
        // before the count under the same lock, so after Count() returns 1 the test may read them
        // directly, as long as no further error arrives.
        std::lock_guard<std::mutex> lock(mutex);
        level1 = error->GetLevel1();
        level2 = error->GetLevel2();
        ++count;
        return true;
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return count;
    }

    std::mutex mutex;
    int level1 = 0, level2 = 0, count = 0;
};

}  // namespace

TEST(BaseThread, StartsOnceAndStops)
{
    Worker worker;
    ASSERT_TRUE(worker.BeginThread());
    EXPECT_EQ(worker.inits.load(), 1);  // the hand-shake waited for InitInstance
    EXPECT_NE(worker.initThread.load(), ZORP_Thread_GetSelfId());
    EXPECT_FALSE(worker.BeginThread());
    EXPECT_TRUE(ZelvioTest::WaitFor([&] { return worker.runs.load() > 2; }));
    worker.EndThread();
    EXPECT_EQ(worker.exits.load(), 1);
    EXPECT_EQ(worker.exitThread.load(), worker.initThread.load());
    EXPECT_EQ(worker.inits.load(), 1);

    EXPECT_TRUE(worker.BeginThread());  // may run again after a stop
    worker.EndThread();
    EXPECT_EQ(worker.exits.load(), 2);
}

TEST(BaseThread, AFailedInitialisationRunsExitButNeverRun)
{
    Worker worker;
    worker.initResult = false;
    EXPECT_FALSE(worker.BeginThread());
    // BeginThread can report the failure before the thread has finished its exit, so the counters
    // are read only after IsRunning turns false.
    EXPECT_TRUE(ZelvioTest::WaitFor([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(worker.exits.load(), 1);
    EXPECT_EQ(worker.runs.load(), 0);
}

TEST(BaseThread, ARunThatEndsItselfLeavesNothingToStop)
{
    Worker worker;
    worker.run = [] { return false; };
    ASSERT_TRUE(worker.BeginThread());
    EXPECT_TRUE(ZelvioTest::WaitFor([&] { return worker.exits.load() == 1 && !worker.IsRunning(); }));
    worker.EndThread();  // returns at once
    EXPECT_EQ(worker.runs.load(), 1);
    EXPECT_TRUE(worker.BeginThread());
}

TEST(BaseThread, ACErrorEndsTheWorkerAndReachesEveryHandler)
{
    // Declared before the worker and so destroyed after it: the worker's destructor stops the
    // thread while this handler is still alive.
    Collector collector;
    Worker worker;
    worker.run = []() -> bool { throw CError(3, "database is locked", 11); };
    ASSERT_TRUE(worker.BeginThread());
    EXPECT_TRUE(ZelvioTest::WaitFor([&] { return collector.Count() == 1 && !worker.IsRunning(); }));
    EXPECT_EQ(collector.level1, 3);
    EXPECT_EQ(collector.level2, 11);
    EXPECT_EQ(worker.exits.load(), 0);  // not called after an error
}

TEST(BaseThread, OutOfMemoryBecomesACErrorOfKindSix)
{
    Collector collector;
    Worker worker;
    worker.run = []() -> bool { throw std::bad_alloc(); };
    ASSERT_TRUE(worker.BeginThread());
    EXPECT_TRUE(ZelvioTest::WaitFor([&] { return collector.Count() == 1; }));
    EXPECT_EQ(collector.level1, 6);
    EXPECT_EQ(collector.level2, 1);
}

TEST(BaseThread, AnErrorInInitialisationStillReleasesTheStarter)
{
    Collector collector;
    struct Failing : CBaseThread {
        ~Failing() override { EndThread(); }
        bool InitInstance() override { throw CError(4, "bad row", 0); }
        bool Run() override { return false; }
    } worker;
    // The throw leaves InitInstance without a result, yet BeginThread has to return, with false; a
    // starter left waiting would hang here.
    EXPECT_FALSE(worker.BeginThread());
    EXPECT_TRUE(ZelvioTest::WaitFor([&] { return collector.Count() == 1; }));
    EXPECT_EQ(collector.level1, 4);
}

TEST(BaseThread, EndThreadWaitsForTheRunInProgress)
{
    Worker worker;
    std::atomic<bool> inRun{false}, runFinished{false};
    worker.run = [&] {
        inRun = true;
        ZORP_Sleep(50);
        runFinished = true;
        return true;
    };
    ASSERT_TRUE(worker.BeginThread());
    // The stop must come while the pass is in its 50 ms sleep; asked for earlier, it could precede
    // the first pass and leave nothing to wait for.
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return inRun.load(); }));
    worker.EndThread();
    EXPECT_TRUE(runFinished.load());
    EXPECT_FALSE(worker.IsRunning());
}

TEST(BaseThread, AStopCutsThePauseBetweenPassesShort)
{
    Worker worker;
    std::atomic<int> paused{0}, cut{0};
    worker.run = [&] {
        ++paused;
        // Ten minutes: only a stop ends this pause within the test's time.
        if (worker.Pause(600000))
            ++cut;
        return true;
    };
    ASSERT_TRUE(worker.BeginThread());
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return paused.load() == 1; }));
    EXPECT_FALSE(worker.Pause(0)) << "no stop asked yet";
    worker.EndThread();
    EXPECT_EQ(cut.load(), 1);
    // The pass returned true after its pause was cut, yet no second pass follows, because the stop
    // outweighs the result.
    EXPECT_EQ(worker.runs.load(), 1);
}
