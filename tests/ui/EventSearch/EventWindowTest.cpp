// An event play window's answers to its player's states, its channel
// pop-up, and the download dialog of its camera's event files.
#include "EventSearchFixture.h"

#include "EventSearch/CEventPlaybackPlayWnd.h"
#include "EventSearch/CEventSearchDownLoad.h"
#include "liveview/CPlayWndGroup.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackEvent.h"
#include "Playback/CStreamPlayer.h"
#include "PreviewEx/COtherWorkState.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CSingleton.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace ZelvioTest;
using Zelvio::CHandle;
using States = Zelvio::StreamPlayerStates;

namespace {

// Four windows share one playback engine and one window group. A channel number n is found at
// m_cameras[n - 1], and window i at m_windows[i], which is also the player's index in the engine.
class EventWindowTest : public EventSearchTest {
protected:
    void SetUp() override
    {
        EventSearchTest::SetUp();
        QDir().mkpath(QString::fromStdString(m_dir.Dir() + "Video/"));
        UtiloSim_SetFreeSpace(m_dir.Dir().c_str(), 100ull << 30);
        m_rec = Recorder();
        // Camera counts from 0 here while the tests speak of channels from 1, so channel 0 in this
        // loop becomes the camera of channel 1.
        for (unsigned long channel = 0; channel < 6; ++channel)
            m_cameras.push_back(Camera(m_rec, channel));
        // m_owned keeps the windows alive; m_windows holds the same ones as plain pointers, in the
        // same order, for the calls that take a list of them.
        for (int i = 0; i < 4; ++i) {
            m_owned.push_back(std::make_unique<CEventPlaybackPlayWnd>());
            m_windows.push_back(m_owned.back().get());
        }
        m_group.AddPlay(m_windows);
        for (CEventPlaybackPlayWnd* window : m_windows)
            window->SetPlayBackEvent(&m_engine);
    }
    void TearDown() override
    {
        // The windows hold a pointer to m_engine, so they go while it still exists. The pointers
        // in m_windows dangle from here on.
        m_owned.clear();
        m_engine.StopPlayback();
        m_engine.Clear();
        // The camera and device handles are let go by hand because members are destroyed after
        // TearDown, which would be too late for the base fixture.
        m_cameras.clear();
        m_rec = CHandle<Zelvio::CDevice>();
        EventSearchTest::TearDown();
    }
    // What the page does after a search: the first windows get cameras.
    void Assign(const std::vector<unsigned>& channels)
    {
        // The lists run in parallel: entry i of channels, ids, names and keys describes window i.
        // At most four channels fit, each from 1 to 6, as nothing here checks the bounds.
        std::vector<void*> ids;
        std::vector<std::string> names;
        std::vector<unsigned> keys;
        for (size_t i = 0; i < channels.size(); ++i) {
            // Channel 5, for example, takes m_cameras[4].
            CHandle<Zelvio::CStream> camera = m_cameras[channels[i] - 1];
            m_windows[i]->SetStream(camera);
            m_windows[i]->SetGroupAndStreamName(QStringLiteral("Hall"),
                                                QString::fromStdString(camera->GetStreamData().Name));
            ids.push_back(reinterpret_cast<void*>(m_windows[i]->GetPlayWndId()));
            names.push_back(camera->GetStreamData().Name);
            keys.push_back(camera->GetStreamData().LSH);
        }
        // A failed ASSERT leaves this helper and not the test that called it; the test is marked
        // as failed but goes on.
        ASSERT_TRUE(m_engine.SetPlayChannels(channels, ids, names, "Hall", keys));
    }
    void Notify(int window, States::StateType state)
    {
        // The state is handed to the player's observers directly, so a test can go through states
        // in any order without a stream. Events queued by the notice are run before the return,
        // and expectations can follow straight away.
        m_engine.GetStreamPlayer(unsigned(window))->NotifyObservers(state);
        QCoreApplication::processEvents();
    }
    static bool Working(unsigned key) { return Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->IsStreamWork(key); }

    Zelvio::CPlaybackEvent m_engine;
    CPlayWndGroup m_group;
    std::vector<std::unique_ptr<CEventPlaybackPlayWnd>> m_owned;
    std::vector<CEventPlaybackPlayWnd*> m_windows;
    CHandle<Zelvio::CDevice> m_rec;
    std::vector<CHandle<Zelvio::CStream>> m_cameras;
};

}  // namespace

TEST_F(EventWindowTest, PlayerStatesShowInTitleButtonsAndTheCamerasUse)
{
    AddEvents(1, 2);
    // 86399 is the last second of a day of 86400, so the range ends at 23:59:59 and does not reach
    // the next day.
    ASSERT_TRUE(m_engine.FindEventFiles(m_rec->GetChannelByChanNo(1), long(Day()), long(Day() + 86399)));
    Assign({1});
    CEventPlaybackPlayWnd& window = *m_windows[0];
    const std::string name = m_cameras[0]->GetStreamData().Name;
    const QString title = QStringLiteral(" Window01:Hall ") + QString::fromStdString(name);
    EXPECT_EQ(window.GetTitle(), title);
    const unsigned key = m_cameras[0]->GetStreamData().LSH;
    // The registry is the process's: uses of an earlier test's camera of
    // the same key go first.
    for (int i = 0; i < 100 && Working(key); ++i)
        Zelvio::COtherWorkState::DelStreamWorkState(key);

    // Playback itself is not started in this test. This notice makes the window register the
    // camera as in use, and the stops further down are measured against that one use.
    Notify(0, States::StatePlayStart);
    EXPECT_TRUE(window.CaptureButton()->isEnabled());
    EXPECT_TRUE(window.SoundButton()->isEnabled());
    EXPECT_TRUE(Working(key));

    // The engine's own pause is shown; one the user asked for is not.
    Notify(0, States::StatePlayPause);
    EXPECT_EQ(window.GetTitle(), title + QStringLiteral("(Synchronizing)"));
    EXPECT_FALSE(window.CaptureButton()->isEnabled());
    Notify(0, States::StatePlayResume);
    // OnPause leaves a mark that the next pause notice uses up. Of the three pauses here the first
    // shows the suffix, the second finds the mark and does not, and the third shows it again.
    window.OnPause();
    Notify(0, States::StatePlayPause);
    EXPECT_EQ(window.GetTitle(), title);
    // The request went with that pause.
    Notify(0, States::StatePlayPause);
    EXPECT_EQ(window.GetTitle(), title + QStringLiteral("(Synchronizing)"));

    // Stepping takes snapshots away until normal speed or a resume.
    for (States::StateType back : {States::StatePlayNormal, States::StatePlayResume}) {
        Notify(0, States::StatePlayFrame);
        EXPECT_FALSE(window.CaptureButton()->isEnabled());
        EXPECT_FALSE(window.SnapshotAction()->isEnabled());
        // Fast play does not count as a return from stepping, so the button has to stay off until
        // the state held in back arrives.
        Notify(0, States::StatePlayFast);
        EXPECT_FALSE(window.CaptureButton()->isEnabled());
        Notify(0, back);
        EXPECT_TRUE(window.CaptureButton()->isEnabled());
        EXPECT_TRUE(window.SnapshotAction()->isEnabled());
    }

    // Every kind of stop clears the time and lets the camera go.
    // (The camera is in use once, from the start above.)
    bool started = true;
    for (States::StateType stop : {States::StatePlayStop, States::StatePlayEnd, States::StatePlayException}) {
        // The first round uses the start made earlier and later rounds make their own, so one
        // start meets one stop. A second start would leave the camera in use after the stop and
        // fail the check on Working.
        if (!started)
            Notify(0, States::StatePlayStart);
        started = false;
        // Day() is midnight, so 3600 seconds later reads 01:00:00. Setting a real time first makes
        // the zero text after the stop a change and not a leftover.
        window.SetOSDTime(long(Day() + 3600));
        EXPECT_EQ(window.GetTimeText(), QStringLiteral("2026-03-01 01:00:00"));
        ASSERT_TRUE(Working(key));
        Notify(0, stop);
        EXPECT_EQ(window.GetTimeText(), QStringLiteral("0000-00-00 00:00:00"));
        EXPECT_FALSE(Working(key));
        EXPECT_FALSE(window.CaptureButton()->isEnabled());
        EXPECT_FALSE(window.RecordButton()->isEnabled());
    }
    // The exception is last in the loop's list, so its message is the latest event when the loop
    // ends.
    EXPECT_EQ(m_events.back(), "Network exception occurs during VOD, VOD is terminated.");

    // A window without a camera ignores double clicks; Reset empties it.
    window.Reset();
    // The group and camera names go from the title, while the window keeps its own number.
    EXPECT_EQ(window.GetTitle(), QStringLiteral(" Window01:"));
    EXPECT_FALSE(window.ChannelMenu()->isEnabled());
    // A negative time is shown as the zero text and not converted into a date before 1970.
    window.SetOSDTime(-5);
    EXPECT_EQ(window.GetTimeText(), QStringLiteral("0000-00-00 00:00:00"));
}

// Four windows a row on the least screen leave the title too little room
// beside the time: it is cut in its middle and shows whole in its tool tip,
// and whole again once the window is wide enough.
TEST_F(EventWindowTest, ANarrowWindowCutsItsTitleInItsMiddle)
{
    AddEvents(1, 2);
    ASSERT_TRUE(m_engine.FindEventFiles(m_rec->GetChannelByChanNo(1), long(Day()), long(Day() + 86399)));
    Assign({1});
    CEventPlaybackPlayWnd& window = *m_windows[0];
    const QString title =
        QStringLiteral(" Window01:Hall ") + QString::fromStdString(m_cameras[0]->GetStreamData().Name);
    // The label is looked up by its object name, so renaming it in the form breaks this test.
    auto* label = window.findChild<QLabel*>(QStringLiteral("m_pTitlelabel"));
    ASSERT_NE(label, nullptr);
    // The window has to be shown for its layout to take part in the resizes below.
    window.show();
    for (int width : {220, 337, 900}) {
        window.resize(width, 300);
        SettleLayouts();
        EXPECT_TRUE(CutTexts(window).isEmpty()) << width << ": " << CutTexts(window).join("\n").toStdString();
        // GetTitle gives the whole title at every width; the shortening touches the label's text
        // alone.
        EXPECT_EQ(window.GetTitle(), title) << width;
        // Whether the title fits is worked out from the label's own font and inner width, so the
        // test holds for whatever font the machine has instead of tying a result to 220, 337 or
        // 900.
        const bool whole = label->fontMetrics().horizontalAdvance(title) <= label->contentsRect().width();
        // Two truth values are compared: the label must show the full title exactly when it fits,
        // so cutting it without need fails as well.
        EXPECT_EQ(label->text() == title, whole) << width << ": " << label->text().toStdString();
        EXPECT_EQ(label->toolTip(), whole ? QString() : title) << width;
    }
}

TEST_F(EventWindowTest, SnapshotClipAndSoundFollowTheUsersRightsAndAreLogged)
{
    AddEvents(1, 1);
    ASSERT_TRUE(m_engine.FindEventFiles(m_rec->GetChannelByChanNo(1), long(Day()), long(Day() + 86399)));
    Assign({1});
    CEventPlaybackPlayWnd& window = *m_windows[0];
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    // The clip, snapshot and sound need a running player, so this test plays for real, from 08:00
    // where the fixture's events begin.
    ASSERT_TRUE(m_engine.StartPlayback(long(Day() + 8 * 3600)));
    Zelvio::CStreamPlayer* player = m_engine.GetStreamPlayer(0);
    // The largest unsigned value is treated as no time yet. Waiting for a time as well as for the
    // button makes sure that there is a picture to snapshot.
    ASSERT_TRUE(WaitForUi([&] { return window.CaptureButton()->isEnabled() && player->GetOSDTime() != unsigned(-1); }));
    // A notice counts whether it came as a toast or as an event line, so the test does not depend
    // on which of the two shows it.
    const auto told = [this](const char* text) {
        return Toast().contains(QLatin1String(text))
            || std::any_of(m_events.begin(), m_events.end(), [&](const QString& event) { return event.contains(text); });
    };
    const auto sound = [player] { return player->GetPlayStream().IsSoundOpen(); };

    using Action = void (CEventPlaybackPlayWnd::*)();
    // The rows build on each other. Log counts add up and the sound and clip actions toggle, so
    // "0/0/1" after the snapshot becomes "1/0/1" when the clip starts and "1/1/1" when it stops.
    // Moving a row changes the expected values below it.
    const struct {
        const char* label;
        const char* user;
        Action action;
        const char* logs;  // 802/803/806 once the action took effect
        const char* notice;
        bool soundOpen;
    } cases[] = {
        { "snapshot refused", "olga", &CEventPlaybackPlayWnd::OnSnapshot, "0/0/0", "No remote snapshot privilege.", false },
        { "clip refused", "olga", &CEventPlaybackPlayWnd::OnRecord, "0/0/0", "No remote record privilege.", false },
        { "sound needs no right", "olga", &CEventPlaybackPlayWnd::OnOpenVoice, "0/0/0", nullptr, true },
        { "sound closes", "olga", &CEventPlaybackPlayWnd::OnOpenVoice, "0/0/0", nullptr, false },
        { "snapshot", "root", &CEventPlaybackPlayWnd::OnSnapshot, "0/0/1", nullptr, false },
        { "clip starts", "root", &CEventPlaybackPlayWnd::OnRecord, "1/0/1", nullptr, false },
        { "clip stops", "root", &CEventPlaybackPlayWnd::OnRecord, "1/1/1", nullptr, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The rights are those of whoever logged in last, so the user is set before each action.
        // The name is made a std::string because == on two char pointers would compare addresses.
        ASSERT_TRUE(users->Login(c.user, std::string(c.user) == "root" ? "Root-Pass-1" : "Olga-Pass-1"));
        // Events of the row before are dropped, so a notice found later belongs to this action.
        m_events.clear();
        (window.*c.action)();
        EXPECT_TRUE(WaitForUi([&] { return Logs(802) + "/" + Logs(803) + "/" + Logs(806) == c.logs; }))
            << Logs(802) << "/" << Logs(803) << "/" << Logs(806);
        if (c.notice) {
            EXPECT_TRUE(told(c.notice)) << Toast().toStdString();
        }
        // The sound is read from the stream itself and checked in every row, which also shows that
        // snapshots and clips leave it alone.
        EXPECT_EQ(sound(), c.soundOpen);
    }
    // Playback ends here while the windows still exist; TearDown destroys them before it stops the
    // engine.
    m_engine.StopPlayback();
}

TEST_F(EventWindowTest, TheChannelPopupListsOnlyChannelsNotInPlay)
{
    for (int channel = 1; channel <= 5; ++channel)
        AddEvents(channel, 1, 32);
    std::vector<CHandle<Zelvio::CAlarmIn>> inputs;
    m_rec->GetAlarmIns(inputs);
    ASSERT_FALSE(inputs.empty());
    // Searching by alarm input, not by channel, gives files on several channels at once, which the
    // pop-up needs in order to have something to offer.
    ASSERT_TRUE(m_engine.FindEventFiles(inputs[0], long(Day()), long(Day() + 86399)));
    ASSERT_EQ(m_engine.ChannelFiles.size(), 5u);
    m_group.SetAllPerIndex({1, 2, 3, 4, 5}, m_cameras);
    // Channels 1 to 4 fill the four windows, which leaves 5 as the one entry of the pop-up.
    Assign({1, 2, 3, 4});
    auto entries = [&](CEventPlaybackPlayWnd& window) {
        // The menu is built without a parent, so nothing else deletes it and the unique_ptr takes
        // it over.
        std::unique_ptr<QMenu> menu(window.BuildChannelMenu(nullptr));
        std::vector<std::string> texts;
        for (QAction* action : menu->actions())
            texts.push_back(action->text().toStdString());
        return texts;
    };
    EXPECT_EQ(entries(*m_windows[2]), std::vector<std::string>{"Channel_5"});

    // Switching window 3 to channel 5, while they play, leaves channel 4 free.
    ASSERT_TRUE(m_engine.StartPlayback(long(Day() + 8 * 3600)));
    // This action takes the place of an entry of the pop-up, with the channel number as its data.
    QAction five(QStringLiteral("Channel_5"), nullptr);
    five.setData(5u);
    m_windows[3]->OnSelectAct(&five);
    // During play the new camera is pending. The pop-up already counts it as taken: channels 1, 2,
    // 3 and 5 are occupied and 4 is offered.
    EXPECT_EQ(m_windows[3]->GetPendingStream(), m_cameras[4]);
    EXPECT_EQ(entries(*m_windows[0]), std::vector<std::string>{"Channel_4"});

    // With channel 4 out of the group's list, the remaining 1, 2, 3 and 5 are all taken and the
    // pop-up has nothing left.
    m_group.SetAllPerIndex({1, 2, 3, 5}, m_cameras);
    EXPECT_TRUE(entries(*m_windows[0]).empty());
    m_engine.StopPlayback();
}

namespace {

// Each test begins with the dialog open on channel 2 and its five files listed in order of time. A
// failed ASSERT in SetUp keeps the test body from running with a null dialog.
class DownloadDialogTest : public EventWindowTest {
protected:
    void SetUp() override
    {
        EventWindowTest::SetUp();
        // Four short events and, second, a long one.
        const int starts[] = {0, 10, 30, 40, 50};
        // Lengths are in seconds and starts in minutes after 08:00. Row 1 runs from 08:10:00 to
        // 08:20:00 and row 2 from 08:30:00 to 08:30:02, so no two events touch.
        const int lengths[] = {2, 600, 2, 2, 2};
        for (int i = 0; i < 5; ++i) {
            CorlinkSim_RecordEvent event;
            event.kind = CORLINK_SIM_EVENT_MOTION;
            event.begin = Day() + 8 * 3600 + starts[i] * 60;
            event.end = event.begin + lengths[i];
            ASSERT_TRUE(CorlinkSim_AddRecordEvent("rec", 2, event));
        }
        // The search has to follow the adding of events, since the dialog's rows come from what it
        // found.
        ASSERT_TRUE(m_engine.FindEventFiles(m_rec->GetChannelByChanNo(2), long(Day()), long(Day() + 86399)));
        ASSERT_EQ(m_engine.EventFiles.size(), 5u);
        Assign({2});
        m_windows[0]->OnDownLoad();
        m_dialog = m_windows[0]->GetDownloadDialog();
        ASSERT_NE(m_dialog, nullptr);
        ASSERT_EQ(m_dialog->Model()->rowCount(), 5);
    }
    void Check(std::initializer_list<int> rows)
    {
        // Setting the check state in the model has the effect of a click in the first column; the
        // events run afterwards let the buttons follow.
        for (int row : rows)
            m_dialog->Model()->item(row, 0)->setCheckState(Qt::Checked);
        QCoreApplication::processEvents();
    }
    std::vector<std::string> Statuses() const
    {
        std::vector<std::string> statuses;
        // The row count is fixed at the five files of SetUp, and StatusText is asked for all of
        // them, checked or not.
        for (int row = 0; row < 5; ++row)
            statuses.push_back(m_dialog->StatusText(row).toStdString());
        return statuses;
    }

    CEventSearchDownLoad* m_dialog = nullptr;
};

}  // namespace

TEST_F(DownloadDialogTest, CheckedFilesDownloadInOrderAndTheOthersWait)
{
    EXPECT_FALSE(m_dialog->DownloadButton()->isEnabled());
    // The long file in row 1 is left out, which keeps the run short and shows that an unchecked
    // row between checked ones is passed over.
    Check({0, 2, 3});
    EXPECT_TRUE(m_dialog->DownloadButton()->isEnabled());
    std::vector<std::vector<std::string>> seen;
    // Column 3 holds the status. Every change of it stores the statuses of all five rows, so the
    // order of the steps can be checked after the run; changes of the check boxes in column 0 are
    // filtered out.
    QObject::connect(m_dialog->Model(), &QStandardItemModel::itemChanged, m_dialog, [&](QStandardItem* item) {
        if (item->column() == 3)
            seen.push_back(Statuses());
    });
    m_dialog->DownloadButton()->click();
    const QString done = QStringLiteral(" Window01:Hall ") + QString::fromStdString(m_cameras[1]->GetStreamData().Name)
                         + QStringLiteral("Download Completed.");
    // The toast comes at the end of the whole run, so waiting for it covers all three files.
    ASSERT_TRUE(WaitForUi([&] { return Toast() == done; }, 20000));
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"Download Completed", "Wait", "Download Completed",
                                                    "Download Completed", "Wait"}));
    // Each row went Downloading before Completed, one after the other.
    ASSERT_GE(seen.size(), 6u);
    // Three files with two changes each make six entries. Entries 0 and 1 are row 0 starting and
    // finishing, and entry 2 is row 2 starting while row 3 still waits, which rules out parallel
    // downloads.
    EXPECT_EQ(seen[0][0], "Downloading");
    EXPECT_EQ(seen[1][0], "Download Completed");
    EXPECT_EQ(seen[2][2], "Downloading");
    EXPECT_EQ(seen[2][3], "Wait");
    // One 804 and one 805 for three files: the logs are per run and not per file.
    EXPECT_EQ(Logs(804), "1");
    EXPECT_EQ(Logs(805), "1");
    // Finished rows are unchecked; the button follows what is left.
    EXPECT_EQ(m_dialog->Model()->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(m_dialog->StopButton()->isEnabled());
    EXPECT_TRUE(m_windows[0]->SwitchChannelButton()->isEnabled());

    // Asking again shows the same dialog with its rows.
    m_windows[0]->OnDownLoad();
    // The same pointer means that the dialog was kept, and with it the statuses of the finished
    // run.
    EXPECT_EQ(m_windows[0]->GetDownloadDialog(), m_dialog);
    EXPECT_EQ(m_dialog->StatusText(0), QStringLiteral("Download Completed"));
}

TEST_F(DownloadDialogTest, StopOnTheSecondFileMarksItAndLogs)
{
    // Enough frames for a short file, not for the long one.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("rec", 4000));
    // The allowance lasts for the two seconds of row 0 but not for the 600 of row 1, so the
    // download is sure to be held up in row 1 when Stop is pressed.
    Check({0, 1, 2});
    m_dialog->DownloadButton()->click();
    ASSERT_TRUE(WaitForUi([&] { return m_dialog->StatusText(1) == QStringLiteral("Downloading"); }, 20000));
    // During a download the window may not change its camera, so both ways to do it are off.
    EXPECT_FALSE(m_windows[0]->SwitchChannelButton()->isEnabled());
    EXPECT_FALSE(m_windows[0]->ChannelMenu()->isEnabled());
    EXPECT_TRUE(m_dialog->StopButton()->isEnabled());
    m_dialog->StopButton()->click();
    ASSERT_TRUE(WaitForUi([&] { return m_dialog->StatusText(1) == QStringLiteral("Manual Stop"); }));
    // Row 2 was checked too but still says Wait: Stop ends the whole run and does not move on to
    // the next file.
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"Download Completed", "Manual Stop", "Wait", "Wait", "Wait"}));
    EXPECT_EQ(Logs(805), "1");
    EXPECT_TRUE(Toast().contains(QStringLiteral("Video"))) << Toast().toStdString();
    EXPECT_TRUE(m_windows[0]->SwitchChannelButton()->isEnabled());
}

TEST_F(DownloadDialogTest, ASpaceShortageStopsTheDownloadAndIsToldTwice)
{
    // With no frames allowed the download can start but not finish, so the lack of space is what
    // ends it.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("rec", 0));
    Check({1});
    m_dialog->DownloadButton()->click();
    ASSERT_TRUE(WaitForUi([&] { return m_dialog->StopButton()->isEnabled(); }, 20000));
    // The free space drops from 100 << 30 to 1 << 20, or 1048576, while the download is running;
    // the dialog has to notice this by itself.
    UtiloSim_SetFreeSpace(m_dir.Dir().c_str(), 1ull << 20);
    // A stop for lack of space carries the same status as one by hand, so the message is what
    // tells them apart.
    ASSERT_TRUE(WaitForUi([&] { return m_dialog->StatusText(1) == QStringLiteral("Manual Stop"); }, 20000));
    const std::string shortage = "The space of hard drive is not enough.";
    // The count compares whole event texts, so exactly two equal lines are needed. The timer being
    // off below means that no later check can add a third.
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), QString::fromStdString(shortage)), 2);
    EXPECT_FALSE(m_dialog->CheckTimer()->isActive());
}

TEST_F(DownloadDialogTest, DeletingTheDialogMidDownloadFreesTheSwitch)
{
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("rec", 0));
    Check({0});
    m_dialog->DownloadButton()->click();
    // The switch being off is the sign that the download has really begun; a Reset before that
    // would test nothing.
    ASSERT_TRUE(WaitForUi([&] { return !m_windows[0]->SwitchChannelButton()->isEnabled(); }, 20000));
    // Reset removes the dialog in the middle of the run, and the lock on the switch has to go with
    // it although no stop was pressed.
    m_windows[0]->Reset();
    EXPECT_EQ(m_windows[0]->GetDownloadDialog(), nullptr);
    EXPECT_TRUE(m_windows[0]->SwitchChannelButton()->isEnabled());
    EXPECT_TRUE(m_windows[0]->ChannelMenu()->isEnabled() == false);  // no camera after Reset
    // A stop notice still in the queue is delivered now, when the dialog is gone, so the log count
    // below is taken after it had its chance.
    QCoreApplication::processEvents();
    EXPECT_EQ(Logs(805), "0");  // the stop reaches no dialog
    // An index of -1 shows that the downloader itself has no current file, so the run ended and
    // did not just lose its dialog.
    EXPECT_EQ(m_engine.GetStreamDownloader(0)->GetCurrentIndex(), -1);
}
