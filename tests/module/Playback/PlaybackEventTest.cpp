// Event playback of a device's alarm and motion recordings on up to four
// windows in step, and pictures a device keeps fetched into the local cache.
#include "../SimWorldFixture.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Playback/CPlaybackEvent.h"
#include "Playback/CPlaybackPicture.h"
#include "Public/CSizeLimits.h"
#include "Public/CTimeLimits.h"
#include "Public/Utility.h"

#include "ModelSupport.h"
#include "SimWorld.h"

#include <rendra/RendraSim.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// The quad's channels 1 and 3 record an alarm of its IP alarm input (linked
// to both) and motion each minute, 10:00 to 10:10, each event ten seconds
// into its minute; channel 2 records motion only, channel 4 no event. The
// pair records nothing but what a test adds. The long device has motion
// every minute for days, more than a search page.
const char* const kWorld = R"(<world>
  <device id="quad" type="1" profile="dvr" serial="ZV-E-QUAD" address="127.0.0.2" port="8000"
          password="Secret-1" analog="4" firstChannel="1">
    <ipAlarmIn ipDevice="1" input="1" name="Door" linked="0 2"/>
    <recordings channels="1 3" start="2026-03-01 10:00:00" end="2026-03-01 10:10:00" length="60" types="4"/>
    <recordings channels="2" start="2026-03-01 10:00:00" end="2026-03-01 10:10:00" length="60" types="1"/>
    <recordings channels="4" start="2026-03-01 10:00:00" end="2026-03-01 10:10:00" length="60" types="0"/>
  </device>
  <device id="pair" type="1" profile="dvr" serial="ZV-E-PAIR" address="127.0.0.3" port="8000"
          password="Secret-1" analog="2" firstChannel="1">
    <ipAlarmIn ipDevice="1" input="1" linked="0 1"/>
    <recordings start="2026-03-01 10:00:00" end="2026-03-01 10:10:00" length="60" types="0"/>
  </device>
  <device id="long" type="1" profile="dvr" serial="ZV-E-LONG" address="127.0.0.4" port="8000"
          password="Secret-1" analog="1" firstChannel="1">
    <recordings channels="1" start="2026-03-01 00:00:00" end="2026-03-04 12:00:00" length="60" types="1"/>
  </device>
</world>)";

// Builds the whole code that GetLastErrorCode gives for an error the playback objects raise
// themselves. The tests compare whole codes, so the right number under the wrong sub-code still
// fails.
uint64_t Own(uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, code);
}

// The same for an error number that came from the device, such as the 29 a search hook sets or the
// 43 of a refused picture.
uint64_t Sdk(uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_DEVICE_SDK, code);
}

// An event to hand to CorlinkSim_AddRecordEvent. The alarm input is fixed at 0, so a test that
// needs another one has to change the result.
CorlinkSim_RecordEvent Event(int kind, time_t begin, time_t end)
{
    CorlinkSim_RecordEvent event;
    event.kind = kind;
    event.alarmInput = 0;
    event.begin = begin;
    event.end = end;
    return event;
}

// Logs the quad in for each test and keeps the alarm inputs the tests make. What SetUp changes
// outside the object, and the limits a test may change, are put back in TearDown and ModelCleared,
// so a new global setting needs its counterpart there.
class PlaybackEventTest : public SimWorldTest {
public:
    // The world's devices are all on the LAN.
    PlaybackEventTest() : SimWorldTest(false) {}
    void SetUp() override
    {
        // The base set-up comes first, because the Device call at the end logs in to a device of
        // the simulated world.
        SimWorldTest::SetUp();
        RendraSim_SetClock(RENDRA_CLOCK_UNPACED);
        CTimeLimits::Set(CTimeLimits::PLAYBACK_PASS, 2);
        CTimeLimits::Set(CTimeLimits::EVENT_PLAYBACK_PASS, 5);
        CTimeLimits::Set(CTimeLimits::EVENT_PLAYBACK_PAUSED_PASS, 2);
        m_quad = Device("Quad", "127.0.0.2");
    }
    void TearDown() override
    {
        // The allowance belongs to the simulated device and not to the test's objects, so -1,
        // which lifts the limit, is set for all three whichever test changed one.
        for (const char* id : {"quad", "pair", "long"})
            CorlinkSim_SetPlaybackAllowance(id, -1);
        // Each alarm input was built with a raw pointer to its device's link, so the inputs go
        // before the handle that refers to the device, and both go before the base tears down.
        m_alarmIns.clear();
        m_quad = CHandle<CDevice>();
        SimWorldTest::TearDown();
    }
    std::string World() const override { return kWorld; }
    // Puts the real clock back after SetUp's unpaced one and undoes the picture size limit that
    // one of the picture tests lowers.
    void ModelCleared() override
    {
        RendraSim_SetClock(RENDRA_CLOCK_REAL);
        CSizeLimits::Restore();
    }

    // Creates the device in the model and logs it in. A failed login is only recorded as a
    // failure: the handle is returned all the same, and the test goes on with it.
    CHandle<CDevice> Device(const char* name, const char* address)
    {
        CHandle<CDevice> device
            = CSingleton<CDeviceMgr>::Instance()->CreateDeviceByIP(name, address, 8000, "admin", "Secret-1", "");
        EXPECT_TRUE(device->Login());
        return device;
    }
    // The device's first IP alarm input, linked to the channels given.
    CHandle<CAlarmIn> AlarmIn(const CHandle<CDevice>& device, std::vector<unsigned> channels)
    {
        // The vector owns the alarm input and the returned handle only refers to it. Holding
        // unique pointers keeps the address valid when a later call makes the vector grow.
        m_alarmIns.push_back(
            std::make_unique<CAlarmIn>(32, "Door", CAlarmIn::TYPE_IP, device.CurrentLink().get(), channels));
        return CHandle<CAlarmIn>(m_alarmIns.back().get(), false);
    }
    // Takes the begin times in list order, so comparing the result checks the order and the number
    // of records as well as the times.
    static std::vector<long> Begins(const CPlaybackFileList& files)
    {
        std::vector<long> begins;
        for (const CPlaybackFile* file : files)
            begins.push_back(file->BegTime);
        return begins;
    }

    // Seconds count on from the minute: At(2, 10) is 10:02:10 on the recorded day.
    time_t At(int minute, int second = 0) const { return m_ten + minute * 60 + second; }

    CHandle<CDevice> m_quad;
    // Grows with each AlarmIn call and is emptied only in TearDown, so a handle given to a search
    // stays usable for the rest of the test.
    std::vector<std::unique_ptr<CAlarmIn>> m_alarmIns;
    const time_t m_ten = LocalTime(2026, 3, 1, 10, 0, 0);
};

}  // namespace

// One engine runs all the searches in turn, so each step also shows that nothing of the search
// before it is left in the lists.
TEST_F(PlaybackEventTest, AlarmAndMotionEventsAreFoundOncePerEventAndListedPerChannel)
{
    CPlaybackEvent events;

    // The alarm input records on channels 1 and 3: each event once, in both lists.
    ASSERT_TRUE(events.FindEventFiles(AlarmIn(m_quad, {1, 3}), long(At(2)), long(At(5))));
    // The span from 10:02 to 10:05 holds the events at 10:02:10, 10:03:10 and 10:04:10. The one of
    // minute 5 begins at 10:05:10, after the span's end.
    std::vector<long> expected;
    for (int minute = 2; minute < 5; ++minute)
        expected.push_back(long(At(minute, 10)));
    EXPECT_EQ(Begins(events.EventFiles), expected);
    ASSERT_EQ(events.ChannelFiles.size(), 2u);
    EXPECT_EQ(Begins(events.ChannelFiles[1]), expected);
    EXPECT_EQ(Begins(events.ChannelFiles[3]), expected);
    // Compares pointers, not times: both channel lists refer to one and the same record. Code that
    // frees records must therefore not go through the channel lists one by one.
    EXPECT_EQ(events.ChannelFiles[1][0], events.ChannelFiles[3][0]);
    EXPECT_EQ(events.EventFiles[0]->GetFileType(), CPlaybackFile::DVREvent);
    // The stream starts 30 seconds before the event, here at 10:01:40, although that lies before
    // the span searched.
    EXPECT_EQ(events.EventFiles[0]->GetStreamBegTime(), long(At(2, 10)) - 30);
    // Channels pass only if the last search listed them all. Channel 2 has motion of its own, but
    // the alarm input is not linked to it.
    EXPECT_TRUE(events.CheckIndexes({1, 3}));
    EXPECT_FALSE(events.CheckIndexes({1, 2}));
    // A search handle opened on the device must be closed again by the time FindEventFiles
    // returns.
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);

    // Motion of channel 2 only; a new search replaces the lists.
    ASSERT_TRUE(events.FindEventFiles(m_quad->GetChannelByChanNo(2), long(At(2)), long(At(5))));
    EXPECT_EQ(Begins(events.EventFiles), expected);
    ASSERT_EQ(events.ChannelFiles.size(), 1u);
    EXPECT_EQ(Begins(events.ChannelFiles[2]), expected);

    // The span's edges on a channel with only added events.
    ASSERT_TRUE(CorlinkSim_AddRecordEvent("quad", 4, Event(CORLINK_SIM_EVENT_MOTION, At(1, 50), At(2, 5))));
    // Ends exactly where the span begins, at 10:02:00, so no part of it lies inside and it is left
    // out. The event before it reaches five seconds into the span and is kept, cut to 10:02:00 to
    // 10:02:05.
    ASSERT_TRUE(CorlinkSim_AddRecordEvent("quad", 4, Event(CORLINK_SIM_EVENT_MOTION, At(1, 40), At(2))));
    // Lies inside the span but has no length, and is left out too. With the event at 10:04 that
    // leaves two of the four added.
    ASSERT_TRUE(CorlinkSim_AddRecordEvent("quad", 4, Event(CORLINK_SIM_EVENT_MOTION, At(3, 30), At(3, 30))));
    ASSERT_TRUE(CorlinkSim_AddRecordEvent("quad", 4, Event(CORLINK_SIM_EVENT_MOTION, At(4), At(4, 20))));
    ASSERT_TRUE(events.FindEventFiles(m_quad->GetChannelByChanNo(4), long(At(2)), long(At(5))));
    ASSERT_EQ(events.EventFiles.size(), 2u);
    EXPECT_EQ(events.EventFiles[0]->BegTime, long(At(2)));  // moved to the span's begin
    EXPECT_EQ(events.EventFiles[0]->EndTime, long(At(2, 5)));
    EXPECT_EQ(events.EventFiles[1]->BegTime, long(At(4)));

    // Refusals.
    m_quad->GetChannelByChanNo(4)->Disable();
    EXPECT_FALSE(events.FindEventFiles(m_quad->GetChannelByChanNo(4), long(At(2)), long(At(5))));
    EXPECT_EQ(events.GetLastErrorCode(), Own(CPlaybackEvent::ERROR_CAMERA));
    // The device is logged out after this, and the refusal then carries the alarm input's error,
    // not the camera's as above.
    CHandle<CAlarmIn> door = AlarmIn(m_quad, {1, 3});
    m_quad->Logout();
    EXPECT_FALSE(events.FindEventFiles(door, long(At(2)), long(At(5))));
    EXPECT_EQ(events.GetLastErrorCode(), Own(CPlaybackEvent::ERROR_ALARM_IN));
    EXPECT_TRUE(events.Clear());
    EXPECT_TRUE(events.EventFiles.empty());
    EXPECT_TRUE(events.ChannelFiles.empty());
}

// The rows run in order on one engine, and each starts from the registration the row before it
// left. They cannot be reordered or run alone: the refused searches, for instance, expect the pair
// to be observed because an earlier row searched it.
TEST_F(PlaybackEventTest, TheEngineObservesOnlyTheDeviceOfItsLastSearch)
{
    // The registration with a device's link is taken before the engine's
    // lock and handed over under it: each step leaves the engine on the
    // links named and on no other; one left twice (the quad searched again)
    // would outlast the next search.
    CHandle<CDevice> pair = Device("Pair", "127.0.0.3");
    // The pair has no events of its own, so without this one its search would have nothing to find
    // and the row could not expect success.
    ASSERT_TRUE(CorlinkSim_AddRecordEvent("pair", 1, Event(CORLINK_SIM_EVENT_ALARM_INPUT, At(2), At(2, 5))));
    CPlaybackEvent events;
    // Asks the device's side of the registration, so a registration the engine forgot to take back
    // shows up here.
    const auto observes = [&](const CHandle<CDevice>& device) {
        return device.GetLinkObservable()->IsRegisterObserver(&events);
    };
    // Only the address of an element is used, as a window handle; the value is never read here.
    int screens[1];
    // The first flag is what the search must return, the other two say whether the engine observes
    // the quad and the pair afterwards.
    const struct {
        const char* name;
        std::function<bool()> search;
        bool found;
        bool quad;
        bool pair;
    } steps[] = {
        {"a camera of the quad", [&] { return events.FindEventFiles(m_quad->GetChannelByChanNo(2), long(At(2)),
                                                                   long(At(5))); },
         true, true, false},
        {"the quad once more", [&] { return events.FindEventFiles(AlarmIn(m_quad, {1, 3}), long(At(2)),
                                                                 long(At(5))); },
         true, true, false},
        {"the pair", [&] { return events.FindEventFiles(AlarmIn(pair, {1, 2}), long(At(0)), long(At(10))); },
         true, false, true},
        {"a disabled camera of the quad",
         [&] {
             // A refused camera must not move the registration: the engine still holds the pair's
             // records and has to stay on the pair's link.
             m_quad->GetChannelByChanNo(4)->Disable();
             return events.FindEventFiles(m_quad->GetChannelByChanNo(4), long(At(2)), long(At(5)));
         },
         false, false, true},
        {"the quad while the pair plays",
         [&] {
             // Playback makes the engine refuse a new search, so it stays with the device it is
             // playing. It is stopped before the row returns, as the rows after it need an engine
             // that accepts a search and a clear.
             EXPECT_TRUE(events.SetPlayChannels({1}, {&screens[0]}, {"Gate"}, "Hall"));
             EXPECT_TRUE(events.StartPlayback(long(At(2))));
             const bool found = events.FindEventFiles(m_quad->GetChannelByChanNo(1), long(At(2)), long(At(5)));
             events.StopPlayback();
             return found;
         },
         false, false, true},
        {"the quad logged out", [&] {
             // Unlike the two refusals before it, this failed search does move the registration,
             // from the pair to the quad. A false result alone does not tell which device is
             // observed.
             m_quad->Logout();
             return events.FindEventFiles(AlarmIn(m_quad, {1, 3}), long(At(2)), long(At(5)));
         },
         false, true, false},
        {"nothing, after a clear", [&] { return !events.Clear(); }, false, false, false},
    };
    // The last row negates Clear, so its success reads as false in the column for found events.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.search(), step.found);
        EXPECT_EQ(observes(m_quad), step.quad);
        EXPECT_EQ(observes(pair), step.pair);
    }
}

// A search that needs two passes is run three times: undisturbed, with the second pass failing,
// and with the first pass failing.
TEST_F(PlaybackEventTest, SearchPagesOnFromTheLastEventAndKeepsWhatAFailedPassLeft)
{
    CHandle<CDevice> device = Device("Long", "127.0.0.4");
    CPlaybackEvent events;
    const time_t from = LocalTime(2026, 3, 1, 0, 0, 0);
    // 4100 minutes with one event each, at 10 seconds past the minute, make 4100 events. The span
    // ends on 3 March at 20:20, well within the recordings.
    const time_t to = from + 4100 * 60;
    CorlinkSim_ResetCallCounts();
    ASSERT_TRUE(events.FindEventFiles(device->GetChannelByChanNo(1), long(from), long(to)));
    // A full page, then the rest from the last event's end; no event twice.
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFileByEvent"), 2u);
    EXPECT_EQ(events.EventFiles.size(), 4100u);
    std::vector<long> begins = Begins(events.EventFiles);
    // Looks for a neighbouring pair that does not rise. Reaching the end proves strict order, so
    // an event fetched by both passes would fail here as two equal begins.
    EXPECT_TRUE(std::adjacent_find(begins.begin(), begins.end(), std::greater_equal<long>()) == begins.end());

    // The second pass fails: the first page stays and the search succeeds.
    ASSERT_TRUE(CorlinkSim_SetSearchHook("long", [&](const CorlinkSim_SearchStep&, uint32_t* error) -> uint32_t {
        *error = 29;
        // The count is 1 during the first pass and 2 during the second, so only the second fails.
        // Returning 0 leaves the step to the simulator, and the error number then has no effect.
        return CorlinkSim_CallCount("CORLINK_FindFileByEvent") >= 2 ? CORLINK_FILE_EXCEPTION : 0;
    }));
    // The hook reads this count. Without the reset the two passes of the search above would still
    // be in it, and already the first pass would fail.
    CorlinkSim_ResetCallCounts();
    ASSERT_TRUE(events.FindEventFiles(device->GetChannelByChanNo(1), long(from), long(to)));
    // 4000 is the full first page; the 100 events of the second pass are missing although the
    // search reports success.
    EXPECT_EQ(events.EventFiles.size(), 4000u);
    // The first pass fails: nothing found, the device's error.
    CorlinkSim_ResetCallCounts();
    ASSERT_TRUE(CorlinkSim_SetSearchHook("long", [](const CorlinkSim_SearchStep&, uint32_t* error) -> uint32_t {
        *error = 29;
        return CORLINK_FILE_EXCEPTION;
    }));
    EXPECT_FALSE(events.FindEventFiles(device->GetChannelByChanNo(1), long(from), long(to)));
    EXPECT_EQ(events.GetLastErrorCode(), Sdk(29));
    // The 4000 records of the search before are gone as well: a failed first pass does not leave
    // old results standing.
    EXPECT_TRUE(events.EventFiles.empty());
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
}

// Takes one engine through search, choice of channels and playback, the order in which each step
// depends on the one before it.
TEST_F(PlaybackEventTest, PlayChannelsAreCheckedAndWindowsPlayInStep)
{
    CPlaybackEvent events;
    ASSERT_TRUE(events.FindEventFiles(AlarmIn(m_quad, {1, 3}), long(At(2)), long(At(5))));
    int screens[4];
    const std::vector<void*> two = {&screens[0], &screens[1]};
    // Each row breaks a single rule. The five channels, for example, all have events and all their
    // lists hold five entries, so only the number of windows can be the reason for the refusal.
    const struct {
        const char* name;
        std::vector<unsigned> channels;
        std::vector<void*> windows;
        std::vector<std::string> names;
        std::vector<unsigned> cameras;
    } refused[] = {
        {"five channels", {1, 3, 1, 3, 1},
         {&screens[0], &screens[1], &screens[2], &screens[3], &screens[0]}, {"a", "b", "c", "d", "e"},
         {1, 2, 3, 4, 5}},
        {"a channel without events", {1, 2}, two, {"a", "b"}, {1, 2}},
        {"sizes that differ", {1, 3}, two, {"a"}, {1, 2}},
        {"cameras of another size", {1, 3}, two, {"a", "b"}, {1}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(events.SetPlayChannels(c.channels, c.windows, c.names, "Hall", c.cameras));
        EXPECT_EQ(events.GetLastErrorCode(), Own(CPlaybackEvent::ERROR_WRONG_STATE));
        EXPECT_EQ(events.GetStreamDownloader(0), nullptr);  // nothing changed
    }
    ASSERT_TRUE(events.SetPlayChannels({1, 3}, two, {"Gate", "Yard"}, "Hall"));
    // Players exist for the four windows from index 0 to 3 whether or not a channel is set, while
    // a downloader exists only for a window that was given one.
    EXPECT_NE(events.GetStreamPlayer(3), nullptr);
    EXPECT_EQ(events.GetStreamPlayer(4), nullptr);
    EXPECT_NE(events.GetStreamDownloader(1), nullptr);
    EXPECT_EQ(events.GetStreamDownloader(2), nullptr);
    // Window 2 has no channel and window 7 does not exist. The calls answer with false and an
    // empty path.
    EXPECT_FALSE(events.StartClips(2));
    EXPECT_EQ(events.GetLastClipsPath(7), "");

    // Both windows play the first event; the thread keeps them going.
    ASSERT_TRUE(events.StartPlayback(long(At(2, 10))));
    EXPECT_TRUE(events.IsPlaying());
    // The frames come from the playback's own thread, so the time has to be waited for after
    // StartPlayback returns.
    EXPECT_TRUE(WaitFor([&] { return events.GetOSDTime() >= long(At(2, 10)); }));
    EXPECT_EQ(events.GetCurFileBegTime(), long(At(2, 10)));
    // Players are reading the listed records, so neither a search nor a clear may replace them
    // until the playback stops.
    EXPECT_FALSE(events.FindEventFiles(AlarmIn(m_quad, {1, 3}), long(At(2)), long(At(5))));
    EXPECT_EQ(events.GetLastErrorCode(), Own(CPlaybackEvent::ERROR_WRONG_STATE));
    EXPECT_FALSE(events.Clear());

    // Frame leaves the object paused, so the thread resumes nobody; Normal clears it.
    ASSERT_TRUE(events.Frame());
    EXPECT_TRUE(events.IsPaused());
    ASSERT_TRUE(events.Normal());
    EXPECT_FALSE(events.IsPaused());
    // New channels while playing stop the playback first.
    ASSERT_TRUE(events.SetPlayChannels({3}, {&screens[2]}, {"Yard"}, "Hall"));
    EXPECT_FALSE(events.IsPlaying());
    // The new list has a single channel, so the downloader of the second window goes while the
    // first window gets channel 3.
    EXPECT_EQ(events.GetStreamDownloader(1), nullptr);
    // A few frames a handle, so the window stays on the event while it switches.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("quad", 5));
    ASSERT_TRUE(events.StartPlayback(long(At(3, 10))));
    // The time is -1 until a frame has been shown. Waiting for it makes sure the switch hits a
    // window that is really playing.
    ASSERT_TRUE(WaitFor([&] { return events.GetOSDTime() != -1; }));
    ASSERT_TRUE(events.SwitchChannel(0, 1, "Gate"));
    // The player returns an unsigned time, so its mark for no frame is the unsigned form of -1. A
    // valid time here means that the window shows frames after the switch.
    EXPECT_TRUE(WaitFor([&] { return events.GetStreamPlayer(0)->GetOSDTime() != unsigned(-1); }));
    // Channel 2 is not among the channels of the last search, so there are no records to switch
    // to.
    EXPECT_FALSE(events.SwitchChannel(0, 2, "None"));
    events.StopPlayback();
    EXPECT_FALSE(events.IsPlaying());
    // Pausing needs a running playback; once stopped, the engine refuses with the wrong state
    // instead of remembering the request.
    EXPECT_FALSE(events.Pause(true));
    EXPECT_EQ(events.GetLastErrorCode(), Own(CPlaybackEvent::ERROR_WRONG_STATE));
}

// Two windows get one event each, at 10:02 and 10:04. The engine keeps them in step by pausing the
// window whose event begins later until the earlier one is through.
TEST_F(PlaybackEventTest, OnlyThePlayersOnTheEarliestEventPlay)
{
    CHandle<CDevice> pair = Device("Pair", "127.0.0.3");
    ASSERT_TRUE(CorlinkSim_AddRecordEvent("pair", 1, Event(CORLINK_SIM_EVENT_ALARM_INPUT, At(2), At(2, 5))));
    ASSERT_TRUE(CorlinkSim_AddRecordEvent("pair", 2, Event(CORLINK_SIM_EVENT_ALARM_INPUT, At(4), At(4, 5))));
    CPlaybackEvent events;
    ASSERT_TRUE(events.FindEventFiles(AlarmIn(pair, {1, 2}), long(At(0)), long(At(10))));
    // The events of the two channels are merged into one list in time order.
    EXPECT_EQ(Begins(events.EventFiles), std::vector<long>({long(At(2)), long(At(4))}));
    int screens[2];
    ASSERT_TRUE(events.SetPlayChannels({1, 2}, {&screens[0], &screens[1]}, {"Gate", "Yard"}, "Hall"));
    CStreamPlayer& early = *events.GetStreamPlayer(0);
    CStreamPlayer& late = *events.GetStreamPlayer(1);

    // Frames held back: the first window's event is the earliest, the second waits.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("pair", 0));
    // 10:01:50 lies before both events, so the first window starts with its event at 10:02.
    ASSERT_TRUE(events.StartPlayback(long(At(1, 50))));
    // The pause is set by the playback thread some time after the start, hence the wait.
    ASSERT_TRUE(WaitFor([&] { return late.GetPlayStream().m_bPaused; }));
    // This holds only because no frames are let through: otherwise the first event could already
    // have ended and the roles changed.
    EXPECT_FALSE(early.GetPlayStream().m_bPaused);

    // The first event played out, the second window's event is the earliest left.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("pair", -1));
    // A window without a current record has played its last one, which is what lets the other
    // window go on.
    ASSERT_TRUE(WaitFor([&] { return early.GetCurPlayFile() == nullptr; }));
    // Checks for a frame as well as the lifted pause, as only a frame shows that the second window
    // really plays.
    ASSERT_TRUE(WaitFor([&] { return !late.GetPlayStream().m_bPaused && late.GetOSDTime() != unsigned(-1); }));
    // Nothing left to play: the thread ends by itself.
    EXPECT_TRUE(WaitFor([&] { return !events.IsPlaying(); }));
    events.StopPlayback();
}

TEST_F(PlaybackEventTest, DownloadsKeepTheirRecordsThroughANewSearch)
{
    // Held by pointer so that the test can destroy the engine itself at a chosen moment.
    auto events = std::make_unique<CPlaybackEvent>();
    ASSERT_TRUE(events->FindEventFiles(AlarmIn(m_quad, {1, 3}), long(At(2)), long(At(5))));
    int screen = 0;
    ASSERT_TRUE(events->SetPlayChannels({1}, {&screen}, {"Gate"}, "Hall"));
    // The engine keeps ownership, and the pointer is used again after a new search and a clear, so
    // neither of them may replace the downloader.
    CStreamDownloader* downloader = events->GetStreamDownloader(0);
    ASSERT_NE(downloader, nullptr);
    // With no data let through, the download is sure to be still running during the search and the
    // clear below.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("quad", 0));
    // The downloader receives plain pointers to the engine's records, so the engine must keep
    // those alive for as long as the download needs them.
    ASSERT_TRUE(downloader->Download(events->ChannelFiles[1].Files(), {}, {}));
    EXPECT_TRUE(events->IsDownload());

    // The page searches again and clears: the running download's records stay.
    ASSERT_TRUE(events->FindEventFiles(m_quad->GetChannelByChanNo(2), long(At(2)), long(At(5))));
    // A running download does not block a search or a clear as playback does, so the records leave
    // the lists while still in use.
    ASSERT_TRUE(events->Clear());
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("quad", -1));
    // The three events at 10:02:10, 10:03:10 and 10:04:10 have the indexes 0 to 2, so 2 means the
    // download got as far as the last record.
    EXPECT_TRUE(WaitFor([&] { return downloader->GetLastIndex() == 2; }));
    struct stat saved {};
    EXPECT_EQ(stat(downloader->GetFinalPath().c_str(), &saved), 0) << downloader->GetFinalPath();
    EXPECT_GT(saved.st_size, 0);
    // Destroyed while the records are still listed: nothing leaks.
    ASSERT_TRUE(events->FindEventFiles(AlarmIn(m_quad, {1, 3}), long(At(2)), long(At(5))));
    events.reset();
}

namespace {

// Adds the quad's login number to the fixture, because CPlaybackPicture is told its device by that
// number and a channel.
class PlaybackPictureTest : public PlaybackEventTest {
public:
    void SetUp() override
    {
        PlaybackEventTest::SetUp();
        // Read only after the base set-up has logged the quad in; until then the member keeps its
        // -1.
        m_user = m_quad->m_lUserID.load();
    }
    int m_user = -1;
};

// Also true for a folder, which the check of the removed cache folder relies on.
bool FileExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// Gives -1 for a file that is not there, so it can be told from an empty one.
long FileSize(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? long(info.st_size) : -1;
}

}  // namespace

TEST_F(PlaybackPictureTest, SearchesRefuseBadSpansAndPageOn)
{
    CPlaybackPicture pictures;
    std::vector<CPictureFile*> found;
    CorlinkSim_ResetCallCounts();
    // No device has been set yet, so the search is refused before any call goes to a device, as
    // the count of 0 shows.
    EXPECT_FALSE(pictures.FindPicFiles(found, long(At(0)), long(At(10)), 255, ""));
    EXPECT_EQ(pictures.GetLastErrorCode(), Own(0));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindPicture"), 0u);

    pictures.SetParams(m_user, 1);
    // Each login number and channel has its own folder: number 3 with channel 1 would give
    // "PictureCache/3_1/".
    EXPECT_EQ(pictures.GetCacheDir(), m_dir.Dir() + "PictureCache/" + std::to_string(m_user) + "_1/");
    EXPECT_FALSE(pictures.FindPicFiles(found, long(At(5)), long(At(4)), 255, ""));
    EXPECT_EQ(pictures.GetLastErrorCode(), Own(0));
    // A moment is a span: the picture taken at an alarm's begin.
    ASSERT_TRUE(pictures.FindPicFiles(found, long(At(3, 10)), long(At(3, 10)), 255, ""));
    EXPECT_EQ(found.size(), 2u);  // the motion's and the alarm's
    // 255 above found both kinds, while this type leaves the alarm's picture alone: one for each
    // minute from 10:00 to 10:09, ten in all.
    ASSERT_TRUE(pictures.FindPicFiles(found, long(At(0)), long(At(10)), CORLINK_PICTURE_ALARM, ""));
    ASSERT_EQ(found.size(), 10u);
    EXPECT_EQ(found[0]->Time, long(At(0, 10)));
    EXPECT_EQ(found[0]->PicType, 255);

    // 4100 pictures: a full page, then on from a second after its last.
    CHandle<CDevice> device = Device("Long", "127.0.0.4");
    CPlaybackPicture many;
    many.SetParams(device->m_lUserID.load(), 1);
    const time_t from = LocalTime(2026, 3, 1, 0, 0, 0);
    CorlinkSim_ResetCallCounts();
    ASSERT_TRUE(many.FindPicFiles(found, long(from), long(from + 4100 * 60 - 1), 255, ""));
    // The ten pictures of the search before are replaced, not added to.
    EXPECT_EQ(found.size(), 4100u);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindPicture"), 2u);
}

// The cache is followed through its life: filled on demand, reused, emptied by the next search,
// and still usable for the part of a stopped search that was found.
TEST_F(PlaybackPictureTest, APictureIsFetchedOnceAndAStoppedSearchKeepsWhatItFound)
{
    CPlaybackPicture pictures;
    pictures.SetParams(m_user, 1);
    std::vector<CPictureFile*> found;
    ASSERT_TRUE(pictures.FindPicFiles(found, long(At(0)), long(At(10)), CORLINK_PICTURE_ALARM, ""));
    std::string path, again;
    ASSERT_TRUE(pictures.GetFilePath(path, 0));
    ASSERT_TRUE(pictures.GetFilePath(again, 0));
    EXPECT_EQ(again, path);
    // The device gave the picture once for two requests, so the second path came from the cache.
    EXPECT_EQ(CorlinkSim_PicturesGiven("quad"), 1);
    // Only the bytes the device returned: a JPEG smaller than the room reported.
    const long size = FileSize(path);
    EXPECT_GT(size, 0);
    EXPECT_LT(size, long(found[0]->FileSize));
    std::ifstream file(path, std::ios::binary);
    // A JPEG starts with the bytes FF D8, so the picture's data begins at the first byte of the
    // file.
    EXPECT_EQ(file.get(), 0xFF);
    EXPECT_EQ(file.get(), 0xD8);
    // The index just past the last picture, the smallest one out of range.
    EXPECT_FALSE(pictures.GetFilePath(again, found.size()));
    EXPECT_EQ(pictures.GetLastErrorCode(), Own(0));

    // A new search forgets the fetched file.
    ASSERT_TRUE(pictures.FindPicFiles(found, long(At(0)), long(At(10)), CORLINK_PICTURE_ALARM, ""));
    EXPECT_FALSE(FileExists(path));
    // The entry is new after the search, so the picture is fetched again and the device's count
    // rises to 2.
    ASSERT_TRUE(pictures.GetFilePath(again, 0));
    EXPECT_EQ(CorlinkSim_PicturesGiven("quad"), 2);

    // Stopped from another thread after three pictures: 22, the three stay.
    ASSERT_TRUE(CorlinkSim_SetSearchHook("quad", [&](const CorlinkSim_SearchStep& step, uint32_t*) -> uint32_t {
        if (step.entry == 3)
            pictures.StopFind = true;
        // From the fourth entry on the device only answers that it is still searching. The search
        // can then end only by noticing StopFind, which the hook has just set.
        return step.entry >= 3 ? CORLINK_ISFINDING : 0;
    }));
    EXPECT_FALSE(pictures.FindPicFiles(found, long(At(0)), long(At(10)), CORLINK_PICTURE_ALARM, ""));
    EXPECT_EQ(pictures.GetLastErrorCode(), Own(CPlaybackPicture::ERROR_STOPPED));
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
    // Index 2 is the last of the three kept. Its picture can be fetched although the search
    // returned false.
    ASSERT_TRUE(pictures.GetFilePath(path, 2));
}

// A picture's name and size come from the device and may be anything, so neither may decide where
// a file is written or how much memory is asked for.
TEST_F(PlaybackPictureTest, DeviceNamesAndSizesCannotLeadOutOfTheCache)
{
    CorlinkSim_Picture outside;
    outside.name = "../../x";
    outside.time = At(6, 30);
    ASSERT_TRUE(CorlinkSim_AddPicture("quad", outside));
    CorlinkSim_Picture huge;
    huge.name = "/tmp/huge";
    huge.time = At(6, 40);
    huge.size = 0xFFFFFFFFu;
    ASSERT_TRUE(CorlinkSim_AddPicture("quad", huge));

    CPlaybackPicture pictures;
    pictures.SetParams(m_user, 1);
    std::vector<CPictureFile*> found;
    // The regular pictures are at 10:06:10 and 10:07:10, outside this span, so only the two added
    // ones are found, one on each edge.
    ASSERT_TRUE(pictures.FindPicFiles(found, long(At(6, 30)), long(At(6, 40)), 255, ""));
    ASSERT_EQ(found.size(), 2u);
    // The record keeps the name as the device gave it; only the path in the cache is formed
    // differently.
    ASSERT_EQ(found[0]->FileName, "../../x");
    std::string path;
    ASSERT_TRUE(pictures.GetFilePath(path, 0));
    const std::string dir = pictures.GetCacheDir();
    ASSERT_EQ(path.compare(0, dir.size(), dir), 0) << path;
    // The path starts with the cache folder and has no further slash, so the file lies directly in
    // that folder.
    EXPECT_EQ(path.find('/', dir.size()), std::string::npos) << path;
    EXPECT_EQ(path.find("..", dir.size()), std::string::npos) << path;
    EXPECT_TRUE(FileExists(path));
    // Taken literally, the name would lead two folders up, from the folder of this login and
    // channel through PictureCache to the test's folder. The next line checks the folder between.
    EXPECT_FALSE(FileExists(m_dir.Dir() + "x.jpg"));
    EXPECT_FALSE(FileExists(m_dir.Dir() + "PictureCache/x.jpg"));

    // A reported size of 4 GiB asks with the capped room; the device's picture fits.
    ASSERT_TRUE(pictures.GetFilePath(path, 1));
    EXPECT_EQ(path.find('/', dir.size()), std::string::npos) << path;
    // Below the picture's size the device refuses, and no file stays.
    CSizeLimits::Set(CSizeLimits::DEVICE_PICTURE, 1000);
    // The new search forgets the fetched file. Without it the path would come from the cache and
    // the lowered limit would never reach the device.
    ASSERT_TRUE(pictures.FindPicFiles(found, long(At(6, 30)), long(At(6, 40)), 255, ""));
    EXPECT_FALSE(pictures.GetFilePath(path, 1));
    EXPECT_EQ(pictures.GetLastErrorCode(), Sdk(43));

    // Destroyed with the object, the cache folder goes.
    pictures.Clear();
    // The folder's name was copied before, so it can still be checked after Clear.
    EXPECT_FALSE(FileExists(dir));
}
