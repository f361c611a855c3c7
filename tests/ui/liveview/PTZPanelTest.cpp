// The PTZ panel against simulated cameras: its control object, read against
// the channel's call log; the panel's pad, keys, toggles and bindings; the
// registry that keeps panels of one channel in step; the three tabs; and a
// picture of the panel beside a live picture.
#include "MainViewBusiness/LiveViewFixture.h"
#include "PtzCallLog.h"
#include "UiTestSupport.h"

#include "liveview/CPTZAddPatrolPath.h"
#include "liveview/CPTZControl.h"
#include "liveview/CPTZControlWnd.h"
#include "liveview/CPTZMgr.h"
#include "liveview/CPreviewPlayFrame.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "BusinessRelated/PreviewStarter.h"
#include "CErrorInfoMgr.h"
#include "Dialog/CInputInfoDlg.h"
#include "Dialog/CWarningDlg.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"
#include "ToolTip/CToolTip.h"

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CErrorMgr.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ZelvioTest;
using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

// The recorder "dvr" (two cameras and a zero channel) logged in; previews of
// its first camera (two) and of its second.
class PTZPanelTest : public LiveViewTest {
protected:
    // The id "dvr" is what the simulator calls and the call log are addressed by. The address is
    // how SetUp finds the same device again.
    std::string World() const override
    {
        return R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-P-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="2" zero="1" firstChannel="1"/>
</world>)";
    }
    // A failed ASSERT in here skips the test body, but gtest still runs TearDown, which therefore
    // has to cope with handles that were never filled.
    void SetUp() override
    {
        LiveViewTest::SetUp();
        m_dvr = Device("Lobby", "127.0.0.2");
        ASSERT_TRUE(m_dvr->Login());
        m_camera = Camera(m_dvr, 0);
        m_other = Camera(m_dvr, 1);
        ASSERT_FALSE(m_camera.Empty());
        ASSERT_FALSE(m_other.Empty());
        // Moves and light need a user with the PTZ right. The test of a user without it logs in
        // over this one and comes back to root later.
        ASSERT_TRUE(Zelvio::CUserMgr::Instance()->Login("root", "Root-Pass-1"));
    }
    // Goes from the dependent to what it depends on: the frames hold previews running on the
    // cameras, then the camera handles, then the device, and the base fixture last. Panels are
    // locals of the test bodies, so they are gone before the frames their previews live in.
    void TearDown() override
    {
        m_frames.clear();
        m_camera = m_other = CHandle<CStream>();
        m_dvr = CHandle<Zelvio::CDevice>();
        LiveViewTest::TearDown();
    }

    // A running preview of the camera, in a frame of its own.
    Zelvio::CPreviewStream* Preview(CHandle<CStream> camera, void* window = nullptr)
    {
        // Each call makes a new frame, so two calls for one camera return two different previews,
        // which the rebinding and shared-channel tests rely on. The frame keeps the preview; the
        // unique_ptr keeps the raw pointer good when the vector grows, until TearDown.
        m_frames.push_back(std::make_unique<CPreviewPlayFrame>());
        Zelvio::CPreviewStream* preview = m_frames.back()->GetPreviewStreamMgr()->GetPreviewStream();
        // EXPECT, because ASSERT cannot be used in a function that returns a value. A failed start
        // is reported and the preview is still returned.
        EXPECT_TRUE(g_StartPreview(preview, camera, window, nullptr));
        return preview;
    }
    // Finds the zero channel by its channel type 2 and makes a stream for it in the group. Returns
    // an empty handle if the device has no such channel, so the caller has to check.
    CHandle<CStream> Zero()
    {
        std::vector<CHandle<Zelvio::CChannel>> channels;
        m_dvr->GetAllChannels(channels);
        for (const CHandle<Zelvio::CChannel>& channel : channels)
            if (channel->m_struChannel.ChannelType == 2)
                return m_group->CreateStream(channel, static_cast<unsigned long>(-1));
        return CHandle<CStream>();
    }
    // The login handle for calling the SDK directly. Tests fill patrol routes with it behind the
    // panel's back and then empty the call log, so that the filling is not taken for the panel's
    // work.
    int32_t User() const { return m_dvr->m_lUserID.load(); }

    // The PTZ calls the channel received since the last look, short.
    static std::vector<std::string> Calls(int32_t channel = 1) { return PtzCalls("dvr", channel); }
    // The contents of the PTZ operation logs, in writing order.
    std::string PtzLogs() const
    {
        // The inner query fixes the order before the texts are joined. With no rows group_concat
        // gives NULL, which comes back as "<null>" and not as an empty string.
        return SQL("SELECT group_concat(Content, '|') FROM (SELECT Content FROM TLog_Operation WHERE LogType = 300 "
                   "ORDER BY rowid)");
    }
    // Finds a child by object name and class. QPushButton and QToolButton are unrelated below
    // QAbstractButton, so a name asked for with the wrong helper gives null.
    static QPushButton* Button(QWidget& panel, const char* name)
    {
        return panel.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QToolButton* Tool(QWidget& panel, const char* name)
    {
        return panel.findChild<QToolButton*>(QString::fromLatin1(name));
    }
    static CTableView* Table(QWidget& panel, const char* name)
    {
        return panel.findChild<CTableView*>(QString::fromLatin1(name));
    }
    static QTimer* Timer(QWidget& panel, const char* name)
    {
        return panel.findChild<QTimer*>(QString::fromLatin1(name));
    }
    static QTabWidget* Tabs(QWidget& panel) { return panel.findChild<QTabWidget*>("m_pTabWidget"); }
    // Read from the channel, not from a panel: the flag belongs to the camera, and the panels
    // bound to it share it.
    bool Flag3D() const { return m_camera->m_hChannel->m_b3DPosition.load(); }
    static void ShowPatrolTab(QWidget& panel)
    {
        // Picks the page by its widget, so the order of the tabs does not matter. Showing the page
        // is what makes a bound panel read the route from the device.
        Tabs(panel)->setCurrentWidget(panel.findChild<QWidget*>("m_pTabCruise"));
    }
    // Sends a cell button click of the patrol table, as the table does.
    static void ClickPatrolCell(CPTZControlWnd& panel, int row)
    {
        // Rows count from 0 and patrol points from 1: row 31 is point 32. The row after the last
        // point is the one that adds a point.
        CTableView* table = Table(panel, "m_pTreeViewPatrol");
        emit table->ClickedBtn(table->model()->index(row, 0));
    }
    // The line edit inside a spin box. Writing to it stands for typing, and it can be left empty,
    // which a value set on the spin box itself cannot express.
    static QLineEdit* Field(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QSpinBox*>(QString::fromLatin1(name))->findChild<QLineEdit*>();
    }

    CHandle<Zelvio::CDevice> m_dvr;
    CHandle<CStream> m_camera;
    CHandle<CStream> m_other;
    std::vector<std::unique_ptr<CPreviewPlayFrame>> m_frames;
};

}  // namespace

// The steps run in order on one control object and depend on each other: whether a start is sent
// is decided by the command before it. Moving or removing a step changes what the later ones
// should expect.
TEST_F(PTZPanelTest, ControlObjectSendsLogsAndRemembersMovesAsTheCallLogShows)
{
    CPTZControl control(nullptr, 0);
    ASSERT_TRUE(control.SetControlHandle(m_camera));
    // Reading the call log also empties it, so this drops whatever binding the camera has sent.
    Calls();
    CORLINK_CRUISE_RET route {};
    CORLINK_POINT_FRAME frame { 10, 20, 30, 40, 0 };
    // One call with its expected return value, the calls the device should see and the log text.
    // The call is kept as a function because it must not run before the steps above it have been
    // checked.
    struct Step {
        const char* name;
        std::function<bool()> call;
        bool result;
        std::vector<std::string> sent;
        const char* log;  // the operation log it adds, empty for none
    } const steps[] = {
        { "a move starts", [&] { return control.PTZControl(24, 0, 4); }, true, { "control 24 start 4" }, "PTZ Control" },
        { "the same start again is not sent", [&] { return control.PTZControl(24, 0, 4); }, true, {}, "" },
        { "a new speed is", [&] { return control.PTZControl(24, 0, 6); }, true, { "control 24 start 6" },
          "PTZ Control" },
        { "a stop is sent, not logged", [&] { return control.PTZControl(24, 1, 6); }, true, { "control 24 stop 6" },
          "" },
        { "after the stop the start goes again", [&] { return control.PTZControl(24, 0, 6); }, true,
          { "control 24 start 6" }, "PTZ Control" },
        { "a refused start",
          [&] {
              // Armed inside the step, so the refusal with error 23 hits this very call. The
              // refused start still counts as the last command: the same start again returns true
              // and sends nothing, until a stop clears it.
              CorlinkSim_FailNextPtz("dvr", 1, 23);
              return control.PTZControl(21, 0, 3);
          },
          false, { "control 21 start 3 failed 23" }, "" },
        { "is not retried by the same start", [&] { return control.PTZControl(21, 0, 3); }, true, {}, "" },
        { "until a stop", [&] { return control.PTZControl(21, 1, 3); }, true, { "control 21 stop 3" }, "" },
        { "lets it through", [&] { return control.PTZControl(21, 0, 3); }, true, { "control 21 start 3" },
          "PTZ Control" },
        { "another command", [&] { return control.PTZControl(CORLINK_PTZ_ZOOM_IN, 0, 3); }, true,
          { "control 11 start 3" }, "PTZ Control" },
        { "also lets the move through", [&] { return control.PTZControl(21, 0, 3); }, true,
          { "control 21 start 3" }, "PTZ Control" },
        { "auto pan on", [&] { return control.PTZControl(29, 0, 2); }, true, { "control 29 start 2" },
          "Start auto turn" },
        { "and off", [&] { return control.PTZControl(29, 1, 2); }, true, { "control 29 stop 2" },
          "Stop auto turn" },
        { "light on", [&] { return control.PTZControl(2, 0, 4); }, true, { "control 2 start 4" }, "PTZ Control" },
        { "a preset", [&] { return control.PTZPreset(8, 5); }, true, { "preset 8 5" }, "PTZ Preset Operation" },
        { "a pattern", [&] { return control.PTZTrack(34); }, true, { "track 34" }, "PTZ Track Operation" },
        { "a patrol point", [&] { return control.PTZCruise(30, 1, 1, 5); }, true, { "cruise 30 1/1/5" },
          "PTZ Cruise Operation" },
        { "a route read is not logged", [&] { return control.GetPTZCruise(1, route); }, true, { "read route 1" },
          "" },
        { "nor a 3D rectangle", [&] { return control.PTZSelZoomIn(&frame); }, true, { "zoom 10,20 30,40" }, "" },
    };
    // The device calls are read as news, but the operation log is read whole each time, so the
    // expected text has to grow with the steps. After the first three steps it is "PTZ Control|PTZ
    // Control", as the repeated start in the middle adds nothing.
    std::string logs;
    for (const Step& step : steps) {
        EXPECT_EQ(step.call(), step.result) << step.name;
        EXPECT_EQ(Calls(), step.sent) << step.name;
        if (*step.log)
            logs += (logs.empty() ? "" : "|") + std::string(step.log);
        EXPECT_EQ(PtzLogs(), logs.empty() ? "<null>" : logs) << step.name;
    }
    // The route read back holds what the patrol step stored before it: route 1, point 1, preset 5.
    // Point 1 is at index 0.
    EXPECT_EQ(route.point[0].preset, 5);
    // The refusal named the action and the device's reason, in the event list too.
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].contains(" controls PTZ failed. ")) << m_events[0].toStdString();

    // Auto pan: the stop writes its own text; the speed is not kept.
    EXPECT_TRUE(control.SetAutoTurn(true, 5));
    EXPECT_TRUE(control.IsAutoTurn());
    // The state is kept on the channel, where other panels of the camera can find it.
    EXPECT_TRUE(m_camera->m_hChannel->m_bAutoTurn.load());
}

TEST_F(PTZPanelTest, WithoutACameraOrOfAnotherTypeNothingIsSent)
{
    // Set by hand, so that a control object reporting no light further down shows its own refusal
    // and not merely a flag that was off.
    m_camera->m_hChannel->m_bLight = true;
    CORLINK_CRUISE_RET route {};
    CORLINK_POINT_FRAME frame {};
    // The chain goes on as long as the calls return false, so when it yields false all six have
    // been tried. The first one to succeed ends it and fails the expectation.
    const auto everything = [&](CPTZControl& control) {
        return control.PTZControl(21, 0, 4) || control.PTZPreset(39, 1) || control.PTZTrack(36) ||
               control.PTZCruise(37, 1, 0, 0) || control.GetPTZCruise(1, route) || control.PTZSelZoomIn(&frame);
    };

    CPTZControl zero(nullptr, 0);
    CHandle<CStream> zeroCamera = Zero();
    ASSERT_FALSE(zeroCamera.Empty());
    // Binding a zero channel is reported as a success although nothing is held. A control object
    // of the wrong type, below, reports a failure instead.
    EXPECT_TRUE(zero.SetControlHandle(zeroCamera));
    EXPECT_TRUE(zero.GetHStream().Empty()) << "a zero channel is never held";
    EXPECT_FALSE(zero.IsValid());
    EXPECT_FALSE(everything(zero));

    // The second argument is the type. The panel tests use 0; with 1 the same camera is turned
    // away.
    CPTZControl other(nullptr, 1);
    EXPECT_FALSE(other.SetControlHandle(m_camera));
    EXPECT_TRUE(other.GetHStream().Empty());
    EXPECT_FALSE(everything(other));
    EXPECT_FALSE(other.IsLight()) << "the light is on, but this type reads nothing";
    EXPECT_FALSE(other.Is3DPosition() || other.IsWiper() || other.IsAutoTurn() || other.IsRecordPattern() ||
                 other.IsRunPattern());

    EXPECT_EQ(Calls(), std::vector<std::string>());
    EXPECT_EQ(Logs(300), "0");
    EXPECT_TRUE(m_events.empty()) << "refused silently";

    // A panel bound to the zero channel's preview holds nothing and is not listed.
    CPTZControlWnd panel(nullptr, 0);
    CPreviewPlayFrame zeroFrame;
    Zelvio::CPreviewStream* preview = zeroFrame.GetPreviewStreamMgr()->GetPreviewStream();
    // The preview is started here and not through Preview(), which would report a failed start as
    // a test failure. If the zero channel cannot be previewed, this part is skipped.
    if (g_StartPreview(preview, zeroCamera, nullptr, nullptr)) {
        panel.SetControlHandle(preview);
        EXPECT_TRUE(panel.GetStream().Empty());
        EXPECT_FALSE(Zelvio::CSingleton<CPTZMgr>::Instance()->ContainWnd(&panel));
        // Row 4 is preset 5, since the table rows start at 0 and the presets at 1.
        EXPECT_EQ(Table(panel, "m_pTreeViewPreset")->GetText(4, 1), "Preset 5") << "the defaults";
    }
}

TEST_F(PTZPanelTest, PadButtonsAndArrowKeysHoldAMoveAtTheSlidersSpeed)
{
    CPTZControlWnd panel(nullptr, 0);
    panel.SetControlHandle(Preview(m_camera));
    ASSERT_FALSE(panel.GetStream().Empty());
    ASSERT_TRUE(panel.IsEnableControl());
    panel.show();
    ASSERT_TRUE(WaitForUi([&] { return panel.isVisible(); }));
    Calls();

    // Pressing sends the start and releasing the stop, so the camera moves as long as the button
    // is held. The keys go to the panel itself and behave in the same way.
    QTest::mousePress(Button(panel, "m_pBtnUp"), Qt::LeftButton);
    QTest::mouseRelease(Button(panel, "m_pBtnUp"), Qt::LeftButton);
    QTest::mousePress(Button(panel, "m_pBtnFocusDistanceAdd"), Qt::LeftButton);
    QTest::mouseRelease(Button(panel, "m_pBtnFocusDistanceAdd"), Qt::LeftButton);
    QTest::keyPress(&panel, Qt::Key_Right);
    QTest::keyRelease(&panel, Qt::Key_Right);
    EXPECT_EQ(Calls(), (std::vector<std::string> { "control 21 start 4", "control 21 stop 4", "control 11 start 4",
                                                   "control 11 stop 4", "control 24 start 4", "control 24 stop 4" }));

    // A host's repeated start reaches the camera once.
    EXPECT_TRUE(panel.PTZControl(23, 0, 0));
    // The second start is swallowed by the control object but still answers true, so the host
    // cannot tell the two apart by the result.
    EXPECT_TRUE(panel.PTZControl(23, 0, 0));
    EXPECT_TRUE(panel.PTZControl(23, 1, 0));
    // The host passed speed 0 and the camera got 4: the panel puts the slider's speed in place of
    // the argument.
    EXPECT_EQ(Calls(), (std::vector<std::string> { "control 23 start 4", "control 23 stop 4" }));

    // Disabling has to stop the mouse, the arrow keys and the toggles alike, so one of each is
    // tried, and both halves of the press and release.
    panel.SetEnableControl(false);
    QTest::mousePress(Button(panel, "m_pBtnDown"), Qt::LeftButton);
    QTest::mouseRelease(Button(panel, "m_pBtnDown"), Qt::LeftButton);
    QTest::keyPress(&panel, Qt::Key_Left);
    QTest::keyRelease(&panel, Qt::Key_Left);
    QTest::mouseClick(Button(panel, "m_pBtnLight"), Qt::LeftButton);
    EXPECT_EQ(Calls(), std::vector<std::string>()) << "a disabled panel sends nothing";
    EXPECT_EQ(Tabs(panel)->currentIndex(), 0) << "disabled on the Preset tab";
}

TEST_F(PTZPanelTest, HostCallsNeedThePTZRightOnTheBoundCamera)
{
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    using P = Zelvio::tagPermissionData;
    // Preview alone is granted, and for this camera: enough for the preview to start and the panel
    // to bind, but not for PTZ.
    ASSERT_EQ(users->FindUserByName("olga")->SetAssignedPermises({ { P::Preview, { Key(m_camera) } } }), 0);
    ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));

    CPTZControlWnd panel(nullptr, 0);
    panel.SetControlHandle(Preview(m_camera));
    EXPECT_FALSE(panel.IsEnableControl()) << "bound without the right: disabled, silently";
    Calls();
    // A host that enabled the panel anyway still sends nothing.
    panel.SetEnableControl(true);
    // One type from each group: a move, zoom, light, wiper, auto pan and calling a preset. The
    // right has to be checked for all of them, not just for moves.
    for (unsigned type : { 21u, 11u, 2u, 3u, 29u, 39u }) {
        EXPECT_FALSE(panel.PTZControl(type, 0, 4)) << type;
    }
    QTest::keyPress(&panel, Qt::Key_Up);
    EXPECT_EQ(Calls(), std::vector<std::string>());
    EXPECT_TRUE(m_events.empty());
    // A refused toggle must not flip the flag, or the panels would blink for a light that was
    // never switched.
    EXPECT_FALSE(m_camera->m_hChannel->m_bLight.load());

    // The panel is not bound again after the login, so the calls that now pass show that the right
    // is looked up at the time of the call and not remembered from binding.
    ASSERT_TRUE(users->Login("root", "Root-Pass-1"));
    EXPECT_TRUE(panel.PTZControl(2, 0, 0)) << "type 2 toggles the light";
    EXPECT_TRUE(panel.PTZControl(21, 0, 0));
    // Type 8 stores a preset and 39 calls one. Storing stays with the panel's own dialog, even for
    // a user with the right.
    EXPECT_FALSE(panel.PTZControl(8, 5, 0)) << "storing is not a host command";
    EXPECT_EQ(Calls(), (std::vector<std::string> { "control 2 start 4", "control 21 start 4" }));
    EXPECT_TRUE(m_camera->m_hChannel->m_bLight.load());
}

TEST_F(PTZPanelTest, RebindingKeepsOrClearsThe3DFlagAndReloadsTheNames)
{
    CPTZControlWnd panel(nullptr, 0);
    QSignalSpy opened(&panel, &CPTZControlWnd::SignalOpen3DPos);
    Zelvio::CPreviewStream* first = Preview(m_camera);
    panel.SetControlHandle(first);
    QTest::mouseClick(Button(panel, "m_pBtn3D"), Qt::LeftButton);
    ASSERT_TRUE(Flag3D());
    EXPECT_EQ(opened.count(), 1);
    EXPECT_TRUE(Button(panel, "m_pBtn3D")->styleSheet().contains("button_hover.png); border:none"));
    // Written straight to the channel, so the panel does not hear of it. The table shows "Gate"
    // only once it has loaded the names again, which makes a reload visible.
    ASSERT_TRUE(m_camera->m_hChannel->SetPresetName("Gate", 5));

    panel.SetControlHandle(first);
    EXPECT_TRUE(Flag3D()) << "the same preview changes nothing";
    EXPECT_EQ(Table(panel, "m_pTreeViewPreset")->GetText(4, 1), "Preset 5") << "not reloaded";

    // A new preview has a new pointer, and that is what counts as rebinding, even with the same
    // camera behind it.
    panel.SetControlHandle(Preview(m_camera));
    EXPECT_FALSE(Flag3D()) << "another preview of the same camera";
    EXPECT_EQ(Table(panel, "m_pTreeViewPreset")->GetText(4, 1), "Gate");
    EXPECT_FALSE(Button(panel, "m_pBtn3D")->styleSheet().contains("border:none"));
    EXPECT_TRUE(Zelvio::CSingleton<CPTZMgr>::Instance()->ContainWnd(&panel));

    // Escape ends 3D positioning while the panel is still up, then hides and unbinds.
    panel.show();
    QTest::mouseClick(Button(panel, "m_pBtn3D"), Qt::LeftButton);
    ASSERT_TRUE(Flag3D());
    bool visibleAtEnd = false;
    // The slot runs directly during the emit, so it sees the panel as it is at that moment. This
    // pins the order: the signal comes first, then the panel is hidden.
    QObject::connect(&panel, &CPTZControlWnd::SignalPTZWndClosed, [&] { visibleAtEnd = panel.isVisible(); });
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_TRUE(visibleAtEnd);
    EXPECT_FALSE(Flag3D());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(panel.GetStream().Empty());
    EXPECT_FALSE(Zelvio::CSingleton<CPTZMgr>::Instance()->ContainWnd(&panel));
    // "Gate" is still stored on the channel, but an unbound panel falls back to the default names.
    EXPECT_EQ(Table(panel, "m_pTreeViewPreset")->GetText(4, 1), "Preset 5");

    // Return hides without unbinding.
    panel.SetControlHandle(Preview(m_camera));
    panel.show();
    QTest::keyClick(&panel, Qt::Key_Return);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(panel.GetStream().Empty());
}

// Two panels have different previews of one camera, the third has another camera of the same
// device. Panels are therefore matched by channel, not by preview and not by device.
TEST_F(PTZPanelTest, PanelsOfOneChannelBlinkTogetherOthersDoNot)
{
    CPTZControlWnd first(nullptr, 0);
    CPTZControlWnd second(nullptr, 0);
    CPTZControlWnd elsewhere(nullptr, 0);
    first.SetControlHandle(Preview(m_camera));
    second.SetControlHandle(Preview(m_camera));
    elsewhere.SetControlHandle(Preview(m_other));

    // The flag may change only after the device has accepted the command. If it changed before,
    // the refused click would start the blinking in both panels.
    CorlinkSim_FailNextPtz("dvr", 1, 23);
    QTest::mouseClick(Button(first, "m_pBtnLight"), Qt::LeftButton);
    EXPECT_FALSE(Timer(first, "m_pLightTimer")->isActive()) << "a refused light leaves the icon";
    EXPECT_FALSE(m_camera->m_hChannel->m_bLight.load());

    // The same light start goes out again right after its refusal, unlike a refused move, which
    // the control object holds back until a stop.
    QTest::mouseClick(Button(first, "m_pBtnLight"), Qt::LeftButton);
    for (CPTZControlWnd* panel : { &first, &second }) {
        EXPECT_TRUE(Timer(*panel, "m_pLightTimer")->isActive());
        EXPECT_EQ(Timer(*panel, "m_pLightTimer")->interval(), 500);
    }
    EXPECT_FALSE(Timer(elsewhere, "m_pLightTimer")->isActive()) << "another camera of the device";
    // The phase turns over in the other panel too.
    QPushButton* light = Button(second, "m_pBtnLight");
    // The button's checkable property serves as the mark of the blinking phase and is turned over
    // by the timer. With 500 ms a phase, the 3 seconds allow for about six changes.
    const bool phase = light->isCheckable();
    EXPECT_TRUE(WaitForUi([&] { return light->isCheckable() != phase; }, 3000));

    // Auto pan and the wiper reach the same panels; a rebinding panel shows the channel's flags.
    QTest::mouseClick(Button(second, "m_pBtnWiper"), Qt::LeftButton);
    EXPECT_TRUE(Timer(first, "m_pWiperTimer")->isActive());
    CPTZControlWnd late(nullptr, 0);
    // Bound after the light and the wiper were switched on, so this panel never saw the clicks and
    // can know of them only from the channel's flags.
    late.SetControlHandle(Preview(m_camera));
    EXPECT_TRUE(Timer(late, "m_pLightTimer")->isActive());
    EXPECT_TRUE(Timer(late, "m_pWiperTimer")->isActive());

    // The light was switched on from the first panel. The click in the second one sends a stop
    // because the shared flag decides, not the history of the button.
    QTest::mouseClick(Button(second, "m_pBtnLight"), Qt::LeftButton);
    for (CPTZControlWnd* panel : { &first, &second, &late })
        EXPECT_FALSE(Timer(*panel, "m_pLightTimer")->isActive());
    // One entry for each click: bringing the other panels into step sends nothing to the device.
    EXPECT_EQ(Calls(), (std::vector<std::string> { "control 2 start 4 failed 23", "control 2 start 4",
                                                   "control 3 start 4", "control 2 stop 4" }));
}

TEST_F(PTZPanelTest, AFailedLensResetSaysSoWithTheDevicesReason)
{
    CPTZControlWnd panel(nullptr, 0);
    panel.SetControlHandle(Preview(m_camera));
    QSignalSpy notices(&m_presenter->presenter, &CBusinessInterfaceMgr::SignalShowInformationAtScreenRightBottom);
    CorlinkSim_FailNextPtz("dvr", 1, 23);
    // The slot is called by name because its button is hidden. The call returns false if the panel
    // has no such slot, so a renamed one is noticed.
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "ClickBtnResetPosition"));
    ASSERT_EQ(notices.count(), 1);
    // The expected reason is looked up by module code and device error 23 instead of being written
    // out, so the test holds when the wording changes.
    const QString reason = Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(
        Zelvio::CErrorMgr::CreateModuleCode(Zelvio::CErrorMgr::MAIN_PTZ_AND_CONFIG, Zelvio::CErrorMgr::SUB_DEVICE_SDK),
        23);
    // Without this an empty reason would let the comparison below pass with no reason shown.
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(notices[0][0].toString(), "Reset length failed. " + reason);
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "ClickBtnOneKeyFocus"));
    // The count is still 1: a lens command that succeeds shows no notice.
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string> { "CORLINK_ResetLens failed 23", "CORLINK_FocusOnePush" }));
    // isHidden tells that the button itself was hidden. isVisible would be false in any case, as
    // the panel is never shown here.
    EXPECT_TRUE(Button(panel, "m_pBtnResetPos")->isHidden()) << "wired, not offered";
}

TEST_F(PTZPanelTest, PresetNamesAreCheckedAgainstWhatTheTableShows)
{
    CPTZControlWnd panel(nullptr, 0);
    panel.SetControlHandle(Preview(m_camera));
    CTableView* presets = Table(panel, "m_pTreeViewPreset");
    ASSERT_EQ(presets->GetRowCount(), 255);
    EXPECT_EQ(presets->GetText(254, 0), "255");
    // Numbers are padded to two digits, which leaves "255" as it is.
    EXPECT_EQ(presets->GetText(6, 0), "07");
    presets->setCurrentIndex(presets->SetIndex(4, 0));
    Calls();

    QString tip;
    // The answer has to be set up before the click, because the click does not return until the
    // modal dialog is closed.
    AnswerNextModal<CInputInfoDlg>([&](CInputInfoDlg* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "Add Preset");
        // "Preset 3" is stored nowhere; it is the default text shown in row 2. It is refused all
        // the same, since two rows would then read alike.
        dialog->SetName("Preset 3");
        dialog->ClickedOKBtn();
        tip = CToolTip::text();
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays";
        dialog->SetName("Gate");
        dialog->ClickedOKBtn();
    });
    QTest::mouseClick(Tool(panel, "m_pBtnPresetEdit"), Qt::LeftButton);
    EXPECT_EQ(tip, "This preset name already exist.");
    // A single store: the refused name did not reach the device.
    EXPECT_EQ(Calls(), (std::vector<std::string> { "preset 8 5" }));
    EXPECT_EQ(m_camera->m_hChannel->GetPresetName(5), "Gate");
    EXPECT_EQ(presets->GetText(4, 1), "Gate");
    // One store leaves two entries, the control object's own and the panel's general one after it.
    EXPECT_EQ(PtzLogs(), "PTZ Preset Operation|PTZ Control");

    // Its own name again is accepted; a refused store logs nothing and keeps the name.
    AnswerNextModal<CInputInfoDlg>([&](CInputInfoDlg* dialog) {
        // The title now says Modify because preset 5 has a name of its own, where before it showed
        // its default.
        EXPECT_EQ(dialog->GetTitle(), "Modify Preset");
        EXPECT_EQ(dialog->GetName(), "Gate");
        dialog->ClickedOKBtn();
    });
    QTest::mouseClick(Tool(panel, "m_pBtnPresetEdit"), Qt::LeftButton);
    CorlinkSim_FailNextPtz("dvr", 1, 23);
    AnswerNextModal<CInputInfoDlg>([&](CInputInfoDlg* dialog) {
        dialog->SetName("Yard");
        dialog->ClickedOKBtn();
    });
    QTest::mouseClick(Tool(panel, "m_pBtnPresetEdit"), Qt::LeftButton);
    EXPECT_EQ(Calls(), (std::vector<std::string> { "preset 8 5", "preset 8 5 failed 23" }));
    // The accepted store added its pair of entries; the refused one added neither.
    EXPECT_EQ(PtzLogs(), "PTZ Preset Operation|PTZ Control|PTZ Preset Operation|PTZ Control");
    EXPECT_EQ(m_camera->m_hChannel->GetPresetName(5), "Gate");

    // A long name is cut at 64 bytes between characters.
    const QString longName = QString(30, QChar(0x00E9)) + QStringLiteral("abcdefgh");
    // Thirty accented letters and eight plain ones: in UTF-8 that is 30 x 2 + 8 = 68 bytes. Cut to
    // 64, the name keeps the accented letters and "abcd".
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "OnSavePresetData", Q_ARG(QString, longName), Q_ARG(QPoint, QPoint())));
    const std::string stored = m_camera->m_hChannel->GetPresetName(5);
    const QString shown = qZelvio::ConvertToUnicode(stored.c_str(), false);
    EXPECT_LE(stored.size(), 64u);
    // A cut through the middle of a character would leave a broken one at the end, and the text
    // would no longer be a beginning of the long name.
    EXPECT_TRUE(longName.startsWith(shown)) << stored;
    // The opposite check: one character more would not have fitted, so the name was not cut
    // shorter than needed.
    EXPECT_GT(qZelvio::ConvertFromUnicodeQString(longName.left(shown.size() + 1), false).size(), 64u);
    EXPECT_EQ(presets->GetText(4, 1), shown);
    // The channel's copy in memory and the database row have to hold the same cut name, or it
    // would change at the next load.
    EXPECT_EQ(SQL("SELECT Name FROM TInfo_Preset WHERE PresetNo = 5 AND ChannelLSH = " + std::to_string(m_camera->m_hChannel->m_struChannel.LSH)), stored);

    // Calling it: the double click and the button.
    emit presets->doubleClicked(presets->SetIndex(4, 1));
    QTest::mouseClick(Tool(panel, "m_pBtnPresetRun"), Qt::LeftButton);
    EXPECT_EQ(Calls(), (std::vector<std::string> { "preset 8 5", "preset 39 5", "preset 39 5" }));
}

TEST_F(PTZPanelTest, ClearingAPresetShowsItsDefaultNameInEveryPanelOfTheChannel)
{
    // Named before the panels are bound, so both load "Dock" while binding.
    ASSERT_TRUE(m_camera->m_hChannel->SetPresetName("Dock", 7));
    CPTZControlWnd first(nullptr, 0);
    CPTZControlWnd second(nullptr, 0);
    first.SetControlHandle(Preview(m_camera));
    second.SetControlHandle(Preview(m_camera));
    ASSERT_EQ(Table(second, "m_pTreeViewPreset")->GetText(6, 1), "Dock");
    QSignalSpy notices(&m_presenter->presenter, &CBusinessInterfaceMgr::SignalShowInformationAtScreenRightBottom);
    CTableView* presets = Table(first, "m_pTreeViewPreset");
    presets->setCurrentIndex(presets->SetIndex(6, 0));

    AnswerNextModal<CWarningDlg>([](CWarningDlg* box) { box->reject(); });
    QTest::mouseClick(Tool(first, "m_pBtnPresetRemove"), Qt::LeftButton);
    EXPECT_EQ(Table(second, "m_pTreeViewPreset")->GetText(6, 1), "Dock") << "not confirmed";

    AnswerNextModal<CWarningDlg>([](CWarningDlg* box) { box->accept(); });
    QTest::mouseClick(Tool(first, "m_pBtnPresetRemove"), Qt::LeftButton);
    EXPECT_EQ(Table(first, "m_pTreeViewPreset")->GetText(6, 1), "Preset 7");
    EXPECT_EQ(Table(second, "m_pTreeViewPreset")->GetText(6, 1), "Preset 7");
    // The channel keeps an empty name. "Preset 7" is made up for display and is not stored.
    EXPECT_EQ(m_camera->m_hChannel->GetPresetName(7), "");
    ASSERT_GE(notices.count(), 1);
    EXPECT_EQ(notices.last()[0].toString(), "Delete preset success.");
    // The log was not emptied before, so this also shows that binding two panels and turning down
    // the question sent no PTZ command.
    EXPECT_EQ(Calls(), (std::vector<std::string> { "preset 9 7" }));
}

TEST_F(PTZPanelTest, PatrolPointsAreAddedUpToThirtyTwoAndOnlyTheLastIsRemoved)
{
    // Fills route 1 on the device itself, with the preset number equal to the point number, so
    // point 32 must show up as "Preset 32".
    for (uint8_t point = 1; point <= 32; ++point)
        ASSERT_EQ(CORLINK_PTZCruise_Other(User(), 1, CORLINK_PTZ_CRUISE_POINT, 1, point, point), 1);
    CPTZControlWnd panel(nullptr, 0);
    panel.SetControlHandle(Preview(m_camera));
    Calls();
    ShowPatrolTab(panel);
    CTableView* patrol = Table(panel, "m_pTreeViewPatrol");
    ASSERT_EQ(patrol->GetRowCount(), 33) << "32 points and the add row";
    EXPECT_EQ(patrol->GetText(31, 1), "32");
    EXPECT_EQ(patrol->GetText(31, 2), "Preset 32");
    EXPECT_EQ(patrol->GetText(31, 3), "2s");
    EXPECT_EQ(patrol->GetUserDefineData(31, 1).toInt(), 32);
    QSignalSpy notices(&m_presenter->presenter, &CBusinessInterfaceMgr::SignalShowInformationAtScreenRightBottom);

    // Row 32 is the add row. No answer for a dialog is prepared, because a full route must be
    // turned down before one opens.
    ClickPatrolCell(panel, 32);
    ASSERT_EQ(notices.count(), 1) << "no dialog";
    EXPECT_EQ(notices[0][0].toString(), "The total patrol path number has already achieved maximum.");

    // Row 5 is point 6. The click neither changes the table nor sends anything, as the log below
    // shows.
    ClickPatrolCell(panel, 5);
    EXPECT_EQ(patrol->GetRowCount(), 33) << "a point in the middle stays";
    ClickPatrolCell(panel, 31);
    EXPECT_EQ(patrol->GetRowCount(), 32);
    // The route is read once, when the tab is shown. The removal names route 1 and point 32, and
    // the route is not read again after it.
    EXPECT_EQ(Calls(), (std::vector<std::string> { "read route 1", "cruise 33 1/32/1" }));

    // Unbound, the table is empty, and stays so on the Patrol tab.
    panel.SetControlHandle(nullptr);
    // Not even the add row is left, since there is no camera to add a point to.
    EXPECT_EQ(patrol->GetRowCount(), 0);
    ShowPatrolTab(panel);
    EXPECT_EQ(patrol->GetRowCount(), 0);
}

// Off: the spin box restores its text when the dialog closes, before it is read.
TEST_F(PTZPanelTest, AnEmptyTimeFieldAsksAgainWithWhatWasTyped)
{
    CPTZControlWnd panel(nullptr, 0);
    panel.SetControlHandle(Preview(m_camera));
    ShowPatrolTab(panel);
    // Index 1 is route 2, which is still empty. It appears as the first number in the cruise
    // commands below.
    panel.findChild<QComboBox*>("m_pComboPatrol")->setCurrentIndex(1);
    CTableView* patrol = Table(panel, "m_pTreeViewPatrol");
    ASSERT_EQ(patrol->GetRowCount(), 1) << "only the add row";
    Calls();
    QSignalSpy notices(&m_presenter->presenter, &CBusinessInterfaceMgr::SignalShowInformationAtScreenRightBottom);

    QString again;
    AnswerNextModal<CPTZAddPatrolPath>([&](CPTZAddPatrolPath* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "Add patrol point");
        dialog->findChild<QComboBox*>("m_pComboPreset")->setCurrentIndex(2);
        // Emptied as the operator does it, then left for the next field:
        // the spin box must not put its value back.
        dialog->activateWindow();
        // Focus moves between the fields only take effect in an active window, and leaving the
        // field is what is being tested.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QLineEdit* time = Field(dialog, "m_pEditTime");
        time->setFocus();
        time->selectAll();
        QTest::keyClick(time, Qt::Key_Backspace);
        // Losing the focus is when a spin box normally writes its value back into an empty field.
        Field(dialog, "m_pEditSpeed")->setFocus();
        ASSERT_TRUE(time->text().isEmpty());
        Field(dialog, "m_pEditSpeed")->setText("7");
        // Set up before the first confirmation, since the dialog comes up again while that is
        // still being handled.
        AnswerNextModal<CPTZAddPatrolPath>([&](CPTZAddPatrolPath* same) {
            again = same->TimeText() + "|" + same->SpeedText();
            Field(same, "m_pEditTime")->setText("5");
            same->OnConfirmBtnClicked();
        });
        dialog->OnConfirmBtnClicked();
    });
    ClickPatrolCell(panel, 0);
    ASSERT_GE(notices.count(), 1);
    EXPECT_EQ(notices[0][0].toString(), "Time can't be empty.");
    EXPECT_EQ(again, "|7");
    // Nothing was sent for the first, incomplete answer. The second sends preset 3 with command
    // 30, the time 5 with 31 and the speed 7 with 32, between a 41 and a 42, all for route 2,
    // point 1.
    EXPECT_EQ(Calls(), (std::vector<std::string> { "cruise 41 2/1/3", "cruise 30 2/1/3", "cruise 31 2/1/5",
                                                   "cruise 32 2/1/7", "cruise 42 2/1/3" }));
    ASSERT_EQ(patrol->GetRowCount(), 2);
    EXPECT_EQ(patrol->GetText(0, 2), "Preset 3");
    EXPECT_EQ(patrol->GetText(0, 3), "5s");
    EXPECT_EQ(patrol->GetText(0, 4), "7");

    // A refused point leaves the table as it was.
    CorlinkSim_FailNextPtz("dvr", 1, 23);
    AnswerNextModal<CPTZAddPatrolPath>([&](CPTZAddPatrolPath* dialog) {
        Field(dialog, "m_pEditTime")->setText("4");
        Field(dialog, "m_pEditSpeed")->setText("9");
        dialog->OnConfirmBtnClicked();
    });
    ClickPatrolCell(panel, 1);
    EXPECT_EQ(patrol->GetRowCount(), 2);
    // The preset list was left at its first entry, hence preset 1 for point 2. Once the first
    // command is refused, the four that would follow are not sent.
    EXPECT_EQ(Calls(), (std::vector<std::string> { "cruise 41 2/2/1 failed 23" }));
}

TEST_F(PTZPanelTest, RunningThePatternWhileRecordingOnlySaysStopFirst)
{
    CPTZControlWnd panel(nullptr, 0);
    panel.SetControlHandle(Preview(m_camera));
    Calls();
    QTest::mouseClick(Tool(panel, "m_pBtnPatternStart"), Qt::LeftButton);
    EXPECT_TRUE(m_camera->m_hChannel->m_bRecordPattern.load());
    EXPECT_FALSE(Tool(panel, "m_pBtnPatternRun")->isEnabled());
    EXPECT_TRUE(Tool(panel, "m_pBtnPatternEnd")->isEnabled());

    QString said;
    // The warning is modal, so its answer is prepared before the slot is called.
    AnswerNextModal<CWarningDlg>([&](CWarningDlg* box) {
        said = box->GetTitle();
        box->accept();
    });
    QSignalSpy messages(&m_presenter->presenter, &CBusinessInterfaceMgr::SignalShowMessageInfo);
    // Called by name because the Run button is disabled while recording and would ignore a click.
    // The slot has to keep the rule on its own.
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "OnClickBtnPatternRun"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][0].toString(), "Information");
    EXPECT_EQ(messages[0][1].toString(), "Please stop recording pattern!");
    EXPECT_EQ(said, "Information");
    // Just the start of the recording: the attempt to run sent no 36.
    EXPECT_EQ(Calls(), (std::vector<std::string> { "track 34" }));

    QTest::mouseClick(Tool(panel, "m_pBtnPatternEnd"), Qt::LeftButton);
    QTest::mouseClick(Tool(panel, "m_pBtnPatternRun"), Qt::LeftButton);
    EXPECT_TRUE(m_camera->m_hChannel->m_bRunPattern.load());
    EXPECT_TRUE(Tool(panel, "m_pBtnPatternStop")->isEnabled());
    // Another camera command ends the running pattern in the panel's memory.
    EXPECT_TRUE(panel.PTZControl(22, 0, 0));
    // The flag is cleared without a command to stop the pattern: the log below goes from track 36
    // straight to the move.
    EXPECT_FALSE(m_camera->m_hChannel->m_bRunPattern.load());
    EXPECT_TRUE(Tool(panel, "m_pBtnPatternRun")->isEnabled());
    EXPECT_EQ(Calls(), (std::vector<std::string> { "track 35", "track 36", "control 22 start 4" }));
}

TEST_F(PTZPanelTest, PictureOfThePanelOverALiveWindow)
{
    // A play window's surface, which keeps the last picture shown.
    CVideoSurfaceFrame screen;
    // Point n gets preset 2n, so the second point is preset 4, the one named "Gate" below. That is
    // why row 1 of the patrol table must show that name.
    for (uint8_t point = 1; point <= 4; ++point)
        ASSERT_EQ(CORLINK_PTZCruise_Other(User(), 1, CORLINK_PTZ_CRUISE_POINT, 1, point, point * 2), 1);
    ASSERT_TRUE(m_camera->m_hChannel->SetPresetName("Gate", 4));
    Zelvio::CPreviewStream* preview = Preview(m_camera, screen.GetWindowId());
    CorlinkSim_AdvanceStreamTime("dvr", 400);
    CPTZControlWnd panel(nullptr, 0);
    panel.resize(205, 390);
    panel.SetControlHandle(preview);
    QTest::mouseClick(Button(panel, "m_pBtnLight"), Qt::LeftButton);
    QTest::mouseClick(Button(panel, "m_pBtn3D"), Qt::LeftButton);
    ShowPatrolTab(panel);
    panel.move(0, 0);
    panel.show();
    ASSERT_TRUE(WaitForUi([&] { return panel.isVisible(); }));
    // Each try moves the simulated stream on a little, so that pictures keep coming until the
    // surface has one to show.
    ASSERT_TRUE(WaitForUi([&] {
        CorlinkSim_AdvanceStreamTime("dvr", 40);
        return !screen.Picture().isNull();
    }));
    // The blinking phase: the picture is taken with the light drawn lit.
    ASSERT_TRUE(WaitForUi([&] { return Button(panel, "m_pBtnLight")->isCheckable(); }, 3000));
    // Lets the pending repaints of the lit phase finish before the panel is grabbed.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    QImage canvas(704 + 40, 400 + 40, QImage::Format_RGB32);
    canvas.fill(QColor(40, 42, 44));
    QPainter painter(&canvas);
    const QRect play(20, 20, 704, 400);
    painter.drawImage(play, screen.Picture().scaled(play.size()));
    painter.setPen(QColor(255, 210, 0));
    // An outline drawn with a one pixel pen is a pixel wider and higher than its rectangle, so it
    // is taken in by one to stay on the picture.
    painter.drawRect(play.adjusted(0, 0, -1, -1));
    // The 205 is the width the panel was given above and the 8 a margin. play.right() is 20 + 704
    // - 1 = 723, so the panel starts at x = 510 and ends just inside the right edge.
    painter.drawImage(QPoint(play.right() - 205 - 8, play.top() + 5), ZelvioTest::Grab(panel));
    // The painter has to let go of the image before it is saved.
    painter.end();
    Keep(canvas, QStringLiteral("lv-ptz-panel.png"));

    // Four points and the add row.
    EXPECT_EQ(Table(panel, "m_pTreeViewPatrol")->GetRowCount(), 5);
    EXPECT_EQ(Table(panel, "m_pTreeViewPatrol")->GetText(1, 2), "Gate");
    EXPECT_TRUE(Flag3D());
    EXPECT_TRUE(Timer(panel, "m_pLightTimer")->isActive());
    panel.ClosePtzWnd();
    EXPECT_FALSE(Flag3D()) << "closing ends 3D positioning";
}
