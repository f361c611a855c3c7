#include "../InfoMgr/DeviceMgr/DeviceFixture.h"

#include "ExceptionMgr/CExceptionMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"

#include <corlink/Corlink.h>

#include <mutex>
#include <vector>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// The threads on which an observable announced its logout (state 3).
template <class Observable>
class LogoutThreads : public CObserver {
public:
    explicit LogoutThreads(Observable* observable) : m_observable(observable) { RegisterWith(observable); }
    void Update() override
    {
        if (int(m_observable->GetState()) != 3)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_threads.push_back(ZORP_Thread_GetSelfId());
    }
    std::vector<uint32_t> Threads()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }

private:
    Observable* m_observable;
    std::mutex m_mutex;
    std::vector<uint32_t> m_threads;
};

class ExceptionMgrTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_mgr = CSingleton<CExceptionMgr>::Instance();
        ASSERT_TRUE(m_mgr->InitExceptionMgr());
    }
    void TearDown() override
    {
        m_mgr->UninitExceptionMgr();
        CSingleton<CDeviceMgr>::Instance()->UninitDeviceMgr();
        CSingleton<CNVRMgr>::Instance()->UninitNVRMgr();
        DeviceTest::TearDown();
    }

    bool Drained() { return WaitFor([&] { return m_mgr->PendingCount() == 0; }); }

    CExceptionMgr* m_mgr = nullptr;
};

}  // namespace

TEST_F(ExceptionMgrTest, TwoBrokenConnectionCallbacksGiveOneLogoutOnTheQueuesThread)
{
    CHandle<CDevice> dvr =
        CSingleton<CDeviceMgr>::Instance()->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin", "Secret-1", "");
    ASSERT_TRUE(dvr->Login());
    LogoutThreads<CDevice> logouts(dvr.CurrentLink().get());
    const int userId = dvr->m_lUserID;

    CExceptionMgr::ExceptionCallBack(CORLINK_EXCEPTION_CONNECTION, userId, 0, m_mgr);
    CExceptionMgr::ExceptionCallBack(CORLINK_EXCEPTION_CONNECTION, userId, 0, m_mgr);
    ASSERT_TRUE(WaitFor([&] { return !dvr->m_bOnline; }));
    ASSERT_TRUE(Drained());
    ASSERT_TRUE(WaitFor([&] { return logouts.Threads().size() == 1; }));
    EXPECT_EQ(logouts.Threads()[0], m_mgr->GetThreadId());
    EXPECT_EQ(CorlinkSim_LoginCount("dvr"), 0);

    // A connection that the simulated device really drops goes the same way.
    ASSERT_TRUE(dvr->Login());
    ASSERT_EQ(CorlinkSim_DropConnections("dvr"), 1);
    ASSERT_TRUE(WaitFor([&] { return !dvr->m_bOnline; }));
    ASSERT_TRUE(WaitFor([&] { return logouts.Threads().size() == 2; }));
    EXPECT_EQ(logouts.Threads()[1], m_mgr->GetThreadId());
}

TEST_F(ExceptionMgrTest, BrokenNVRLoginsAreLoggedOutAndOtherTypesIgnored)
{
    CHandle<CNVR> nvr = CSingleton<CNVRMgr>::Instance()->CreateNVRByIP("Central", "127.0.0.10", 8000, "admin",
                                                                       "Secret-1");
    ASSERT_TRUE(nvr->Login());
    const int userId = nvr->GetUserID();

    CExceptionMgr::ExceptionCallBack(0x8002, userId, 0, m_mgr);
    CExceptionMgr::ExceptionCallBack(CORLINK_EXCEPTION_VOICE, userId, 0, m_mgr);
    EXPECT_EQ(m_mgr->PendingCount(), 0u);
    EXPECT_EQ(nvr->GetUserID(), userId);

    CExceptionMgr::ExceptionCallBack(CORLINK_EXCEPTION_CONNECTION, userId, 0, m_mgr);
    ASSERT_TRUE(WaitFor([&] { return nvr->GetUserID() == -1; }));
    EXPECT_EQ(CorlinkSim_LoginCount("nvr"), 0);

    // A login nobody owns any more is dropped.
    CExceptionMgr::ExceptionCallBack(CORLINK_EXCEPTION_CONNECTION, userId, 0, m_mgr);
    EXPECT_TRUE(Drained());
}
