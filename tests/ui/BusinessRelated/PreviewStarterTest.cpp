// The interface's preview starter: the operation log of a start, the
// message of a failed one, and the relay notice; the stop's log is the
// window's, written on the GUI thread when the stop notification arrives.
// The remote playback starters: their right, their messages and their logs.
#include "DBFileSupport.h"
#include "DBTestSupport.h"
#include "ModelSupport.h"
#include "SimWorld.h"
#include "TestSupport.h"

#include "BusinessRelated/PreviewStarter.h"
#include "BusinessRelated/UserPrivilege.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackRemote.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CPasswordHash.h"
#include "Public/CTimeLimits.h"

#include <tunnel/OsnClient.h>

#include <QMetaObject>
#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace ZelvioTest;
using Zelvio::CHandle;

namespace {

// The first device is reached by its address. The second has none, only a serial number and a
// relay tunnel, so it has to be added by its device ID. The recordings cover the two minutes from
// 10:00 to 10:02, which the playback times below rely on.
const char* const kWorld = R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-S-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="2" firstChannel="1">
    <recordings channels="1" start="2026-03-01 10:00:00" end="2026-03-01 10:02:00" length="60"/>
  </device>
  <device id="relayed" type="9" profile="encoder" serial="ZV-S-RELAY" port="8000" rtspPort="554"
          password="Secret-1" analog="1" tunnel="relay"/>
</world>)";

// What a play window does with a preview's states: it queues them to the
// GUI thread and, at a stop, writes the stop's operation log there.
class Window : public QObject, public Zelvio::CObserver {
public:
    // Registering comes last, when all members are set, because notifications may arrive from then
    // on.
    Window(Zelvio::CPreviewStream* preview, CHandle<Zelvio::CStream> camera) : m_preview(preview), m_camera(camera)
    {
        RegisterWith(preview);
    }
    // Unregistering comes first, so no update reaches an object that is being destroyed. Calls
    // already queued are dropped by Qt along with their QObject.
    ~Window() override { UnregisterAll(); }
    void Update() override
    {
        // The state is read at the moment of the notification and carried along by value. Read
        // inside the queued call, it could already be a later one, and a start followed quickly by
        // a stop would be recorded as two stops.
        const int state = int(m_preview->GetState());
        // Queuing also means that the list of states is touched only on the window's own thread,
        // so it needs no lock.
        QMetaObject::invokeMethod(this, [this, state] {
            states.push_back(state);
            if (state == Zelvio::CObservablePreview::STATE_PREVIEW_STOPPED)
                g_WriteUserLog(Zelvio::tagOperationLog::StopPreview, m_camera);
        }, Qt::QueuedConnection);
    }
    std::vector<int> states;

private:
    Zelvio::CPreviewStream* m_preview;
    CHandle<Zelvio::CStream> m_camera;
};

class PreviewStarterTest : public UiDBTest {
protected:
    // The simulated world stands before the tunnel client starts, and TearDown takes them away in
    // the opposite order.
    void SetUp() override
    {
        UiDBTest::SetUp();
        Zelvio::SetCurExeDir(m_dir.Dir());
        m_world = std::make_unique<SimWorld>(kWorld, false);
        ASSERT_EQ(fnOsnClient_startup(m_dir.Dir().c_str()), 0);
        m_presenter.emplace(&m_events);
        Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->InitSystemMgr();
        CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_MANUAL);
        m_group = Zelvio::CGroupMgr::Instance()->CreateGroup("Hall");
    }
    void TearDown() override
    {
        // The fixture gives up its own handle before the model is cleared, so that it does not
        // outlive the model.
        m_group = CHandle<Zelvio::CGroup>();
        ClearModel();
        // The relay notice and the time limits are static and would otherwise carry over into the
        // next test.
        Zelvio::CPreviewStream::SetRelayNotice(nullptr);
        Zelvio::CTimeLimits::Restore();
        Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->UninitSystemMgr();
        m_presenter.reset();
        fnOsnClient_shutdown();
        m_world.reset();
        UiDBTest::TearDown();
    }

    CHandle<Zelvio::CStream> Camera(CHandle<Zelvio::CDevice> device)
    {
        // This is an EXPECT because GoogleTest's ASSERT macros return without a value and so
        // cannot be used in a function that returns a handle.
        EXPECT_TRUE(device->Login());
        return m_group->CreateStream(device->GetChannel(0), static_cast<unsigned long>(-1));
    }
    std::string Logs(int type) const
    {
        // The rows are counted in the database file itself, so the result shows what was really
        // stored. It comes back as text, which is why the tests compare with strings.
        return ScalarSQL(m_dir.File("ZorIvo.db"),
                         "SELECT COUNT(*) FROM TLog_Operation WHERE LogType = " + std::to_string(type));
    }

    std::unique_ptr<SimWorld> m_world;
    std::vector<QString> m_events;
    // Being optional, it can be created late in SetUp and dropped at a chosen point in TearDown.
    // It writes into m_events, which is declared before it and therefore lives longer.
    std::optional<Presenter> m_presenter;
    CHandle<Zelvio::CGroup> m_group;
};

}  // namespace

TEST_F(PreviewStarterTest, AStartLogsOnceAFailureOnlySaysWhy)
{
    CHandle<Zelvio::CDevice> device
        = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin", "Secret-1", "");
    CHandle<Zelvio::CStream> camera = Camera(device);
    CHandle<Zelvio::CStream> none;
    Zelvio::CPreviewStream preview;
    // A missing preview or an empty camera is turned down silently: no message for the operator,
    // as the empty event list below confirms.
    EXPECT_FALSE(g_StartPreview(nullptr, camera, nullptr, nullptr));
    EXPECT_FALSE(g_StartPreview(&preview, none, nullptr, nullptr));
    EXPECT_TRUE(m_events.empty());
    EXPECT_FALSE(PTZ_Is3DPosition(nullptr));
    EXPECT_FALSE(PTZ_IsAutoTurn(nullptr));

    // The device is off line: the channel is disabled.
    device->Logout();
    EXPECT_FALSE(g_StartPreview(&preview, camera, nullptr, nullptr));
    // A start that failed leaves no row in the log; the operator only gets the message with the
    // camera's name and the error code.
    EXPECT_EQ(Logs(200), "0");
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].startsWith("Lobby_Camera01 starts preview failed. Error code is 24.")) << m_events[0].toStdString();

    ASSERT_TRUE(device->Login());
    // Declared after the preview, the window is destroyed before it and can still unregister from
    // a living object.
    Window window(&preview, camera);
    ASSERT_TRUE(g_StartPreview(&preview, camera, nullptr, nullptr));
    EXPECT_EQ(Logs(200), "1");
    // The flag is set on the camera's channel and read through the preview that shows it. The 3D
    // position is a separate state and stays off.
    camera->m_hChannel->m_bAutoTurn = true;
    EXPECT_TRUE(PTZ_IsAutoTurn(&preview));
    EXPECT_FALSE(PTZ_Is3DPosition(&preview));

    preview.StopPreview();
    // The stop's log is written by a queued call, so the event loop has to run until state 2 has
    // arrived; counting the rows earlier could find none.
    ASSERT_TRUE(WaitForUi([&] { return !window.states.empty() && window.states.back() == 2; }));
    // The stream may connect (7) before the start is told (1): both come once.
    EXPECT_EQ(std::count(window.states.begin(), window.states.end(), 1), 1);
    EXPECT_EQ(std::count(window.states.begin(), window.states.end(), 2), 1);
    EXPECT_EQ(Logs(201), "1");
    EXPECT_EQ(Logs(200), "1");
}

TEST_F(PreviewStarterTest, ARelayedPreviewTellsTheOperatorAndEndsAtTheLimit)
{
    // The limits are set low so that the preview reaches its end within the test's waiting time.
    Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::PREVIEW_RELAY_LIMIT, 30);
    Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::PREVIEW_RELAY_STEP, 2);
    // The notice is a global hook; TearDown removes it again.
    qZelvio::InstallPreviewRelayNotice();
    CHandle<Zelvio::CStream> camera = Camera(Zelvio::CDeviceMgr::Instance()->CreateDeviceByDeviceID(
        "Kiosk", "ZV-S-RELAY", 8000, "admin", "Secret-1", ""));
    Zelvio::CPreviewStream preview;
    Window window(&preview, camera);
    ASSERT_TRUE(g_StartPreview(&preview, camera, nullptr, nullptr));
    // The test never calls StopPreview: the stop that arrives here is the one brought about by the
    // relay limit.
    ASSERT_TRUE(WaitForUi([&] { return !window.states.empty() && window.states.back() == 2; }));
    EXPECT_EQ(preview.GetConnectType(), Zelvio::CPreviewStream::CONNECT_RELAY);
    ASSERT_TRUE(WaitForUi([] { return !Toast().isEmpty(); }));
    EXPECT_EQ(Toast(),
              "Current connection is connected via relay, the connection will be disconnected in 10min.");
    // A stop at the limit is logged like one that was asked for, because the window writes the row
    // for any stop it is told of.
    EXPECT_EQ(Logs(201), "1");
}

TEST_F(PreviewStarterTest, RemotePlaybackChecksItsRightSaysWhyAndLogsStartsMovesAndStops)
{
    Zelvio::CPasswordHash::SetLimits(0, 0);
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    users->InitUserMgr();
    ASSERT_NE(users->RegisterSuperAdmin("root", "Root-Pass-1"), nullptr);
    ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    CHandle<Zelvio::CDevice> device
        = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin", "Secret-1", "");
    CHandle<Zelvio::CStream> camera = Camera(device);
    const long ten = long(LocalTime(2026, 3, 1, 10, 0, 0));
    int window = 0;
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    {
        // The block ends the playback and its file list before the user manager is closed and the
        // simulator's allowance is put back.
        Zelvio::CPlaybackRemote playback;
        playback.SetStream(camera);
        Zelvio::CPlaybackFileList files;
        // The search covers exactly the recorded span, ten to ten + 120 seconds. The starts and
        // moves below work on what it found.
        ASSERT_TRUE(playback.FindRocordFiles(files, ten, ten + 120, 255, Zelvio::LockedType::All, ""));
        // Missing playbacks are turned down without a message; the single event counted further
        // down belongs to the operator's refusal.
        EXPECT_FALSE(g_StartRemotePlayback(nullptr, &window, ten, nullptr));
        EXPECT_FALSE(g_StopRemotePlayback(nullptr));

        // The operator may not play back this camera.
        ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
        // The right is checked before the player is touched, so a refusal leaves a message but no
        // playback running.
        EXPECT_FALSE(g_StartRemotePlayback(&playback, &window, ten, nullptr));
        ASSERT_EQ(m_events.size(), 1u);
        EXPECT_EQ(m_events.back(), "Lobby_Camera01 No remote playback privilege.");
        EXPECT_FALSE(playback.GetPlayer().IsPlayback());

        ASSERT_TRUE(users->Login("root", "Root-Pass-1"));
        ASSERT_TRUE(g_StartRemotePlayback(&playback, &window, ten, nullptr));
        EXPECT_EQ(Logs(800), "1");
        // Ten + 70 is 10:01:10, inside the recordings, so the playback moves there and a move is
        // logged.
        ASSERT_TRUE(g_RemotePlaybackByTime(&playback, ten + 70, nullptr));
        EXPECT_EQ(Logs(802), "1");
        // No picture yet: the snapshot says why.
        QString path;
        EXPECT_FALSE(g_RemotePlayback_Snapshot(&playback, path, nullptr));
        ASSERT_EQ(m_events.size(), 2u);
        EXPECT_TRUE(m_events.back().startsWith("Lobby_Camera01 Snapshot failed. Error code is")) << m_events.back().toStdString();
        // A time without recordings ends the playback without a word.
        EXPECT_FALSE(g_RemotePlaybackByTime(&playback, ten + 600, nullptr));
        EXPECT_EQ(m_events.size(), 2u);
        // The failed move is logged under a type of its own and has also ended the playback, so a
        // new start is needed to go on.
        EXPECT_EQ(Logs(803), "1");
        EXPECT_FALSE(playback.GetPlayer().IsPlayback());

        // The files found earlier still serve; no new search is needed after the playback has
        // ended.
        ASSERT_TRUE(g_StartRemotePlayback(&playback, &window, ten, nullptr));
        EXPECT_TRUE(g_StopRemotePlayback(&playback));
        // Stopping twice is allowed and returns true again, but only the first stop is logged. The
        // playback that ended with the failed move wrote no stop row either, so the count below is
        // 1.
        EXPECT_TRUE(g_StopRemotePlayback(&playback));
        EXPECT_EQ(Logs(800), "2");
        EXPECT_EQ(Logs(801), "1");

        // The device went off line: the start fails with the player's reason.
        device->Logout();
        // The right and the recordings are there as before, so this failure comes from the player
        // itself. The number of logged starts stays at 2.
        EXPECT_FALSE(g_StartRemotePlayback(&playback, &window, ten, nullptr));
        ASSERT_EQ(m_events.size(), 3u);
        EXPECT_TRUE(m_events.back().contains("Start remote playback failed! Error code is")) << m_events.back().toStdString();
        EXPECT_EQ(Logs(800), "2");
    }
    g_EventInfoException(camera, UI_Exception_Download, nullptr);
    ASSERT_EQ(m_events.size(), 4u);
    EXPECT_EQ(m_events.back(), "Exception occurs while camera Lobby_Camera01 download, stop download!");
    // The allowance and the password limits are global settings, so they are put back for the
    // tests that follow.
    CorlinkSim_SetPlaybackAllowance("dvr", -1);
    users->UninitUserMgr();
    Zelvio::CPasswordHash::ResetLimits();
}
