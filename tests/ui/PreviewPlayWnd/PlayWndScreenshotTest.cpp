// One selected play window with the player's picture beside the camera
// state window, grabbed from the X screen: the player draws into native
// windows, which a widget grab does not see.
#include "MainViewBusiness/LiveViewFixture.h"
#include "PlayWndDoubles.h"

#include "liveview/CVideoSurfaceFrame.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

namespace {

// Plays one simulated camera in a selected window, lets stream time run until pictures are
// presented, then publishes channel work states for the state window next to it. The screen is
// grabbed until both picture and border are there, and the grab is kept as an image and checked
// pixel by pixel. Stream time has to be advanced throughout, also while grabbing, so that the
// player has pictures to draw.
class PlayWndScreenshotTest : public ZelvioTest::LiveViewTest {};

}  // namespace

TEST_F(PlayWndScreenshotTest, ASelectedWindowWithItsPictureBesideTheStateWindow)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X screen";
    Zelvio::CHandle<Zelvio::CDevice> dvr = Device("Lobby", "127.0.0.2");
    ASSERT_TRUE(dvr->Login());
    Zelvio::CHandle<Zelvio::CStream> camera = Camera(dvr);

    ZelvioTest::ContainerDouble container;
    ZelvioTest::PageDouble page;
    page.setWindowFlags(Qt::FramelessWindowHint);
    page.setStyleSheet("background-color: rgb(58,62,66);");
    page.setGeometry(0, 0, 520, 400);
    CPreviewPlayWnd window(0, &page);
    window.SetMainviewWnd(&page);
    container.windows = {&window};
    window.setGeometry(20, 20, 482, 362);
    page.show();
    ASSERT_TRUE(WaitForUi([&] { return page.isVisible(); }));
    window.SetBorderColor(1);
    ASSERT_TRUE(window.StartPreview(camera));
    // Taken after the start, so the five pictures waited for below are counted from here.
    const quint64 before = window.GetPreviewFrame()->PresentedCount();
    ASSERT_TRUE(WaitForUi([&] {
        CorlinkSim_AdvanceStreamTime("", 40);
        return window.GetPreviewFrame()->PresentedCount() >= before + 5;
    }));

    CorlinkSim_WorkState state;
    state.recording = 1;
    state.bitrate = 2048 * 1024;
    state.linkCount = 2;
    ASSERT_TRUE(CorlinkSim_SetChannelWorkState("dvr", 1, state));
    window.ShowStreamState();
    page.stateWnd.move(540, 0);
    // Link counts 3, 4 and 5 follow the state already shown, four states in all, which is the row
    // count expected at the end.
    for (uint32_t links = 3; links <= 5; ++links) {
        state.linkCount = links;
        ASSERT_TRUE(CorlinkSim_SetChannelWorkState("dvr", 1, state));
        page.stateWnd.UpdateStreamState();
    }
    ASSERT_TRUE(WaitForUi([&] { return page.stateWnd.isVisible(); }));
    // Let the window manager-less server map and paint everything.
    WaitForUi([] { return false; }, 500);
    for (int i = 0; i < 5; ++i) {
        CorlinkSim_AdvanceStreamTime("", 40);
        WaitForUi([] { return false; }, 40);
    }

    // The video rectangle is relative to the window. Adding the window's position gives page
    // coordinates, which are also screen coordinates because the page sits at 0, 0.
    const QRect video = window.GetVideoRect().translated(window.pos());
    const QImage shot = ZelvioTest::GrabScreenUntil(
                            [&](const QImage& screen) {
                                // Both conditions are checked again after the grab, so a failure
                                // tells whether the picture or the border was missing.
                                return screen.pixelColor(video.center()) != QColor(77, 82, 86)
                                    && screen.pixelColor(window.pos() + QPoint(0, 100)) == QColor(Qt::yellow);
                            },
                            [] { CorlinkSim_AdvanceStreamTime("", 40); })
                            .copy(0, 0, 1160, 440);
    ZelvioTest::Keep(shot, "lv-playwnd.png");
    const QColor inside = shot.pixelColor(video.center());
    EXPECT_NE(inside, QColor(77, 82, 86)) << "the player's picture shows";
    EXPECT_EQ(shot.pixelColor(window.pos() + QPoint(0, 100)), QColor(Qt::yellow)) << "the selection border";
    EXPECT_EQ(page.stateWnd.RowCount(), 4);
    window.StopPreview();
}
