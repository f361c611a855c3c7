// The native window a player draws into: pictures come on the player's
// thread fitted to the window, the latest one wins, and on an X server they
// reach the window without the GUI thread drawing them.
#include "UiTestSupport.h"

#include "liveview/CNativeWindowPresenter.h"
#include "liveview/CVideoSurfaceFrame.h"

#include <rendra/RendraSurface.h>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <thread>

using ZelvioTest::WaitForUi;

namespace {

// A picture of the player's size whose every scaled pixel tells where it
// came from: a band per column of eight pixels, a shade per row.
QImage PlayerPicture(int seed)
{
    QImage picture(704, 576, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgb((x / 8 * 37 + seed) % 256, y * 255 / 575, (x + y + seed) % 256);
    }
    return picture;
}

// The picture as a painter scales it onto a window of that size.
QImage OnWindow(const QImage& picture, const QSize& size)
{
    QImage expected(size, QImage::Format_RGB32);
    QPainter painter(&expected);
    painter.drawImage(expected.rect(), picture);
    return expected;
}

QImage Shown(CVideoSurfaceFrame& frame)
{
    return frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Shows the frame at 160 x 120 and waits until it stands.
bool ShowSmall(CVideoSurfaceFrame& frame)
{
    frame.resize(160, 120);
    frame.show();
    return WaitForUi([&] { return frame.isVisible(); });
}

// Hands the picture over from a thread of its own, as a player's port does.
void PresentFromPlayer(CVideoSurfaceFrame& frame, const QImage& picture)
{
    std::thread player([&] { frame.Present(Rendra::FrameInfo(), picture); });
    player.join();
}

// The X windows directly below the window, as the X server has them.
int XChildren(WId window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return -1;
    xcb_connection_t* connection = x11->connection();
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, xcb_window_t(window)), nullptr);
    if (!tree)
        return -1;
    const int count = xcb_query_tree_children_length(tree);
    free(tree);
    return count;
}

}  // namespace

TEST(VideoSurfaceFrameTest, EachPictureShowsWhole_AtTheWindowsSizeOfTheMoment)
{
    CVideoSurfaceFrame frame;
    ASSERT_TRUE(ShowSmall(frame));

    const QImage first = PlayerPicture(1);
    PresentFromPlayer(frame, first);
    ASSERT_TRUE(WaitForUi([&] { return frame.PresentedCount() == 1; }));
    EXPECT_TRUE(first.isDetached()) << "the frame holds on to the player's picture: its next frame is a full copy";
    EXPECT_EQ(frame.Picture(), OnWindow(first, QSize(160, 120))) << "the frame keeps the fitted copy alone";
    EXPECT_EQ(Shown(frame), OnWindow(first, QSize(160, 120)));

    // Fitted for the old size, drawn after the window grew: that copy is
    // scaled again until the next picture comes.
    const QImage second = PlayerPicture(2);
    PresentFromPlayer(frame, second);
    frame.resize(200, 100);
    ASSERT_TRUE(WaitForUi([&] { return frame.PresentedCount() == 2; }));
    EXPECT_TRUE(second.isDetached());
    EXPECT_EQ(Shown(frame), OnWindow(OnWindow(second, QSize(160, 120)), QSize(200, 100)));

    // The next one comes fitted to the new size.
    const QImage third = PlayerPicture(3);
    PresentFromPlayer(frame, third);
    ASSERT_TRUE(WaitForUi([&] { return frame.PresentedCount() == 3; }));
    EXPECT_EQ(Shown(frame), OnWindow(third, QSize(200, 100)));
    EXPECT_EQ(frame.DroppedCount(), 0u);
}

TEST(VideoSurfaceFrameTest, ANewerPictureReplacesOneNotDrawnYet)
{
    CVideoSurfaceFrame frame;
    ASSERT_TRUE(ShowSmall(frame));
    const QImage older = PlayerPicture(4);
    const QImage newer = PlayerPicture(5);
    PresentFromPlayer(frame, older);
    PresentFromPlayer(frame, newer);
    ASSERT_TRUE(WaitForUi([&] { return frame.PresentedCount() == 1; }));
    EXPECT_EQ(frame.DroppedCount(), 1u);
    EXPECT_TRUE(older.isDetached() && newer.isDetached());
    EXPECT_EQ(frame.Picture(), OnWindow(newer, QSize(160, 120)));
    EXPECT_EQ(Shown(frame), OnWindow(newer, QSize(160, 120)));
}

// With Qt's repaints off, as while a preview plays, the picture goes onto
// the native window itself. A frame that goes right after its picture is
// handed over takes nothing with it: the next window still gets its own.
TEST(VideoSurfaceFrameTest, WithRepaintsOffThePictureReachesTheXWindow)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "native windows need the X screen";
    QWidget top;
    top.setGeometry(40, 40, 400, 300);
    top.show();
    for (int seed : {6, 8}) {
        auto* frame = new CVideoSurfaceFrame(&top);
        frame->setGeometry(50, 40, 160, 120);
        frame->show();
        ASSERT_TRUE(WaitForUi([&] { return frame->isVisible() && frame->windowHandle(); }));
        frame->GetWindowId();
        frame->setUpdatesEnabled(false);

        const QImage picture = PlayerPicture(seed);
        const QImage expected = OnWindow(picture, frame->size());
        PresentFromPlayer(*frame, picture);
        ASSERT_TRUE(WaitForUi([&] { return frame->PresentedCount() == 1; }));
        const QPoint origin = frame->mapToGlobal(QPoint(0, 0));
        EXPECT_TRUE(WaitForUi([&] {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            for (const QPoint& probe : {QPoint(3, 3), QPoint(80, 60), QPoint(156, 116)}) {
                if (screen.pixel(origin + probe) != expected.pixel(probe))
                    return false;
            }
            return true;
        })) << "the fitted picture of " << seed << " on the screen";

        PresentFromPlayer(*frame, PlayerPicture(seed + 1));
        WaitForUi([&] { return frame->PresentedCount() == 2; });
        delete frame;
    }
}

// A client started with "-display" has its windows on that display, which
// $DISPLAY need not name: the pictures go to the windows' display.
TEST(VideoSurfaceFrameTest, ThePresenterConnectsToTheDisplayOfTheWindowsNotToDollarDisplay)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "native windows need the X screen";
    const QByteArray windows = CNativeWindowPresenter::DisplayName();
    ASSERT_FALSE(windows.isEmpty());
    const QByteArray saved = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":4711");
    std::unique_ptr<CNativeWindowPresenter> presenter = CNativeWindowPresenter::Create();
    qputenv("DISPLAY", saved);
    EXPECT_NE(presenter, nullptr) << "no presenter on " << windows.constData();
}

// A play window's live and playback surfaces in a window that is closed, as
// the client's main window is at the exit, and then the live one shown again
// as the play window leaves its playback. The closed window's native
// windows are made anew for it, one for each surface: a second one for the
// live surface would outlive it, and the X server's notice of its end would
// reach the freed surface's window.
TEST(VideoSurfaceFrameTest, ShownInAClosedWindowItsNativeWindowIsMadeOnce)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "native windows need the X screen";
    auto top = std::make_unique<QWidget>();
    top->setGeometry(40, 40, 400, 300);
    auto* playWindow = new QWidget(top.get());
    playWindow->setGeometry(10, 10, 300, 200);
    auto* live = new CVideoSurfaceFrame(playWindow);
    live->setGeometry(10, 10, 160, 120);
    live->GetWindowId();
    top->show();
    ASSERT_TRUE(WaitForUi([&] { return live->isVisible(); }));
    // The playback comes on top of the live picture.
    auto* playback = new CVideoSurfaceFrame(playWindow);
    playback->setGeometry(10, 10, 160, 120);
    playback->GetWindowId();
    playback->show();
    live->hide();
    ASSERT_TRUE(WaitForUi([&] { return playback->isVisible(); }));
    EXPECT_EQ(XChildren(top->winId()), 2);

    top->close();
    ASSERT_TRUE(WaitForUi([&] { return !top->isVisible() && !top->windowHandle()->handle(); }));
    live->show();
    ASSERT_TRUE(top->windowHandle()->handle());
    EXPECT_EQ(XChildren(top->windowHandle()->winId()), 2) << "native windows below the window made anew";
    if (HasFailure()) {
        // The native window left over points to the live surface's window:
        // freed, the next event for it would end this program.
        top.release();
    }
}
