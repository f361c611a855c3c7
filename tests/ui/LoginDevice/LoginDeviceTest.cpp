// Background auto-login of the stored devices and NVRs against the simulated world.
#include "DBTestSupport.h"

#include "LoginDevice/CLoginAllDevice.h"
#include "LoginDevice/CLoginDevice.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Public/CObserver.h"
#include "Public/Utility.h"

#include "SimWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace ZelvioTest;
using Zelvio::CDevice;
using Zelvio::CHandle;
using Zelvio::CObservableDevice;

namespace {

const char* LoginWorld()
{
    return R"(<world domain="zelvio.sim">
  <device id="lobby" type="1" profile="dvr" serial="ZV-A-LOBBY" address="127.0.0.2" port="8000"
          password="Secret-1" analog="2"/>
  <device id="yard" type="1" profile="dvr" serial="ZV-A-YARD" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1" updateAvailable="yes"/>
  <device id="gate" type="9" profile="encoder" serial="ZV-A-GATE" address="127.0.0.4" port="8000"
          password="Secret-1" analog="1"/>
  <device id="dock" type="9" profile="encoder" serial="ZV-A-DOCK" address="127.0.0.5" port="8000"
          password="Secret-1" analog="1"/>
  <device id="roof" type="9" profile="encoder" serial="ZV-A-ROOF" address="127.0.0.6" port="8000"
          password="Secret-1" analog="1"/>
  <nvr id="nvr" serial="ZV-A-NVR" address="127.0.0.10" port="8000" password="Secret-1" ip="4"
       firstChannel="1" firstIpChannel="1"/>
</world>)";
}

// The state codes a device shows during its notifications.
class States : public Zelvio::CObserver {
public:
    // RegisterWith runs in the constructor body, after the mutex and the vector exist, so a
    // notification that arrives at once finds both ready. The handle kept in m_device lets Update
    // read the state later.
    explicit States(const CHandle<CDevice>& device) : m_device(device) { RegisterWith(device.CurrentLink().get()); }
    void Update() override
    {
        // The workers notify from their own threads while the test polls Get and Count, so these
        // three methods share the one mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        // Update gets no argument, so the code is read back from the device at the moment of the
        // notification.
        m_states.push_back(int(m_device->GetState()));
    }
    std::vector<int> Get()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The return value is a copy made under the lock; the caller can filter or compare it
        // while notifications go on.
        return m_states;
    }
    int Count(int state)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int count = 0;
        for (int seen : m_states)
            count += seen == state;
        return count;
    }

private:
    CHandle<CDevice> m_device;
    std::mutex m_mutex;
    std::vector<int> m_states;
};

time_t AtMinute(int minute)
{
    // Only the minute varies: AtMinute(0) is 14:00:00, the top of the hour, and AtMinute(30) is
    // well away from it.
    return ZelvioTest::LocalTime(2026, 12, 16, 14, minute, 0);
}

class LoginDeviceTest : public UiDBTest {
protected:
    void SetUp() override
    {
        UiDBTest::SetUp();
        Zelvio::SetCurExeDir(m_dir.Dir());
        m_world = std::make_unique<SimWorld>(LoginWorld(), false);
        // The timing is static and shared by all workers, so the values found here are kept for
        // TearDown to put back.
        m_saved = CLoginDevice::GetTiming();
    }
    void TearDown() override
    {
        CLoginDevice::SetTiming(m_saved);
        // The devices and NVRs go before the world they are logged in to is destroyed.
        Devices()->UninitDeviceMgr();
        NVRs()->UninitNVRMgr();
        m_world.reset();
        UiDBTest::TearDown();
    }

    static Zelvio::CDeviceMgr* Devices() { return Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance(); }
    static Zelvio::CNVRMgr* NVRs() { return Zelvio::CSingleton<Zelvio::CNVRMgr>::Instance(); }
    static CHandle<CDevice> Add(const std::string& name, const std::string& address)
    {
        // Port, user and password are fixed; the port and password agree with what LoginWorld
        // gives its devices.
        return Devices()->CreateDeviceByIP(name, address, 8000, "admin", "Secret-1", "");
    }
    // Must be called before a worker starts. With pollMs and firstWaitMs at 1 the first pass comes
    // almost at once, and pauseMs decides whether more passes follow: 20 gives many during a test,
    // 60000 in effect one.
    static void UseTiming(unsigned pauseMs, int minute)
    {
        CLoginDevice::Timing timing;
        timing.firstWaitMs = 1;
        timing.pollMs = 1;
        timing.pauseMs = pauseMs;
        const time_t now = AtMinute(minute);
        // The clock stands still at the given minute, however long the test runs. The time is
        // captured by value because the function outlives this call.
        timing.now = [now] { return now; };
        CLoginDevice::SetTiming(timing);
    }
    // Counts the logins of all devices and NVRs together since the last reset, whether a worker or
    // the test itself made them.
    static uint64_t LoginCalls() { return CorlinkSim_CallCount("CORLINK_Login_V30"); }

    std::unique_ptr<SimWorld> m_world;
    CLoginDevice::Timing m_saved;
};

}  // namespace

TEST_F(LoginDeviceTest, PassesLogInTheOfflineRefreshTheOnlineAndRetryARefusal)
{
    CHandle<CDevice> lobby = Add("Lobby", "127.0.0.2");
    CHandle<CDevice> yard = Add("Yard", "127.0.0.3");
    CHandle<CDevice> gate = Add("Gate", "127.0.0.4");
    CHandle<Zelvio::CNVR> nvr = NVRs()->CreateNVRByIP("Central", "127.0.0.10", 8000, "admin", "Secret-1");
    ASSERT_FALSE(nvr.Empty());
    // Logged in before the observer is registered, so a STATE_LOGIN seen on Lobby later could come
    // only from a worker.
    ASSERT_TRUE(lobby->Login());
    // A refresh shows itself when it finds a channel changed.
    ASSERT_TRUE(CorlinkSim_SetChannelOnline("lobby", false, 1, false));
    ASSERT_TRUE(CorlinkSim_FailNextLogin("gate", 1));
    States lobbyStates(lobby);
    States gateStates(gate);
    // Cleared after Lobby's direct login, which would otherwise raise the expected total from 4 to
    // 5.
    CorlinkSim_ResetCallCounts();
    // A pause of 20 ms lets several passes run. Minute 30 keeps the hourly firmware question out
    // of them.
    UseTiming(20, 30);

    CLoginAllDevice all;
    all.LoginAll();
    ASSERT_EQ(all.Workers().size(), 3u);
    for (const auto& worker : all.Workers())
        EXPECT_TRUE(worker->IsStarted());

    ASSERT_TRUE(WaitFor([&] { return lobbyStates.Count(CObservableDevice::STATE_REFRESHED) == 1; }));
    // A later pass refreshes it again; Gate refused its first login and
    // comes in on a later pass.
    ASSERT_TRUE(CorlinkSim_SetChannelOnline("lobby", false, 1, true));
    ASSERT_TRUE(WaitFor([&] {
        return yard->m_bOnline && gate->m_bOnline && nvr->GetUserID() >= 0 &&
               lobbyStates.Count(CObservableDevice::STATE_REFRESHED) == 2;
    }));
    all.StopAll();
    EXPECT_TRUE(all.Workers().empty());

    // One login each for Yard and the NVR, two for Gate, none for the
    // already online Lobby, however many passes ran.
    EXPECT_EQ(LoginCalls(), 4u);
    EXPECT_EQ(lobbyStates.Count(CObservableDevice::STATE_LOGIN), 0);
    // The refused attempt shows no STATE_LOGIN, so Gate has two login calls but one such state.
    EXPECT_EQ(gateStates.Count(CObservableDevice::STATE_LOGIN), 1);
    // This is the direct login from the start of the test; resetting the call counts leaves this
    // counter alone.
    EXPECT_EQ(CorlinkSim_LoginCount("lobby"), 1);
}

TEST_F(LoginDeviceTest, FirmwareIsAskedOnceAfterALoginAndOnceMoreAtTheTopOfTheHour)
{
    struct Case {
        int minute;
        bool online;
        std::vector<int> states;  // of the one pass
    };
    // A login asks for the firmware once, and minute 0 asks once more, so an offline device at
    // minute 0 shows the update twice. An online one is only refreshed and shows it at minute 0
    // alone.
    const Case cases[] = {
        {30, false, {CObservableDevice::STATE_LOGIN, CObservableDevice::STATE_UPDATE_AVAILABLE}},
        {0, false,
         {CObservableDevice::STATE_LOGIN, CObservableDevice::STATE_UPDATE_AVAILABLE,
          CObservableDevice::STATE_UPDATE_AVAILABLE}},
        {30, true, {CObservableDevice::STATE_REFRESHED}},
        {0, true, {CObservableDevice::STATE_REFRESHED, CObservableDevice::STATE_UPDATE_AVAILABLE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "minute " << c.minute << (c.online ? ", online" : ", offline"));
        CHandle<CDevice> yard = Add("Yard", "127.0.0.3");
        // The online cases leave the channel off. It has to be on again before the next login, or
        // the refresh would find no change and show no STATE_REFRESHED.
        ASSERT_TRUE(CorlinkSim_SetChannelOnline("yard", false, 1, true));
        if (c.online) {
            ASSERT_TRUE(yard->Login());
            // The refresh then finds the channel gone.
            ASSERT_TRUE(CorlinkSim_SetChannelOnline("yard", false, 1, false));
        }
        States states(yard);
        // One pass: the next one is a minute away, and the stop cuts the pause.
        UseTiming(60000, c.minute);
        CLoginDevice worker;
        ASSERT_TRUE(worker.LoginAll(CLoginDevice::DEVICE_DVR));
        // A first login reports its new channels too; they are not counted.
        const auto passStates = [&] {
            std::vector<int> seen = states.Get();
            seen.erase(std::remove_if(seen.begin(), seen.end(),
                                      [](int s) {
                                          return s == CObservableDevice::STATE_CHANNELS_ADDED ||
                                                 s == CObservableDevice::STATE_CHANNELS_REMOVED;
                                      }),
                       seen.end());
            return seen;
        };
        // Waits for at least the expected number of states only. The exact comparison follows the
        // stop, so a surplus state fails there instead of being missed.
        EXPECT_TRUE(WaitFor([&] { return passStates().size() >= c.states.size(); }));
        worker.StopLoginAll();
        EXPECT_FALSE(worker.IsStarted());
        const std::vector<int> seen = passStates();
        EXPECT_EQ(seen, c.states);
        // Deleted so that the next case starts with a new, offline device at the same address.
        Devices()->Delete(yard);
    }
}

TEST_F(LoginDeviceTest, AStopDuringAPassStartsNoFurtherJobAndSkipsTheRestOfTheRunningOnes)
{
    // The two arrays run in parallel, and each id also serves as the device's name.
    const char* ids[] = {"lobby", "yard", "gate", "dock", "roof"};
    const char* addresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"};
    std::vector<CHandle<CDevice>> devices;
    std::vector<std::unique_ptr<States>> states;
    for (int i = 0; i < 5; ++i) {
        // Half a second for each login keeps the first three running long enough for the stop to
        // meet them.
        ASSERT_TRUE(CorlinkSim_SetLatency(ids[i], 500));
        devices.push_back(Add(ids[i], addresses[i]));
        states.push_back(std::make_unique<States>(devices.back()));
    }
    CorlinkSim_ResetCallCounts();
    // Minute 0 makes the hourly firmware question due as well, so its absence below is the effect
    // of the stop.
    UseTiming(60000, 0);

    CLoginAllDevice all;
    all.LoginAll();
    // Three logins run on the pool, two wait behind them.
    ASSERT_TRUE(WaitFor([&] { return LoginCalls() >= 3; }));
    all.StopAll();

    EXPECT_EQ(LoginCalls(), 3u);
    int loggedIn = 0;
    for (auto& recorded : states) {
        loggedIn += recorded->Count(CObservableDevice::STATE_LOGIN);
        // The firmware queries after a login were skipped.
        EXPECT_EQ(recorded->Count(CObservableDevice::STATE_UPDATE_AVAILABLE) +
                      recorded->Count(CObservableDevice::STATE_NO_UPDATE),
                  0);
    }
    // Only an upper bound: how many of the three logins still show their state before the stop
    // takes hold is left open.
    EXPECT_LE(loggedIn, 3);
}

TEST_F(LoginDeviceTest, KindsCountTheirOwnMembersAndDecodersHaveNone)
{
    Add("Lobby", "127.0.0.2");
    Add("Yard", "127.0.0.3");
    NVRs()->CreateNVRByIP("Central", "127.0.0.10", 8000, "admin", "Secret-1");
    struct Case {
        CLoginDevice::CDeviceType kind;
        const char* text;
        int members;
    };
    const Case cases[] = {
        {CLoginDevice::DEVICE_DVR, "DVR", 2},
        {CLoginDevice::DEVICE_NVR, "NVR", 1},
        {CLoginDevice::DEVICE_DECODER, "Decoder", 0},
    };
    UseTiming(60000, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CLoginDevice worker;
        ASSERT_TRUE(worker.LoginAll(c.kind));
        EXPECT_STREQ(CLoginDevice::ThreadType(c.kind), c.text);
        EXPECT_EQ(worker.GetDeviceNum(), c.members);
        // IsEmpty takes an index and tells whether no member stands there. With two DVRs,
        // IsEmpty(1) is false and IsEmpty(2) true; with no decoder, IsEmpty(-1) and IsEmpty(0) are
        // both true.
        EXPECT_EQ(worker.IsEmpty(c.members - 1), c.members == 0);
        EXPECT_TRUE(worker.IsEmpty(c.members));
        worker.StopLoginAll();
        worker.StopLoginAll();  // a second stop does nothing
    }
}
