// The configuration preview's two threads meeting: the player's draw
// callback copying the shapes while the GUI thread edits them, and the
// worker's mailbox taking requests posted from the GUI thread. Built also
// under the thread sanitizer (test_streamconfig_tsan).
#include "UiTestSupport.h"

#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "StreamConfig/CStreamPreviewWnd.h"
#include "StreamConfig/StreamConfigPreviewThread.h"

#include <QPainter>

#include <atomic>
#include <thread>

using namespace ZelvioTest;

TEST(StreamPreviewThreads, TheDrawCallbackCopiesShapesWhileTheGUIThreadEditsThem)
{
    CStreamPreviewWnd window(nullptr);
    window.SetRegisterDrawFun(CStreamPreviewWnd::DrawTamper);
    std::atomic<bool> stop { false };
    std::atomic<int> drawn { 0 };
    std::thread player([&] {
        QImage frame(352, 288, QImage::Format_RGB32);
        while (!stop) {
            QPainter painter(&frame);
            window.DrawRectWithOpenGL(&painter);
            ++drawn;
        }
    });
    QVector<bool> cells(18 * 22, false);
    for (int i = 0; i < 400; ++i) {
        QRect area;
        area.setCoords(i % 100, i % 80, 200 + i % 100, 200);
        window.SetArea(i % 4, area);
        window.SetSelectedArea(i % 4);
        cells[i % cells.size()] = !cells[i % cells.size()];
        window.SetMotionCellInfo(cells);
        window.SetRegisterDrawFun(i % 3 ? CStreamPreviewWnd::DrawTamper : CStreamPreviewWnd::DrawMotion);
        if (i % 50 == 0)
            window.ClearAreas();
    }
    ASSERT_TRUE(WaitForUi([&] { return drawn.load() > 10; }));
    stop = true;
    player.join();
}

TEST(StreamPreviewThreads, TheMailboxTakesTheLatestRequestAndReportsOnTheGUIThread)
{
    CPreviewStreamMgr manager;
    StreamConfigPreviewThread worker(manager.GetPreviewStream());
    std::atomic<int> failed { 0 };
    std::atomic<bool> offThread { false };
    const std::thread::id gui = std::this_thread::get_id();
    QObject receiver;
    QObject::connect(&worker, &StreamConfigPreviewThread::SingalPreviewFailed, &receiver, [&] {
        offThread = offThread || std::this_thread::get_id() != gui;
        ++failed;
    });
    ASSERT_TRUE(worker.InitThread());
    // No camera: every start the worker takes fails.
    for (int i = 0; i < 50; ++i) {
        if (i % 7 == 3)
            worker.ThreadStopPreview();
        worker.ThreadStartPreview({}, nullptr);
    }
    const bool reported = WaitForUi([&] { return failed.load() > 0; });
    worker.UninitThread();
    EXPECT_TRUE(reported);
    QCoreApplication::processEvents();
    EXPECT_FALSE(offThread.load());
    // Requests posted together are taken once.
    EXPECT_LT(failed.load(), 50);
}
