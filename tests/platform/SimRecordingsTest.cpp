/*
 * Loads small worlds with recording schedules and checks the files, spans, events and tags that
 * the simulator's catalogue calls derive from them. Expected times are offsets from the schedule's
 * start, and expected file sizes come from the same encoder that makes the frames. Copies on other
 * recorders are compared with the source channel's own catalogue. Faulty worlds must be refused
 * with a message that names the line, and a live schedule is read at several set times. A world
 * has to be loaded before its catalogue is asked.
 */
#include "SimFixture.h"
#include "TestSupport.h"

#include <simstream/Encoder.h>

#include <string>
#include <vector>

using ZelvioTest::LocalTime;

namespace {

// Four days of hour files from 1 March, every sixth hour missing; channel 2
// records by card number; the NVR holds channel 1 as its channel 3 and the PC
// recorder holds it too; the NVR's channel 4 kept only 2 March of it.
const char* kWorld = R"(<world>
  <device id="dvr" serial="ZV-REC-1" address="127.0.0.40" password="pw" analog="2" alarmIn="2">
    <recordings channels="1" start="2026-03-01 00:00:00" end="2026-03-05 00:00:00" gapEvery="6"
                types="0 1 2" lockEvery="4" tagEvery="3"/>
    <recordings channels="2" start="2026-03-01 00:00:00" end="2026-03-02 00:00:00" types="8" cards="yes"/>
  </device>
  <nvr id="nvr" serial="ZV-REC-2" address="127.0.0.41" password="pw" ip="4" firstChannel="1" firstIpChannel="1">
    <holds device="dvr" channel="1" as="3"/>
    <holds device="dvr" channel="1" as="4" start="2026-03-02 00:00:00" end="2026-03-03 00:00:00"/>
  </nvr>
  <device id="pc" serial="ZV-REC-3" address="127.0.0.42" password="pw">
    <holds device="dvr" channel="1"/>
  </device>
</world>)";

// The bytes a playback of seconds of the camera's recording delivers: the
// header and every frame.
uint64_t RecordedBytes(const std::string& camera, int32_t channel, uint64_t seconds)
{
    SimStream::Encoder::Source source;
    source.cameraName = camera;
    source.info.channel = channel;
    std::vector<uint8_t> frame;
    // One frame is encoded to learn its size, and that size stands for every frame of the
    // recording. An hour is therefore the header plus 3600 x kFrameRate frames; a frame size that
    // varied with the index would break this sum.
    SimStream::Encoder::Frame(source, 0, &frame);
    return SimStream::kHeaderSize + seconds * SimStream::kFrameRate * frame.size();
}

class SimRecordingsTest : public ::testing::Test {
protected:
    void SetUp() override { m_world = std::make_unique<ZelvioTest::SimWorld>(kWorld, false); }
    std::unique_ptr<ZelvioTest::SimWorld> m_world;
    // Local midnight of 1 March, the same instant at which the schedules in the world start, so an
    // hour's number is its offset from here divided by 3600.
    const time_t m_start = LocalTime(2026, 3, 1, 0, 0, 0);
};

}  // namespace

TEST_F(SimRecordingsTest, HourFilesFollowTheScheduleWithGapsTypesLocksAndCards)
{
    std::vector<CorlinkSim_RecordFile> files;
    // The range stops a second before midnight because a file that touches an end counts: the file
    // of hour 24 begins exactly at m_start + 86400 and would make it 21.
    ASSERT_TRUE(CorlinkSim_RecordFiles("dvr", 1, m_start, m_start + 86400 - 1, &files));
    ASSERT_EQ(files.size(), 20u);  // 24 hours less hours 5, 11, 17 and 23
    EXPECT_EQ(CorlinkSim_RecordFileCount("dvr", 1, m_start, m_start + 86400 - 1), 20);
    for (size_t i = 0; i < files.size(); ++i) {
        int hour = int((files[i].begin - m_start) / 3600);
        EXPECT_NE(hour % 6, 5) << files[i].name;
        EXPECT_EQ(files[i].end, files[i].begin + 3600);
        // The type and the lock follow the hour's number, and missing hours are counted too: after
        // the gap at hour 5, hour 6 has type 6 % 3 = 0 and is unlocked, as 6 % 4 is 2.
        EXPECT_EQ(files[i].type, hour % 3);
        EXPECT_EQ(files[i].locked, hour % 4 == 0);
        EXPECT_EQ(files[i].size, RecordedBytes("Camera 1", 1, 3600));
        EXPECT_TRUE(files[i].cardNumber.empty());
        if (i > 0) {
            EXPECT_NE(files[i].name, files[i - 1].name);
        }
    }
    // A file touching either end of the range counts; so does a repeat read.
    std::vector<CorlinkSim_RecordFile> edges;
    CorlinkSim_RecordFiles("dvr", 1, m_start + 3600, m_start + 7200, &edges);
    // Hour 0 ends at 3600, hour 1 fills the range and hour 2 begins at 7200, which makes three.
    EXPECT_EQ(edges.size(), 3u);
    std::vector<CorlinkSim_RecordFile> again;
    CorlinkSim_RecordFiles("dvr", 1, m_start, m_start + 86400 - 1, &again);
    EXPECT_EQ(again.front().name, files.front().name);

    std::vector<CorlinkSim_RecordFile> cards;
    ASSERT_TRUE(CorlinkSim_RecordFiles("dvr", 2, m_start, m_start + 7200, &cards));
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards[0].type, 8);
    EXPECT_FALSE(cards[0].cardNumber.empty());
    // Nothing before or after the schedule, nothing on a channel without one.
    EXPECT_EQ(CorlinkSim_RecordFileCount("dvr", 1, m_start - 86400, m_start - 1), 0);
    EXPECT_EQ(CorlinkSim_RecordFileCount("dvr", 1, m_start + 4 * 86400 + 1, m_start + 5 * 86400), 0);
    // A channel without recordings answers -1, while a schedule with nothing in the range answers
    // 0.
    EXPECT_EQ(CorlinkSim_RecordFileCount("nvr", 1, m_start, m_start + 86400), -1);
}

TEST_F(SimRecordingsTest, SpansJoinFollowingFilesAndAreCutToTheRange)
{
    std::vector<std::pair<time_t, time_t>> spans;
    ASSERT_TRUE(CorlinkSim_RecordedSpans("dvr", 1, m_start + 1800, m_start + 13 * 3600, &spans));
    // The first span is cut at its start, half way into hour 0, and the last at hour 13. Between
    // them the missing hours 5 and 11 split what would otherwise be joined.
    std::vector<std::pair<time_t, time_t>> expected { { m_start + 1800, m_start + 5 * 3600 },
        { m_start + 6 * 3600, m_start + 11 * 3600 }, { m_start + 12 * 3600, m_start + 13 * 3600 } };
    EXPECT_EQ(spans, expected);
}

TEST_F(SimRecordingsTest, EventsAndTagsComeFromTheirFiles)
{
    std::vector<CorlinkSim_RecordEvent> events;
    ASSERT_TRUE(CorlinkSim_RecordEvents("dvr", 1, m_start, m_start + 3 * 3600 - 1, &events));
    // Hour 0 records by schedule, hour 1 on motion, hour 2 on an alarm of input 2 % 2.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, CORLINK_SIM_EVENT_MOTION);
    EXPECT_EQ(events[0].begin, m_start + 3600 + 600);
    EXPECT_GT(events[0].rows, 0);
    EXPECT_EQ(events[1].kind, CORLINK_SIM_EVENT_ALARM_INPUT);
    EXPECT_EQ(events[1].alarmInput, 0);

    std::vector<CorlinkSim_RecordTag> tags;
    ASSERT_TRUE(CorlinkSim_RecordTags("dvr", 1, m_start, m_start + 86400 - 1, &tags));
    ASSERT_EQ(tags.size(), 8u);  // hours 0, 3, ... 21
    // The second tag belongs to hour 3 and lies half an hour into its file.
    EXPECT_EQ(tags[1].time, m_start + 3 * 3600 + 1800);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(tags[0].id), 4), std::string(4, '\0'));
}

TEST_F(SimRecordingsTest, RecordersHoldCopiesOfTheSourceChannel)
{
    std::vector<CorlinkSim_RecordFile> source, copy;
    CorlinkSim_RecordFiles("dvr", 1, m_start, m_start + 86400, &source);
    ASSERT_TRUE(CorlinkSim_RecordFiles("nvr", 3, m_start, m_start + 86400, &copy));
    ASSERT_EQ(copy.size(), source.size());
    EXPECT_EQ(copy.back().name, source.back().name);

    // A copy of its own span has the source's files of that span.
    std::vector<CorlinkSim_RecordFile> kept, sourceDay;
    ASSERT_TRUE(CorlinkSim_RecordFiles("nvr", 4, m_start, m_start + 4 * 86400, &kept));
    // A second is taken off each end, so that files which merely touch 2 March stay out, such as
    // hour 48, which begins at its very end. The copy leaves that file out as well.
    CorlinkSim_RecordFiles("dvr", 1, m_start + 86400 + 1, m_start + 2 * 86400 - 1, &sourceDay);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.size(), sourceDay.size());
    EXPECT_EQ(kept.front().name, sourceDay.front().name);
    EXPECT_EQ(kept.back().name, sourceDay.back().name);
    EXPECT_EQ(kept.front().begin, m_start + 86400);
    // Hour 47 is a gap, since 47 % 6 is 5, so the last file ends an hour before the kept span
    // does.
    EXPECT_LE(kept.back().end, m_start + 2 * 86400);

    // The NVR's IP parameters name the device channel behind each copy.
    auto ip = std::make_unique<CORLINK_IPPARACFG_V40>();
    ASSERT_TRUE(CorlinkSim_GetConfig("nvr", CORLINK_GET_IPPARACFG_V40, 0, ip.get(), sizeof(*ip)));
    // Slots count from 0, so the NVR's channels 3 and 4 are slots 2 and 3.
    for (int slot : { 2, 3 }) {
        EXPECT_EQ(std::string(ip->ipDevice[slot].address), "127.0.0.40") << slot;
        EXPECT_EQ(ip->ipDevice[slot].port, 8000) << slot;
        EXPECT_EQ(ip->streamMode[slot].kind, 0) << slot;
        EXPECT_EQ(ip->streamMode[slot].data[1], slot + 1) << slot;  // its IP-device slot
        EXPECT_EQ(ip->streamMode[slot].data[2], 1) << slot;  // the device channel
    }
    EXPECT_NE(std::string(ip->ipDevice[0].address), "127.0.0.40");
}

TEST(SimRecordingsWorldTest, FaultyScheduleNamesItsLine)
{
    struct Case {
        const char* element;
        const char* message;
    };
    const Case cases[] = {
        { R"(<recordings end="yesterday"/>)", "'end' must be" },
        { R"(<recordings start="2026-03-02 00:00:00" end="2026-03-01 00:00:00"/>)", "ends before it starts" },
        { R"(<recordings channels="7"/>)", "'channels' names '7'" },
        { R"(<recordings types="12"/>)", "'types' must list record types" },
        { R"(<holds device="ghost" channel="1"/>)", "'ghost', which does not exist" },
        { R"(<holds device="a" channel="1" start="soon"/>)", "'start' must be" },
    };
    CorlinkSim_Reset();
    for (const Case& c : cases) {
        std::string world = std::string("<world>\n<device id=\"a\" serial=\"S1\" address=\"127.0.0.40\" analog=\"1\">\n")
            + c.element + "\n</device>\n</world>";
        std::string error;
        EXPECT_FALSE(CorlinkSim_LoadWorld(world, &error)) << c.element;
        EXPECT_NE(error.find("line 3"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// A channel that records on: the catalogue ends at the present, wherever the
// present is, and the file in progress holds what it recorded so far.
TEST(SimRecordingsLiveTest, ALiveScheduleRecordsUpToThePresentAtAnyHour)
{
    CorlinkSim_Reset();
    ZelvioTest::SimWorld world(R"(<world>
  <device id="a" serial="S1" address="127.0.0.40" password="pw" analog="1" alarmIn="1">
    <recordings channels="1" days="7" end="live" types="3" tagEvery="1"/>
  </device>
</world>)", false);
    const time_t real = time(nullptr);
    // Yesterday at this time, then 00:05 and 23:55 UTC of today. At 00:05 the ten minutes before
    // the present reach into the day before, so the span below has to join files across midnight.
    for (const time_t now : { real - 86400, real - real % 86400 + 5 * 60, real - real % 86400 + 23 * 3600 + 55 * 60 }) {
        SCOPED_TRACE(now);
        CorlinkSim_SetNow(now);
        std::vector<std::pair<time_t, time_t>> spans;
        ASSERT_TRUE(CorlinkSim_RecordedSpans("a", 1, now - 600, now + 600, &spans));
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_EQ(spans[0], std::make_pair(now - 600, now));
        std::vector<CorlinkSim_RecordFile> files;
        ASSERT_TRUE(CorlinkSim_RecordFiles("a", 1, now - 1, now + 3600, &files));
        ASSERT_EQ(files.size(), 1u);  // the hour in progress
        EXPECT_EQ(files[0].begin, now - now % 3600);
        EXPECT_EQ(files[0].end, now);
        EXPECT_EQ(files[0].size, RecordedBytes("Camera 1", 1, uint64_t(now % 3600)));
        // Nothing of it lies after the present.
        std::vector<CorlinkSim_RecordEvent> events;
        ASSERT_TRUE(CorlinkSim_RecordEvents("a", 1, now, now + 3600, &events));
        for (const auto& event : events)
            EXPECT_LE(event.end, now);
        std::vector<CorlinkSim_RecordTag> tags;
        // Tags lie half an hour into their files. At 00:05 the range holds 00:30 of the hour in
        // progress, and at 23:55 it holds 00:30 of the next one; both are still to come and must
        // be left out.
        ASSERT_TRUE(CorlinkSim_RecordTags("a", 1, now, now + 3600, &tags));
        EXPECT_TRUE(tags.empty());

        // The last minutes play.
        const int32_t user = CORLINK_Login_V30("127.0.0.40", 8000, "admin", "pw", nullptr);
        ASSERT_GE(user, 0);
        CORLINK_TIME from = ZelvioTest::SdkTime(now - 300), to = ZelvioTest::SdkTime(now);
        const int32_t handle = CORLINK_PlayBackByTime(user, 1, &from, &to, nullptr);
        // An EXPECT, so that a refused playback still reaches the logout below.
        EXPECT_GE(handle, 0) << CORLINK_GetLastError();
        if (handle >= 0)
            CORLINK_StopPlayBack(handle);
        CORLINK_Logout_V30(user);
    }
    // Takes the set time back, so that it does not carry over into later tests of the same
    // process.
    CorlinkSim_SetNow(0);
}
