// The map's pop-up live windows: the pool of four, what the page's hiding
// and showing does, the tool bar of a zero channel, digital zoom by a
// dragged rectangle and PTZ steering by the grid.
#include "MainViewBusiness/LiveViewFixture.h"
#include "UiTestSupport.h"

#include "EMap/CCameraNode.h"
#include "ElectronicMap/CEMapPreviewBottom.h"
#include "ElectronicMap/CEMapPreviewMgr.h"
#include "ElectronicMap/CEMapPreviewPlayDlg.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "liveview/CPreviewPlayFrame.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CTimeLimits.h"

#include <rendra/RendraSim.h>

#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using Zelvio::CHandle;
using namespace ZelvioTest;

namespace {

// Each test starts with one logged-in device and five camera nodes. The manager is a raw pointer
// that the fixture does not delete itself, and it must not be used once m_page has been reset.
class EMapPreviewTest : public LiveViewTest {
protected:
    std::string World() const override
    {
        return R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-L-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="5" zero="1" firstChannel="1"/>
</world>)";
    }
    // The base fixture is set up first. The address given to Device must match the one in World(),
    // or the login has no simulated device to reach.
    void SetUp() override
    {
        LiveViewTest::SetUp();
        m_dvr = Device("Lobby", "127.0.0.2");
        ASSERT_TRUE(m_dvr->Login());
        // Five cameras are one more than the pool holds, so the last one forces a window to be
        // reused. Titles count from 1 and indexes from 0: node 4 is "Camera 5".
        for (unsigned long i = 0; i < 5; ++i) {
            m_nodes.push_back(std::make_unique<CCameraNode>(nullptr, nullptr));
            m_nodes.back()->SetHStream(Camera(m_dvr, i));
            m_nodes.back()->SetCameraText(QStringLiteral("Camera %1").arg(i + 1));
        }
        m_page = std::make_unique<QWidget>();
        m_manager = new CEMapPreviewMgr(m_page.get());
        m_manager->SetEMapWnd(m_page.get());
    }
    // Takes things down in reverse order of use: the windows close while the page, the nodes and
    // the device handle still exist, and the handle is emptied before the base fixture ends.
    void TearDown() override
    {
        m_manager->CloseAllWnd();
        m_page.reset();
        m_nodes.clear();
        m_dvr = CHandle<Zelvio::CDevice>();
        LiveViewTest::TearDown();
    }
    CHandle<Zelvio::CStream> CameraOf(int i) const { return m_nodes[size_t(i)]->GetHStream(); }
    void Open(int i, QPoint at) { m_manager->StartToPreview(m_nodes[size_t(i)].get(), at); }
    // Keeps the order of the given numbers, so comparing the result with PlayingOrder() checks the
    // sequence as well as the members.
    QList<CHandle<Zelvio::CStream>> Cameras(std::initializer_list<int> numbers) const
    {
        QList<CHandle<Zelvio::CStream>> cameras;
        for (int i : numbers)
            cameras << CameraOf(i);
        return cameras;
    }
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the caller can check the result on the next line.
    static void Mouse(QWidget* widget, QEvent::Type type, QPoint at)
    {
        // Qt's held buttons no longer include the one being released, so a release carries none
        // while press and move carry the left button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    CHandle<Zelvio::CDevice> m_dvr;
    std::vector<std::unique_ptr<CCameraNode>> m_nodes;
    std::unique_ptr<QWidget> m_page;
    CEMapPreviewMgr* m_manager = nullptr;
};

}  // namespace

TEST_F(EMapPreviewTest, AFifthCameraTakesTheOldestWindowAndAnOpenOneOnlyMoves)
{
    for (int i = 0; i < 4; ++i)
        Open(i, QPoint(40 * i, 20));
    ASSERT_EQ(m_manager->Pool().size(), 4);
    // Camera 0 was opened first, so its window is the one the fifth camera has to take over.
    CEMapPreviewPlayDlg* oldest = m_manager->WindowOf(CameraOf(0));
    ASSERT_NE(oldest, nullptr);

    Open(4, QPoint(500, 400));
    EXPECT_EQ(m_manager->Pool().size(), 4);
    // The order goes from {0, 1, 2, 3} to {1, 2, 3, 4}: camera 0 leaves the front and camera 4
    // joins the end.
    EXPECT_EQ(m_manager->PlayingOrder(), Cameras({1, 2, 3, 4}));
    EXPECT_EQ(m_manager->WindowOf(CameraOf(4)), oldest);
    EXPECT_EQ(oldest->pos(), QPoint(500, 400));
    EXPECT_EQ(oldest->GetTitle(), QStringLiteral("Camera 5"));

    // A camera already shown moves its window: no second one.
    CEMapPreviewPlayDlg* second = m_manager->WindowOf(CameraOf(2));
    Open(2, QPoint(60, 70));
    EXPECT_EQ(m_manager->Pool().size(), 4);
    EXPECT_EQ(m_manager->WindowOf(CameraOf(2)), second);
    EXPECT_EQ(second->pos(), QPoint(60, 70));
    // Moving a window does not count as a new start: camera 2 keeps its place and is not put at
    // the end.
    EXPECT_EQ(m_manager->PlayingOrder(), Cameras({1, 2, 3, 4}));

    // The page hidden and shown: only the running windows come back.
    CEMapPreviewPlayDlg* closed = m_manager->WindowOf(CameraOf(1));
    // Closing a window takes its camera out of the playing order, but the window itself stays in
    // the pool.
    closed->close();
    EXPECT_EQ(m_manager->PlayingOrder(), Cameras({2, 3, 4}));
    m_manager->HideAllWnd();
    for (CEMapPreviewPlayDlg* window : m_manager->Pool())
        EXPECT_FALSE(window->isVisible());
    m_manager->ShowAllPlayingWnd();
    int shown = 0;
    for (CEMapPreviewPlayDlg* window : m_manager->Pool())
        shown += window->isVisible() ? 1 : 0;
    // Four windows are in the pool and one of them was closed, which leaves three to show.
    EXPECT_EQ(shown, 3);
    EXPECT_FALSE(closed->isVisible());

    // The closed window is reused.
    Open(0, QPoint(5, 5));
    EXPECT_EQ(m_manager->Pool().size(), 4);
    // Camera 0 lost its window to camera 4 earlier, so it needs one again. The free window is
    // taken before a running one is displaced, and camera 2, now the oldest, keeps playing.
    EXPECT_EQ(m_manager->WindowOf(CameraOf(0)), closed);

    m_manager->CloseRemovedCamera(CameraOf(3));
    // Camera 0 joined the end, giving {2, 3, 4, 0}, and taking out camera 3 leaves the others in
    // their order.
    EXPECT_EQ(m_manager->PlayingOrder(), Cameras({2, 4, 0}));
    m_manager->CloseAllWnd();
    EXPECT_TRUE(m_manager->PlayingOrder().isEmpty());
    // The pool keeps its windows after closing, so each one is asked whether it still previews.
    for (CEMapPreviewPlayDlg* window : m_manager->Pool())
        EXPECT_FALSE(window->IsPreviewing());
}

TEST_F(EMapPreviewTest, ARefusedStartReportsAndLeavesNoWindow)
{
    // After the logout the next start has to log in again, and that login is the one made to fail.
    // The later Open succeeds without further preparation, so the failure is used up by then.
    m_dvr->Logout();
    ASSERT_TRUE(CorlinkSim_FailNextLogin("dvr", 1));
    Open(0, QPoint(10, 10));
    EXPECT_TRUE(m_manager->PlayingOrder().isEmpty());
    // The failed start still made a window. It stays in the pool, hidden and free, which is why
    // the second start does not add another.
    ASSERT_EQ(m_manager->Pool().size(), 1);
    EXPECT_FALSE(m_manager->Pool()[0]->isVisible());
    ASSERT_FALSE(m_events.empty());
    EXPECT_TRUE(m_events.back().startsWith("Lobby logins failed.")) << m_events.back().toStdString();

    // The next start takes the same free window.
    Open(0, QPoint(10, 10));
    EXPECT_EQ(m_manager->Pool().size(), 1);
    EXPECT_EQ(m_manager->PlayingOrder(), Cameras({0}));
}

// The device refusing the stream after the pop-up started: the pop-up says
// so with the camera's name and gets its picture once the device gives it.
TEST_F(EMapPreviewTest, ARefusedLiveOpenReportsAndThePopUpReconnects)
{
    // The limits are changed through static functions and would outlive this test. A destructor
    // restores them even when a failed ASSERT returns early.
    struct RestoreLimits {
        ~RestoreLimits() { Zelvio::CTimeLimits::Restore(); }
    } restore;
    Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::REAL_STREAM_SILENCE, 20);
    ASSERT_TRUE(CorlinkSim_FailNextLiveOpen("dvr", 4));
    // Old messages are dropped so that the searches below can match only what this start reports.
    m_events.clear();
    Open(0, QPoint(10, 10));
    // The refusal shows up after Open has returned, so the test waits for it. The whole list is
    // searched because other messages may follow the wanted one.
    ASSERT_TRUE(WaitForUi([this] {
        return std::any_of(m_events.begin(), m_events.end(),
                           [](const QString& text) { return text.contains("Get stream failed, begin reconnect."); });
    }, 5000));
    // The wait above has proved that a match exists, so the iterator can be dereferenced below.
    const auto reported = std::find_if(m_events.begin(), m_events.end(), [](const QString& text) {
        return text.contains("Get stream failed, begin reconnect.");
    });
    // The expected name is the one in the stream's own data, not the text "Camera 1" set on the
    // node.
    EXPECT_TRUE(reported->startsWith(QString::fromUtf8(CameraOf(0)->GetStreamData().Name))) << reported->toStdString();
    ASSERT_EQ(m_manager->Pool().size(), 1);
    EXPECT_TRUE(WaitForUi([this] {
        return std::any_of(m_events.begin(), m_events.end(),
                           [](const QString& text) { return text.contains("Reconnect successful."); });
    }, 5000));
}

TEST_F(EMapPreviewTest, AZeroChannelHasNoSnapshotTalkZoomPtzOrConfiguration)
{
    std::vector<CHandle<Zelvio::CChannel>> channels;
    m_dvr->GetAllChannels(channels);
    CHandle<Zelvio::CStream> zero;
    // Type 2 marks the zero channel here. It has no stream among the fixture's camera nodes, so
    // one is created for it in the group.
    for (const CHandle<Zelvio::CChannel>& channel : channels)
        if (channel->m_struChannel.ChannelType == 2)
            zero = m_group->CreateStream(channel, static_cast<unsigned long>(-1));
    ASSERT_FALSE(zero.Empty());
    // This window is built directly and not through the manager, so the pool plays no part here.
    CEMapPreviewPlayDlg window;
    ASSERT_TRUE(window.StartPreview(zero));
    CEMapPreviewBottom* bar = window.ToolBar();
    // The bar is read only after Snapshot has gone off, so that the table below does not meet
    // buttons that are still to be updated.
    ASSERT_TRUE(WaitForUi([bar] { return !bar->GetButton(CEMapPreviewBottom::Snapshot)->isEnabled(); }));
    const std::pair<CEMapPreviewBottom::Button, bool> expected[] = {
        {CEMapPreviewBottom::Snapshot, false},  {CEMapPreviewBottom::Record, true},
        {CEMapPreviewBottom::VoiceTalk, false}, {CEMapPreviewBottom::DigitalZoom, false},
        {CEMapPreviewBottom::PTZ, false},       {CEMapPreviewBottom::CameraConfigure, false},
        {CEMapPreviewBottom::Voice, true},
    };
    for (const auto& button : expected)
        EXPECT_EQ(bar->GetButton(button.first)->isEnabled(), button.second) << button.first;

    // A plain camera has them all again.
    CHandle<Zelvio::CStream> plain = CameraOf(0);
    // The same window goes on to another stream without being closed, so the buttons disabled for
    // the zero channel must come back.
    ASSERT_TRUE(window.StartPreview(plain));
    ASSERT_TRUE(WaitForUi([bar] { return bar->GetButton(CEMapPreviewBottom::Snapshot)->isEnabled(); }));
    EXPECT_TRUE(bar->GetButton(CEMapPreviewBottom::PTZ)->isEnabled());
}

TEST_F(EMapPreviewTest, AZoomDragShowsItsQuarterToThreeQuartersAndAClickTheWhole)
{
    CEMapPreviewPlayDlg window;
    CHandle<Zelvio::CStream> camera = CameraOf(0);
    ASSERT_TRUE(window.StartPreview(camera));
    window.show();
    QWidget* video = window.VideoArea();
    // The fixed size makes the drag easy to work out: 50 / 200 and 40 / 160 are both 0.25, 150 /
    // 200 and 120 / 160 both 0.75. The size has to take effect before the mouse events are sent.
    video->setFixedSize(200, 160);
    ASSERT_TRUE(WaitForUi([video] { return video->size() == QSize(200, 160); }));
    window.OnEZoom();
    ASSERT_TRUE(window.IsZoomOpen());
    Mouse(video, QEvent::MouseButtonPress, QPoint(50, 40));
    Mouse(video, QEvent::MouseMove, QPoint(150, 120));
    // The selection follows the pointer during the drag, before the release applies it.
    EXPECT_EQ(window.Selection().CurrentPoint(), QPoint(150, 120));
    Mouse(video, QEvent::MouseButtonRelease, QPoint(150, 120));

    RENDRA_RECT shown{};
    const int player =
        window.findChild<CPreviewPlayFrame*>()->GetPreviewStreamMgr()->GetPreviewStream()->m_playStream.m_iPort;
    // The simulator finds the player by its port and returns 1 when a display region is set, 0
    // when the whole picture is shown.
    ASSERT_EQ(RendraSim_DisplayRegion(player, &shown), 1);
    // (0.25, 0.25, 0.75, 0.75) of whatever size the picture has.
    EXPECT_NEAR(double(shown.right), 3.0 * shown.left, 3.0);
    // 0.75 is three times 0.25, so the far edge is three times the near one: a height of 288 gives
    // 72 and 216. The tolerance of 3 covers a near edge that lost up to one pixel to rounding
    // before being tripled.
    EXPECT_NEAR(double(shown.bottom), 3.0 * shown.top, 3.0);
    // An all-zero rectangle would pass both ratio checks, so the region must also start away from
    // the edge.
    EXPECT_GT(shown.left, 0);

    // Press and release at one point with no move between them span no rectangle, which resets the
    // zoom.
    Mouse(video, QEvent::MouseButtonPress, QPoint(80, 80));
    Mouse(video, QEvent::MouseButtonRelease, QPoint(80, 80));
    EXPECT_EQ(RendraSim_DisplayRegion(player, &shown), 0) << "a click shows the whole picture";
}

// MouseCommand is static and works from sizes and coordinates alone, so no window or device is
// needed.
TEST(EMapPreviewGrid, APressSteersByTheThirdsOfTheVideo)
{
    struct Case {
        int x, y;
        int command;
    } cases[] = {
        {100, 150, 23},  // 100 <= 300 / 3: the left column
        {200, 150, 24},  // 200 >= 2 * 100: the right column
        {101, 150, 29}, {150, 0, 21}, {150, 299, 22}, {0, 0, 25}, {299, 0, 26}, {0, 299, 27}, {299, 299, 28},
    };
    // In a 300 by 300 video the borders 100 and 200 belong to the outer columns, so x = 101 is the
    // first middle column and gives 29 at mid-height. The corners have commands of their own, 25
    // to 28.
    for (const Case& c : cases)
        EXPECT_EQ(CEMapPreviewPlayDlg::MouseCommand(300, 300, c.x, c.y), c.command) << c.x << "," << c.y;
}
