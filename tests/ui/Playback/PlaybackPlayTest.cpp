// Playing what the page found: a click on the time bar starts a window or
// the synchronous group, moves a playing window; the windows' reactions to
// their engines' notices; the play commands of a window.
#include "PlaybackPageFixture.h"

#include "Playback/CPlayBackWidget.h"
#include "Playback/CPlayBackWidgetPrivate.h"
#include "Playback/CPlaybackWidgetForm.h"
#include "Playback/CPlaybackWnd.h"
#include "CBusinessInterfaceMgr.h"
#include "Public/CComboBox.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/TimeSlider/CMultiChartView.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/SynPlaybackRemote.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CSingleton.h"

#include <corlink/CorlinkSim.h>
#include <utilo/UtiloSim.h>

#include <QAction>
#include <QCheckBox>
#include <QDateTime>

#include <algorithm>

using namespace ZelvioTest;
using Zelvio::CPlaybackRemote;

namespace {

// Drives the playback page against a simulated recorder: a test searches cameras so that windows
// get engines, clicks the time bar at a day and hour, then checks pictures, toasts, logs and
// button states. Window indices are zero-based, while the texts shown count from one. A click,
// stop or pause shows its result only after events have run, so the tests wait on conditions
// instead of reading at once. A stop or a search needs no playing window, but the play commands
// are tried only once a window shows a picture.
constexpr uint64_t kPlayGiB = 1024ull * 1024ull * 1024ull;

using PlaybackPlayTest = PlaybackPlayTestBase;

// With the box ticked, windows 0 to 3 form the group. The solo window is clicked first, because a
// click on window 0 starts the whole group and would hide a wrong start caused by window 4.
TEST_F(PlaybackPlayTest, InStepARowClickStartsEveryIdleWindowOfTheGroupAndWindowFivePlaysAlone)
{
    ui->m_pSynchronousChkBox->setChecked(true);
    ASSERT_TRUE(state->IsSyncPlayback());
    SearchCameras({0, 2, 3, 4, 1});
    ASSERT_NE(Engine(4), nullptr);

    // Window 5 is not in the group: only it starts.
    Click(4, At(5, 10));
    ASSERT_TRUE(WaitUntilShown(4));
    for (int window = 0; window < 4; ++window)
        EXPECT_FALSE(Playing(window)) << window;

    Click(0, At(5, 10));
    for (int window = 0; window < 4; ++window) {
        ASSERT_TRUE(WaitUntilShown(window)) << window;
        EXPECT_TRUE(WaitForPicture(window, At(5, 10))) << window << " shows " << Shown(window);
    }
    // One start log a window; the search logs came before.
    EXPECT_TRUE(WaitForUi([&] { return LogCount(800) == 5 + 5; }));
}

TEST_F(PlaybackPlayTest, AClickOnAPlayingWindowMovesItAndOnlyThePlaysAreLogged)
{
    SearchCameras({0});
    // The search has already written entries under this number, so the count is kept as a base.
    // Two clicks follow, yet the total may grow by one only, since the second click moves a
    // playback that is already open.
    const int searched = LogCount(800);
    Click(0, At(3, 10));
    ASSERT_TRUE(WaitUntilShown(0));
    ASSERT_TRUE(WaitForPicture(0, At(3, 10)));
    CPlaybackRemote* engine = Engine(0);

    Click(0, At(4, 15));
    ASSERT_TRUE(WaitForPicture(0, At(4, 15)));
    // The same engine and a single open playback on the recorder show that the move seeks within
    // the running playback rather than closing it and opening another.
    EXPECT_EQ(Engine(0), engine);
    EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 1);
    // The time text is refreshed by this call, so it is made by hand before reading. Only the part
    // up to the minute is compared, because the seconds run on with the picture.
    Window(0)->OnUpdateOSDTime();
    EXPECT_TRUE(Window(0)->GetTimeText().startsWith("2026-11-04 15:00")) << Window(0)->GetTimeText().toStdString();
    // The time bar names the selected window's picture time, not the noon the start put it at.
    const QString barText = ui->m_pMultiTimeSlider->ChartView()->MidText();
    EXPECT_TRUE(barText.startsWith("2026-11-04 15:00")) << barText.toStdString();

    Window(0)->OnStop();
    ASSERT_TRUE(WaitForUi([&] { return Window(0)->GetTimeText() == "0000-00-00 00:00:00"; }));
    EXPECT_TRUE(WaitForUi([&] { return LogCount(801) == 1; }));
    EXPECT_EQ(LogCount(800), searched + 1);
    // Start, move and stop by the user all go without a message.
    EXPECT_TRUE(m_toasts.empty());
}

// A playing camera is in use, and so are its group and its device: a window
// that stops gives its camera back, and a page that goes while playing gives
// back all of them, though the stops' notices no longer reach its windows.
TEST_F(PlaybackPlayTest, ACameraIsInUseWhileItPlaysAndFreeOnceItsWindowStopsOrGoes)
{
    SearchCameras({0, 2});
    Click(0, At(3, 10));
    Click(1, At(3, 10));
    ASSERT_TRUE(WaitUntilShown(0));
    ASSERT_TRUE(WaitUntilShown(1));
    const Zelvio::CWorkStateMgr* work = Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance();
    // Takes a camera index, not a window index: camera 2 plays in window 1 here.
    const auto lsh = [this](int camera) { return m_cameras[size_t(camera)]->GetStreamData().LSH; };
    // Group and device keys are read while everything is still alive, so they can be asked about
    // after the page is gone.
    const unsigned int group = m_cameras[0]->GetStreamData().GroupLSH;
    const unsigned int device = m_dvr->m_struDevice.LSH;
    EXPECT_TRUE(work->IsStreamWork(lsh(0)));
    EXPECT_TRUE(work->IsStreamWork(lsh(2)));

    Window(1)->OnStop();
    ASSERT_TRUE(WaitForUi([&] { return !work->IsStreamWork(lsh(2)); }));
    // Camera 0 still plays, so the group and device it shares with camera 2 must stay in use.
    // Clearing them at the first stop would show here.
    EXPECT_TRUE(work->IsStreamWork(lsh(0)));
    EXPECT_TRUE(work->IsGroupWork(group));
    EXPECT_TRUE(work->IsDeviceWork(device));

    m_page.reset();
    // No waiting here: the marks must be given back by the time the page's destruction returns,
    // because no later notice will do it.
    EXPECT_FALSE(work->IsStreamWork(lsh(0)));
    EXPECT_FALSE(work->IsGroupWork(group));
    EXPECT_FALSE(work->IsDeviceWork(device));
}

// Neither window is stopped by the user. Both endings must reset the window just as a stop does,
// and differ in the message shown.
TEST_F(PlaybackPlayTest, TheEndOfTheFilesAndABrokenStreamStopTheWindowWithTheirNotice)
{
    SearchCameras({0, 1});
    // The second channel's only file ends at noon.
    Click(1, At(5, 11, 59, 58));
    ASSERT_TRUE(WaitUntilShown(1));
    // The condition moves stream time itself, so each poll brings the playback nearer to the end
    // of the file, which the click placed two seconds away.
    ASSERT_TRUE(WaitForUi([&] {
        CorlinkSim_AdvanceStreamTime("dvr", 400);
        return Toasted(" Window02:Playback complete.");
    })) << (m_toasts.empty() ? std::string() : m_toasts.back().toStdString());
    EXPECT_EQ(Window(1)->GetTimeText(), "0000-00-00 00:00:00");
    EXPECT_TRUE(Window(1)->PlayAction()->isEnabled());
    EXPECT_FALSE(Window(1)->PauseAction()->isEnabled());

    Click(0, At(3, 10));
    ASSERT_TRUE(WaitUntilShown(0));
    // The result of 1 confirms that the finished playback of window 1 is already closed and only
    // window 0 is left to break.
    ASSERT_EQ(CorlinkSim_BreakPlaybacks("dvr"), 1);
    ASSERT_TRUE(WaitForUi([&] {
        CorlinkSim_AdvanceStreamTime("dvr", 200);
        return Toasted(" Window01:Network exception occurs during VOD, VOD is terminated.");
    }));
    EXPECT_EQ(Window(0)->GetTimeText(), "0000-00-00 00:00:00");
    // Both endings are logged as stops although OnStop was never called. The starts add up as two
    // searches plus two plays.
    EXPECT_TRUE(WaitForUi([&] { return LogCount(801) == 2; }));
    EXPECT_EQ(LogCount(800), 2 + 2);
}

// Two kinds of pause look alike from the engine but not to the user: one ends by itself when the
// group is back in step, the other waits for Play.
TEST_F(PlaybackPlayTest, AGroupPauseShowsSynchronizingAndAUserPauseDoesNot)
{
    ui->m_pSynchronousChkBox->setChecked(true);
    SearchCameras({0, 2});
    Click(0, At(3, 10));
    ASSERT_TRUE(WaitUntilShown(0));
    ASSERT_TRUE(WaitUntilShown(1));

    // Window 2 runs a minute ahead: the group holds it for window 1.
    ASSERT_TRUE(Engine(1)->SetPlaybackTime(long(At(3, 10, 1))));
    // Stream time is pushed on with every poll, since the group can notice the gap only while the
    // streams run.
    ASSERT_TRUE(WaitForUi([&] {
        CorlinkSim_AdvanceStreamTime("dvr", 200);
        return Window(1)->GetTitle().contains("Synchronizing");
    })) << Window(1)->GetTitle().toStdString();
    // Play stays disabled while the group holds the window, so the user cannot resume it out of
    // step.
    EXPECT_FALSE(Window(1)->PlayAction()->isEnabled());
    EXPECT_EQ(Window(1)->GetState(), "Synchronizing");

    // Back in step, then paused by the user: no waiting shown, Play enabled.
    ASSERT_TRUE(state->m_pSynPlayback->SetSyncPlaybackTime(long(At(3, 11))));
    ASSERT_TRUE(WaitForUi([&] {
        CorlinkSim_AdvanceStreamTime("dvr", 200);
        return Window(1)->GetState().isEmpty() && Window(1)->PauseAction()->isEnabled();
    }));
    Window(0)->OnPause();
    ASSERT_TRUE(WaitForUi([&] { return Window(0)->PlayAction()->isEnabled(); }));
    EXPECT_FALSE(Window(0)->GetTitle().contains("Synchronizing"));
}

TEST_F(PlaybackPlayTest, FastAndSlowStopAtTheirLimitsAndPlayResumesTheGroupAtNormalSpeed)
{
    SearchCameras({0});
    Click(0, At(3, 10));
    ASSERT_TRUE(WaitUntilShown(0));
    // Speed counts in steps from 0 for normal. Four presses go 1, 2, 3 and stay at 3, so the
    // fourth is ignored, and no message is shown for it.
    for (int press = 0; press < 4; ++press)
        Window(0)->OnFastPlay();
    EXPECT_EQ(Engine(0)->GetPlayer().GetSpeed(), 3);
    Window(0)->OnPlay();
    EXPECT_EQ(Engine(0)->GetPlayer().GetSpeed(), 0);
    for (int press = 0; press < 4; ++press)
        Window(0)->OnSlowPlay();
    EXPECT_EQ(Engine(0)->GetPlayer().GetSpeed(), -3);
    // A step is a factor of two: -3 gives 1/2 x 1/2 x 1/2, shown as 1/8x.
    EXPECT_EQ(CPlaybackWnd::SpeedText(Engine(0)->GetPlayer().GetSpeed()), "1/8x");
    EXPECT_TRUE(m_toasts.empty());
    Window(0)->OnStop();

    ui->m_pSynchronousChkBox->setChecked(true);
    SearchCameras({0, 2});
    Click(0, At(3, 10));
    ASSERT_TRUE(WaitUntilShown(0));
    ASSERT_TRUE(WaitUntilShown(1));
    // Window 1 is given another speed before window 0 is paused, so the resume has to bring both
    // windows back to speed 0, not just the one whose Play was pressed.
    Window(1)->OnFastPlay();
    Window(0)->OnPause();
    ASSERT_TRUE(WaitForUi([&] { return Window(0)->PlayAction()->isEnabled(); }));
    Window(0)->OnPlay();
    for (int window : {0, 1}) {
        EXPECT_TRUE(WaitForUi([&] { return Window(window)->PauseAction()->isEnabled(); })) << window;
        EXPECT_EQ(Engine(window)->GetPlayer().GetSpeed(), 0) << window;
    }
}

// The log entry depends on success: the failed snapshot shows a message but must leave the count
// at 0, so the good one brings it to exactly 1.
TEST_F(PlaybackPlayTest, ASnapshotWhilePausedFailsWithoutALogAndAGoodOneIsLogged)
{
    ASSERT_TRUE(PlayFirstCamera());

    Window(0)->OnPause();
    ASSERT_TRUE(WaitForUi([&] { return Window(0)->PlayAction()->isEnabled(); }));
    Window(0)->OnSnapshot();
    ASSERT_TRUE(WaitForUi([&] { return ToastedPart("Snapshot failed."); }));
    EXPECT_EQ(LogCount(806), 0);

    Window(0)->OnPlay();
    ASSERT_TRUE(WaitForUi([&] { return Window(0)->PauseAction()->isEnabled(); }));
    // Waits for a picture after the resume, so the second snapshot does not race the restart of
    // the stream.
    ASSERT_TRUE(WaitForPicture(0, At(3, 10)));
    Window(0)->OnSnapshot();
    EXPECT_TRUE(WaitForUi([&] { return LogCount(806) == 1; }));
}

TEST_F(PlaybackPlayTest, AClipNeedsTwoGibibytesToStartAndIsStoppedWhenTheSpaceRunsOut)
{
    ASSERT_TRUE(PlayFirstCamera());
    // The video folder is not made yet: its space is that of the folder above.
    const std::string video = m_dir.Dir();

    // One GiB lies below the two needed, so the start is refused with an event and no clip begins.
    // The 8 GiB set later are well above the limit.
    UtiloSim_SetFreeSpace(video.c_str(), kPlayGiB);
    Window(0)->OnRecord();
    EXPECT_TRUE(WaitForUi([&] {
        return std::find(m_events.begin(), m_events.end(), "The space of hard drive is not enough.") != m_events.end();
    }));
    EXPECT_FALSE(Engine(0)->GetPlayer().IsClips());

    UtiloSim_SetFreeSpace(video.c_str(), 8 * kPlayGiB);
    Window(0)->OnRecord();
    ASSERT_TRUE(Engine(0)->GetPlayer().IsClips());
    ASSERT_TRUE(WaitForUi([&] { return Window(0)->RecordAction()->text() == "Stop Recording"; }));
    EXPECT_TRUE(WaitForUi([&] { return LogCount(802) == 1; }));
    // Lets the clip receive some stream before it is ended.
    CorlinkSim_AdvanceStreamTime("dvr", 2000);

    // The next tick stops the clip; its end shows the reason and the file.
    m_events.clear();
    UtiloSim_SetFreeSpace(video.c_str(), kPlayGiB);
    Window(0)->OnUpdateOSDTime();
    EXPECT_FALSE(Engine(0)->GetPlayer().IsClips());
    ASSERT_TRUE(WaitForUi([&] { return Window(0)->RecordAction()->text() == "Start Recording"; }));
    EXPECT_TRUE(WaitForUi([&] { return LogCount(803) == 1; }));
    EXPECT_TRUE(WaitForUi([&] { return ToastedPart(QString::fromStdString(video + "Video/")); }));
    // The events were cleared before the tick, so this message comes from the running clip being
    // stopped and not from the refused start above.
    EXPECT_NE(std::find(m_events.begin(), m_events.end(), "The space of hard drive is not enough."), m_events.end());
}

// OnRecord is a toggle: the second call ends the clip. The space check belongs to the starting
// branch only, so with 1 GiB free the same call still has to stop it.
TEST_F(PlaybackPlayTest, StoppingAClipIsNeverRefused)
{
    ASSERT_TRUE(PlayFirstCamera());
    Window(0)->OnRecord();
    ASSERT_TRUE(Engine(0)->GetPlayer().IsClips());
    CorlinkSim_AdvanceStreamTime("dvr", 1000);
    // A full disk must not keep the clip the user ends.
    UtiloSim_SetFreeSpace(m_dir.Dir().c_str(), kPlayGiB);
    Window(0)->OnRecord();
    EXPECT_FALSE(Engine(0)->GetPlayer().IsClips());
}

TEST_F(PlaybackPlayTest, SelectingAWindowBringsBackItsSearchOrResetsTheConditions)
{
    CComboBox* types = ui->m_pRecordTypeComboBox;
    // The entry is looked up by its data, not its position: the value 3 sits at index 4, as the
    // checks below confirm.
    types->setCurrentIndex(types->findData(3, Qt::UserRole));
    ui->m_pCalendarWidget->SetSelectedDate(QDate(2026, 11, 3), QDate(2026, 11, 4));
    SearchCameras({0});
    QDate first;
    QDate last;

    // Window 2 has no camera: today, all types.
    Window(1)->OnSelectedThis();
    EXPECT_EQ(types->currentIndex(), 0);
    ui->m_pCalendarWidget->GetSelectedDate(first, last);
    EXPECT_EQ(first, QDate::currentDate());

    // Going back to window 0 restores both the type and the whole date range of its search, though
    // selecting window 1 has just overwritten them in the page's controls.
    Window(0)->OnSelectedThis();
    EXPECT_EQ(types->currentIndex(), 4);
    EXPECT_EQ(types->currentData(Qt::UserRole).toInt(), 3);
    ui->m_pCalendarWidget->GetSelectedDate(first, last);
    EXPECT_EQ(first, QDate(2026, 11, 3));
    EXPECT_EQ(last, QDate(2026, 11, 4));
}

TEST_F(PlaybackPlayTest, AClickWithoutThePlaybackRightIsRefusedByName)
{
    SearchCameras({0});
    // The user without the right logs in only after the search, because a search is refused for
    // the same reason and would leave window 0 without an engine to click on.
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    ASSERT_NE(users->RegisterUser("petra", "Petra-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    ASSERT_TRUE(users->Login("petra", "Petra-Pass-1"));
    Click(0, At(3, 10));
    // A window without an engine ignores the click.
    Click(7, At(3, 10));
    QCoreApplication::processEvents();
    // The whole list is compared, so it also proves that the click on window 7 added no message.
    EXPECT_EQ(m_toasts, std::vector<QString>{QString::fromUtf8(m_cameras[0]->GetStreamData().Name)
                                             + " No remote playback privilege."});
    EXPECT_FALSE(Playing(0));
    // The refusal comes before any playback is opened on the recorder.
    EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 0);
}

}  // namespace
