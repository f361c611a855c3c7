// The live view's input on a real page: mouse, wheel and key PTZ read back
// from the simulated camera, drops from windows and trees, the zoom and 3D
// rectangles and the zero-channel zoom; the page's cycles, preview tools and
// the tree's camera menu; and a picture of a zoom rectangle over a page
// cycle, from the X screen.
#include "MainViewPageFixture.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/DragPayload.h"
#include "Dialog/CWarningDlg.h"
#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "MainView/CMainviewGroupView.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "PreviewPlayWnd/CRectSelection.h"
#include "Public/CModelManager.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Widget/CVolumeButton.h"
#include "liveview/CCyclePreviewParams.h"
#include "liveview/CSelectCutNum.h"
#include "liveview/CPTZControlWnd.h"
#include "liveview/CPreviewPlayBottom.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CPreviewStreamCycle.h"

#include <rendra/RendraSim.h>

#include <QCursor>
#include <QGuiApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ZelvioTest::PtzCalls;
using ZelvioTest::WaitForUi;
using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

using Calls = std::vector<std::string>;

// The page with the recorder's other channels, its zero channel and two
// tunnelled encoders at hand.
class MainViewInputTest : public ZelvioTest::MainViewPageTest {
protected:
    // The Hall tree's largest group takes six channels, so the recorder needs analog="6"; zero="1"
    // adds the channel that ZeroCamera() looks for. The two encoders have no address and differ in
    // their tunnel attribute, which the connection label test tells apart.
    std::string World() const override
    {
        return R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-I-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="6" zero="1" firstChannel="1"/>
  <device id="relayed" type="9" profile="encoder" serial="ZV-I-RELAY" port="8000" rtspPort="554"
          password="Secret-1" analog="1" tunnel="relay"/>
  <device id="p2p" type="9" profile="encoder" serial="ZV-I-P2P" port="8000" rtspPort="554"
          password="Secret-1" analog="1" tunnel="p2p"/>
</world>)";
    }
    // Groups of the recorder's first channels, in the tree below "Hall".
    void MakeGroups() override
    {
        // Each group takes the channels 0 to n-1, so the groups overlap: channel 0 is in all four.
        // Tests must therefore compare the streams of the right group, not just channels.
        for (const auto& [name, n] : std::vector<std::pair<std::string, int>>{{"Yard", 3}, {"Six", 6}, {"Two", 2}, {"Three", 3}}) {
            CHandle<Zelvio::CGroup> group = Zelvio::CGroupMgr::Instance()->CreateGroup(name);
            // Channel numbers count from 0 here, so "Six" asks for 0 to 5, the last analog channel
            // the world gives the recorder.
            for (int channel = 0; channel < n; ++channel)
                group->CreateStream(m_dvr->GetChannel(unsigned(channel)), static_cast<unsigned long>(-1));
            m_groups.push_back(group);
        }
    }
    CHandle<Zelvio::CGroup> Group(const std::string& name) const
    {
        // Looks a group up by the name MakeGroups() gave it. An unknown name is recorded as a
        // failure but does not end the test, which goes on with an empty handle.
        for (const CHandle<Zelvio::CGroup>& group : m_groups) {
            if (group->GetGroupData().Name == name)
                return group;
        }
        ADD_FAILURE() << name;
        return {};
    }
    void TearDown() override
    {
        // The handles are let go before the base class tears down, so that none kept here outlives
        // what the base takes apart.
        m_groups.clear();
        MainViewPageTest::TearDown();
    }
    std::vector<CHandle<CStream>> CamerasOf(const CHandle<Zelvio::CGroup>& group) const
    {
        std::vector<CHandle<CStream>> cameras;
        // The order matters to callers: they use positions in this list as camera numbers, such as
        // the second camera of a dropped tree row.
        group->GetAllStreams(cameras);
        return cameras;
    }
    std::vector<CHandle<Zelvio::CGroup>> m_groups;

    CMainviewGroupView* Tree(CMainViewMulit* page) const
    {
        return page->findChild<CMainviewGroupView*>(QStringLiteral("m_pGroupTree"));
    }
    void SelectInTree(CMainViewMulit* page, const CHandle<Zelvio::CGroup>& group) const
    {
        // The index comes from the fixture's m_model whichever page is passed, so the page's tree
        // must be showing that model. The cycle button then acts on this selection.
        Tree(page)->setCurrentIndex(m_model->GetGroupIndex(group));
    }
    template <class T = QToolButton>
    T* Child(const char* name) const
    {
        // Both the object name and the class must match, otherwise findChild gives null; the
        // default fits the tool buttons, while labels and the volume button need T spelled out.
        return m_page->findChild<T*>(QString::fromLatin1(name));
    }
    // The indices into cameras of what the first n windows show (-1 none).
    std::vector<int> Shown(const std::vector<CHandle<CStream>>& cameras, int n) const
    {
        // Turns what the windows show into a list that can be compared at once: on the second page
        // of a six-camera group in four windows it is 4, 5, 0, 1. The value n must not exceed the
        // number of held windows.
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            const CHandle<CStream> camera = m_page->GetHeldPlayWnds()[i]->GetPreviewStream();
            int index = -1;
            // Streams are compared by handle, so a camera of another group gives -1 even when it
            // stands for the same channel. The loop does not break, so with duplicates the last
            // position would win.
            for (size_t k = 0; k < cameras.size(); ++k)
                index = cameras[k] == camera ? int(k) : index;
            shown.push_back(index);
        }
        return shown;
    }
    static void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt reports in buttons() what is still down after the event, so a release has to carry
        // none, while a press, a move and a double click carry the left button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
        // sendEvent runs the handlers before it returns, so a test can look at the direct effects
        // on the next line without waiting.
        QApplication::sendEvent(widget, &event);
    }
    static void Click(QWidget* widget, QPoint at)
    {
        Mouse(widget, QEvent::MouseButtonPress, at);
        Mouse(widget, QEvent::MouseButtonRelease, at);
    }
    static void Press(QWidget* widget, QEvent::Type type, int key, bool repeated = false)
    {
        // The repeated flag becomes isAutoRepeat(), which is how a handler tells a key held down
        // from one pressed again.
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeated);
        QApplication::sendEvent(widget, &event);
    }
    static void Wheel(QWidget* widget, QPoint delta)
    {
        // The delta is passed as the angle, where 120 is one notch of an ordinary wheel; the pixel
        // delta stays empty. The position is fixed, so callers choose only direction and amount.
        const QPoint at(20, 20);
        QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), delta, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }
    // The port is what the simulated player is asked by. The chain of pointers is followed
    // unchecked, so the window must already be previewing.
    static int Port(CPreviewPlayWnd* window) { return window->GetPreviewStreamMgr()->GetPreviewStream()->m_playStream.m_iPort; }
    CHandle<CStream> ZeroCamera()
    {
        // Makes a stream in the fixture's own group for the first channel of type 2. Without such
        // a channel the handle is empty, and the caller has to check it before use.
        std::vector<CHandle<Zelvio::CChannel>> channels;
        m_dvr->GetAllChannels(channels);
        for (const auto& channel : channels) {
            if (channel->m_struChannel.ChannelType == 2)
                return m_group->CreateStream(channel, static_cast<unsigned long>(-1));
        }
        return {};
    }

};

// A suite name of its own lets a gtest filter pick these tests or leave them out, as they need an
// X screen for all or part of their steps.
class MainViewInputScreenshotTest : public MainViewInputTest {};

}  // namespace

TEST_F(MainViewInputTest, TheMouseSteersTheSelectedWindowsCameraOnTheGrid)
{
    m_window->ShowPTZ();
    ASSERT_TRUE(m_panel->isVisible());
    // Another window is selected first, so that the next click on m_window is one that selects and
    // not one that steers.
    m_page->GetHeldPlayWnds()[1]->SingleClick();
    const QRect video = m_window->GetVideoRect();
    // Five pixels inside the corner is well within the upper left cell, so rounding of the grid
    // lines cannot move the point to a neighbour.
    const QPoint upperLeft = video.topLeft() + QPoint(5, 5);
    const QPoint centre = video.center();
    const QPoint right(video.right() - 5, video.center().y());

    // The click that selects the window steers nothing.
    Click(m_window, upperLeft);
    EXPECT_EQ(m_page->GetSelectedPlayWnd(), m_window);
    // Reading the calls also takes them away, so each expectation below lists just what happened
    // since the one before it.
    EXPECT_EQ(PtzCalls("dvr", 1), Calls());

    Click(m_window, upperLeft);
    // The same click on the window that is now selected does steer: the press starts command 25
    // and the release stops it.
    EXPECT_EQ(PtzCalls("dvr", 1), (Calls{"control 25 start 4", "control 25 stop 4"}));
    // Automatic pan is a toggle that the release leaves running.
    Click(m_window, centre);
    EXPECT_EQ(PtzCalls("dvr", 1), (Calls{"control 29 start 4"}));
    Click(m_window, centre);
    EXPECT_EQ(PtzCalls("dvr", 1), (Calls{"control 29 stop 4"}));
    // Dragged into another cell, the camera turns that way; the release stops the last.
    Mouse(m_window, QEvent::MouseButtonPress, upperLeft);
    Mouse(m_window, QEvent::MouseMove, right);
    Mouse(m_window, QEvent::MouseButtonRelease, right);
    // The move into the right column starts 24 without a stop for 25 in between, and the release
    // stops only the command started last.
    EXPECT_EQ(PtzCalls("dvr", 1), (Calls{"control 25 start 4", "control 24 start 4", "control 24 stop 4"}));

    // Digital zoom takes the mouse: no PTZ.
    m_window->EZoom();
    Click(m_window, upperLeft);
    EXPECT_EQ(PtzCalls("dvr", 1), Calls());
}

TEST_F(MainViewInputTest, GridCellsFollowTheVideoAreaAndTheCursorFollowsTheCell)
{
    // Asks for the command of a point without sending the event, so the mapping is tested apart
    // from selection and PTZ state.
    auto command = [this](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        return m_window->MouseEventToPtzCommand(&event);
    };
    // Lines at a third and two thirds: on a line is the middle.
    const QRect video = m_window->GetVideoRect();
    const int xL = video.left() + video.width() / 3;
    const int yT = video.top() + video.height() / 3;
    // Both lines are measured with the same truncated third. For a video 100 high that starts at 0
    // they lie at 33 and 66.
    const int yB = yT + video.height() / 3;
    // For a video 300 wide that starts at 0, xL is 100: a point at 99 is in the left column, and
    // one at 100 is already in the middle one.
    EXPECT_EQ(command(QPoint(xL - 1, yT - 1)), 25);
    EXPECT_EQ(command(QPoint(xL, yT)), 29);
    // The lower line belongs to the middle row as well, so one more pixel down is needed for the
    // bottom row, as the next check does.
    EXPECT_EQ(command(QPoint(xL, yB)), 29);
    EXPECT_EQ(command(QPoint(xL - 1, yB + 1)), 27);
    // Just right of the second vertical line, but on the upper horizontal one: right column,
    // middle row.
    EXPECT_EQ(command(QPoint(xL + video.width() / 3 + 1, yT)), 24);

    // 16:9 leaves black bands above and below: they belong to the outer rows.
    m_window->SetScaleType(2);
    // The rectangle has to be read again, because the scale type changes where the video lies in
    // the window.
    const QRect wide = m_window->GetVideoRect();
    // The point tested next is at height 2; a band of more than 5 pixels makes sure it lies above
    // the video and not on it.
    ASSERT_GT(wide.top(), 5);
    EXPECT_EQ(command(QPoint(wide.left() + 2, 2)), 25);
    EXPECT_EQ(command(QPoint(wide.center().x(), m_window->height() - 3)), 22);
    // Back to the first scale type, so the cursor checks below do not run on a banded picture.
    m_window->SetScaleType(0);

    struct Case {
        int command;
        bool zoom;
        const char* image;  // nullptr: the arrow
        QPoint hotSpot;     // (-1, -1): the centre
    };
    // Command 21 comes twice: with digital zoom closed it gives the direction cursor, with it open
    // the zoom cursor. The command itself must not decide in the second case.
    const Case cases[] = {
        {21, false, "PTZ_Up.png", {-1, -1}},        {28, false, "Ptz_DownRight.png", {-1, -1}},
        {29, false, "Ptz_Auto.png", {-1, -1}},      {7, false, "Ptz_UpLeft.png", {-1, -1}},
        {-1, false, nullptr, {}},                   {21, true, "EZoom.png", {11, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // EZoom() takes no argument for the wanted state, so it is called only when the window's
        // state differs from the case.
        if (m_window->IsEZoomOpen() != c.zoom)
            m_window->EZoom();
        m_window->SetPTZMouse(c.command);
        const QCursor cursor = m_window->cursor();
        if (!c.image) {
            EXPECT_EQ(cursor.shape(), Qt::ArrowCursor);
            // The arrow is a standard shape without a pixmap, so there is no picture or hot spot
            // to compare.
            continue;
        }
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
        const QImage expected = QPixmap(QStringLiteral(":/images/cursor/") + c.image).toImage();
        // A misspelt resource would give a null image; this stops the test there instead of
        // letting the comparison below mislead.
        ASSERT_FALSE(expected.isNull());
        // Two QImages of different pixel formats do not compare equal even with the same picture,
        // so the cursor's image is converted first.
        EXPECT_EQ(cursor.pixmap().toImage().convertToFormat(expected.format()), expected);
        // For a picture of 32 by 32 pixels the centre is (16, 16); the zoom cursor instead names
        // its own point.
        const QPoint hot = c.hotSpot.x() < 0 ? QPoint(expected.width() / 2, expected.height() / 2) : c.hotSpot;
        EXPECT_EQ(cursor.hotSpot(), hot);
    }
    // 3D positioning comes first; over the tool bar the arrow wins.
    m_window->ShowPTZ();
    QTest::mouseClick(Button("m_pBtn3D"), Qt::LeftButton);
    // The 3D state is kept on the camera's channel, not on the window, so it is read there.
    ASSERT_TRUE(m_camera->m_hChannel->m_b3DPosition.load());
    m_window->SetPTZMouse(21);
    // The command is the 21 of the table above, where the hot spot was the centre or (11, 11); the
    // different point shows that another cursor was chosen.
    EXPECT_EQ(m_window->cursor().hotSpot(), QPoint(14, 14));
    QEvent enter(QEvent::Enter);
    // The Enter event is sent by hand, so the result does not depend on where the real pointer is.
    QApplication::sendEvent(m_window->GetToolBar(), &enter);
    m_window->SetPTZMouse(21);
    EXPECT_EQ(m_window->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainViewInputTest, WheelAndArrowKeysStartAndStopTheLens)
{
    m_window->ShowPTZ();
    // The calls until there are n of them, or two seconds passed.
    auto collect = [](size_t n) {
        Calls calls;
        WaitForUi([&] {
            // PtzCalls() hands out each call once, so what every poll reads is gathered here;
            // otherwise calls that arrive in separate polls would not add up to n.
            for (const std::string& call : PtzCalls("dvr", 1))
                calls.push_back(call);
            return calls.size() >= n;
        }, 2000);
        // On a timeout the calls gathered so far are returned, so a wrong count shows up in the
        // caller's comparison. Calls beyond n read in the last poll are kept too and make it fail.
        return calls;
    };
    // A step forward zooms out, and stops about 100 ms later.
    Wheel(m_window, QPoint(0, 120));
    // The start is expected directly after the event, while the stop comes later and needs the
    // event loop that collect() runs.
    EXPECT_EQ(PtzCalls("dvr", 1), (Calls{"control 12 start 4"}));
    EXPECT_EQ(collect(1), (Calls{"control 12 stop 4"}));
    // Two quick steps back: the first is stopped before the second starts.
    Wheel(m_window, QPoint(0, -120));
    Wheel(m_window, QPoint(0, -120));
    // The list is compared in order, so a second start before the first stop would fail even
    // though all four calls were there.
    EXPECT_EQ(collect(4),
              (Calls{"control 11 start 4", "control 11 stop 4", "control 11 start 4", "control 11 stop 4"}));
    Wheel(m_window, QPoint(120, 0));
    // Nothing is expected here, so this waits out the full two seconds; a late call would still be
    // caught.
    EXPECT_EQ(collect(1), Calls()) << "a horizontal wheel moves nothing";

    Press(m_window, QEvent::KeyPress, Qt::Key_Left);
    // This and the next two events are what a key held down produces. They must add nothing, or
    // the camera would stop and start again at each repeat.
    Press(m_window, QEvent::KeyPress, Qt::Key_Left, true);
    Press(m_window, QEvent::KeyRelease, Qt::Key_Left, true);
    Press(m_window, QEvent::KeyPress, Qt::Key_Left, true);
    Press(m_window, QEvent::KeyRelease, Qt::Key_Left);
    Press(m_window, QEvent::KeyPress, Qt::Key_Down);
    Press(m_window, QEvent::KeyRelease, Qt::Key_Down);
    Press(m_window, QEvent::KeyPress, Qt::Key_A);
    Press(m_window, QEvent::KeyRelease, Qt::Key_A);
    // The trace: the first press of Left starts 23 and its real release stops it, Down does the
    // same with 22, and the letter A gives no call.
    EXPECT_EQ(PtzCalls("dvr", 1),
              (Calls{"control 23 start 4", "control 23 stop 4", "control 22 start 4", "control 22 stop 4"}));
}

TEST_F(MainViewInputTest, DropsSwapWindowsAndStartCamerasAndGroupsFromTheOwnTree)
{
    CMainViewMulit* other = m_container->OpenMainView(16);
    const QVector<CPreviewPlayWnd*> held = m_page->GetHeldPlayWnds();
    // A widget that is neither a window of a page nor a tree stands for any foreign drag source.
    QLabel stranger;
    EXPECT_TRUE(held[1]->IsAcceptableDragInfo(held[0]));
    EXPECT_TRUE(held[1]->IsAcceptableDragInfo(other->GetHeldPlayWnds()[0])) << "a window of another page";
    EXPECT_TRUE(held[1]->IsAcceptableDragInfo(Tree(m_page)));
    EXPECT_FALSE(held[1]->IsAcceptableDragInfo(Tree(other)));
    EXPECT_FALSE(held[1]->IsAcceptableDragInfo(held[1]));
    EXPECT_FALSE(held[1]->IsAcceptableDragInfo(&stranger));
    EXPECT_FALSE(held[1]->IsAcceptableDragInfo(nullptr));

    // A window onto itself does nothing; onto another, the two swap.
    QMimeData fromWindow;
    QByteArray payload;
    // The payload carries the number of the window the drag starts from, so the target can tell
    // which one to swap with.
    ConvertIntToArray(int(held[0]->GetWndNOInMaiview()), 0, payload);
    fromWindow.setData(QStringLiteral("PreviewWndIndex/0"), payload);
    EXPECT_FALSE(held[0]->DropFrom(held[0], &fromWindow));
    EXPECT_TRUE(held[0]->GetPreviewStream() == m_camera);
    // Events of a drag that names no source (from outside) are refused.
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &fromWindow, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(held[2], &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &fromWindow, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(held[2], &drop);
    EXPECT_FALSE(held[2]->IsPreviewing());
    // DropFrom() is called with the source given directly, which the events above could not carry.
    held[2]->DropFrom(held[0], &fromWindow);
    ASSERT_TRUE(WaitForUi([&] { return held[2]->GetPreviewStream() == m_camera; }));
    // The target was empty, so the swap amounts to a move: the camera is now in window 2 and
    // window 0 has none.
    EXPECT_FALSE(held[0]->IsPreviewing());

    // A camera of the tree starts in the window, which is selected.
    const CHandle<Zelvio::CGroup> yard = Group("Yard");
    const int yardRow = m_model->GetGroupRowIndex(yard);
    QMimeData fromTree;
    payload.clear();
    // Two integers name a single camera: the row of its group and its place in that group, here 1
    // for the second camera.
    ConvertIntToArray(yardRow, 1, payload);
    fromTree.setData(QStringLiteral("Group/Stream"), payload);
    EXPECT_TRUE(held[3]->DropFrom(Tree(m_page), &fromTree));
    EXPECT_TRUE(WaitForUi([&] { return held[3]->GetPreviewStream() == CamerasOf(yard)[1]; }));
    EXPECT_EQ(m_page->GetSelectedPlayWnd(), held[3]);

    // Four bytes name a group: the group starts, the layout fitted to it.
    m_page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_4X4_16);
    payload.clear();
    ConvertIntToArray(yardRow, payload);
    fromTree.setData(QStringLiteral("Group/Stream"), payload);
    EXPECT_TRUE(held[1]->DropFrom(Tree(m_page), &fromTree));
    EXPECT_LT(m_page->GetShowPlayWndCount(), 16);
    // The drop was on window 1, yet the group fills the page from window 0 on, in the group's
    // order.
    ASSERT_TRUE(WaitForUi([&] { return Shown(CamerasOf(yard), 3) == (std::vector<int>{0, 1, 2}); }));
    // Window 2 had held this camera since the swap above.
    EXPECT_FALSE(held[2]->GetPreviewStream() == m_camera) << "the page's other video stopped first";
}

TEST_F(MainViewInputTest, ZoomRectanglesSetTheRegionOrPositionTheCameraAndDrawTheirEdges)
{
    CVideoSurfaceFrame* frame = m_window->GetPreviewFrame();
    const int w = frame->width();
    const int h = frame->height();
    // With a frame this large, the quarters, eighths and halves used below are clearly apart, so
    // the edges cannot run into the points checked between them.
    ASSERT_GT(w, 100);
    RENDRA_RECT shown{};
    m_window->EZoom();
    ASSERT_TRUE(m_window->IsEZoomOpen());

    // Dragged down-right: that part of the picture.
    Mouse(frame, QEvent::MouseButtonPress, QPoint(w / 4, h / 4));
    Mouse(frame, QEvent::MouseMove, QPoint(w / 2, h / 2));
    // The rectangle follows the pointer while the button is down; nothing is zoomed until the
    // release.
    EXPECT_EQ(m_window->GetRectSelection().CurrentPoint(), QPoint(w / 2, h / 2));
    // The draw callback puts the four edges on the picture it is handed.
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        // The inner scope ends the painter before the pixels are read or the image is filled
        // again.
        QPainter painter(&picture);
        // The callback gets a window number and not a pointer, and has to find that window's
        // selection by it.
        DrawFun3D(0, &painter, int(m_window->GetWndNOInMaiview()));
    }
    // Left and top edges are drawn in the light colour, bottom and right ones in the dark, so the
    // checks can also tell which edge they hit.
    const QColor light(172, 168, 168);
    const QColor dark(169, 172, 172);
    // Three eighths lies halfway between a quarter and a half: for a height of 400 the edge runs
    // from 100 to 200 and is looked at in 150.
    EXPECT_EQ(picture.pixelColor(w / 4, h * 3 / 8), light) << "left edge";
    EXPECT_EQ(picture.pixelColor(w * 3 / 8, h / 4), light) << "top edge";
    auto near = [&](int x, int y) {
        // The far edges may be a pixel off the pointer. The search goes both along x and along y,
        // so the same helper serves the horizontal and the vertical edge.
        for (int d = -1; d <= 1; ++d) {
            if (picture.pixelColor(x + d, y) == dark || picture.pixelColor(x, y + d) == dark)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(near(w * 3 / 8, h / 2)) << "bottom edge";
    EXPECT_TRUE(near(w / 2, h * 3 / 8)) << "right edge";
    EXPECT_EQ(picture.pixelColor(w * 3 / 8, h * 3 / 8), QColor(Qt::black)) << "only the outline";
    Mouse(frame, QEvent::MouseButtonRelease, QPoint(w / 2, h / 2));
    // The simulated player answers 1 and fills the rectangle while part of the picture is shown,
    // and 0 when the whole picture is.
    ASSERT_EQ(RendraSim_DisplayRegion(Port(m_window), &shown), 1);
    EXPECT_LT(shown.left, shown.right);

    // A click shows the whole picture, and so does a rectangle dragged up-left.
    Click(frame, QPoint(w / 3, h / 3));
    EXPECT_EQ(RendraSim_DisplayRegion(Port(m_window), &shown), 0);
    // The click has reset the region, so one is set again; otherwise the drag up-left would have
    // nothing to undo and the check could not fail.
    Mouse(frame, QEvent::MouseButtonPress, QPoint(w / 4, h / 4));
    Mouse(frame, QEvent::MouseMove, QPoint(w / 2, h / 2));
    Mouse(frame, QEvent::MouseButtonRelease, QPoint(w / 2, h / 2));
    ASSERT_EQ(RendraSim_DisplayRegion(Port(m_window), &shown), 1);
    Mouse(frame, QEvent::MouseButtonPress, QPoint(w / 2, h / 2));
    Mouse(frame, QEvent::MouseMove, QPoint(w / 4, h / 4));
    Mouse(frame, QEvent::MouseButtonRelease, QPoint(w / 4, h / 4));
    EXPECT_EQ(RendraSim_DisplayRegion(Port(m_window), &shown), 0);
    // A press alone draws nothing: both points are the same.
    Mouse(frame, QEvent::MouseButtonPress, QPoint(w / 4, h / 4));
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        DrawFun3D(0, &painter, int(m_window->GetWndNOInMaiview()));
    }
    EXPECT_EQ(picture.pixelColor(w / 4, h / 4), QColor(Qt::black));
    // The press is completed, so that the 3D steps below start without a rectangle still being
    // dragged.
    Mouse(frame, QEvent::MouseButtonRelease, QPoint(w / 4, h / 4));

    // 3D positioning: a release outside the picture sends clamped values.
    m_window->ShowPTZ();
    QTest::mouseClick(Button("m_pBtn3D"), Qt::LeftButton);
    ASSERT_TRUE(m_camera->m_hChannel->m_b3DPosition.load());
    // Throws away the calls recorded so far, so that the last check sees only what the 3D
    // rectangle sends.
    PtzCalls("dvr", 1);
    Mouse(frame, QEvent::MouseButtonPress, QPoint(w / 4, h / 4));
    Mouse(frame, QEvent::MouseMove, QPoint(w + 40, h + 40));
    Mouse(frame, QEvent::MouseButtonRelease, QPoint(w + 40, h + 40));
    // Points are sent on a scale of 0 to 255, with the start counted one pixel less and the
    // division truncated. For w = 400 the start is at 100, and (100 - 1) * 255 / 400 gives 63. The
    // end is 40 pixels outside and becomes 255.
    const std::string zoom = "zoom " + std::to_string((w / 4 - 1) * 255 / w) + "," +
                             std::to_string((h / 4 - 1) * 255 / h) + " 255,255";
    EXPECT_EQ(PtzCalls("dvr", 1), (Calls{zoom}));
}

TEST_F(MainViewInputTest, AZeroChannelDoubleClickZoomsTheDevicePictureBeforeTheWindow)
{
    // The zero channel is started in window 3, which leaves the fixture's camera in its own window
    // for the comparison at the end.
    const CHandle<CStream> zero = ZeroCamera();
    ASSERT_FALSE(zero.Empty());
    CPreviewPlayWnd* window = m_page->GetHeldPlayWnds()[3];
    ASSERT_TRUE(Start(zero, window));
    CVideoSurfaceFrame* frame = window->GetPreviewFrame();
    QSignalSpy doubled(window, &CPreviewPlayWnd::DoubleClickedSignal);
    // The middle of the upper right quarter. It is computed once from the small frame and still
    // lies inside the frame when the window is enlarged.
    const QPoint cell(frame->width() * 3 / 4, frame->height() / 4);

    Mouse(frame, QEvent::MouseButtonDblClick, cell);
    // The first double click changes the state on the device, so the signal that would maximise
    // the window must not be sent.
    EXPECT_TRUE(ZeroIsFullScreen(zero));
    EXPECT_EQ(doubled.count(), 0) << "the device zooms, the window stays";
    EXPECT_LT(window->width(), m_page->GetPlayArea()->width());
    // Zoomed, a double click maximises the window; a further one restores both.
    Mouse(frame, QEvent::MouseButtonDblClick, cell);
    EXPECT_EQ(doubled.count(), 1);
    EXPECT_TRUE(ZeroIsFullScreen(zero)) << "kept while the window does not fill the play area";
    // The new size arrives through the event loop, so it is waited for; the next double click
    // relies on the window filling the play area.
    ASSERT_TRUE(WaitForUi([&] { return window->width() == m_page->GetPlayArea()->width(); }));
    Mouse(frame, QEvent::MouseButtonDblClick, cell);
    EXPECT_EQ(doubled.count(), 2);
    // The third double click undoes both levels at once: the device picture goes back here, and
    // the window's size follows.
    EXPECT_FALSE(ZeroIsFullScreen(zero));
    ASSERT_TRUE(WaitForUi([&] { return window->width() < m_page->GetPlayArea()->width(); }));

    // A device that refuses the zoom: the window maximises instead.
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", CORLINK_SET_ZERO_ZOOM, 23));
    // With the zoom refused, one double click does what took two before, so a device error does
    // not leave the user without any reaction.
    Mouse(frame, QEvent::MouseButtonDblClick, cell);
    EXPECT_EQ(doubled.count(), 3);
    EXPECT_FALSE(ZeroIsFullScreen(zero));
    ASSERT_TRUE(WaitForUi([&] { return window->width() == m_page->GetPlayArea()->width(); }));
    // The failure stays set until it is lifted with error 0.
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", CORLINK_SET_ZERO_ZOOM, 0));

    // The zero channel's window offers neither snapshot nor sound.
    window->SingleClick();
    EXPECT_FALSE(Child("m_pBtnSnapshot")->isEnabled());
    EXPECT_FALSE(Child<CVolumeButton>("m_pVolumeBtn")->isEnabled());
    // The method is called directly, so the fixture's window can be selected although the other
    // one fills the play area.
    m_window->SingleClick();
    EXPECT_TRUE(Child("m_pBtnSnapshot")->isEnabled());
    EXPECT_TRUE(Child<CVolumeButton>("m_pVolumeBtn")->isEnabled());
}

TEST_F(MainViewInputTest, APageCycleShowsTheGroupInPagesOfTheShownWindows)
{
    const CHandle<Zelvio::CGroup> six = Group("Six");
    const std::vector<CHandle<CStream>> cameras = CamerasOf(six);
    m_page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_2X2_4);
    // True asks for a cycle of the whole page, false for one within the selected window.
    m_page->GetCycleParams()->SetCycleType(true);
    // Twenty seconds per page are long enough for the change below to come from the button and not
    // from the timer.
    m_page->GetCycleParams()->SetCycleTime(20);
    EXPECT_FALSE(Child("m_pBtnCyclePre")->isEnabled());
    EXPECT_FALSE(Child("m_pBtnCycleNext")->isEnabled());
    // The cycle button starts whatever group the tree has selected, so the selection has to come
    // first.
    SelectInTree(m_page, six);
    Child("m_pBtnCycle")->click();
    ASSERT_TRUE(m_page->IsMultiCyclePreview());
    ASSERT_TRUE(WaitForUi([&] { return Shown(cameras, 4) == (std::vector<int>{0, 1, 2, 3}); }));
    Child("m_pBtnCycleNext")->click();
    // The second page goes on at camera 4 and wraps round to fill all four windows: 4, 5, then 0
    // and 1.
    ASSERT_TRUE(WaitForUi([&] { return Shown(cameras, 4) == (std::vector<int>{4, 5, 0, 1}); }))
        << ::testing::PrintToString(Shown(cameras, 4));

    // The layout is locked while the page cycles, since the number of windows is also the size of
    // a page.
    EXPECT_FALSE(Child("m_pBtnCutMore")->isEnabled());
    EXPECT_TRUE(Child("m_pBtnCyclePre")->isEnabled());
    EXPECT_TRUE(Child("m_pBtnCycleNext")->isEnabled());
    // The cycle belongs to the page, so the button must offer to stop it whichever of its windows
    // is selected.
    for (int i = 0; i < 4; ++i) {
        m_page->GetHeldPlayWnds()[i]->SingleClick();
        EXPECT_EQ(Child("m_pBtnCycle")->toolTip(), QStringLiteral("Stop Cycling")) << i;
    }
    // Its settings show, locked, while it runs.
    Child("m_pBtnCyclePreviewCtrl")->click();
    CCyclePreviewParams* settings = m_page->GetCycleParams();
    EXPECT_TRUE(settings->isVisible());
    EXPECT_TRUE(settings->IsMultiWindowCycle());
    EXPECT_FALSE(settings->findChild<QRadioButton*>("m_pRadioSingle")->isEnabled());
    // The same button closes the pop-up again, so it is not in the way of the steps below.
    Child("m_pBtnCyclePreviewCtrl")->click();
    EXPECT_FALSE(settings->isVisible());

    Child("m_pBtnCycle")->click();
    EXPECT_FALSE(m_page->IsMultiCyclePreview());
    EXPECT_EQ(Child("m_pBtnCycle")->toolTip(), QStringLiteral("Start Cycling"));
    EXPECT_TRUE(Child("m_pBtnCutMore")->isEnabled());
    EXPECT_FALSE(Child("m_pBtnCyclePre")->isEnabled());
    // The videos end through the event loop; this wait keeps the next group from starting among
    // those of the old one.
    ASSERT_TRUE(WaitForUi([&] { return !m_page->GetHeldPlayWnds()[0]->IsPreviewing(); }));

    // Three cameras fit in four windows: shown once, no cycle.
    const CHandle<Zelvio::CGroup> three = Group("Three");
    SelectInTree(m_page, three);
    Child("m_pBtnCycle")->click();
    EXPECT_FALSE(m_page->IsMultiCyclePreview());
    EXPECT_EQ(m_page->GetShowPlayWndCount(), 4);
    // The layout keeps its four windows and the last stays empty, instead of being filled by
    // starting again at camera 0.
    ASSERT_TRUE(WaitForUi([&] { return Shown(CamerasOf(three), 4) == (std::vector<int>{0, 1, 2, -1}); }));
    m_page->GetHeldPlayWnds()[0]->SingleClick();
    EXPECT_EQ(Child("m_pBtnCycle")->toolTip(), QStringLiteral("Start Cycling"));
}

TEST_F(MainViewInputTest, AWindowCycleAlternatesTwoCamerasAndAnotherPagesCycleIsAskedAbout)
{
    const CHandle<Zelvio::CGroup> two = Group("Two");
    const std::vector<CHandle<CStream>> cameras = CamerasOf(two);
    CCyclePreviewParams* settings = m_page->GetCycleParams();
    settings->SetCycleType(false);
    settings->SetCycleTime(60);
    CPreviewPlayWnd* window = m_page->GetHeldPlayWnds()[1];
    // In this mode the selected window is the one that cycles, so it is selected along with the
    // group.
    window->SingleClick();
    SelectInTree(m_page, two);
    Child("m_pBtnCycle")->click();
    ASSERT_TRUE(window->IsSingalCyclePreview());
    EXPECT_FALSE(m_page->IsMultiCyclePreview());
    ASSERT_TRUE(WaitForUi([&] { return window->GetPreviewStream() == cameras[0]; }));
    Child("m_pBtnCycleNext")->click();
    ASSERT_TRUE(WaitForUi([&] { return window->GetPreviewStream() == cameras[1]; }));
    // With two cameras a second step forward leads back to the first.
    Child("m_pBtnCycleNext")->click();
    ASSERT_TRUE(WaitForUi([&] { return window->GetPreviewStream() == cameras[0]; }));
    // A cycle within one window does not depend on the layout, so the picker stays usable, unlike
    // during a page cycle.
    EXPECT_TRUE(Child("m_pBtnCutMore")->isEnabled());
    EXPECT_TRUE(Child("m_pBtnCyclePre")->isEnabled());

    // The pop-up shows the running cycle: one window, 60 s, locked.
    settings->SetCycleType(true);
    settings->SetCycleTime(20);
    Child("m_pBtnCyclePreviewCtrl")->click();
    EXPECT_TRUE(settings->isVisible());
    EXPECT_FALSE(settings->IsMultiWindowCycle());
    EXPECT_EQ(settings->GetCycleTime(), 60u);
    EXPECT_FALSE(settings->findChild<QRadioButton*>("m_pRadioMore")->isEnabled());
    const QPoint button = Child("m_pBtnCyclePreviewCtrl")->mapToGlobal(QPoint(0, 0));
    // QRect::bottom() is the last row inside: a pop-up at y = 100 with height 50 has its bottom at
    // 149, so 1 is added to reach the button's top at 150.
    EXPECT_EQ(settings->geometry().bottom() + 1, button.y());
    // The pop-up is centred on the button's left edge, not on its middle.
    EXPECT_EQ(settings->x(), button.x() - settings->width() / 2);
    Child("m_pBtnCyclePreviewCtrl")->click();

    // The same group cannot cycle on another page unasked; Cancel leaves both.
    CMainViewMulit* other = m_container->OpenMainView(16);
    other->show();
    other->GetCycleParams()->SetCycleType(true);
    // One window cannot show two cameras at once, so this page really needs a cycle and does not
    // just show the group once.
    other->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_1X1_1);
    SelectInTree(other, two);
    QString asked;
    // The answer is prepared before the click, because the click opens a modal dialog and does not
    // return until it is closed.
    ZelvioTest::AnswerNextModal<CWarningDlg>([&](CWarningDlg* dialog) {
        // The text is gathered from all labels, so the test does not depend on which of them holds
        // the question.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            asked += label->text();
        dialog->reject();
    });
    other->findChild<QToolButton*>("m_pBtnCycle")->click();
    EXPECT_TRUE(asked.contains("This group is cycle preivewing. Are you sure to stop?")) << asked.toStdString();
    EXPECT_TRUE(window->IsSingalCyclePreview());
    EXPECT_FALSE(other->IsAnyWindowWorking());

    // The button stops the selected window's own cycle.
    window->SingleClick();
    Child("m_pBtnCycle")->click();
    EXPECT_FALSE(window->IsSingalCyclePreview());
    EXPECT_FALSE(Child("m_pBtnCyclePre")->isEnabled());
}

// The page's pop-ups open beside their buttons in the bottom bar; with the
// page against the screen's right and bottom edges (maximised) they are
// shifted to stay wholly on the screen, and with room they stay put.
TEST_F(MainViewInputTest, ThePagePopupsStayWhollyOnTheScreen)
{
    // The available area leaves out panels and task bars, so a pop-up that lies over one of them
    // counts as off the screen.
    const QRect area = m_page->screen()->availableGeometry();
    QToolButton* cycleButton = Child("m_pBtnCyclePreviewCtrl");
    QToolButton* cutButton = Child("m_pBtnCutMore");
    // The cycle settings belong to the page, while the picker is found below its button. It is
    // looked up after the click, and may be null, which the caller checks.
    const auto open = [&](QToolButton* button) -> QWidget* {
        button->click();
        if (button == cycleButton)
            return m_page->GetCycleParams();
        return button->findChild<CSelectCutNum*>();
    };
    // The second position puts the page's far corner in that of the area: a page 800 wide on an
    // area of 1920 from 0 starts at 1120.
    const struct {
        const char* where;
        QPoint pageAt;
        bool hasRoom;
    } cases[] = {
        {"top left", area.topLeft(), true},
        {"bottom right", QPoint(area.x() + area.width() - m_page->width(), area.y() + area.height() - m_page->height()),
         false},
    };
    for (const auto& c : cases) {
        m_page->move(c.pageAt);
        // A window system may carry out a move later, and the pop-ups are placed by the button's
        // position on the screen, so the page must have arrived first.
        ASSERT_TRUE(WaitForUi([&] { return m_page->pos() == c.pageAt; })) << c.where;
        for (QToolButton* button : {cycleButton, cutButton}) {
            QWidget* popup = open(button);
            ASSERT_NE(popup, nullptr);
            ASSERT_TRUE(popup->isVisible());
            const QString what = QStringLiteral("%1 from %2").arg(button->objectName(), c.where);
            EXPECT_TRUE(area.contains(popup->frameGeometry())) << what.toStdString() << " at "
                << popup->frameGeometry().x() << "," << popup->frameGeometry().y() << " "
                << popup->frameGeometry().width() << "x" << popup->frameGeometry().height();
            const QPoint corner = button->mapToGlobal(QPoint(0, 0));
            // Checked in both positions: keeping the pop-up on the screen may shift it sideways,
            // but it still has to stand on the button.
            EXPECT_EQ(popup->geometry().bottom() + 1, corner.y()) << what.toStdString() << ": it stands on the button";
            if (c.hasRoom) {
                // With room the two are placed differently: the cycle settings are centred on the
                // button's left edge, the picker starts at it.
                const int left = button == cycleButton ? corner.x() - popup->width() / 2 : corner.x();
                EXPECT_EQ(popup->x(), left) << what.toStdString();
            }
            // Closed by its button before the page moves on, so the next click opens it afresh at
            // the new place.
            button->click();
            EXPECT_FALSE(popup->isVisible()) << what.toStdString();
        }
    }
}

TEST_F(MainViewInputTest, TheConnectionLabelNamesTunnelsAndTheTreeMenuTalksOnceAndLogsIt)
{
    // Logs in to an encoder by its serial number, as the world gives these two no address, and
    // returns its first camera. A failed login is recorded, but the test goes on to the start that
    // needs it.
    const auto tunnelled = [this](const char* serial) {
        CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->CreateDeviceByDeviceID(
            serial, serial, 8000, "admin", "Secret-1", "");
        EXPECT_TRUE(device->Login());
        return Camera(device, 0);
    };
    const CHandle<CStream> p2p = tunnelled("ZV-I-P2P");
    const CHandle<CStream> relayed = tunnelled("ZV-I-RELAY");
    CPreviewPlayWnd* p2pWindow = m_page->GetHeldPlayWnds()[1];
    CPreviewPlayWnd* relayWindow = m_page->GetHeldPlayWnds()[2];
    ASSERT_TRUE(Start(p2p, p2pWindow));
    ASSERT_TRUE(Start(relayed, relayWindow));
    QLabel* label = Child<QLabel>("m_pLabelConnectMode");
    p2pWindow->SingleClick();
    // The bar is refreshed at every poll, so that the label also shows when the kind of connection
    // becomes known only after the video started.
    ASSERT_TRUE(WaitForUi([&] {
        m_page->UpdateBottomState();
        return !label->isHidden();
    }));
    EXPECT_EQ(label->text(), QStringLiteral("P2P"));
    relayWindow->SingleClick();
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("Relay"));
    // Back to the recorder, which the world gives an address, so the label has to disappear and
    // not keep the last text.
    m_window->SingleClick();
    EXPECT_TRUE(label->isHidden()) << "a camera reached directly";

    // Voice talk from the tree: on, then off, each logged; a failed start is not.
    emit Tree(m_page)->SignalMenuVoiceTalk(Key(m_camera));
    EXPECT_EQ(Logs(400), "1");
    EXPECT_EQ(Logs(401), "0");
    emit Tree(m_page)->SignalMenuVoiceTalk(Key(m_camera));
    EXPECT_EQ(Logs(400), "1");
    EXPECT_EQ(Logs(401), "1");
    ASSERT_TRUE(CorlinkSim_FailNextVoice("dvr", 23));
    // Emptied first, so that the last event found below is the one from the failed start.
    m_events.clear();
    emit Tree(m_page)->SignalMenuVoiceTalk(Key(m_camera));
    // Still 1 from the first talk: a start that failed must not look like a talk in the log.
    EXPECT_EQ(Logs(400), "1");
    ASSERT_FALSE(m_events.empty());
    EXPECT_NE(m_events.back().indexOf("Start voice talking failed."), -1) << m_events.back().toStdString();

    // Time synchronisation says so when it worked.
    m_events.clear();
    emit Tree(m_page)->SignalMenuCheckTime(Key(m_camera));
    EXPECT_TRUE(WaitForUi([] { return ZelvioTest::Toast().contains("Synchronize time successful."); }));
}

TEST_F(MainViewInputTest, ATalkStartAndStopReachTheTreeOfEveryPage)
{
    CMainViewMulit* other = m_container->OpenMainView(16);
    ASSERT_NE(other, nullptr);
    // The largest unsigned value marks a tree in which no camera is talking.
    const unsigned int none = static_cast<unsigned int>(-1);
    ASSERT_EQ(Tree(m_page)->TalkingStream(), none);

    // Started from the tree's menu, for the camera a window shows and for
    // one that no window shows.
    const CHandle<CStream> hidden = CamerasOf(Group("Six"))[4];
    ASSERT_FALSE(m_container->IsStreamPreview(hidden));
    for (const CHandle<CStream>& camera : {m_camera, hidden}) {
        const unsigned int key = Key(camera);
        SCOPED_TRACE(key);
        // The signal comes from one page's tree only, so the other page can learn of the talk only
        // by being told.
        emit Tree(m_page)->SignalMenuVoiceTalk(key);
        for (CMainViewMulit* page : {m_page, other})
            EXPECT_TRUE(WaitForUi([&] { return Tree(page)->TalkingStream() == key; }))
                << page->objectName().toStdString();
        // The talk must have ended in both trees before the next camera, because the same signal
        // would otherwise meet a talk still running.
        emit Tree(m_page)->SignalMenuVoiceTalk(key);
        for (CMainViewMulit* page : {m_page, other})
            EXPECT_TRUE(WaitForUi([&] { return Tree(page)->TalkingStream() == none; }))
                << page->objectName().toStdString();
    }
}

TEST_F(MainViewInputScreenshotTest, AZoomRectangleOverAPageCycleFromTheXScreen)
{
    // The picture is taken from the X screen, so on other platforms there is nothing to look at.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X screen";
    const CHandle<Zelvio::CGroup> six = Group("Six");
    m_page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_2X2_4);
    m_page->GetCycleParams()->SetCycleType(true);
    m_page->GetCycleParams()->SetCycleTime(20);
    SelectInTree(m_page, six);
    Child("m_pBtnCycle")->click();
    ASSERT_TRUE(m_page->IsMultiCyclePreview());
    const std::vector<CHandle<CStream>> cameras = CamerasOf(six);
    ASSERT_TRUE(WaitForUi([&] { return Shown(cameras, 4) == (std::vector<int>{0, 1, 2, 3}); }));
    // The second page is used, so the rectangle is drawn over a window whose camera the cycle has
    // already changed.
    Child("m_pBtnCycleNext")->click();
    ASSERT_TRUE(WaitForUi([&] { return Shown(cameras, 4) == (std::vector<int>{4, 5, 0, 1}); }));

    CPreviewPlayWnd* window = m_page->GetHeldPlayWnds()[0];
    window->SingleClick();
    window->EZoom();
    CVideoSurfaceFrame* frame = window->GetPreviewFrame();
    const QPoint from(frame->width() / 5, frame->height() / 5);
    const QPoint to(frame->width() * 4 / 5, frame->height() * 3 / 4);
    Mouse(frame, QEvent::MouseButtonPress, from);
    // The button stays down until the picture is taken, as the rectangle is drawn only during the
    // drag.
    Mouse(frame, QEvent::MouseMove, to);
    for (CPreviewPlayWnd* shown : m_page->GetHeldPlayWnds().mid(0, 4)) {
        const quint64 before = shown->GetPreviewFrame()->PresentedCount();
        // The simulated stream advances only when told to, 40 per poll. Each window has to present
        // three new pictures, so that the screen shows none from before the rectangle.
        ASSERT_TRUE(WaitForUi([&] {
            CorlinkSim_AdvanceStreamTime("dvr", 40);
            return shown->GetPreviewFrame()->PresentedCount() >= before + 3;
        }));
    }
    // A condition that stays false makes this a plain pause of 300 ms in which events are still
    // handled.
    WaitForUi([] { return false; }, 300);
    for (int i = 0; i < 3; ++i) {
        CorlinkSim_AdvanceStreamTime("dvr", 40);
        WaitForUi([] { return false; }, 40);
    }
    // The frame's place within the page is needed because the picture is cut to the page first.
    const QPoint origin = frame->mapTo(m_page, QPoint(0, 0));
    // The frame's picture is scaled to the surface; look near the left edge.
    const auto edgeOn = [&](const QImage& page) {
        const QImage scaled = page.copy(QRect(origin, frame->size()));
        // Scaling may move the edge by a pixel or two, so the search covers two to each side,
        // halfway down the rectangle where no corner is near.
        for (int dx = -2; dx <= 2; ++dx) {
            if (scaled.pixelColor(from.x() + dx, (from.y() + to.y()) / 2) == QColor(172, 168, 168))
                return true;
        }
        return false;
    };
    // The screen is grabbed again until the edge is on it, then cut to the page. If it does not
    // appear, the check at the end fails.
    const QImage shot = ZelvioTest::GrabScreenUntil([&](const QImage& screen) {
                            return edgeOn(screen.copy(m_page->geometry()));
                        }).copy(m_page->geometry());
    // The picture is kept before the last checks, so it is there to look at when they fail.
    ZelvioTest::Keep(shot, "lv-input.png");
    Mouse(frame, QEvent::MouseButtonRelease, to);
    EXPECT_TRUE(edgeOn(shot)) << "the rectangle's left edge is on the screen";
    EXPECT_EQ(Child("m_pBtnCycle")->toolTip(), QStringLiteral("Stop Cycling"));
}

// The cycle settings close on Escape; on the X screen both pop-ups open
// active, so that a click elsewhere, which takes the activation, closes them.
// A layout chosen in the picker leaves it open until then.
TEST_F(MainViewInputScreenshotTest, ThePagePopupsCloseOnEscapeAndWhenAClickElsewhereTakesTheActivation)
{
    CCyclePreviewParams* settings = m_page->GetCycleParams();
    QToolButton* cycleButton = Child("m_pBtnCyclePreviewCtrl");
    cycleButton->click();
    ASSERT_TRUE(settings->isVisible());
    QTest::keyClick(settings, Qt::Key_Escape);
    EXPECT_FALSE(settings->isVisible()) << "Escape closes the cycle settings";
    // One click must be enough here: if closing by Escape left the page believing the pop-up open,
    // this click would only close it.
    cycleButton->click();
    EXPECT_TRUE(settings->isVisible()) << "the page opens them again at the next click";
    cycleButton->click();
    ASSERT_FALSE(settings->isVisible());

    // The part above needs no window activation and runs on every platform; only the rest is
    // skipped.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "activation needs an X screen";
    QCursor::setPos(m_page->mapToGlobal(m_page->rect().center()));
    QWidget* main = m_page->window();
    main->activateWindow();
    // The page's window must be the active one first, so that the pop-up's activation below is a
    // real change.
    ASSERT_TRUE(WaitForUi([&] { return main->isActiveWindow(); }, 3000));
    cycleButton->click();
    ASSERT_TRUE(WaitForUi([&] { return settings->isActiveWindow(); }, 3000)) << "the cycle settings open active";
    // Activating the main window takes the activation from the pop-up just as a click on it would.
    main->activateWindow();
    EXPECT_TRUE(WaitForUi([&] { return !settings->isVisible(); }, 3000)) << "a click elsewhere closes them";

    QToolButton* cutButton = Child("m_pBtnCutMore");
    cutButton->click();
    auto* picker = cutButton->findChild<CSelectCutNum*>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(WaitForUi([&] { return picker->isActiveWindow(); }, 3000)) << "the layout picker opens active";
    picker->GetButton(2)->click();
    // Checked directly after the choice, while the picker still has the activation; it closes only
    // when that is taken from it.
    EXPECT_TRUE(picker->isVisible()) << "a layout chosen leaves the picker open";
    main->activateWindow();
    EXPECT_TRUE(WaitForUi([&] { return !picker->isVisible(); }, 3000)) << "a click elsewhere closes it";
}
