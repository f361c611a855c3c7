// Playback of the simulated recordings: the frames of a span once started,
// gaps skipped and each frame the same whatever span asks for it; the
// position, speed and stop commands, broken connections, and the recorder
// and by-name paths.
#include "SimFixture.h"
#include "StreamRecorder.h"
#include "TestSupport.h"

#include <simstream/Encoder.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <numeric>
#include <string>
#include <vector>

using ZelvioTest::LocalTime;

namespace {

// Minute files from 10:00 with every third minute missing; the PC recorder
// holds a copy of the channel.
const char* kWorld = R"(<world>
  <device id="dvr" serial="ZV-PB-1" address="127.0.0.40" password="pw" analog="2">
    <channel kind="analog" index="1" name="Gate"/>
    <recordings channels="1" start="2026-03-01 10:00:00" end="2026-03-01 11:00:00" length="60" gapEvery="3"/>
  </device>
  <device id="pc" serial="ZV-PB-2" address="127.0.0.41" password="pw">
    <holds device="dvr" channel="1"/>
  </device>
</world>)";

using ZelvioTest::SdkTime;

uint32_t Position(int32_t handle)
{
    uint32_t position = 999;
    return CORLINK_PlayBackControl_V40(handle, CORLINK_PLAYGETPOS, nullptr, 0, &position, nullptr) ? position : 999;
}

class SimPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_world = std::make_unique<ZelvioTest::SimWorld>(kWorld, false);
        CORLINK_DEVICEINFO_V30 info {};
        m_dvr = CORLINK_Login_V30("127.0.0.40", 8000, "admin", "pw", &info);
        m_pc = CORLINK_Login_V30("127.0.0.41", 8000, "admin", "pw", &info);
        ASSERT_GE(m_dvr, 0);
        ASSERT_GE(m_pc, 0);
    }

    // Registers the recorder under a number of the test's own: the user
    // value of a playback is 32 bits wide.
    static uint32_t UserOf(StreamRecorder* recorder)
    {
        s_recorders.push_back(recorder);
        return uint32_t(s_recorders.size() - 1);
    }
    static void ToRecorder(int32_t handle, uint32_t type, uint8_t* data, uint32_t length, uint32_t user)
    {
        StreamRecorder::Sdk(handle, type, data, length, s_recorders.at(user));
    }
    // Plays to the end into the recorder.
    static void PlayOut(int32_t handle, StreamRecorder& recorder)
    {
        ASSERT_TRUE(CORLINK_SetPlayDataCallBack(handle, ToRecorder, UserOf(&recorder)));
        ASSERT_TRUE(CORLINK_PlayBackControl(handle, CORLINK_PLAYSTART, 0, nullptr));
        ASSERT_TRUE(ZelvioTest::WaitFor([&] { return Position(handle) == 100; }));
    }

    std::unique_ptr<ZelvioTest::SimWorld> m_world;
    int32_t m_dvr = -1;
    int32_t m_pc = -1;
    const time_t m_ten = LocalTime(2026, 3, 1, 10, 0, 0);
    static std::vector<StreamRecorder*> s_recorders;
};

std::vector<StreamRecorder*> SimPlaybackTest::s_recorders;

}  // namespace

TEST_F(SimPlaybackTest, PlaysTheRecordedFramesOfTheSpanOnceStartedWithGapsSkipped)
{
    // 10:01:50 to 10:03:10: ten seconds of minute 1, minute 2 missing, ten of minute 3.
    const CORLINK_TIME from = SdkTime(m_ten + 110), to = SdkTime(m_ten + 190);
    const int32_t handle = CORLINK_PlayBackByTime(m_dvr, 1, &from, &to, nullptr);
    ASSERT_GE(handle, 0);
    StreamRecorder recorder;
    ASSERT_TRUE(CORLINK_SetPlayDataCallBack(handle, ToRecorder, UserOf(&recorder)));
    EXPECT_EQ(Position(handle), 0u);
    EXPECT_EQ(CorlinkSim_PlaybackFramesSent(handle), 0);  // nothing flows before the start
    ASSERT_TRUE(CORLINK_PlayBackControl(handle, CORLINK_PLAYSTART, 0, nullptr));
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return Position(handle) == 100; }));

    ASSERT_EQ(recorder.Count(), 1u + 2 * 10 * 25);
    EXPECT_EQ(recorder.At(0).type, CORLINK_DATA_HEADER);
    EXPECT_EQ(recorder.Header(0).channel, 1);
    EXPECT_EQ(recorder.Header(0).device, "ZV-PB-1");
    SimStream::Packet first = recorder.PacketAt(1), last = recorder.PacketAt(250), after = recorder.PacketAt(251);
    EXPECT_EQ(SimStream::UnpackOsdTime(first.osdTime), m_ten + 110);
    EXPECT_EQ(first.type, SimStream::PacketType::Key);
    EXPECT_EQ(SimStream::UnpackOsdTime(last.osdTime), m_ten + 119);
    EXPECT_EQ(SimStream::UnpackOsdTime(after.osdTime), m_ten + 180);

    // The frame of 10:01:50 is frame 1250 of its minute file, whoever asks.
    SimStream::Encoder::Source source;
    source.cameraName = "Gate";
    source.info.channel = 1;
    source.info.device = "ZV-PB-1";
    source.start = m_ten + 60;
    std::vector<uint8_t> expected;
    SimStream::Encoder::Frame(source, 1250, &expected);
    EXPECT_EQ(recorder.At(1).bytes, expected);
    EXPECT_TRUE(CORLINK_StopPlayBack(handle));

    // The recorder's copy plays the same bytes, by the source's serial.
    CORLINK_PLAYCOND_LOCREC condition {};
    condition.size = sizeof(condition);
    memcpy(condition.serialNumber, "ZV-PB-1", 7);
    condition.channel = 1;
    condition.start = SdkTime(m_ten + 110);
    condition.stop = SdkTime(m_ten + 111);
    const int32_t copy = CORLINK_PlayBackByTime_LOCREC(m_pc, &condition);
    ASSERT_GE(copy, 0);
    StreamRecorder copied;
    PlayOut(copy, copied);
    ASSERT_EQ(copied.Count(), 26u);
    EXPECT_EQ(copied.At(1).bytes, expected);
    EXPECT_TRUE(CORLINK_StopPlayBack(copy));
}

TEST_F(SimPlaybackTest, OpensOnlyWhatIsRecorded)
{
    const CORLINK_TIME inGap = SdkTime(m_ten + 125), gapEnd = SdkTime(m_ten + 175);
    const CORLINK_TIME from = SdkTime(m_ten), to = SdkTime(m_ten + 10), none {};
    CORLINK_PLAYCOND_LOCREC unknown {};
    unknown.size = sizeof(unknown);
    memcpy(unknown.serialNumber, "ZV-NONE", 7);
    unknown.channel = 1;
    unknown.start = from;
    unknown.stop = to;
    const struct {
        const char* name;
        std::function<int32_t()> open;
        uint32_t error;
    } cases[] = {
        { "a gap", [&] { return CORLINK_PlayBackByTime(m_dvr, 1, &inGap, &gapEnd, nullptr); }, 33 },
        { "a channel without recordings", [&] { return CORLINK_PlayBackByTime(m_dvr, 2, &from, &to, nullptr); }, 33 },
        { "no such channel", [&] { return CORLINK_PlayBackByTime(m_dvr, 9, &from, &to, nullptr); }, 4 },
        { "no time", [&] { return CORLINK_PlayBackByTime(m_dvr, 1, &none, &to, nullptr); }, 32 },
        { "an unknown name", [&] { return CORLINK_PlayBackByName(m_dvr, "no-such-file", nullptr); }, 33 },
        { "a copy the recorder lacks", [&] { return CORLINK_PlayBackByTime_LOCREC(m_pc, &unknown); }, 33 },
        { "no such login", [&] { return CORLINK_PlayBackByTime(999, 1, &from, &to, nullptr); }, 47 },
        { "an injected failure",
          [&] {
              CorlinkSim_FailNextPlayback("dvr", 2);
              return CORLINK_PlayBackByTime(m_dvr, 1, &from, &to, nullptr);
          },
          2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.open(), -1);
        EXPECT_EQ(CORLINK_GetLastError(), c.error);
    }
    EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 0);

    // By name: the whole minute file.
    std::vector<CorlinkSim_RecordFile> files;
    ASSERT_TRUE(CorlinkSim_RecordFiles("dvr", 1, m_ten, m_ten, &files));
    const int32_t byName = CORLINK_PlayBackByName(m_dvr, files.front().name.c_str(), nullptr);
    ASSERT_GE(byName, 0);
    StreamRecorder recorder;
    PlayOut(byName, recorder);
    EXPECT_EQ(recorder.Count(), 1u + 60 * 25);
    EXPECT_TRUE(CORLINK_StopPlayBack(byName));
}

TEST_F(SimPlaybackTest, ControlsRefuseABrokenPlaybackAndAStopWaitsForTheCallback)
{
    const CORLINK_TIME from = SdkTime(m_ten), to = SdkTime(m_ten + 30);
    const int32_t handle = CORLINK_PlayBackByTime(m_dvr, 1, &from, &to, nullptr);
    ASSERT_GE(handle, 0);
    uint32_t speed = 4096;
    EXPECT_TRUE(CORLINK_PlayBackControl_V40(handle, CORLINK_PLAYSETSPEED, &speed, sizeof(speed), nullptr, nullptr));
    EXPECT_EQ(CorlinkSim_PlaybackSpeed(handle), 4096);
    EXPECT_FALSE(CORLINK_PlayBackControl_V40(handle, CORLINK_PLAYSETSPEED, &speed, 2, nullptr, nullptr));
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
    EXPECT_FALSE(CORLINK_PlayBackControl(handle, 99, 0, nullptr));
    EXPECT_EQ(CORLINK_GetLastError(), 23u);

    // Held inside its first call, the playback breaks: the position and the
    // speed are refused from then on, and nothing more is sent.
    StreamRecorder recorder;
    recorder.hold = true;
    ASSERT_TRUE(CORLINK_SetPlayDataCallBack(handle, ToRecorder, UserOf(&recorder)));
    ASSERT_TRUE(CORLINK_PlayBackControl(handle, CORLINK_PLAYSTART, 0, nullptr));
    ASSERT_TRUE(recorder.WaitForCount(1));
    ASSERT_TRUE(CorlinkSim_BreakPlayback(handle));
    EXPECT_EQ(Position(handle), 999u);
    EXPECT_EQ(CORLINK_GetLastError(), 9u);
    EXPECT_FALSE(CORLINK_PlayBackControl_V40(handle, CORLINK_PLAYSETSPEED, &speed, sizeof(speed), nullptr, nullptr));
    recorder.Release();

    // A dropped connection breaks the login's playbacks too.
    const int32_t other = CORLINK_PlayBackByTime(m_dvr, 1, &from, &to, nullptr);
    ASSERT_GE(other, 0);
    EXPECT_EQ(CorlinkSim_DropConnections("dvr"), 1);
    EXPECT_EQ(Position(other), 999u);

    ASSERT_TRUE(CORLINK_StopPlayBack(handle));
    recorder.closed = true;
    EXPECT_EQ(recorder.running.load(), 0);
    EXPECT_FALSE(CORLINK_StopPlayBack(handle));
    EXPECT_EQ(CORLINK_GetLastError(), 12u);
    // The logout ends the rest.
    EXPECT_TRUE(CORLINK_Logout_V30(m_dvr));
    EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 0);
    EXPECT_EQ(recorder.late.load(), 0);
}

TEST_F(SimPlaybackTest, ATagGoesIntoWhatAnOpenPlaybackPlaysWithItsNameReadWithinTheField)
{
    const CORLINK_TIME from = SdkTime(m_ten), to = SdkTime(m_ten + 60);
    CORLINK_PLAYCOND_LOCREC copy {};
    copy.size = sizeof(copy);
    memcpy(copy.serialNumber, "ZV-PB-1", 7);
    copy.channel = 1;
    copy.start = from;
    copy.stop = to;
    const int32_t own = CORLINK_PlayBackByTime(m_dvr, 1, &from, &to, nullptr);
    const int32_t held = CORLINK_PlayBackByTime_LOCREC(m_pc, &copy);
    ASSERT_GE(own, 0);
    ASSERT_GE(held, 0);

    auto tagsOf = [](int32_t login, time_t begin, time_t end) {
        CORLINK_FIND_LABEL condition {};
        condition.size = sizeof(condition);
        condition.channel = 1;
        condition.startTime = SdkTime(begin);
        condition.stopTime = SdkTime(end);
        std::vector<std::string> names;
        const int32_t find = CORLINK_FindRecordLabel(login, &condition);
        CORLINK_FINDLABEL_DATA entry;
        while (CORLINK_FindNextLabel(find, &entry) == 1000)
            names.emplace_back(entry.labelName, strnlen(entry.labelName, sizeof(entry.labelName)));
        CORLINK_StopFindLabel(find);
        return names;
    };
    const struct {
        const char* name;
        int32_t handle;
        const char* text;  // null: a name that fills the field without an end
        bool noName;
        int32_t login;
        std::string found;
    } cases[] = {
        { "on the device", own, "Door", false, m_dvr, "Door" },
        { "a full field", own, nullptr, false, m_dvr, std::string(40, 'x') },
        { "no name", own, "ignored", true, m_dvr, "" },
        { "on a recorder's copy", held, "Copy", false, -1, "Copy" },
    };
    int second = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CORLINK_RECORD_LABEL label {};
        label.size = sizeof(label);
        label.time = SdkTime(m_ten + 10 + second);
        label.noName = c.noName ? 1 : 0;
        if (c.text)
            memcpy(label.labelName, c.text, strlen(c.text));
        else
            memset(label.labelName, 'x', sizeof(label.labelName));
        CORLINK_LABEL_IDENTIFY id {};
        ASSERT_TRUE(CORLINK_InsertRecordLabel(c.handle, &label, &id));
        EXPECT_NE(id.id[0], 0);
        if (c.login >= 0) {
            EXPECT_EQ(tagsOf(c.login, m_ten + 10 + second, m_ten + 10 + second), std::vector<std::string>{c.found});
        }
        ++second;
    }
    // The copy's tag stays on the recorder.
    EXPECT_EQ(tagsOf(m_dvr, m_ten + 13, m_ten + 13), std::vector<std::string>{});

    CORLINK_RECORD_LABEL label {};
    label.size = sizeof(label);
    label.time = SdkTime(m_ten);
    CORLINK_LABEL_IDENTIFY id {};
    ASSERT_TRUE(CORLINK_StopPlayBack(own));
    EXPECT_FALSE(CORLINK_InsertRecordLabel(own, &label, &id));
    EXPECT_EQ(CORLINK_GetLastError(), 12u);
    label.size = 100;
    EXPECT_FALSE(CORLINK_InsertRecordLabel(held, &label, &id));
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
    EXPECT_TRUE(CORLINK_StopPlayBack(held));
}

namespace {

// What a playback delivered, counted as it came.
struct Delivered {
    std::atomic<uint64_t> bytes { 0 };
    std::atomic<int> headers { 0 };
};

Delivered g_delivered[4];

void Count(int32_t, uint32_t type, uint8_t*, uint32_t length, uint32_t user)
{
    g_delivered[user].bytes += length;
    if (type == CORLINK_DATA_HEADER)
        ++g_delivered[user].headers;
}

// Each frame of a playback as it came, taken on the delivery thread: when,
// the stream bytes that came before it, and the position the handle gave
// while the frame was being taken. What it says does not hang on how often
// the test's own thread got to look.
struct Arrival {
    std::chrono::steady_clock::time_point at;
    uint64_t bytesBefore = 0;
    uint32_t position = 0;
};

struct Arrivals {
    std::mutex mutex;
    std::vector<Arrival> frames;
    uint64_t bytes = 0;
};

Arrivals g_arrivals;

void Record(int32_t handle, uint32_t type, uint8_t*, uint32_t length, uint32_t)
{
    if (type != CORLINK_DATA_STREAM)
        return;
    const auto at = std::chrono::steady_clock::now();
    const uint32_t position = Position(handle);
    std::lock_guard<std::mutex> lock(g_arrivals.mutex);
    g_arrivals.frames.push_back({at, g_arrivals.bytes, position});
    g_arrivals.bytes += length;
}

// The demo world's recorders as shipped: what they list and how they send it.
class SimDemoPlaybackTest : public SimTest {
protected:
    // The entries a file search of the channel finds from `from` to `to`.
    static std::vector<CORLINK_FINDDATA_V30> Search(int32_t user, int32_t channel, time_t from, time_t to)
    {
        CORLINK_FILECOND condition {};
        condition.channel = channel;
        condition.fileType = CORLINK_ANY_RECORD_TYPE;
        condition.lockState = CORLINK_ANY_LOCK_STATE;
        condition.startTime = SdkTime(from);
        condition.stopTime = SdkTime(to);
        std::vector<CORLINK_FINDDATA_V30> found;
        const int32_t handle = CORLINK_FindFile_V30(user, &condition);
        EXPECT_GE(handle, 0) << CORLINK_GetLastError();
        CORLINK_FINDDATA_V30 entry {};
        int answer;
        while ((answer = CORLINK_FindNextFile_V30(handle, &entry)) == CORLINK_FILE_SUCCESS
            || answer == CORLINK_ISFINDING) {
            if (answer == CORLINK_FILE_SUCCESS)
                found.push_back(entry);
        }
        CORLINK_FindClose_V30(handle);
        return found;
    }

    // Plays the handle to its end through the callback, which gets `user`.
    static void PlayOut(int32_t handle, CORLINK_PLAYDATA_CALLBACK callback, uint32_t user)
    {
        EXPECT_TRUE(CORLINK_SetPlayDataCallBack(handle, callback, user));
        EXPECT_TRUE(CORLINK_PlayBackControl(handle, CORLINK_PLAYSTART, 0, nullptr));
        EXPECT_TRUE(ZelvioTest::WaitFor([&] { return Position(handle) == 100; }, std::chrono::seconds(60)));
        EXPECT_TRUE(CORLINK_StopPlayBack(handle));
    }
    // Plays the handle to its end into counter `slot`.
    static void PlayOut(int32_t handle, uint32_t slot)
    {
        g_delivered[slot].bytes = 0;
        g_delivered[slot].headers = 0;
        PlayOut(handle, Count, slot);
    }
};

}  // namespace

// A download's progress is the bytes it got against the size the search
// listed: each listed size is what the file's playback delivers, by time
// and by name, on the recorder and on the NVR's copy.
TEST_F(SimDemoPlaybackTest, EachListedFileSizeIsTheBytesItsPlaybackDelivers)
{
    const struct {
        const char* id;
        const char* address;
        uint16_t port;
        int32_t channel;
        bool byName;
    } cases[] = {
        { "dvr", "127.0.0.2", 8000, 1, true },
        { "dvr", "127.0.0.2", 8000, 33, false },
        { "dvr", "127.0.0.2", 8000, 2, false },
        { "resolved", "127.0.0.5", 8010, 1, false },
        { "nvr", "127.0.0.10", 8000, 1, true },
        { "nvr", "127.0.0.10", 8000, 2, false },
    };
    const time_t now = time(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " channel " + std::to_string(c.channel));
        // Lifted for this check only: the pace has a test of its own.
        ASSERT_TRUE(CorlinkSim_SetPlaybackRate(c.id, 0));
        const int32_t user = Login(c.address, c.port);
        ASSERT_GE(user, 0);
        // A whole hour of some hours ago, not the one being recorded.
        const std::vector<CORLINK_FINDDATA_V30> found = Search(user, c.channel, now - 4 * 3600, now - 2 * 3600);
        ASSERT_FALSE(found.empty());
        const CORLINK_FINDDATA_V30& file = found.front();
        ASSERT_GT(file.fileSize, SimStream::kHeaderSize);
        const int32_t byTime = CORLINK_PlayBackByTime(user, c.channel, &file.startTime, &file.stopTime, nullptr);
        ASSERT_GE(byTime, 0) << CORLINK_GetLastError();
        PlayOut(byTime, 0);
        EXPECT_EQ(g_delivered[0].headers.load(), 1);
        EXPECT_EQ(g_delivered[0].bytes.load(), file.fileSize);
        if (c.byName) {
            const int32_t byName = CORLINK_PlayBackByName(user, file.fileName, nullptr);
            ASSERT_GE(byName, 0) << CORLINK_GetLastError();
            PlayOut(byName, 1);
            EXPECT_EQ(g_delivered[1].bytes.load(), file.fileSize);
        }
        CORLINK_Logout_V30(user);
    }
}

// The demo recorder sends at a network's pace, not as fast as memory goes:
// a download shows its progress step by step, and reaches its end. Read
// from the frames as they came, on the thread that delivered them: a busy
// machine only makes them later, never earlier.
TEST_F(SimDemoPlaybackTest, TheDemoRecorderSendsAtAPaceADownloadShowsStepByStep)
{
    // The Lobby DVR's playbackRate in the demo world, in bytes a second.
    constexpr double kBytesPerSecond = 16000 * 1000 / 8.0;
    // It sends in runs of a few milliseconds' worth of frames.
    constexpr double kRunSeconds = 0.010;
    const int32_t user = Login("127.0.0.2", 8000);
    ASSERT_GE(user, 0);
    const time_t now = time(nullptr);
    const std::vector<CORLINK_FINDDATA_V30> found = Search(user, 1, now - 4 * 3600, now - 2 * 3600);
    ASSERT_FALSE(found.empty());
    // Three minutes of the file: a few hundred kilobytes.
    const CORLINK_TIME& start = found.front().startTime;
    const CORLINK_TIME stop = SdkTime(LocalTime(int(start.year), int(start.month), int(start.day), int(start.hour),
                                                int(start.minute), int(start.second)) + 180);
    const int32_t handle = CORLINK_PlayBackByTime(user, 1, &found.front().startTime, &stop, nullptr);
    ASSERT_GE(handle, 0) << CORLINK_GetLastError();
    {
        std::lock_guard<std::mutex> lock(g_arrivals.mutex);
        g_arrivals.frames.clear();
        g_arrivals.bytes = 0;
    }
    const auto started = std::chrono::steady_clock::now();
    PlayOut(handle, Record, 0);
    CORLINK_Logout_V30(user);

    std::lock_guard<std::mutex> lock(g_arrivals.mutex);
    const std::vector<Arrival>& frames = g_arrivals.frames;
    ASSERT_EQ(frames.size(), size_t(180 * SimStream::kFrameRate));
    // No frame came before the rate allowed the bytes ahead of it.
    double lead = -1e9;
    size_t leading = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const double due = double(frames[i].bytesBefore) / kBytesPerSecond;
        const double came = std::chrono::duration<double>(frames[i].at - started).count();
        if (due - came > lead) {
            lead = due - came;
            leading = i;
        }
    }
    EXPECT_LE(lead, kRunSeconds) << "frame " << leading << " of " << frames.size() << " came " << lead * 1000
                                 << " ms before its time at the rate, " << g_arrivals.bytes << " bytes in all";
    // The position climbs a percent at a time as the frames come, each step
    // no sooner than the rate lets its share of the bytes through.
    std::vector<uint32_t> steps;
    for (const Arrival& frame : frames) {
        if (steps.empty() || steps.back() != frame.position)
            steps.push_back(frame.position);
    }
    std::vector<uint32_t> percents(100);
    std::iota(percents.begin(), percents.end(), 0u);
    EXPECT_EQ(steps, percents);
}
