// The pop-up preview: one of its two previews at a time, the rights each
// start checks, and what closing does.
#include "MainViewBusiness/LiveViewFixture.h"
#include "UiTestSupport.h"

#include "liveview/CPreviewPlayDlg.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "PreviewEx/CPreviewChannel.h"
#include "PreviewEx/CPreviewStream.h"

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Zelvio::CHandle;
using ZelvioTest::WaitForUi;
using P = Zelvio::tagPermissionData;

namespace {

// Opens the dialog's protected members for reading and changes no behaviour, so the tests still
// run the real dialog.
class Dialog : public CPreviewPlayDlg {
public:
    bool CameraRuns() const { return m_pPreviewStream->IsPreviewing(); }
    bool ChannelRuns() const { return m_pPreviewChannel->IsPreviewing(); }
    bool Updates() const { return m_pRenderWnd->updatesEnabled(); }
};

class PreviewPlayDlgTest : public ZelvioTest::LiveViewTest {
protected:
    void SetUp() override
    {
        LiveViewTest::SetUp();
        m_dvr = Device("Lobby", "127.0.0.2");
        ASSERT_TRUE(m_dvr->Login());
        m_camera = Camera(m_dvr, 0);
        // Index 1 is channel 2 of the simulated device, the number the handle counts below ask
        // for. The camera uses index 0, so the two previews can be told apart.
        m_channel = m_dvr->GetChannel(1);
    }
    void TearDown() override
    {
        // The fixture's members outlive TearDown, so the handles are emptied here, before the base
        // class takes down what they refer to.
        m_camera = CHandle<Zelvio::CStream>();
        m_channel = CHandle<Zelvio::CChannel>();
        m_dvr = CHandle<Zelvio::CDevice>();
        LiveViewTest::TearDown();
    }
    // A user who may neither preview the camera nor manage devices.
    void LogInAsOperator()
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
        ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
        ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
    }

    CHandle<Zelvio::CDevice> m_dvr;
    CHandle<Zelvio::CStream> m_camera;
    CHandle<Zelvio::CChannel> m_channel;
};

}  // namespace

TEST_F(PreviewPlayDlgTest, EachStartStopsTheOtherPreviewFirst)
{
    Dialog dialog;
    ASSERT_TRUE(dialog.StartPreview(m_channel));
    EXPECT_TRUE(dialog.ChannelRuns());
    // The stream connects on a thread of its own.
    EXPECT_TRUE(WaitForUi([] { return CorlinkSim_LiveHandleCount("dvr", 2) == 1; }));

    ASSERT_TRUE(dialog.StartPreview(m_camera));
    EXPECT_TRUE(dialog.CameraRuns());
    EXPECT_FALSE(dialog.ChannelRuns());
    // No wait is needed here: the channel's handle has to be closed by the time the camera's
    // StartPreview returns.
    EXPECT_EQ(CorlinkSim_LiveHandleCount("dvr", 2), 0);
    EXPECT_EQ(Logs(200), "1");

    ASSERT_TRUE(dialog.StartPreview(m_channel));
    EXPECT_FALSE(dialog.CameraRuns());
    EXPECT_TRUE(dialog.ChannelRuns());
    // Updates have to be on again after a start that works, since a refused one switches them off.
    EXPECT_TRUE(dialog.Updates());
    EXPECT_EQ(Logs(200), "1") << "a bare channel logs nothing";
}

TEST_F(PreviewPlayDlgTest, RefusedRightsStartNothingAndFreezeThePicture)
{
    Dialog dialog;
    ASSERT_TRUE(dialog.StartPreview(m_camera));
    LogInAsOperator();

    // The camera still runs from the start made under the earlier user. The refused start has to
    // end that preview too, not merely decline a new one.
    EXPECT_FALSE(dialog.StartPreview(m_camera));
    EXPECT_FALSE(dialog.CameraRuns());
    EXPECT_FALSE(dialog.Updates());
    ASSERT_FALSE(m_events.empty());
    EXPECT_TRUE(m_events.back().endsWith("No preview privilege.")) << m_events.back().toStdString();

    // Without Device Management the device gets no request at all.
    EXPECT_FALSE(dialog.StartPreview(m_channel));
    EXPECT_FALSE(dialog.ChannelRuns());
    EXPECT_EQ(CorlinkSim_LiveHandleCount("dvr"), 0);
}

TEST_F(PreviewPlayDlgTest, AnOfflineDeviceThatStaysOfflineGivesTheLoginsMessage)
{
    Dialog dialog;
    m_dvr->Logout();
    // StartPreview tries to log a logged-out device in by itself; the simulator turns that attempt
    // down.
    ASSERT_TRUE(CorlinkSim_FailNextLogin("dvr", 1));
    EXPECT_FALSE(dialog.StartPreview(m_camera));
    EXPECT_FALSE(dialog.CameraRuns());
    // Exactly one message: the login's own text is not followed by a second one about the preview.
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].startsWith("Lobby logins failed. ")) << m_events[0].toStdString();
}

TEST_F(PreviewPlayDlgTest, AChannelThatFailsToStartSaysSoUnderItsName)
{
    Dialog dialog;
    // This first start has to work, so that the dialog has a channel it could wrongly fall back
    // on.
    ASSERT_TRUE(dialog.StartPreview(m_channel));
    // A logged-out device refuses the target: the channel seen before must
    // not start again in its place.
    m_dvr->Logout();
    EXPECT_FALSE(dialog.StartPreview(m_channel));
    EXPECT_FALSE(dialog.ChannelRuns());
    EXPECT_FALSE(dialog.Updates());
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].contains("Preview failed!")) << m_events[0].toStdString();

    // A default handle refers to no channel. The count of 1 is the message left from the failure
    // above.
    CHandle<Zelvio::CChannel> gone;
    EXPECT_FALSE(dialog.StartPreview(gone));
    EXPECT_EQ(m_events.size(), 1u) << "an emptied channel fails silently";
}

TEST_F(PreviewPlayDlgTest, TheCloseButtonStopsThePreviewAndSaysSoOnce)
{
    Dialog dialog;
    QSignalSpy closed(&dialog, &CPreviewPlayDlg::ClosedSignal);
    dialog.ShowWnd();
    ASSERT_TRUE(WaitForUi([&] { return dialog.isVisible(); }));
    // Qt::Tool is made of several bits, so the masked value is compared with the full set; a plain
    // truth test would pass on a single bit.
    EXPECT_EQ(dialog.windowFlags() & (Qt::Tool | Qt::FramelessWindowHint), Qt::Tool | Qt::FramelessWindowHint);
    // Showing the dialog twice must keep the native window, because the preview draws into the
    // window with this id.
    const WId id = dialog.GetPlayWndId();
    dialog.ShowWnd();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetPlayWndId(), id);

    ASSERT_TRUE(dialog.StartPreview(m_camera));
    dialog.resize(640, 480);
    // The dialog has a fixed size, so the request for 640 x 480 changes nothing.
    EXPECT_EQ(dialog.size(), QSize(300, 275));

    // The button is found by its object name; under another name the lookup gives null and the
    // test stops before the click.
    auto* close = dialog.findChild<QPushButton*>("m_pCloseBtn");
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(dialog.CameraRuns());
    EXPECT_FALSE(dialog.isVisible());

    // Reused: a closed dialog starts again.
    EXPECT_TRUE(dialog.StartPreview(m_camera));
}
