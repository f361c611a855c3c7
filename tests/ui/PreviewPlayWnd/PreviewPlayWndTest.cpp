// The live play window: starting and stopping a camera, what each preview
// state shows in bar and menu, the picture's geometry, the preview work
// state and the window's own cycle.
#include "MainViewBusiness/LiveViewFixture.h"
#include "PlayWndDoubles.h"

#include "ElectronicMap/CEMapPreviewPlayDlg.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "liveview/CPreviewPlayBottom.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CClock.h"
#include "Public/CSingleton.h"
#include "Public/CTimeLimits.h"

#include <QWindow>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>

using ZelvioTest::WaitForUi;
using S = Zelvio::CObservablePreview::StateType;

namespace {

// Drives live play windows against a simulated world of two devices, either with a running stream
// or by handing a window its preview states directly. The container and page doubles stand in for
// the main view: they supply tree items, cycling and saved flags, and record what the window
// reports back. Tests that need pictures go through Play, which advances stream time until the
// window has presented some and its menu has caught up. Menu, strip, geometry and the shared
// preview work state are then read back. Much of this changes only when events are processed, so
// such checks wait instead of reading at once.
class PreviewPlayWndTest : public ZelvioTest::RecorderTest {
protected:
    // The first device has two analog channels and a zero channel, for the tests of two cameras
    // and of the zero channel's look. The second has an address of its own, so that a window can
    // be switched to a device that must log in first.
    static constexpr const char* kZeroWorld = R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-L-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="2" zero="1" firstChannel="1"/>
  <device id="door" type="1" profile="dvr" serial="ZV-L-DOOR" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1" firstChannel="1"/>
</world>)";
    std::string World() const override { return kZeroWorld; }

    static Zelvio::CPreviewWorkState& Work()
    {
        return Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->m_PreviewWorkState;
    }
    // Counts the entries instead of looking for one, so a camera entered once for each of its
    // windows would show as 2 and not pass for 1.
    static size_t WorkEntries(unsigned int key)
    {
        const auto states = Work().GetStreamStates();
        return size_t(std::count_if(states.begin(), states.end(), [key](const auto& s) { return s.stream == key; }));
    }
    // Looks through the recorder's channels for the first of type 2 and makes a stream of it in
    // the fixture's group. With no such channel the handle is empty, so a caller has to check it
    // before use.
    Zelvio::CHandle<Zelvio::CStream> ZeroCamera()
    {
        std::vector<Zelvio::CHandle<Zelvio::CChannel>> channels;
        m_dvr->GetAllChannels(channels);
        for (const auto& channel : channels) {
            if (channel->m_struChannel.ChannelType == 2)
                return m_group->CreateStream(channel, static_cast<unsigned long>(-1));
        }
        return {};
    }
    // Starts the camera and waits until its pictures reach the window.
    static bool Play(CPreviewPlayWnd& window, Zelvio::CHandle<Zelvio::CStream> camera)
    {
        if (!window.StartPreview(camera))
            return false;
        // Read after the start, so pictures presented by an earlier camera in the same window do
        // not count towards the two waited for.
        const quint64 before = window.GetPreviewFrame()->PresentedCount();
        return WaitForUi([&] {
            CorlinkSim_AdvanceStreamTime("", 40);
            // Pictures alone are not enough: the menu is updated separately. Its first entry,
            // Snapshot, has to agree with the preview state before a test may read the menu.
            return window.GetPreviewFrame()->PresentedCount() >= before + 2
                   && window.GetLiveMenu()->actions().front()->isEnabled() == window.IsPreviewing();
        });
    }
    static QString Name(const Zelvio::CHandle<Zelvio::CStream>& camera)
    {
        return QString::fromUtf8(camera->GetStreamData().Name);
    }
    // The live menu's entries by text, and whether each is enabled.
    static std::map<QString, bool> Entries(const CPreviewPlayWnd& window)
    {
        // Keyed by the text shown at the moment, so an entry whose text changes with the state
        // moves to another key. Looking up a missing text with the index operator adds it as
        // false, which reads like a disabled entry.
        std::map<QString, bool> entries;
        for (QAction* action : window.GetLiveMenu()->actions()) {
            if (!action->isSeparator())
                entries[action->text()] = action->isEnabled();
        }
        return entries;
    }
};

// A live window on a page of its own, the only window of its container.
struct WindowOnPage {
    WindowOnPage()
    {
        // The page and the container know the window before the page is shown, so the first
        // showing already runs with both in place.
        window.SetMainviewWnd(&page);
        container.windows = {&window};
        page.resize(400, 300);
        window.resize(400, 300);
        page.show();
    }

    // Members are destroyed in reverse order, so the window has to stay last. If the page went
    // first, Qt would delete its child window, which is a member and not on the heap.
    ZelvioTest::ContainerDouble container;
    ZelvioTest::PageDouble page;
    CPreviewPlayWnd window{0, &page};
};

}  // namespace

// Off: the second camera's start fails without a message; not yet found why.
TEST_F(PreviewPlayWndTest, ABusyWindowStopsAllOfTheOldCameraBeforeTheNextDeviceLogsIn)
{
    WindowOnPage shown;
    CPreviewPlayWnd& window = shown.window;
    ASSERT_TRUE(Play(window, m_camera));
    ASSERT_TRUE(window.UiStartLocalRecord(m_camera));
    ASSERT_TRUE(window.IsLocalRecord());
    window.OpenVoice();
    // A QPointer turns null when its widget is deleted, which lets the end of the test see that
    // the window disposed of the list.
    QPointer<QWidget> list = new QWidget;
    window.SetDownloadList(list);

    Zelvio::CHandle<Zelvio::CDevice> door = Device("Door", "127.0.0.3");
    // Its channels come with the first login; the window logs it in again.
    ASSERT_TRUE(door->Login());
    Zelvio::CHandle<Zelvio::CStream> next = Camera(door);
    door->Logout();
    ASSERT_FALSE(door->m_bOnline.load());
    // The setup has logged in and out already. Remembering the length of the call list here lets
    // those calls be cut off, so that only calls made from the next start on are compared.
    const size_t before = CorlinkSim_CallOrder().size();
    ASSERT_TRUE(window.StartPreview(next)) << (m_events.empty() ? std::string() : m_events.back().toStdString());
    EXPECT_FALSE(window.IsLocalRecord());
    EXPECT_FALSE(window.IsOpenVoice());
    EXPECT_EQ(window.GetDownloadList(), nullptr);

    std::vector<std::string> calls = CorlinkSim_CallOrder();
    calls.erase(calls.begin(), calls.begin() + long(before));
    const auto stop = std::find(calls.begin(), calls.end(), "CORLINK_StopRealPlay");
    const auto login = std::find(calls.begin(), calls.end(), "CORLINK_Login_V30");
    ASSERT_NE(stop, calls.end());
    // Needed for the order check below: a login that was never called would be the end position,
    // which lies behind every call and would pass as later than the stop.
    ASSERT_NE(login, calls.end());
    EXPECT_LT(stop - calls.begin(), login - calls.begin());
    EXPECT_TRUE(WaitForUi([&] {
        // Plain event processing may leave deferred deletions waiting for an outer event loop, so
        // they are delivered explicitly on each poll.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return list.isNull();
    })) << "the list goes with deleteLater";
    ASSERT_TRUE(WaitForUi([&] { return Entries(window)[QStringLiteral("Snapshot")]; }));
    EXPECT_EQ(Key(window.GetPreviewStream()), Key(next));
    window.StopPreview();
}

// No stream runs here: the started state is handed to the window directly, and the look follows
// from the tree item, the channel type and the page's cycle flag. A new window for each case keeps
// one look from leaking into the next.
TEST_F(PreviewPlayWndTest, TheStartLookFollowsTreeItemChannelAndPageCycle)
{
    Zelvio::CHandle<Zelvio::CStream> zero = ZeroCamera();
    ASSERT_FALSE(zero.Empty());
    const struct {
        const char* name;
        bool item;
        bool zero;
        bool multiCycle;
        std::map<QString, bool> menu;
        // Nine buttons stand against ten menu entries, because Synchronize Time is checked in the
        // menu only. The order here has to match the list of buttons read in the loop below.
        std::vector<bool> bar;  // snapshot, record, zoom, PTZ, state, configure, stop, playback, sound
    } cases[] = {
        {"no tree item", false, false, false,
         {{"Snapshot", false}, {"Start Recording", false}, {"PTZ Control", false}, {"Zoom", false},
          {"Camera State", false}, {"Camera Configure", false}, {"Synchronize Time", false},
          {"Open Sound", false}, {"Stop Preview", false}, {"Playback", false}},
         {false, false, false, false, false, false, false, false, false}},
        {"plain camera", true, false, false,
         {{"Snapshot", true}, {"Start Recording", true}, {"PTZ Control", true}, {"Zoom", true},
          {"Camera State", true}, {"Camera Configure", true}, {"Synchronize Time", true},
          {"Open Sound", true}, {"Stop Preview", true}, {"Playback", true}},
         {true, true, true, true, true, true, true, true, true}},
        {"zero channel", true, true, false,
         {{"Snapshot", false}, {"Start Recording", true}, {"PTZ Control", false}, {"Zoom", true},
          {"Camera State", false}, {"Camera Configure", true}, {"Synchronize Time", true},
          {"Open Sound", false}, {"Stop Preview", true}, {"Playback", false}},
         {false, true, true, false, false, true, true, false, false}},
        {"page-wide cycle", true, false, true,
         {{"Snapshot", true}, {"Start Recording", true}, {"PTZ Control", true}, {"Zoom", true},
          {"Camera State", true}, {"Camera Configure", true}, {"Synchronize Time", true},
          {"Open Sound", true}, {"Stop Preview", false}, {"Playback", true}},
         {true, true, true, true, true, true, false, true, true}},
    };
    for (const auto& c : cases) {
        ZelvioTest::ContainerDouble container;
        container.withItems = c.item;
        ZelvioTest::PageDouble page;
        page.multiCycle = c.multiCycle;
        CPreviewPlayWnd window(3, &page);
        window.SetMainviewWnd(&page);
        container.windows = {&window};
        Zelvio::CHandle<Zelvio::CStream> camera = c.zero ? zero : m_camera;
        window.UpdatePreviewState(S::STATE_PREVIEW_STARTED, Key(camera));
        EXPECT_EQ(Entries(window), c.menu) << c.name;
        CPreviewPlayBottom* bar = window.GetToolBar();
        const std::vector<bool> buttons = {
            bar->m_pBtnSnapshot->isEnabled(),     bar->m_pBtnRecord->isEnabled(),
            bar->m_pBtnEZoom->isEnabled(),        bar->m_pBtnPTZ->isEnabled(),
            bar->m_pBtnStreamState->isEnabled(),  bar->m_pBtnStreamConfig->isEnabled(),
            bar->m_pBtnStopPreview->isEnabled(),  bar->m_pBtnSwitch->isEnabled(),
            bar->m_pBtnSound->isEnabled()};
        EXPECT_EQ(buttons, c.bar) << c.name;
        // One state change tells the page exactly once, also when there is no tree item and
        // everything ends up disabled.
        EXPECT_EQ(page.bottomUpdates, 1) << c.name;
        // The stop look disables everything again.
        window.UpdatePreviewState(S::STATE_PREVIEW_STOPPED, Key(camera));
        for (const auto& [text, enabled] : Entries(window))
            EXPECT_FALSE(enabled) << c.name << " " << text.toStdString();
    }
}

TEST_F(PreviewPlayWndTest, ARefusedPreviewRightGoesToTheEventList)
{
    ASSERT_NE(Zelvio::CUserMgr::Instance()->RegisterUser("guard", "Guard-Pass-1", Zelvio::tagUserData::Operator),
              nullptr);
    // From here on the operator is the current user, and the start below is refused for want of
    // the preview right.
    ASSERT_TRUE(Zelvio::CUserMgr::Instance()->Login("guard", "Guard-Pass-1"));
    // This window has neither page nor container, so the refusal has to reach the event list
    // without them.
    CPreviewPlayWnd window(0);
    EXPECT_FALSE(window.StartPreview(m_camera));
    EXPECT_FALSE(window.IsPreviewing());
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], Name(m_camera) + " No preview privilege.");
}

TEST_F(PreviewPlayWndTest, EachStateShowsItsIconTipMenuTextAndNotice)
{
    ZelvioTest::ContainerDouble container;
    ZelvioTest::PageDouble page;
    CPreviewPlayWnd window(1, &page);
    window.SetMainviewWnd(&page);
    CPreviewPlayBottom* bar = window.GetToolBar();
    // The action is looked up while it still reads Open Sound and then kept by pointer, because
    // its text becomes Close Sound once the sound is taken.
    QAction* sound = nullptr;
    for (QAction* action : window.GetLiveMenu()->actions()) {
        if (action->text() == QStringLiteral("Open Sound"))
            sound = action;
    }
    ASSERT_NE(sound, nullptr);
    QSignalSpy toasts(&m_presenter->presenter, &CBusinessInterfaceMgr::SignalShowInformationAtScreenRightBottom);
    const unsigned int key = Key(m_camera);

    // The cases run in order on one window and build on each other. The sound taken in the sixth,
    // for example, is what the lost sound in the seventh turns back to Open Sound.
    const struct {
        S state;
        const char* recordTip;
        const char* soundTip;
        const char* soundText;
        const char* toast;  // null: none
        const char* event;  // null: none
    } cases[] = {
        {S::STATE_RECORD_STARTED, "Stop recording", "Open Sound", "Open Sound", nullptr, nullptr},
        {S::STATE_RECORD_STOPPED, "Start recording", "Open Sound", "Open Sound", nullptr, nullptr},
        {S::STATE_DISK_FULL, "Start recording", "Open Sound", "Open Sound",
         "The disk free space is not enough for recording.", nullptr},
        {S::STATE_STREAM_CONNECTED, "Start recording", "Open Sound", "Open Sound",
         "%1 Reconnect successful.", "%1 Reconnect successful."},
        {S::STATE_STREAM_FAILED, "Start recording", "Open Sound", "Open Sound",
         "%1 Get stream failed, begin reconnect. ", nullptr},
        {S::STATE_SOUND_TAKEN, "Start recording", "Close Sound", "Close Sound", nullptr, nullptr},
        {S::STATE_SOUND_LOST, "Start recording", "Open Sound", "Open Sound", nullptr, nullptr},
        {S::STATE_RECORD_REFUSED, "Start recording", "Open Sound", "Open Sound", "%1 start recording failed. ",
         nullptr},
        {S(13), "Start recording", "Open Sound", "Open Sound", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        toasts.clear();
        m_events.clear();
        // The page's counter runs on over the cases, so each one compares with the value before
        // its own state. State 13 is one the window does not react to: the counter stays, and no
        // notice or event appears.
        const int updates = page.bottomUpdates;
        window.UpdatePreviewState(c.state, key);
        EXPECT_EQ(bar->m_pBtnRecord->toolTip(), QString(c.recordTip)) << int(c.state);
        EXPECT_EQ(bar->m_pBtnSound->toolTip(), QString(c.soundTip)) << int(c.state);
        EXPECT_EQ(sound->text(), QString(c.soundText)) << int(c.state);
        EXPECT_EQ(page.bottomUpdates, updates + (int(c.state) == 13 ? 0 : 1)) << int(c.state);
        if (c.toast) {
            ASSERT_EQ(toasts.count(), 1) << int(c.state);
            // Only the start of the text is compared, which leaves room for details after it. The
            // %1 in the table stands for the camera's name.
            EXPECT_TRUE(toasts[0][0].toString().startsWith(QString(c.toast).replace("%1", Name(m_camera))))
                << toasts[0][0].toString().toStdString();
            EXPECT_FALSE(toasts[0][2].toBool()) << "a notice, not a link";
        } else {
            EXPECT_EQ(toasts.count(), 0) << int(c.state);
        }
        if (c.event) {
            ASSERT_EQ(m_events.size(), 1u);
            EXPECT_EQ(m_events[0], QString(c.event).replace("%1", Name(m_camera)));
        }
    }
    // The icons follow the states too.
    window.UpdatePreviewState(S::STATE_SOUND_TAKEN, key);
    // A null icon has the cache key 0, so this checks that the button has an icon at all.
    EXPECT_EQ(bar->m_pBtnSound->icon().cacheKey() != QIcon().cacheKey(), true);
    // Of all the states above, just the started and the stopped recording are passed on to the
    // container, in that order. A full disk and a refused recording are not.
    EXPECT_EQ(container.recordStates, (std::vector<std::pair<bool, unsigned int>>{{true, key}, {false, key}}));

    // A stopped recording with a file name shows it as a link; without one,
    // nothing (the last case above).
    toasts.clear();
    // The name has to be set before the stop is reported, because the notice is made from it then.
    // The third argument of the signal marks it as a link.
    window.SetRecordFileName(QStringLiteral("/tmp/Video/Lobby.mp4"));
    window.UpdatePreviewState(S::STATE_RECORD_STOPPED, key);
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), QStringLiteral("/tmp/Video/Lobby.mp4"));
    EXPECT_TRUE(toasts[0][2].toBool());
}

// The strip is built on first need: whatever the window set on it before
// shows once it is built, as on a strip that existed all along.
TEST_F(PreviewPlayWndTest, AStripBuiltLateShowsWhatWasSetBeforeIt)
{
    using Plays = Zelvio::CObservablePlaybackRemote::StateType;
    // Everything about a button that a state can change. The icon is held as a rendered image
    // because QIcon has no comparison of its own, and two strips never share their icon objects.
    struct Look {
        bool hidden;
        bool enabled;
        QString tip;
        QString sheet;
        QImage icon;
        bool operator==(const Look& o) const
        {
            return hidden == o.hidden && enabled == o.enabled && tip == o.tip && sheet == o.sheet && icon == o.icon;
        }
    };
    struct Seen {
        bool builtBefore = false;
        bool canRecord = false;
        bool canSnapshot = false;
        CPreviewPlayBottom::State state = CPreviewPlayBottom::Live;
        std::vector<Look> looks;
    };
    const unsigned int key = Key(m_camera);
    // Plays the same sequence of states with the strip built either at the start or only at the
    // end, and returns what the strip looks like then. The two results must be equal.
    auto run = [&](bool buildFirst, bool playback) {
        ZelvioTest::ContainerDouble container;
        container.withItems = true;
        ZelvioTest::PageDouble page;
        page.multiCycle = true;
        CPreviewPlayWnd window(2, &page);
        window.SetMainviewWnd(&page);
        container.windows = {&window};
        page.resize(400, 300);
        window.resize(400, 300);
        page.show();
        if (buildFirst)
            window.GetToolBar();
        Seen seen;
        // Fatal assertions need a function returning void, so a failed start returns an empty
        // record instead. The caller notices it by the missing twenty looks.
        if (!Play(window, m_camera))
            return seen;
        window.UpdatePreviewState(S::STATE_RECORD_STARTED, key);
        window.UpdatePreviewState(S::STATE_SOUND_TAKEN, key);
        window.SetZoomOpen(true);
        if (playback) {
            window.SwitchState();
            tagRemotePlaybackData data{};
            // The four states touch different buttons: start and pause the play controls, the clip
            // the recording button, the sound the voice button. Each has to be remembered on its
            // own for a strip that does not exist yet.
            for (Plays state : {Plays(Zelvio::PlaybackRemoteStates::StatePlayStart),
                                Plays(Zelvio::PlaybackRemoteStates::StatePlayPause),
                                Plays(Zelvio::PlaybackRemoteStates::StateClipStart),
                                Plays(Zelvio::PlaybackRemoteStates::StateSoundOpen)})
                window.UpdatePlaybackState(state, data, key);
        }
        // The page asks these of its selected window: they read the strip
        // without building it.
        seen.canRecord = window.IsEnableRecord();
        seen.canSnapshot = window.IsEnableSnapshot();
        // Has to come before the next line, since asking for the strip builds it.
        seen.builtBefore = window.findChild<CPreviewPlayBottom*>() != nullptr;
        CPreviewPlayBottom* bar = window.GetToolBar();
        seen.state = bar->GetState();
        // The position in this list is the index used in the checks below: 4 is record, 5 zoom, 9
        // stop preview, 11 sound, 12 playback voice, 13 playback record, 15 play and 18 slow.
        for (QToolButton* button :
             {bar->m_pBtnQuickAddTag, bar->m_pBtnCustomAddTag, bar->m_pBtnDownLoadTag, bar->m_pBtnSnapshot,
              bar->m_pBtnRecord, bar->m_pBtnEZoom, bar->m_pBtnPTZ, bar->m_pBtnStreamState, bar->m_pBtnStreamConfig,
              bar->m_pBtnStopPreview, bar->m_pBtnSwitch, bar->m_pBtnSound, bar->m_pBtnPlaybackVoice,
              bar->m_pBtnPlaybackRecord, bar->m_pBtnPlaybackSnapshot, bar->m_pBtnPlay, bar->m_pBtnStop,
              bar->m_pBtnFast, bar->m_pBtnSlow, bar->m_pBtnFrame})
            seen.looks.push_back({button->isHidden(), button->isEnabled(), button->toolTip(), button->styleSheet(),
                                  button->icon().pixmap(QSize(16, 16)).toImage()});
        window.StopPreview();
        return seen;
    };
    for (bool playback : {false, true}) {
        SCOPED_TRACE(playback ? "instant playback" : "live");
        const Seen early = run(true, playback);
        const Seen late = run(false, playback);
        ASSERT_EQ(early.looks.size(), 20u);
        EXPECT_FALSE(late.builtBefore) << "nothing read the strip, so nothing built it";
        EXPECT_EQ(late.state, early.state);
        EXPECT_EQ(late.canRecord, early.canRecord);
        EXPECT_EQ(late.canSnapshot, early.canSnapshot);
        // Whether recording is possible depends on the mode: during instant playback the playback
        // record button at 13 decides, otherwise the live one at 4.
        EXPECT_EQ(early.canRecord, early.looks[playback ? 13 : 4].enabled);
        EXPECT_EQ(early.state, playback ? CPreviewPlayBottom::Playback : CPreviewPlayBottom::Live);
        ASSERT_EQ(late.looks.size(), early.looks.size());
        for (size_t i = 0; i < early.looks.size(); ++i)
            EXPECT_TRUE(late.looks[i] == early.looks[i]) << "button " << i << " " << early.looks[i].tip.toStdString();
        // Not the looks of a new strip: the states reached it.
        EXPECT_EQ(early.looks[4].tip, "Stop recording");
        EXPECT_EQ(early.looks[11].tip, "Close Sound");
        EXPECT_FALSE(early.looks[5].sheet.isEmpty()) << "the zoom's open look";
        EXPECT_FALSE(early.looks[9].enabled) << "a page-wide cycle keeps its stop";
        if (playback) {
            EXPECT_EQ(early.looks[15].tip, "Normal Play");
            EXPECT_EQ(early.looks[13].tip, "Stop Recording");
            EXPECT_EQ(early.looks[12].tip, "Close Voice");
            EXPECT_FALSE(early.looks[18].enabled) << "slow, paused";
        }
    }
}

TEST_F(PreviewPlayWndTest, TheScaleTypeSizesThePicture)
{
    // The window of 402 by 402 leaves 400 by 400 inside a border of one pixel. At 16:9 the height
    // is 400 * 9 / 16 = 225, and half of the spare 175 is 87 in whole numbers. At 4:3 the height
    // is 300 with 50 above. The types -1 and 3 fill the whole area.
    const struct {
        int type;
        QRect video;
    } cases[] = {
        {2, QRect(1, 1 + 87, 400, 225)},
        {1, QRect(1, 1 + 50, 400, 300)},
        {-1, QRect(1, 1, 400, 400)},
        {3, QRect(1, 1, 400, 400)},
    };
    CPreviewPlayWnd window(0);
    window.resize(402, 402);
    for (const auto& c : cases) {
        window.SetScaleType(c.type);
        EXPECT_EQ(window.GetVideoRect(), c.video) << c.type;
        EXPECT_EQ(window.GetPreviewFrame()->geometry(), c.video) << c.type;
        int w = 0;
        int h = 0;
        // This gives the ratio and not a size in pixels: 16 and 9, 4 and 3, or -1 twice when the
        // picture fills the window.
        window.GetStreamSize(w, h);
        EXPECT_EQ(std::make_pair(w, h), c.type == 2 ? std::make_pair(16, 9)
                                                    : c.type == 1 ? std::make_pair(4, 3) : std::make_pair(-1, -1));
    }
}

TEST_F(PreviewPlayWndTest, OnlyTheLastWindowOfACameraTakesItOutOfTheWorkState)
{
    ZelvioTest::ContainerDouble container;
    ZelvioTest::PageDouble page;
    CPreviewPlayWnd first(0, &page);
    CPreviewPlayWnd second(1, &page);
    for (CPreviewPlayWnd* window : {&first, &second}) {
        window->SetMainviewWnd(&page);
        window->resize(200, 150);
    }
    container.windows = {&first, &second};
    page.show();
    const unsigned int key = Key(m_camera);
    ASSERT_TRUE(Play(first, m_camera));
    ASSERT_TRUE(Play(second, m_camera));
    // Two windows show the camera, yet the work state holds a single entry for it, because it is
    // kept by camera and not by window.
    EXPECT_EQ(WorkEntries(key), 1u);

    first.StopPreview();
    // The disabled Zoom entry shows that the stop has been worked through. Counting the entries
    // before that could still see the old state and prove nothing.
    ASSERT_TRUE(WaitForUi([&] { return !Entries(first)[QStringLiteral("Zoom")]; }));
    EXPECT_EQ(WorkEntries(key), 1u) << "the second window still shows it";
    second.StopPreview();
    ASSERT_TRUE(WaitForUi([&] { return !Entries(second)[QStringLiteral("Zoom")]; }));
    EXPECT_EQ(WorkEntries(key), 0u);

    // Once the state is saved, starts and stops leave it as it is.
    Work().AddStreamPreview(m_camera, 7);
    // The entry added just before names window 7, while the windows here are 0 and 1. Had the
    // start or the stop written to the saved state, the entry would be gone, doubled or carry
    // another window.
    container.saved = true;
    ASSERT_TRUE(Play(first, m_camera));
    first.StopPreview();
    ASSERT_TRUE(WaitForUi([&] { return !Entries(first)[QStringLiteral("Zoom")]; }));
    const auto states = Work().GetStreamStates();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states.front().window, 7);
}

TEST_F(PreviewPlayWndTest, TheWindowsOwnCycleAlternatesItsCameras)
{
    // Atomic because the clock may be read from another thread while the test moves the time on.
    std::atomic<time_t> now{1700000000};
    Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::PREVIEW_CYCLE_PASS, 1);
    Zelvio::CClock::SetNow([&] { return now.load(); });
    Zelvio::CHandle<Zelvio::CStream> other = Camera(m_dvr, 1);
    {
        // The inner block ends the window and its cycle before the clock is put back, so no cycle
        // runs on into real time.
        ZelvioTest::ContainerDouble container;
        ZelvioTest::PageDouble page;
        CPreviewPlayWnd window(0, &page);
        window.SetMainviewWnd(&page);
        container.windows = {&window};
        window.resize(200, 150);
        page.show();
        // With the same cameras 19 is refused and 20 accepted further down, so 20 is the shortest
        // period. An empty camera list is refused as well, and neither refusal leaves a cycle
        // behind.
        EXPECT_FALSE(window.StartMultiStreamPreview({m_camera, other}, 19));
        EXPECT_FALSE(window.StartMultiStreamPreview({}, 20));
        EXPECT_FALSE(window.IsSingalCyclePreview());
        EXPECT_FALSE(window.NextCycle());

        ASSERT_TRUE(window.StartMultiStreamPreview({m_camera, other}, 20));
        EXPECT_TRUE(window.IsSingalCyclePreview());
        EXPECT_TRUE(window.IsStreamSingalCyclePreview(other));
        EXPECT_EQ(window.GetCycleGroupLsh(), int(m_group->GetGroupData().LSH));
        auto shows = [&](const Zelvio::CHandle<Zelvio::CStream>& camera) {
            // The key alone is not enough: between two cameras the window may name a stream that
            // is not previewing yet.
            return WaitForUi([&] { return window.IsPreviewing() && Key(window.GetPreviewStream()) == Key(camera); });
        };
        ASSERT_TRUE(shows(m_camera));
        // The cycle moves on once more than its period has passed.
        now += 21;
        ASSERT_TRUE(shows(other));
        now += 21;
        ASSERT_TRUE(shows(m_camera));

        // The spy is set up before the stop, since the signal may come during the call. Its last
        // value, 1, turns the repaints on again.
        QSignalSpy repaint(&window, &CPreviewPlayWnd::SignalPreviewWndEnableUpdate);
        window.StopCyclePreview();
        EXPECT_FALSE(window.IsSingalCyclePreview());
        ASSERT_GE(repaint.count(), 1);
        EXPECT_EQ(repaint.last()[0].toInt(), 1);
        EXPECT_TRUE(WaitForUi([&] { return window.GetPreviewFrame()->updatesEnabled(); }));
    }
    Zelvio::CClock::SetNow(nullptr);
}

// Most of the 64 windows stay hidden behind a layout of a few: a window makes
// its video surface when it first shows, with what was set on it before.
TEST_F(PreviewPlayWndTest, TheSurfaceIsMadeAtTheFirstShowingWithWhatWasSetBefore)
{
    QWidget page;
    page.resize(500, 500);
    CPreviewPlayWnd window(0, &page);
    window.resize(402, 402);
    window.SetScaleType(2);
    // There is no surface to apply this to yet, so the window has to remember it, like the scale
    // type, until the first showing.
    window.SetPreviewWindowUpdateEnabled(false);
    QWidget* strip = window.GetToolBar();
    // Building the strip must not make the surface along with it.
    EXPECT_TRUE(window.findChildren<CVideoSurfaceFrame*>().isEmpty());

    page.show();
    const QList<CVideoSurfaceFrame*> surfaces = window.findChildren<CVideoSurfaceFrame*>();
    ASSERT_EQ(surfaces.size(), 1);
    CVideoSurfaceFrame* surface = surfaces.front();
    EXPECT_EQ(surface, window.GetPreviewFrame());
    EXPECT_TRUE(surface->isVisible());
    EXPECT_EQ(surface->geometry(), QRect(1, 1 + 87, 400, 225));
    EXPECT_FALSE(surface->updatesEnabled());
    // Beneath the strip made before it.
    EXPECT_LT(window.children().indexOf(surface), window.children().indexOf(strip));
}

TEST_F(PreviewPlayWndTest, APageWideCycleKeepsRepaintsOffAfterAStop)
{
    ZelvioTest::ContainerDouble container;
    // The same number as the window's own, which marks this window as the one the page-wide cycle
    // is using. With -1 further down no window is cycling, and the same stopped state then turns
    // the repaints on.
    container.cyclingWindow = 5;
    ZelvioTest::PageDouble page;
    CPreviewPlayWnd window(5, &page);
    window.SetMainviewWnd(&page);
    window.UpdatePreviewState(S::STATE_PREVIEW_STARTED, Key(m_camera));
    EXPECT_FALSE(window.GetPreviewFrame()->updatesEnabled());
    window.UpdatePreviewState(S::STATE_PREVIEW_STOPPED, Key(m_camera));
    EXPECT_FALSE(window.GetPreviewFrame()->updatesEnabled());
    EXPECT_FALSE(window.IsPreviewWindowEnableUpdate());
    container.cyclingWindow = -1;
    window.UpdatePreviewState(S::STATE_PREVIEW_STOPPED, Key(m_camera));
    EXPECT_TRUE(window.GetPreviewFrame()->updatesEnabled());
}

TEST_F(PreviewPlayWndTest, TheVideoIdStaysWhenTheWindowMovesToAnotherParent)
{
    QWidget first;
    QWidget second;
    CPreviewPlayWnd window(0, &first);
    first.show();
    second.show();
    // The player draws into this native window, so its id must outlive any change of parent. With
    // a new id the pictures would go to a window that no longer exists.
    void* id = window.GetPreviewWindowHandle();
    ASSERT_NE(id, nullptr);
    // Qt by default makes the ancestors of a native widget native too, so asking for the id must
    // not have that effect on the play window or its page.
    EXPECT_FALSE(window.testAttribute(Qt::WA_NativeWindow)) << "only the video frames are native";
    EXPECT_FALSE(first.testAttribute(Qt::WA_NativeWindow));
    window.setParent(&second);
    // Qt hides a widget when its parent changes, so it has to be shown again after each move.
    window.show();
    EXPECT_EQ(reinterpret_cast<void*>(window.GetPreviewFrame()->winId()), id);
    // Without a parent the play window becomes a window of its own, the harder case for keeping
    // the id.
    window.setParent(nullptr);
    window.show();
    EXPECT_EQ(reinterpret_cast<void*>(window.GetPreviewFrame()->winId()), id);
    window.setParent(&first);
}

// A layout change moves windows to other cells at the same size: Qt itself
// moves only the non-native widgets, and the picture would stay behind.
TEST_F(PreviewPlayWndTest, TheVideoWindowFollowsMovesOfTheWindowAndItsParents)
{
    QWidget top;
    top.resize(800, 600);
    QWidget area(&top);
    area.setGeometry(0, 0, 800, 600);
    CPreviewPlayWnd window(0, &area);
    window.setGeometry(0, 0, 200, 150);
    top.show();
    ASSERT_TRUE(WaitForUi([&] { return window.isVisible(); }));
    CVideoSurfaceFrame* frame = window.GetPreviewFrame();
    ASSERT_NE(frame->windowHandle(), nullptr);
    // The native position is relative to the nearest native ancestor, here the top-level window,
    // so the frame's corner is mapped to that widget for the comparison.
    const auto placed = [&] { return frame->windowHandle()->position() == frame->mapTo(&top, QPoint(0, 0)); };
    window.move(400, 300);
    EXPECT_TRUE(placed()) << "the window moved";
    // The play window keeps its place within its parent here and gets no move event of its own.
    // The frame can follow only if the parent's moves are watched too.
    area.move(50, 20);
    EXPECT_TRUE(placed()) << "its parent moved";
    QWidget other(&top);
    other.setGeometry(100, 100, 600, 400);
    other.show();
    window.setParent(&other);
    window.show();
    other.move(10, 10);
    EXPECT_TRUE(placed()) << "its new parent moved";
    // The second parent was declared after the window and is destroyed before it. Left there, the
    // window would be deleted as a child although it lives on the stack.
    window.setParent(&area);
}

// The order matters beyond the looks: Play takes the first live entry for Snapshot when it waits
// for the menu.
TEST_F(PreviewPlayWndTest, TheMenusHoldTheirEntriesInOrder)
{
    CPreviewPlayWnd window(0);
    QStringList live;
    for (QAction* action : window.GetLiveMenu()->actions())
        live << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(live.join('|'), QStringLiteral("Snapshot|Start Recording|-|PTZ Control|Zoom|Camera State|Camera Configure|"
                                             "Synchronize Time|Open Sound|-|Stop Preview|Playback|-"));
    QStringList playback;
    QStringList enabled;
    for (QAction* action : window.GetPlaybackMenu()->actions()) {
        playback << (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (!action->isSeparator() && action->isEnabled())
            enabled << action->text();
    }
    EXPECT_EQ(playback.join('|'), QStringLiteral("Play|Stop|Fast|Slow|Play Single Frame|-|Quick Add Tag|"
                                                 "Custom Add Tag|Download Tag|Snapshot|Start Recording|Open Sound|-|"
                                                 "Preview|-"));
    // Before any playback has started these are the only entries that can be used. The others need
    // a running playback.
    EXPECT_EQ(enabled, QStringList({"Play", "Download Tag", "Preview"}));
    for (QAction* action : window.GetLiveMenu()->actions())
        EXPECT_TRUE(action->isSeparator() || !action->icon().isNull()) << action->text().toStdString();
}

// A file of the user's under the name of the recordings' own folder in the
// record folder: the live window and the map's pop-up, whose starts go
// through the same recorder and the same last error, each name the file in
// the way and what to do, and leave it as it is.
TEST_F(PreviewPlayWndTest, ARefusedRecordingNamesTheFileInTheWayInEveryLiveWindow)
{
    const std::filesystem::path own = ZelvioTest::RecordFolder().Path() / ".storix";
    // The folder is moved aside within the record folder, so a plain rename is enough and its
    // contents stay as they are.
    const std::filesystem::path aside = ZelvioTest::RecordFolder().Path() / "own-folder-aside";
    // The library's own folder of the earlier tests, put back after.
    const bool had = std::filesystem::exists(std::filesystem::symlink_status(own));
    if (had)
        std::filesystem::rename(own, aside);
    const std::string notes = "the user's own notes";
    // Written before the first start, so both recordings find a file where they need their folder.
    ZelvioTest::WriteFile(own, notes);
    const QString named = QString::fromStdString(own.string());

    WindowOnPage shown;
    CPreviewPlayWnd& window = shown.window;
    ASSERT_TRUE(Play(window, m_camera));
    CEMapPreviewPlayDlg popup;
    ASSERT_TRUE(popup.StartPreview(m_camera));
    // Both starts fail for the same reason, and only the beginning of the message differs: the
    // live window writes it in lower case, the pop-up with a capital.
    const struct {
        const char* name;
        std::function<void()> start;
        const char* failed;
    } cases[] = {
        {"the live window", [&] { window.UiStartLocalRecord(m_camera); }, "start recording failed."},
        {"the map's pop-up", [&] { popup.PreviewRecord(); }, "Start recording failed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each start, so the message of the live window cannot be taken for that of
        // the pop-up.
        m_events.clear();
        c.start();
        ASSERT_TRUE(WaitForUi([&] { return !m_events.empty(); }));
        const QString text = m_events.back();
        EXPECT_TRUE(text.startsWith(Name(m_camera) + " " + c.failed + " Error code is 9.")) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("%1 is in the way of the recordings' own index: move or rename it, "
                                                 "then start recording again.").arg(named)))
            << text.toStdString();
    }
    EXPECT_FALSE(window.IsLocalRecord());
    // Asked without following links, so a link put in place of the notes would not pass as the
    // user's file.
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(own)));
    EXPECT_EQ(ZelvioTest::ReadFile(own), notes);
    popup.StopPreview();
    window.StopPreview();
    // Both previews are stopped by now. The file has to go before the folder set aside can take
    // its name again for the tests that follow.
    std::filesystem::remove(own);
    if (had)
        std::filesystem::rename(aside, own);
}
