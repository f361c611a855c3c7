#pragma once

#include "DBFileSupport.h"
#include "DBTestSupport.h"
#include "ModelSupport.h"
#include "SimWorld.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CPasswordHash.h"
#include "Public/CTimeLimits.h"

#include <tunnel/OsnClient.h>
#include <utilo/UtiloSim.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ZelvioTest {

// Holds a simulated device's searches at their first answer until released,
// so a search pass stays open as long as a test needs. The hook keeps its
// state alive, since a search may still be leaving it when the gate goes.
class SearchGate {
public:
    explicit SearchGate(std::string device) : m_device(std::move(device)), m_state(std::make_shared<State>())
    {
        std::shared_ptr<State> state = m_state;
        CorlinkSim_SetSearchHook(m_device, [state](const CorlinkSim_SearchStep&, uint32_t*) {
            std::unique_lock<std::mutex> lock(state->mutex);
            ++state->held;
            state->wake.notify_all();
            state->wake.wait(lock, [&] { return state->open; });
            return uint32_t(0);
        });
    }
    ~SearchGate()
    {
        Open();
        CorlinkSim_SetSearchHook(m_device, nullptr);
    }
    SearchGate(const SearchGate&) = delete;
    SearchGate& operator=(const SearchGate&) = delete;

    bool WaitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        return m_state->wake.wait_for(lock, std::chrono::seconds(10), [this] { return m_state->held > 0; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->open = true;
        m_state->wake.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        bool open = false;
        int held = 0;
    };
    std::string m_device;
    std::shared_ptr<State> m_state;
};

// Two simulated recorders, an NVR that records the first one's channel 1,
// a group "Hall" and the super user logged in; notices land in m_events.
class LiveViewTest : public UiDBTest {
protected:
    static constexpr const char* kWorld = R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-L-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="2" firstChannel="1"/>
  <device id="door" type="1" profile="dvr" serial="ZV-L-DOOR" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1" firstChannel="1"/>
</world>)";

    void SetUp() override
    {
        UiDBTest::SetUp();
        Zelvio::SetCurExeDir(m_dir.Dir());
        m_world = std::make_unique<SimWorld>(World(), false);
        ASSERT_EQ(fnOsnClient_startup(m_dir.Dir().c_str()), 0);
        Zelvio::CPasswordHash::SetLimits(0, 0);
        m_presenter.emplace(&m_events);
        Zelvio::CSystemCfgMgr* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance();
        settings->InitSystemMgr();
        ASSERT_TRUE(settings->GetSystemCfg()->SetVideoFile(m_dir.Dir() + "Video/"));
        ASSERT_TRUE(settings->GetSystemCfg()->SetCaptureFile(m_dir.Dir() + "Capture/"));
        Zelvio::CUserMgr::Instance()->InitUserMgr();
        ASSERT_NE(Zelvio::CUserMgr::Instance()->RegisterSuperAdmin("root", "Root-Pass-1"), nullptr);
        CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_MANUAL);
        m_group = Zelvio::CGroupMgr::Instance()->CreateGroup("Hall");
    }
    void TearDown() override
    {
        ForgetPreviewWorkState();
        m_group = Zelvio::CHandle<Zelvio::CGroup>();
        ClearModel();
        UtiloSim_Reset();
        Zelvio::CTimeLimits::Restore();
        Zelvio::CUserMgr::Instance()->UninitUserMgr();
        Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->UninitSystemMgr();
        m_presenter.reset();
        Zelvio::CPasswordHash::ResetLimits();
        fnOsnClient_shutdown();
        m_world.reset();
        UiDBTest::TearDown();
    }
    virtual std::string World() const { return kWorld; }
    // The live view's work state outlives its windows, as at a quit, where
    // it is saved, and there is one a process: what a test left goes, with
    // its camera uses, before the next test's fresh database gives the same
    // keys to other cameras.
    static void ForgetPreviewWorkState()
    {
        Zelvio::CPreviewWorkState& work = Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->m_PreviewWorkState;
        for (const Zelvio::CPreviewWorkState::StreamWorkState& stream : work.GetStreamStates())
            work.DelStreamPreview(stream.stream);
        for (const Zelvio::CPreviewWorkState::GroupWorkState& group : work.GetGroupStates())
            work.DelGroupCycling(group.group);
    }
    // A world of one recorder "dvr" at 127.0.0.2 with two analog channels
    // from 1, of the type and serial, holding the recordings given.
    static std::string RecorderWorld(const std::string& type, const std::string& serial,
                                     const std::string& recordings)
    {
        return R"(<world domain="zelvio.sim">
  <device id="dvr" type=")" + type + R"(" profile="dvr" serial=")" + serial
            + R"(" address="127.0.0.2" port="8000"
          password="Secret-1" analog="2" firstChannel="1">
)" + recordings + R"(
  </device>
</world>)";
    }

    Zelvio::CHandle<Zelvio::CDevice> Device(const std::string& name, const std::string& address)
    {
        return Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP(name, address, 8000, "admin", "Secret-1", "");
    }
    // A camera of the device's channel in "Hall".
    Zelvio::CHandle<Zelvio::CStream> Camera(Zelvio::CHandle<Zelvio::CDevice> device, unsigned long channel = 0)
    {
        return m_group->CreateStream(device->GetChannel(channel), static_cast<unsigned long>(-1));
    }
    static unsigned int Key(const Zelvio::CHandle<Zelvio::CStream>& camera) { return camera->GetStreamData().LSH; }
    std::string SQL(const std::string& sql) const { return ScalarSQL(m_dir.File("ZorIvo.db"), sql); }
    std::string Logs(int type) const
    {
        return SQL("SELECT COUNT(*) FROM TLog_Operation WHERE LogType = " + std::to_string(type));
    }

    std::unique_ptr<SimWorld> m_world;
    std::vector<QString> m_events;
    std::optional<Presenter> m_presenter;
    Zelvio::CHandle<Zelvio::CGroup> m_group;
};

// The recorder at 127.0.0.2 stored as "Lobby" and logged in, its first
// channel a camera in "Hall".
class RecorderTest : public LiveViewTest {
protected:
    void SetUp() override
    {
        LiveViewTest::SetUp();
        m_dvr = Device("Lobby", "127.0.0.2");
        ASSERT_TRUE(m_dvr->Login());
        m_camera = Camera(m_dvr);
    }
    void TearDown() override
    {
        m_camera = Zelvio::CHandle<Zelvio::CStream>();
        m_dvr = Zelvio::CHandle<Zelvio::CDevice>();
        LiveViewTest::TearDown();
    }

    Zelvio::CHandle<Zelvio::CDevice> m_dvr;
    Zelvio::CHandle<Zelvio::CStream> m_camera;
};

}  // namespace ZelvioTest
