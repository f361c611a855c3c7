// The play frames: the floating strip of a player frame, the selection
// border, and what a preview frame reports of its camera and recordings.
#include "MainViewBusiness/LiveViewFixture.h"

#include "BusinessRelated/PreviewStarter.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "liveview/CPlayWndBottom.h"
#include "liveview/CPlayerFrame.h"
#include "liveview/CPreviewPlayFrame.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <QCursor>
#include <QEnterEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

// The strip is a window of its own, placed in screen coordinates, so it has to be resized and
// moved whenever the frame is. The test first checks that geometry, then sends enter and leave
// events by hand and counts the frame's show and hide signals.
TEST(PlayerFrameTest, TheStripFollowsTheFrameAndStaysOffWhileSwitchedOff)
{
    CPlayerFrame frame;
    frame.setGeometry(200, 200, 320, 240);
    frame.show();
    ASSERT_TRUE(WaitForUi([&] { return frame.isVisible(); }));
    CPlayWndBottom* bar = frame.GetPlayBottom();
    frame.resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    // One border pixel stays free on the left and on the right: a frame 300 wide gives a strip of
    // 300 - 2 = 298.
    EXPECT_EQ(bar->size(), QSize(298, 28));
    // Equal minimum and maximum sizes pin the strip, so nothing but the frame's own resize can
    // change it.
    EXPECT_EQ(bar->minimumSize(), bar->maximumSize());
    // With a height of 200 the strip starts at row 200 - 1 - 28 = 171 and ends at row 198, which
    // leaves row 199 to the border.
    EXPECT_EQ(bar->pos(), frame.mapToGlobal(QPoint(1, 200 - 1 - 28)));

    // The play windows' tool bars are switched off in this client.
    ASSERT_FALSE(frame.IsShowBottom());
    QSignalSpy shown(&frame, &CPlayerFrame::SignalShow);
    QSignalSpy hidden(&frame, &CPlayerFrame::SignalHide);
    // The real cursor moves along with the event, because the frame's answer depends on where the
    // cursor is.
    QCursor::setPos(frame.mapToGlobal(QPoint(150, 100)));
    QEnterEvent enter(QPointF(150, 100), QPointF(150, 100), QPointF(frame.mapToGlobal(QPoint(150, 100))));
    QCoreApplication::sendEvent(&frame, &enter);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(shown.count(), 0);

    // Leaving over the inner area keeps things; over the edge pixel hides.
    hidden.clear();
    // A leave event carries no position. The same object is sent three times below, and only the
    // cursor position makes the outcome differ.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&frame, &leave);
    EXPECT_EQ(hidden.count(), 0);
    QCursor::setPos(frame.mapToGlobal(QPoint(0, 100)));
    QCoreApplication::sendEvent(&frame, &leave);
    EXPECT_EQ(hidden.count(), 1);
    // Row 199 is the last one of a frame 200 high, so the bottom edge counts as the left edge did.
    QCursor::setPos(frame.mapToGlobal(QPoint(150, 199)));
    QCoreApplication::sendEvent(&frame, &leave);
    EXPECT_EQ(hidden.count(), 2);
    EXPECT_EQ(shown.count(), 0);
    // The cursor outlives this test, so it is parked away from where the frame stood.
    QCursor::setPos(1279, 1023);
}

TEST(BasePlayFrameTest, BorderRuleFollowsTheSelection)
{
    // Only 1 selects. The selected case comes first and the frame is shared, so the later cases
    // also prove that a selection is taken back.
    const struct {
        int color;
        bool selected;
        const char* colour;
    } cases[] = {{1, true, "yellow"}, {0, false, "black"}, {2, false, "black"}, {-1, false, "black"}};
    CPlayerFrame frame;
    // The name has to be set before the colour: it becomes part of the style sheet's selector,
    // which keeps the border off other frames.
    frame.setObjectName("m_pPlayWnd3");
    for (const auto& c : cases) {
        frame.SetBorderColor(c.color);
        EXPECT_EQ(frame.IsSelected(), c.selected) << c.color;
        EXPECT_EQ(frame.styleSheet(), QStringLiteral("QFrame#m_pPlayWnd3{border: 1px solid %1; "
                                                     "background-color: rgb(77,82 ,86);}")
                                          .arg(c.colour))
            << c.color;
    }
}

namespace {

class PreviewPlayFrameTest : public ZelvioTest::LiveViewTest {
protected:
    // The finished-recording rows, in writing order.
    std::string RecordLogs() const
    {
        // The inner query fixes the order before the rows are joined by spaces. Without rows
        // group_concat gives NULL, which the tests see as "<null>". A NULL column would make its
        // whole row NULL and drop it from the text.
        return SQL("SELECT group_concat(row, ' ') FROM (SELECT LogType || ':' || GroupLSH || ':' || StreamLSH || ':' || "
                   "HappenTime || ':' || IsClip || ':' || ClipFileLSH AS row FROM TLog_Operation "
                   "WHERE LogType IN (205, 206) ORDER BY rowid)");
    }
};

}  // namespace

TEST_F(PreviewPlayFrameTest, TheCameraIsTheRunningPreviews)
{
    Zelvio::CHandle<Zelvio::CDevice> dvr = Device("Lobby", "127.0.0.2");
    ASSERT_TRUE(dvr->Login());
    Zelvio::CHandle<Zelvio::CStream> camera = Camera(dvr);
    CPreviewPlayFrame frame;
    frame.SetHStream(camera);
    EXPECT_TRUE(frame.GetHStream().Empty()) << "a camera given, no preview running";

    Zelvio::CPreviewStream* preview = frame.GetPreviewStreamMgr()->GetPreviewStream();
    // The preview is started on the manager's stream, past the frame, so the frame can only know
    // the camera by asking that stream.
    ASSERT_TRUE(g_StartPreview(preview, camera, nullptr, nullptr));
    ASSERT_FALSE(frame.GetHStream().Empty());
    EXPECT_EQ(Key(frame.GetHStream()), Key(camera));
    preview->StopPreview();
    EXPECT_TRUE(frame.GetHStream().Empty());
}

TEST_F(PreviewPlayFrameTest, AFinishedRecordingIsLoggedTwiceAndShownOnce)
{
    Zelvio::CHandle<Zelvio::CDevice> dvr = Device("Lobby", "127.0.0.2");
    ASSERT_TRUE(dvr->Login());
    Zelvio::CHandle<Zelvio::CStream> camera = Camera(dvr);
    CPreviewPlayFrame frame;
    Zelvio::CPreviewStream* preview = frame.GetPreviewStreamMgr()->GetPreviewStream();
    QSignalSpy toasts(&m_presenter->presenter, &CBusinessInterfaceMgr::SignalShowInformationAtScreenRightBottom);

    // Nothing has finished yet.
    frame.SetPreviewRecordFinishFile();
    EXPECT_EQ(RecordLogs(), "<null>");

    // This is a reference into the preview's own data: each change below is what the next
    // SetPreviewRecordFinishFile reads, with no recording made.
    Zelvio::tagClipFileData& clip = preview->m_struClipFile;
    clip.LSH = 42;
    clip.StreamLSH = Key(camera);
    // Start and stop lie 60 seconds apart, so a row that took the wrong one of the two times would
    // show.
    clip.FileStartTime = 1700000000;
    clip.FileStopTime = 1700000060;
    Zelvio::CopyText(clip.FilePath, m_dir.Dir() + "Video/Lobby_Camera01_20231114.mp4");
    frame.SetPreviewRecordFinishFile();
    const std::string group = std::to_string(m_group->GetGroupData().LSH);
    const std::string key = std::to_string(Key(camera));
    // The start row names no clip yet (0 and -1), while the finish row carries the flag 1 and the
    // clip's number 42.
    EXPECT_EQ(RecordLogs(), "205:" + group + ":" + key + ":" + Zelvio::StdTimeToString(1700000000) + ":0:-1 "
                                "206:" + group + ":" + key + ":" + Zelvio::StdTimeToString(1700000060) + ":1:42");
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), QString::fromStdString(m_dir.Dir() + "Video/Lobby_Camera01_20231114.mp4"));
    EXPECT_EQ(toasts[0][1].value<QWidget*>(), &frame);
    EXPECT_TRUE(toasts[0][2].toBool());

    // A camera of no group: nothing more.
    clip.StreamLSH = Key(camera) + 1000;
    frame.SetPreviewRecordFinishFile();
    EXPECT_EQ(SQL("SELECT COUNT(*) FROM TLog_Operation WHERE LogType IN (205, 206)"), "2");
    EXPECT_EQ(toasts.count(), 1);
}
