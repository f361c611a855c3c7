/*
 * Tests the daily synchronisation of device clocks: first the decision in CheckTime alone, then
 * the thread that acts on it with simulated devices. The fixture sets the daily time to 03:00:00
 * and can put a clock in place that stands still until a test moves it. The thread's passes read
 * that clock, and a finished synchronisation reaches SyncObserver, whose counters the test polls.
 */
#include "../InfoMgr/DeviceMgr/DeviceFixture.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/CClock.h"
#include "Public/TimeString.h"
#include "SyncTimeMgr/CSyncTimeMgr.h"

#include <atomic>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// A day of June 2026.
time_t Local(int day, int hour, int minute, int second)
{
    return ZelvioTest::LocalTime(2026, 6, day, hour, minute, second);
}

// Counts the passes' notifications and what they reported.
class SyncObserver : public CObserver {
public:
    explicit SyncObserver(CSyncTimeMgr* mgr) : m_mgr(mgr) { RegisterWith(mgr); }
    void Update() override
    {
        if (m_mgr->GetState() != CObservableSyncTimeMgr::STATE_SYNC_FINISHED)
            return;
        succeeded = m_mgr->GetLastSuccDeviceDatas().size();
        failed = m_mgr->GetLastFailDeviceDatas().size();
        // Raised last, because the test waits for this count and then reads the other two.
        ++notified;
    }
    // Atomic, as the notification can come from the synchronising thread while the test reads.
    std::atomic<int> notified{0};
    std::atomic<size_t> succeeded{0};
    std::atomic<size_t> failed{0};

private:
    CSyncTimeMgr* m_mgr;
};

class SyncTimeTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        CSingleton<CSystemCfgMgr>::Instance()->InitSystemMgr();
        m_settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
        ASSERT_TRUE(m_settings->SetSyncTime("03:00:00"));
        m_sync = CSingleton<CSyncTimeMgr>::Instance();
        m_sync->SetPassInterval(1);
    }
    void TearDown() override
    {
        // The manager goes first: its thread may still read the clock through a lambda that uses
        // this fixture, and it works with the devices and settings taken down after it.
        m_sync->UninitSyncTimeMgr();
        CClock::SetNow(nullptr);
        CSingleton<CDeviceMgr>::Instance()->UninitDeviceMgr();
        CSingleton<CSystemCfgMgr>::Instance()->UninitSystemMgr();
        DeviceTest::TearDown();
    }

    void SetClock(time_t now)
    {
        m_now = now;
        CClock::SetNow([this] { return m_now.load(); });
    }

    // Waits for passes that have seen the clock as it is now.
    bool Passes(unsigned long count)
    {
        unsigned long start = m_sync->GetPassCount();
        // The pass under way when the count is read may have seen the old clock, so one more is
        // waited for: Passes(2) needs the count to rise by three.
        return WaitFor([&] { return m_sync->GetPassCount() >= start + count + 1; });
    }

    static time_t DeviceClock(const char* id)
    {
        time_t clock = 0;
        CorlinkSim_GetClock(id, &clock);
        return clock;
    }

    CSystemCfg* m_settings = nullptr;
    CSyncTimeMgr* m_sync = nullptr;
    std::atomic<time_t> m_now{0};
};

TEST_F(SyncTimeTest, EachDaySynchronisesOnceWhenItsTimeHasCome)
{
    struct Pass {
        time_t now;
        bool syncs;
    };
    // The last day's pass comes late; the day is still synchronised.
    const Pass passes[] = { { Local(10, 2, 59, 59), false }, { Local(10, 3, 0, 0), true },
                            { Local(10, 3, 0, 1), false },   { Local(10, 23, 0, 0), false },
                            { Local(11, 2, 0, 0), false },   { Local(11, 3, 0, 2), true },
                            { Local(12, 3, 0, 0), true } };
    // The order of the rows matters. The true answer at 3:00:00 on the 10th makes 3:00:01 and
    // 23:00:00 of that day false, and the 11th starts afresh but has to wait for its own 3:00:00.
    for (const Pass& pass : passes) {
        SCOPED_TRACE(StdTimeToString(pass.now));
        EXPECT_EQ(m_sync->CheckTime(pass.now), pass.syncs);
    }
}

TEST_F(SyncTimeTest, TheThreadSetsTheDeviceClocksAtTheChosenTime)
{
    CDeviceMgr* devices = CSingleton<CDeviceMgr>::Instance();
    CHandle<CDevice> dvr = devices->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin", "Secret-1", "");
    ASSERT_TRUE(dvr->Login());
    // This device is created without a login and supplies the one failure expected below.
    devices->CreateDeviceByIP("Offline", "127.0.0.21", 8000, "admin", "Secret-1", "");
    const time_t stale = 978307200;  // 2001
    ASSERT_TRUE(CorlinkSim_SetClock("dvr", stale));
    SyncObserver observer(m_sync);

    // Switched off, the module start runs no thread.
    m_sync->InitSyncTimeMgr();
    EXPECT_FALSE(m_sync->IsRunning());
    m_sync->StopSyncTime();

    m_settings->SetIsAutoSyncTime(true);
    // Two seconds early, so the thread runs passes that find nothing to do.
    SetClock(Local(10, 2, 59, 58));
    m_sync->InitSyncTimeMgr();
    ASSERT_TRUE(m_sync->IsRunning());
    EXPECT_FALSE(m_sync->StartSyncTime());
    ASSERT_TRUE(Passes(2));
    EXPECT_EQ(observer.notified, 0);
    // The simulated clock runs on from the stale time: still 2001, not synchronised.
    EXPECT_LT(DeviceClock("dvr"), stale + 86400);

    SetClock(Local(10, 3, 0, 0));
    ASSERT_TRUE(WaitFor([&] { return observer.notified == 1; }));
    // A gain of more than a year cannot come from the clock running on; it has been set.
    EXPECT_GT(DeviceClock("dvr"), stale + 86400 * 365);
    // A device that is not logged in fails.
    EXPECT_EQ(observer.succeeded, 1u);
    EXPECT_EQ(observer.failed, 1u);

    // A second later on the same day passes go on without a new synchronisation; the next one
    // belongs to the 11th.
    SetClock(Local(10, 3, 0, 1));
    ASSERT_TRUE(Passes(2));
    SetClock(Local(11, 3, 0, 1));
    ASSERT_TRUE(WaitFor([&] { return observer.notified == 2; }));

    m_sync->StopSyncTime();
    EXPECT_FALSE(m_sync->IsRunning());

    // The settings page starts and stops it only when the switch changed.
    struct Change {
        bool wasOn;
        bool isOn;
        bool running;
    };
    // Each row starts from the thread state the row before left: the first starts the thread, the
    // second leaves it running, the third stops it and the last leaves it stopped.
    for (const Change& change : { Change{ false, true, true }, Change{ true, true, true },
                                  Change{ true, false, false }, Change{ false, false, false } }) {
        m_sync->ApplyAutoSyncSwitch(change.wasOn, change.isOn);
        EXPECT_EQ(m_sync->IsRunning(), change.running) << change.wasOn << change.isOn;
    }
}

}  // namespace
