// Instant playback in a live window of a real page: entering and leaving
// playback mode, the play controls by the last state, clips and the free
// space, quick and custom tags, and the page's slider, dates, calendar
// marks, slider tags and e-mail tool; and a picture from the X screen.
#include "MainViewPageFixture.h"

#include "MainViewBusiness/CPlayBackSearch.h"
#include "Public/Calendar/CCalendarLabel.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/GuiHelper.h"
#include "Public/TimeSlider/CChartView.h"
#include "Public/TimeSlider/CLineEditDialog.h"
#include "Public/TimeSlider/CTagSeries.h"
#include "Public/TimeSlider/CTagTimeSlider.h"
#include "Public/TimeSlider/CTimeRectSeries.h"
#include "Widget/CPushButton.h"
#include "liveview/CPreviewPlayBottom.h"
#include "liveview/CRemoteSearchDownLoad.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Playback/CPlaybackFile.h"
#include "Playback/CPlaybackRemote.h"
#include "Public/CClock.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <string>

using ZelvioTest::WaitForUi;
using Zelvio::CHandle;
using Zelvio::CStream;
using S = Zelvio::PlaybackRemoteStates;

namespace {

// The client's clock.
qint64 Now()
{
    // Once PutClocksAt has run this is the shifted time, not the machine's, so tests compare
    // recorded times against it.
    return qint64(Zelvio::CClock::Now());
}

qint64 NoonToday()
{
    // Noon in local time on the machine's own date; the client's clock plays no part, so the
    // result is the same before and after PutClocksAt.
    return QDateTime(QDate::currentDate(), QTime(12, 0)).toSecsSinceEpoch();
}

// Both clocks at that time of today, running on; 0 puts them back.
void PutClocksAt(qint64 at)
{
    if (at == 0) {
        Zelvio::CClock::SetNow(nullptr);
        CorlinkSim_SetNow(0);
        return;
    }
    // The distance to the real clock, negative for an earlier time. At a real 15:00:00 with noon
    // asked for it is -10800, and ten real seconds later the client reads 12:00:10.
    const qint64 offset = at - QDateTime::currentSecsSinceEpoch();
    CorlinkSim_SetNow(time_t(at));
    // The offset is captured by value because the clock function stays installed after this call
    // returns.
    Zelvio::CClock::SetNow([offset] { return time_t(QDateTime::currentSecsSinceEpoch() + offset); });
}

// Page 2 with its first window live on a recorder that keeps tags; another
// recorder's type is outside the tag list. Both recorded the last days in
// files of two minutes, the last one ending a minute before now, well after
// the instant playback's start; the first tags every fifth file. The clocks
// stand at noon, so the day holds recordings and tags at any hour the tests
// run.
class InstantPlaybackTest : public ZelvioTest::MainViewPageBase {
protected:
    std::string World() const override
    {
        // With the clocks at 12:00 the last file ends at 11:59. Playback goes 300 seconds back to
        // 11:55, which leaves about four minutes of recordings to play.
        const std::string end = std::to_string(m_noon - 60);
        return R"(<world domain="zelvio.sim">
  <device id="dvr" type="2201" profile="dvr" serial="ZV-I-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="2" firstChannel="1">
    <recordings channels="1" length="120" tagEvery="5" end=")" + end + R"("/>
  </device>
  <device id="door" type="1" profile="dvr" serial="ZV-I-DOOR" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1" firstChannel="1">
    <recordings channels="1" length="120" end=")" + end + R"("/>
  </device>
  <device id="hours" type="2201" profile="dvr" serial="ZV-I-HOURS" address="127.0.0.4" port="8000"
          password="Secret-1" analog="1" firstChannel="1">
    <recordings channels="1" days="7" end="live" types="0 1 2 0 6" lockEvery="12" tagEvery="8"/>
  </device>
</world>)";
    }
    void SetUp() override
    {
        // Destroying windows with native video children crashes the
        // offscreen platform: these run on the X screen only.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X screen";
        // Set only once the skip is behind. GoogleTest calls TearDown after a skipped SetUp too,
        // and the flag tells it that nothing was built.
        m_started = true;
        LiveViewTest::SetUp();
        // The clocks are set before the logins and before the page opens, so that the page sees
        // noon from its first search on.
        PutClocksAt(m_noon);
        m_dvr = Device("Lobby", "127.0.0.2");
        ASSERT_TRUE(m_dvr->Login());
        m_door = Device("Door", "127.0.0.3");
        ASSERT_TRUE(m_door->Login());
        ASSERT_TRUE(Zelvio::CUserMgr::Instance()->Login("root", "Root-Pass-1"));
        // In seconds: the 300 that the tests subtract from the present when they check where a
        // playback starts.
        ASSERT_TRUE(Settings()->SetInstantPlaybackTime(300));
        RefillModel();
        ASSERT_NE(m_model, nullptr);
        m_camera = Camera(m_dvr, 0);
        m_doorCamera = Camera(m_door, 0);
        ASSERT_TRUE(OpenPage(2));
        ASSERT_TRUE(Start(m_camera, m_window));
        // Both widgets are found by their object names, so a renamed one fails here and not later
        // through a null pointer.
        m_slider = m_page->findChild<CTagTimeSlider*>("m_pTimeSlider");
        m_date = m_page->findChild<CCalendarLabel*>("m_pDate");
        ASSERT_NE(m_slider, nullptr);
        ASSERT_NE(m_date, nullptr);
    }
    void TearDown() override
    {
        if (!m_started)
            return;
        // The clocks are static state; left shifted they would reach into the tests that follow.
        PutClocksAt(0);
        CorlinkSim_SetPlaybackAllowance("dvr", -1);
        // The handles this class adds are released before the base takes down what they refer to.
        m_doorCamera = CHandle<CStream>();
        m_door = CHandle<Zelvio::CDevice>();
        MainViewPageBase::TearDown();
    }

    static Zelvio::CSystemCfg* Settings()
    {
        return Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
    }
    // Into playback mode and on until the playback runs.
    static bool Playing(CPreviewPlayWnd* window)
    {
        // Both conditions are needed: a window can be playing back while its last state is already
        // a pause or another speed. The long limit allows for the search that comes before the
        // playback.
        return WaitForUi([&] { return window->IsPlaybacking() && window->GetLastPlaybackState() == S::StatePlayStart; },
                         40000);
    }
    // SwitchState toggles, so Enter is for a window that shows live pictures; called on one in
    // playback it would leave the mode and return false.
    static bool Enter(CPreviewPlayWnd* window)
    {
        window->SwitchState();
        return window->GetWndState() && Playing(window);
    }
    // State changes arrive through the event loop after the control returns, so tests wait for
    // them here instead of reading the state straight away.
    static bool LastState(CPreviewPlayWnd* window, int state)
    {
        return WaitForUi([&] { return window->GetLastPlaybackState() == state; });
    }
    static Zelvio::CPlaybackRemote* Remote(CPreviewPlayWnd* window)
    {
        return window->GetPlaybackPtr()->GetPlaybackRemote();
    }
    // The cast is unchecked and relies on the order of the chart's series: number 1 has to be the
    // one with the recorded periods.
    int Periods() const { return static_cast<CTimeRectSeries*>(m_slider->ChartView()->GetSeries(1))->PeriodCount(); }
    int SliderTags() const { return m_slider->TagSeries()->TagCount(); }
    // Counts the tags in the window's search result, while SliderTags counts those drawn on the
    // slider. Tests compare the two to see that the page has followed a search.
    static size_t TagCount(CPreviewPlayWnd* window)
    {
        Zelvio::CPlaybackFileList tags;
        window->GetPlaybackPtr()->GetTagFiles(tags);
        return tags.size();
    }
    // Keyed by the visible text, so the texts the tests look up must match the menu's exactly.
    // Separators are left out because they have no text to tell them apart.
    static std::map<QString, QAction*> PlaybackEntries(CPreviewPlayWnd* window)
    {
        std::map<QString, QAction*> entries;
        for (QAction* action : window->GetPlaybackMenu()->actions())
            if (!action->isSeparator())
                entries[action->text()] = action;
        return entries;
    }
    // Waits for the window's next search to end.
    static bool SearchEnds(CPreviewPlayWnd* window, const std::function<void()>& action)
    {
        // The spy is connected before the action runs, so a search that ends while the action is
        // still under way is counted too.
        QSignalSpy finished(window->GetPlaybackPtr(), &CPlayBackSearch::SearchFinish);
        action();
        const bool ended = WaitForUi([&] { return finished.count() > 0; });
        // The spy hears it on the search's thread; the page a little later.
        WaitForUi([] { return false; }, 100);
        return ended;
    }
    // A download of the window's first tag through its list.
    CRemoteSearchDownLoad* StartTagDownload(CPreviewPlayWnd* window)
    {
        // Opens and fills the list; it has to come before GetRemoteDownload is asked for it.
        window->OnSlotDownLoadTag();
        CRemoteSearchDownLoad* list = window->GetRemoteDownload();
        if (!list || list->Model()->rowCount() == 0)
            return nullptr;
        list->Model()->item(0, 0)->setCheckState(Qt::Checked);
        list->OnDownLoad();
        return list->IsDownloading() ? list : nullptr;
    }

    CHandle<Zelvio::CDevice> m_door;
    CHandle<CStream> m_doorCamera;
    CTagTimeSlider* m_slider = nullptr;
    CCalendarLabel* m_date = nullptr;
    bool m_started = false;
    // Taken once for each test object, before SetUp runs, so the end of the recordings in World
    // and the clocks rest on the same noon.
    const qint64 m_noon = NoonToday();
};

// Adds nothing to the fixture; the separate suite name lets a filter pick or leave out the
// screenshot.
class InstantPlaybackScreenshotTest : public InstantPlaybackTest {};

}  // namespace

TEST_F(InstantPlaybackTest, TheTagEntriesFollowTheDevicesTagSupport)
{
    CPreviewPlayWnd* other = m_page->GetHeldPlayWnds()[1];
    ASSERT_TRUE(Start(m_doorCamera, other));
    const struct {
        CPreviewPlayWnd* window;
        bool tags;
    } cases[] = {{m_window, true}, {other, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tags);
        // Not Enter: the menu and the buttons are checked right after the switch, before the
        // playback has started.
        c.window->SwitchState();
        ASSERT_TRUE(c.window->GetWndState());
        std::map<QString, QAction*> entries = PlaybackEntries(c.window);
        for (const char* text : {"Quick Add Tag", "Custom Add Tag", "Download Tag"})
            EXPECT_EQ(entries[text]->isVisible(), c.tags) << text;
        CPreviewPlayBottom* bar = c.window->GetToolBar();
        // isHidden tells whether the button itself was hidden, whereas isVisible would also be
        // false when a parent is not on the screen.
        for (QToolButton* button : {bar->m_pBtnQuickAddTag, bar->m_pBtnCustomAddTag, bar->m_pBtnDownLoadTag})
            EXPECT_EQ(!button->isHidden(), c.tags);
        EXPECT_FALSE(bar->m_pBtnPlay->isHidden());
        // Waits for the playback to run, so that the switch back leaves a started playback and not
        // a search still under way.
        ASSERT_TRUE(Playing(c.window));
        c.window->SwitchState();
        EXPECT_FALSE(c.window->GetWndState());
    }
}

TEST_F(InstantPlaybackTest, PlaybackStartsTheInstantTimeBackAndPlayFollowsTheLastState)
{
    // The window takes its start time somewhere inside Enter, so the two readings bracket it. If
    // they are 12:00:02 and 12:00:05, the start must lie from 11:55:02 to 11:55:05.
    const qint64 before = Now();
    ASSERT_TRUE(Enter(m_window));
    const qint64 after = Now();
    const qint64 start = m_window->GetRecordedStartTime();
    EXPECT_GE(start, before - 300);
    EXPECT_LE(start, after - 300);
    EXPECT_TRUE(m_page->GetBottomState() == CMainViewMulit::InstantPlayback);
    EXPECT_GT(Periods(), 0);
    EXPECT_GT(SliderTags(), 0);
    EXPECT_EQ(m_window->GetPlaySpeed(), "1x");

    // Playing: Play pauses; paused: it plays on at normal speed.
    m_window->PlaybackStartPlay();
    ASSERT_TRUE(LastState(m_window, S::StatePlayPause));
    EXPECT_FALSE(m_window->GetToolBar()->m_pBtnFast->isEnabled());
    EXPECT_EQ(m_window->GetToolBar()->m_pBtnPlay->toolTip(), "Normal Play");
    m_window->PlaybackStartPlay();
    ASSERT_TRUE(LastState(m_window, S::StatePlayNormal));
    EXPECT_TRUE(m_window->GetToolBar()->m_pBtnFast->isEnabled());
    m_window->PlaybackFast();
    ASSERT_TRUE(LastState(m_window, S::StatePlayFast));
    EXPECT_EQ(m_window->GetPlaySpeed(), "2x");

    // After the end of the recordings Play starts from the instant start
    // again, not where it ended.
    m_window->PlaybackStopPlay();
    ASSERT_TRUE(LastState(m_window, S::StatePlayStop));
    m_events.clear();
    // The end is announced by hand, as an observer would hear it, since playing to the real end
    // would take minutes.
    Remote(m_window)->NotifyObservers(S::StatePlayEnd, nullptr);
    ASSERT_TRUE(WaitForUi([&] { return ZelvioTest::Toast().contains("Playback finished."); }));
    // The end leaves the last state as it was; the next Play therefore starts from a stop and not
    // from a pause.
    EXPECT_EQ(m_window->GetLastPlaybackState(), int(S::StatePlayStop));
    m_window->PlaybackStartPlay();
    ASSERT_TRUE(Playing(m_window));
    // While no picture time is known GetOSDTime gives unsigned(-1). Widened to qint64 that is
    // 4294967295, which would fail the upper limit below.
    ASSERT_TRUE(WaitForUi([&] { return Remote(m_window)->GetPlayer().GetOSDTime() != unsigned(-1); }));
    const qint64 shown = Remote(m_window)->GetPlayer().GetOSDTime();
    // One second early allows for rounding, and 20 seconds for the time until the first reading.
    // Playing on from the end of the recordings would show about 11:59, some 240 seconds after the
    // start, far outside.
    EXPECT_GE(shown, start - 1);
    EXPECT_LE(shown, start + 20);
}

// A recorder that records all day in hour files up to the present, as the
// demo's does: the last minutes play at any hour, the hour in progress too,
// and just after midnight, when they began the day before.
TEST_F(InstantPlaybackTest, HourFilesRecordingToThePresentPlayTheLastMinutesAtAnyHour)
{
    CHandle<Zelvio::CDevice> hours = Device("Hours", "127.0.0.4");
    ASSERT_TRUE(hours->Login());
    CHandle<CStream> camera = Camera(hours, 0);
    CPreviewPlayWnd* window = m_page->GetHeldPlayWnds()[1];
    ASSERT_TRUE(Start(camera, window));
    // Going 300 seconds back, 00:02 starts at 23:57 of the day before, 00:05 exactly at midnight,
    // and 23:55 at 23:50 within the same day.
    for (const QTime at : {QTime(0, 2), QTime(0, 5), QTime(23, 55)}) {
        SCOPED_TRACE(at.toString().toStdString());
        // The client and the simulated world at that hour of today, running on.
        const qint64 now = QDateTime(QDate::currentDate(), at).toSecsSinceEpoch();
        // Moved while this window is live, so that Enter takes its start time from the new hour.
        PutClocksAt(now);
        ASSERT_TRUE(Enter(window));
        // The page's slider shows its time whole beside the page's tools.
        ASSERT_TRUE(WaitForUi([&] { return !m_slider->ChartView()->MidText().isEmpty(); }));
        const QFontMetrics metrics(m_slider->ChartView()->font());
        // The chart must hold the time text and 48 pixels more, measured in the font it really
        // uses.
        EXPECT_GE(m_slider->ChartView()->width(),
                  metrics.horizontalAdvance(m_slider->ChartView()->MidText()) + 48);
        const qint64 start = window->GetRecordedStartTime();
        EXPECT_GE(start, now - 300);
        // The clocks run on from the given time while Enter works, which the five seconds allow
        // for.
        EXPECT_LE(start, now - 300 + 5);
        ASSERT_TRUE(WaitForUi([&] { return Remote(window)->GetPlayer().GetOSDTime() != unsigned(-1); }));
        const qint64 shown = Remote(window)->GetPlayer().GetOSDTime();
        EXPECT_GE(shown, start - 1);
        EXPECT_LE(shown, start + 20);
        // Back to live before the next hour is set, since Enter needs a live window.
        window->SwitchState();
        EXPECT_FALSE(window->GetWndState());
    }
}

TEST_F(InstantPlaybackTest, OnlyTheSelectedWindowMovesTheSliderAndLeavingKeepsTheLiveConnection)
{
    ASSERT_TRUE(Enter(m_window));
    ASSERT_TRUE(WaitForUi([&] { return !m_slider->ChartView()->MidText().isEmpty(); }));
    // Another window selected: the slider stays where it is.
    m_page->GetHeldPlayWnds()[1]->SingleClick();
    // Read after the other window is selected, when the slider should no longer move.
    const QString held = m_slider->ChartView()->MidText();
    // The playback goes on by more than a second in this time, so a slider that still followed it
    // would show another text.
    WaitForUi([] { return false; }, 1600);
    EXPECT_EQ(m_slider->ChartView()->MidText(), held);
    m_window->SingleClick();
    ASSERT_TRUE(WaitForUi([&] { return m_slider->ChartView()->MidText() != held; }, 3000));

    // Back to live: playback and download stop, the live picture returns
    // from the connection that kept running.
    CRemoteSearchDownLoad* list = StartTagDownload(m_window);
    ASSERT_NE(list, nullptr);
    // Taken before the switch. The same count at the end shows that no new live stream was opened,
    // which a moving picture alone would not prove.
    const uint64_t opens = CorlinkSim_CallCount("CORLINK_RealPlay_V40");
    m_window->SwitchState();
    EXPECT_FALSE(m_window->GetWndState());
    EXPECT_FALSE(m_window->IsPlaybacking());
    // A negative index means that no download is running.
    EXPECT_LT(Remote(m_window)->GetDownloader().GetCurrentIndex(), 0);
    EXPECT_TRUE(m_window->IsPreviewing());
    EXPECT_FALSE(m_window->GetPreviewFrame()->isHidden());
    EXPECT_TRUE(m_window->GetPlaybackFrame()->isHidden());
    const quint64 frames = m_window->GetPreviewFrame()->PresentedCount();
    // Each poll moves the recorder's stream on by 40 ms, so new frames keep coming until the
    // window presents one. The counter tells a fresh frame from the last one still standing there.
    ASSERT_TRUE(WaitForUi([&] {
        CorlinkSim_AdvanceStreamTime("dvr", 40);
        return m_window->GetPreviewFrame()->PresentedCount() > frames;
    }));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_RealPlay_V40"), opens);
    EXPECT_TRUE(m_page->GetBottomState() == CMainViewMulit::LivePreview);
}

TEST_F(InstantPlaybackTest, WithoutThePlaybackRightTheWindowStaysLive)
{
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    using P = Zelvio::tagPermissionData;
    // She gets the preview right for this one camera and no playback right; 0 means the rights
    // were accepted.
    ASSERT_EQ(users->FindUserByName("olga")->SetAssignedPermises({{P::Preview, {Key(m_camera)}}}), 0);
    ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
    // Cleared after the login, so that the single event counted below can come only from the
    // switch.
    m_events.clear();
    m_window->SwitchState();
    EXPECT_FALSE(m_window->GetWndState());
    // The refusal comes within SwitchState, so the event is read without waiting.
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], QString::fromUtf8(m_camera->GetStreamData().Name) + " No remote playback privilege.");
}

TEST_F(InstantPlaybackTest, AClipStopsWhenTheSpaceRunsShortAndSaysWhy)
{
    ASSERT_TRUE(Enter(m_window));
    m_window->PlaybackRecord();
    // Recording starts only after the call has returned, and the button's text follows separately;
    // hence two waits.
    ASSERT_TRUE(WaitForUi([&] { return m_window->IsPlaybackRecord(); }));
    ASSERT_TRUE(WaitForUi([&] { return m_window->GetToolBar()->m_pBtnPlaybackRecord->toolTip() == "Stop Recording"; }));
    m_events.clear();
    const std::string video = m_dir.Dir() + "Video/";
    // The folder has to exist before its free space is set.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(video)));
    // 2 GiB less 4096 bytes, which is 2147479552 and just under the limit. The ull suffix matters:
    // 2 << 30 does not fit a 32-bit int.
    UtiloSim_SetFreeSpace(video.c_str(), (2ull << 30) - 4096);
    // The window looks at the space every three seconds; a busy machine's
    // timers come late.
    ASSERT_TRUE(WaitForUi([&] { return !m_window->IsPlaybackRecord(); }, 30000));
    ASSERT_TRUE(WaitForUi([&] { return !m_events.empty(); }));
    EXPECT_EQ(m_events, std::vector<QString>{"The space of hard drive is not enough."});
    // The clip's file, whose link came before the reason.
    QDirIterator files(QString::fromStdString(video), QDir::Files, QDirIterator::Subdirectories);
    // The clip was cut short, but what was recorded until then stays on the disk.
    EXPECT_TRUE(files.hasNext());
    EXPECT_EQ(m_window->GetToolBar()->m_pBtnPlaybackRecord->toolTip(), "Start Recording");
    // With too little room no clip starts.
    m_events.clear();
    // The refusal is immediate, so neither the state nor the event needs a wait, unlike the stop
    // above.
    m_window->PlaybackRecord();
    EXPECT_FALSE(m_window->IsPlaybackRecord());
    EXPECT_EQ(m_events, std::vector<QString>{"The space of hard drive is not enough."});
}

TEST_F(InstantPlaybackTest, AQuickTagWaitsForTheDownloadAndIsListedAfterIt)
{
    ASSERT_TRUE(Enter(m_window));
    // The starting count, against which the result, the slider and the list are checked at the
    // end.
    const size_t tags = TagCount(m_window);
    ASSERT_GT(tags, 0u);
    CRemoteSearchDownLoad* list = StartTagDownload(m_window);
    ASSERT_NE(list, nullptr);
    // An unchanged count shows that the tag was refused before anything was sent to the recorder,
    // not merely that a message appeared.
    const uint64_t inserts = CorlinkSim_CallCount("CORLINK_InsertRecordLabel");
    m_window->OnSlotQuickAddTag();
    EXPECT_TRUE(ZelvioTest::Toast().contains("Please stop download first.")) << ZelvioTest::Toast().toStdString();
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_InsertRecordLabel"), inserts);
    // Deleting a tag on the slider waits as well.
    m_page->OnSlotDelTag(time_t(Now() - 1000));
    EXPECT_TRUE(ZelvioTest::Toast().contains("Please stop download tag first.")) << ZelvioTest::Toast().toStdString();
    // Waits for the download to end by itself; the same call that was refused above must then go
    // through.
    ASSERT_TRUE(WaitForUi([&] { return !list->IsDownloading(); }, 30000));

    // Adding a tag searches again. Waiting for that search matters because the three counts below
    // come from its result.
    ASSERT_TRUE(SearchEnds(m_window, [&] { m_window->OnSlotQuickAddTag(); }));
    EXPECT_EQ(TagCount(m_window), tags + 1);
    EXPECT_EQ(SliderTags(), int(tags + 1)) << "the slider is drawn again";
    EXPECT_EQ(list->Model()->rowCount(), int(tags + 1)) << "and the list refilled";
    EXPECT_TRUE(m_window->IsPlaybacking()) << "the playback goes on";
}

TEST_F(InstantPlaybackTest, TheCustomTagDialogHoldsThePlaybackAndRestoresWhatWasBefore)
{
    ASSERT_TRUE(Enter(m_window));
    // Answers the dialog once the pause has arrived, after an optional step.
    auto answer = [this](const QString& name, std::function<void()> meanwhile) {
        // The dialog is modal and OnSlotCustomAddTag returns only when it closes, so answer has to
        // be called first. It leaves a timer that works from within the dialog's own event loop.
        auto* timer = new QTimer;
        timer->setInterval(5);
        // Everything is captured by copy because answer has returned long before the timer fires;
        // the timer pointer is copied too, and the timer deletes itself once it is done.
        QObject::connect(timer, &QTimer::timeout, [=] {
            auto* dialog = qobject_cast<CLineEditDialog*>(QApplication::activeModalWidget());
            // Fires every 5 ms until the dialog is up and the pause has arrived. Answering earlier
            // would close the dialog before the playback was held.
            if (!dialog || m_window->GetLastPlaybackState() != S::StatePlayPause)
                return;
            // Stopped before the optional step, which may process events itself: a timer still
            // running would come in here a second time.
            timer->stop();
            timer->deleteLater();
            EXPECT_FALSE(dialog->TimeEdit()->text().isEmpty());
            if (meanwhile)
                meanwhile();
            // An empty name stands for cancelling, so these calls add no tag.
            if (name.isEmpty()) {
                dialog->reject();
            } else {
                dialog->NameEdit()->setText(name);
                dialog->accept();
            }
        });
        timer->start();
    };
    const size_t tags = TagCount(m_window);

    // Running: paused while the dialog is up, playing again afterwards.
    answer("Gate", nullptr);
    m_window->OnSlotCustomAddTag();
    // The dialog ends its pause with StatePlayResume, while the Play button gives StatePlayNormal.
    // The state thus shows that the dialog itself set the playback going again.
    ASSERT_TRUE(LastState(m_window, S::StatePlayResume));
    ASSERT_TRUE(WaitForUi([&] { return TagCount(m_window) == tags + 1; }));

    // Paused before: paused after.
    m_window->PlaybackStartPlay();
    ASSERT_TRUE(LastState(m_window, S::StatePlayPause));
    answer(QString(), nullptr);
    m_window->OnSlotCustomAddTag();
    // The state is already a pause, so waiting for it would succeed at once. The fixed time gives
    // an unwanted resume the chance to show up.
    WaitForUi([] { return false; }, 300);
    EXPECT_EQ(m_window->GetLastPlaybackState(), int(S::StatePlayPause));
    m_window->PlaybackStartPlay();
    ASSERT_TRUE(LastState(m_window, S::StatePlayNormal));

    // Ended while the dialog was up: nothing to resume.
    answer(QString(), [this] {
        m_window->PlaybackStopPlay();
        // Waits inside the dialog for the stop, so that it closes over a playback that has really
        // ended.
        WaitForUi([&] { return m_window->GetLastPlaybackState() == S::StatePlayStop; });
    });
    m_window->OnSlotCustomAddTag();
    WaitForUi([] { return false; }, 300);
    EXPECT_FALSE(m_window->IsPlaybacking());
    EXPECT_EQ(m_window->GetLastPlaybackState(), int(S::StatePlayStop));
}

TEST_F(InstantPlaybackTest, TheSliderShowsOnlyTheSelectedWindowsResults)
{
    ASSERT_TRUE(Enter(m_window));
    const int tags = SliderTags();
    ASSERT_GT(tags, 0);
    // Each tag on the slider carries its name, as the recorder keeps it.
    QStringList kept;
    Zelvio::CPlaybackFileList files;
    m_window->GetPlaybackPtr()->GetTagFiles(files);
    // The names are converted from the recorder's text to Unicode first, as the slider's names are
    // QStrings.
    for (const Zelvio::CPlaybackFile* file : files)
        kept << qZelvio::ConvertToUnicode(file->FileName.c_str(), false);
    for (const CTagSeries::RecordData& tag : m_slider->TagSeries()->Tags()) {
        EXPECT_FALSE(tag.name.isEmpty()) << "the tag at " << tag.startPoint.x();
        EXPECT_TRUE(kept.contains(tag.name)) << tag.name.toStdString();
    }
    CPreviewPlayWnd* other = m_page->GetHeldPlayWnds()[1];
    ASSERT_TRUE(Start(m_doorCamera, other));
    // Set up before the switch, so that the end of the other window's search cannot be missed.
    QSignalSpy finished(other->GetPlaybackPtr(), &CPlayBackSearch::SearchFinish);
    other->SwitchState();
    // Selected again before the other search's end is handled.
    m_window->SingleClick();
    ASSERT_TRUE(WaitForUi([&] { return finished.count() > 0; }));
    // Gives the page time to handle the end of that search. Without it the check below could pass
    // before any wrong redraw had happened.
    WaitForUi([] { return false; }, 100);
    EXPECT_EQ(SliderTags(), tags);
    EXPECT_FALSE(other->IsPlaybacking()) << "its results wait for its selection";
    // Selecting the window shows its waiting results at once: no tags, but its recorded periods.
    other->SingleClick();
    EXPECT_EQ(SliderTags(), 0) << "the door recorder keeps no tags";
    EXPECT_GT(Periods(), 0);
}

TEST_F(InstantPlaybackTest, DatesSearchOnlyForANewDay)
{
    ASSERT_TRUE(Enter(m_window));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(m_window->GetSearchDate(), today);
    // The count of file searches is the measure: the same day must leave it alone, a new one must
    // raise it.
    const uint64_t searches = CorlinkSim_CallCount("CORLINK_FindFile_V30");
    m_page->SetCalenderDate(today);
    // Time for a wrongly started search to reach the recorder before the count is compared.
    WaitForUi([] { return false; }, 200);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), searches);

    // Midnight passes while it plays back: the container's date change searches the new day.
    ASSERT_TRUE(SearchEnds(m_window, [&] { m_container->SetCurrentDate(today.addDays(1)); }));
    EXPECT_GT(CorlinkSim_CallCount("CORLINK_FindFile_V30"), searches);
    EXPECT_EQ(m_window->GetSearchDate(), today.addDays(1));
    EXPECT_EQ(m_date->getDate(), today.addDays(1));
    ASSERT_TRUE(SearchEnds(m_window, [&] { m_container->SetCurrentDate(today); }));
}

TEST_F(InstantPlaybackTest, DeletingATagSearchesAgainAndRenamingDoesNot)
{
    ASSERT_TRUE(Enter(m_window));
    Zelvio::CPlaybackFileList tags;
    m_window->GetPlaybackPtr()->GetTagFiles(tags);
    ASSERT_GE(tags.size(), 2u);
    // The start times identify the two tags for the recorder. They are copied as plain numbers and
    // the list is cleared, so nothing refers to the old results when the next search replaces
    // them.
    const long first = tags[0]->BegTime;
    const long second = tags[1]->BegTime;
    tags.clear();
    const int drawn = SliderTags();

    const uint64_t searches = CorlinkSim_CallCount("CORLINK_FindFile_V30");
    const uint64_t renames = CorlinkSim_CallCount("CORLINK_ModifyRecordLabel");
    const uint64_t deletes = CorlinkSim_CallCount("CORLINK_DelRecordLabel");
    m_page->OnModifyTagName("Front gate", time_t(second));
    // A rename must not search, so there is nothing to wait for but time.
    WaitForUi([] { return false; }, 200);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_ModifyRecordLabel"), renames + 1);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), searches) << "no new search";

    // The tag is picked by its time, and the deletion searches again.
    ASSERT_TRUE(SearchEnds(m_window, [&] { m_page->OnSlotDelTag(time_t(first)); }));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_DelRecordLabel"), deletes + 1);
    EXPECT_EQ(SliderTags(), drawn - 1);
    m_window->GetPlaybackPtr()->GetTagFiles(tags);
    // The former second tag now comes first. Its new name is read from the repeated search, so it
    // shows that the recorder kept the rename.
    EXPECT_EQ(tags[0]->BegTime, second);
    EXPECT_EQ(tags[0]->FileName, "Front gate");
    EXPECT_TRUE(m_window->IsPlaybacking()) << "a restarted search plays on";
}

TEST_F(InstantPlaybackTest, TheEmailToolChecksTheRightAndTheSettings)
{
    Zelvio::CEmailCfg* mail = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetEmailCfg();
    ASSERT_NE(mail, nullptr);
    // At the defaults it asks first.
    bool asked = false;
    // Set before the click, because the question is modal and OnSendEmailBtnClicked would not
    // return until it is answered.
    ZelvioTest::AnswerNextModal([&](QWidget* box) {
        asked = box->findChildren<QWidget*>().size() > 0;
        static_cast<QDialog*>(box)->reject();
    });
    // The flag can turn true only if a box appeared and held some widgets.
    m_page->OnSendEmailBtnClicked();
    EXPECT_TRUE(asked);

    // Only the port set: configured, no question.
    mail->SetSMTPPort(465);
    QTimer guard;
    bool modal = false;
    // Closes any box that does come up, so a wrong question fails the test and does not leave it
    // hanging.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            modal = true;
            static_cast<QDialog*>(box)->reject();
        }
    });
    guard.start(5);
    m_page->OnSendEmailBtnClicked();
    // Lets the guard catch a box that opens only after the click has returned.
    WaitForUi([] { return false; }, 100);
    EXPECT_FALSE(modal);
    guard.stop();

    // Without the e-mail right it says so.
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
    // The login may leave events of its own; only the tool's answer is to be compared.
    m_events.clear();
    m_page->OnSendEmailBtnClicked();
    EXPECT_EQ(m_events, std::vector<QString>{"No email privilege."});
    // The mail settings belong to a singleton, so the port is put back.
    mail->SetSMTPPort(25);
}

TEST_F(InstantPlaybackTest, TheShownMonthMarksTheRecordedDays)
{
    CCalendarWidget* calendar = m_date->GetCalendarWidget();
    const QDate today = QDate::currentDate();
    // The marks come from a search of the month that is still running when the page opens, so the
    // first one is waited for.
    ASSERT_TRUE(WaitForUi([&] { return calendar->IsHasDayTick(today); }));
    const QDate before = today.addDays(-2);
    // The marks belong to the shown month only. On the 2nd, two days earlier is the last day of
    // the previous month and says nothing about them.
    if (before.month() == today.month()) {
        EXPECT_TRUE(calendar->IsHasDayTick(before));
    }
    const QDate old = today.addDays(-5);
    // The same limit: up to the 5th of a month this check is left out.
    if (old.month() == today.month()) {
        EXPECT_FALSE(calendar->IsHasDayTick(old)) << "recorded the last three days only";
    }
    // Another month shown: the marks go and that month is checked.
    const QDate earlier = today.addMonths(-1);
    m_page->OnCalcPageChanged(earlier.year(), earlier.month());
    // Checked without waiting: the marks go as soon as the month changes, before the search of the
    // new month can end.
    EXPECT_FALSE(calendar->IsHasDayTick(today));
    // A window stopped: no marks.
    m_page->OnCheckRemoteFile();
    // The marks must be back first, or their absence after the stop would prove nothing.
    ASSERT_TRUE(WaitForUi([&] { return calendar->IsHasDayTick(today); }));
    m_window->StopPreview();
    ASSERT_TRUE(WaitForUi([&] { return !calendar->IsHasDayTick(today); }));
    // Out-of-range months do nothing.
    m_page->CheckOneMonthRemoteFile(m_camera, 10000, 1);
    m_page->CheckOneMonthRemoteFile(m_camera, 2026, 13);
    WaitForUi([] { return false; }, 100);
    EXPECT_FALSE(calendar->IsHasDayTick(today));
}

TEST_F(InstantPlaybackScreenshotTest, AWindowInPlaybackWithTheSliderAndTheDownloadList)
{
    CPreviewPlayWnd* other = m_page->GetHeldPlayWnds()[1];
    ASSERT_TRUE(Start(m_doorCamera, other));
    ASSERT_TRUE(Enter(m_window));
    m_window->OnSlotDownLoadTag();
    CRemoteSearchDownLoad* list = m_window->GetRemoteDownload();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->Model()->rowCount(), 1);
    list->Model()->item(0, 0)->setCheckState(Qt::Checked);
    // Ticks the first and the third row when there are three, so that the picture shows an
    // unticked row between them.
    if (list->Model()->rowCount() >= 3)
        list->Model()->item(2, 0)->setCheckState(Qt::Checked);
    list->OnDownLoad();
    // The downloads finish first, so that the status in the picture does not depend on the
    // machine's speed.
    ASSERT_TRUE(WaitForUi([&] { return !list->IsDownloading(); }, 30000));
    // The list is placed by screen coordinates, so the point within the page is converted; it then
    // lies at the same spot in every picture.
    list->move(m_page->mapToGlobal(QPoint(335, 338)));
    list->resize(650, 316);
    m_window->SingleClick();
    // The pointer over the slider: it takes the room of the preview tools.
    m_page->OnEnterTimeSliderArea();
    WaitForUi([] { return false; }, 500);
    // Moves the streams on in ten steps of 40 ms and lets the page draw after each, so that the
    // windows have current pictures.
    for (int i = 0; i < 10; ++i) {
        CorlinkSim_AdvanceStreamTime("", 40);
        WaitForUi([] { return false; }, 40);
    }
    // The video's rectangle is given within its window; the shift turns it into page coordinates,
    // which the cut-out picture uses as well.
    const QRect video = m_window->GetVideoRect().translated(m_window->mapTo(m_page, QPoint(0, 0)));
    // A quarter of the width to the left of the centre, a point well inside the picture.
    const QPoint inVideo = video.center() - QPoint(video.width() / 4, 0);
    // The grab is repeated until the condition holds, with the stream moved on by the second
    // function, and only then cut to the page.
    const QImage shot = ZelvioTest::GrabScreenUntil(
                            [&](const QImage& screen) {
                                // The condition sees the whole screen, so the page's corner is
                                // added to the point. After the cut below, inVideo is used without
                                // it.
                                return screen.pixelColor(m_page->geometry().topLeft() + inVideo) != QColor(77, 82, 86);
                            },
                            [] { CorlinkSim_AdvanceStreamTime("", 40); })
                            .copy(m_page->geometry());
    ZelvioTest::Keep(shot, "lv-instant.png");
    EXPECT_NE(shot.pixelColor(inVideo), QColor(77, 82, 86)) << "the playback picture shows";
    EXPECT_TRUE(m_slider->isVisible());
    EXPECT_GT(Periods(), 0);
    EXPECT_GT(SliderTags(), 0);
    // Row 0 was ticked in any case, so its status is there to check however many tags the list
    // holds.
    EXPECT_EQ(list->StatusText(0), "Download Completed");
}
