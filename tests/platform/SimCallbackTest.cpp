#include "SimFixture.h"
#include "TestSupport.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using ZelvioTest::WaitFor;

namespace {

// Records exception callbacks; can hold the SDK thread inside one.
struct Recorder {
    std::mutex mutex;
    std::condition_variable released;
    bool hold = false;
    std::atomic<int> running { 0 };
    std::vector<uint32_t> types;
    std::vector<int32_t> users;
    std::vector<std::thread::id> threads;
    std::set<int32_t> loggedOut;
    int afterLogout = 0;
    bool logoutInside = false;
    std::atomic<int> insideResult{-1};

    static void Callback(uint32_t type, int32_t userId, int32_t, void* user)
    {
        auto* self = static_cast<Recorder*>(user);
        ++self->running;
        std::unique_lock<std::mutex> lock(self->mutex);
        self->types.push_back(type);
        self->users.push_back(userId);
        self->threads.push_back(std::this_thread::get_id());
        if (self->loggedOut.count(userId))
            ++self->afterLogout;
        self->released.wait(lock, [self] { return !self->hold; });
        if (self->logoutInside) {
            lock.unlock();
            self->insideResult = CORLINK_Logout_V30(userId);
            lock.lock();
        }
        --self->running;
    }

    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return types.size();
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        hold = false;
        released.notify_all();
    }
};

class SimCallbackTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_EQ(CORLINK_SetExceptionCallBack_V30(0, nullptr, Recorder::Callback, &m_recorder), 1);
    }
    void TearDown() override
    {
        m_recorder.Release();
        CORLINK_SetExceptionCallBack_V30(0, nullptr, nullptr, nullptr);
        SimTest::TearDown();
    }
    Recorder m_recorder;
};

}  // namespace

TEST_F(SimCallbackTest, DroppedConnectionReachesTheCallbackOnAnSdkThread)
{
    int32_t first = Login("127.0.0.2", 8000);
    int32_t second = Login("127.0.0.2", 8000);
    int32_t other = Login("127.0.0.3", 8000);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_GE(other, 0);
    EXPECT_EQ(CorlinkSim_DropConnections("dvr"), 2);
    ASSERT_TRUE(WaitFor([&] { return m_recorder.Count() == 2; }));
    std::lock_guard<std::mutex> lock(m_recorder.mutex);
    EXPECT_EQ(std::set<int32_t>(m_recorder.users.begin(), m_recorder.users.end()),
        (std::set<int32_t> { first, second }));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(m_recorder.types[i], uint32_t(CORLINK_EXCEPTION_CONNECTION));
        EXPECT_NE(m_recorder.threads[i], std::this_thread::get_id());
    }
    EXPECT_NE(m_recorder.threads[0], m_recorder.threads[1]);  // each login delivers from its own thread

    // A broken login answers nothing more but can still be logged out.
    std::vector<uint8_t> block(180);
    EXPECT_EQ(CORLINK_GetDVRConfig(first, 1100, -1, block.data(), 180, nullptr), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 7u);
    EXPECT_EQ(CORLINK_GetDVRConfig(other, 1100, -1, block.data(), 180, nullptr), 1);
    EXPECT_EQ(CORLINK_Logout_V30(first), 1);
    EXPECT_EQ(CORLINK_Logout_V30(second), 1);
}

TEST_F(SimCallbackTest, OffLineAndRemovedDevicesBreakTheirLogins)
{
    int32_t dvr = Login("127.0.0.2", 8000);
    int32_t encoder = Login("127.0.0.3", 8000);
    ASSERT_TRUE(CorlinkSim_SetOnline("dvr", false));
    ASSERT_TRUE(CorlinkSim_RemoveDevice("encoder"));
    ASSERT_TRUE(WaitFor([&] { return m_recorder.Count() == 2; }));
    std::lock_guard<std::mutex> lock(m_recorder.mutex);
    EXPECT_EQ(std::set<int32_t>(m_recorder.users.begin(), m_recorder.users.end()),
        (std::set<int32_t> { dvr, encoder }));
}

TEST_F(SimCallbackTest, NoCallbackOfALoginRunsAfterItsLogout)
{
    for (int round = 0; round < 100; ++round) {
        int32_t user = Login("127.0.0.2", 8000);
        ASSERT_GE(user, 0);
        CorlinkSim_DropConnections("dvr");
        if (round % 2)
            std::this_thread::yield();  // vary whether the callback has started
        ASSERT_EQ(CORLINK_Logout_V30(user), 1);
        std::lock_guard<std::mutex> lock(m_recorder.mutex);
        m_recorder.loggedOut.insert(user);
    }
    std::lock_guard<std::mutex> lock(m_recorder.mutex);
    EXPECT_EQ(m_recorder.afterLogout, 0);
}

TEST_F(SimCallbackTest, LogoutWaitsForTheRunningCallback)
{
    int32_t user = Login("127.0.0.2", 8000);
    m_recorder.hold = true;
    CorlinkSim_DropConnections("dvr");
    ASSERT_TRUE(WaitFor([&] { return m_recorder.running == 1; }));
    std::atomic<bool> loggedOut { false };
    std::thread logout([&] {
        CORLINK_Logout_V30(user);
        loggedOut = true;
    });
    std::atomic<bool> replaced { false };
    std::thread replace([&] {
        CORLINK_SetExceptionCallBack_V30(0, nullptr, Recorder::Callback, &m_recorder);
        replaced = true;
    });
    // While the callback is held neither call can have come back.
    EXPECT_FALSE(loggedOut);
    EXPECT_FALSE(replaced);
    m_recorder.Release();
    logout.join();
    replace.join();
    EXPECT_TRUE(loggedOut);
    EXPECT_EQ(m_recorder.running, 0);
}

TEST_F(SimCallbackTest, ACallbackMayLogItsOwnLoginOut)
{
    int32_t user = Login("127.0.0.2", 8000);
    m_recorder.logoutInside = true;
    CorlinkSim_DropConnections("dvr");
    ASSERT_TRUE(WaitFor([&] { return m_recorder.insideResult != -1; }));
    EXPECT_EQ(m_recorder.insideResult, 1);
    EXPECT_EQ(CorlinkSim_LoginCount("dvr"), 0);
    EXPECT_EQ(CORLINK_Logout_V30(user), 0);
}
