// A recorded file played from the local disk: its times, speed steps,
// seeking, the end of the file, digital zoom, sound, and snapshots (also the
// cover picture of a file played without a window).
#include "../InfoMgr/DataProcess/DBFixture.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Playback/CPlaybackLocal.h"
#include "Playback/Private/FileFrameTimes.h"
#include "PreviewEx/CSoundControler.h"
#include "Public/CClock.h"
#include "Public/CTimeLimits.h"

#include <rendra/Rendra.h>
#include <rendra/RendraSim.h>
#include <simstream/Encoder.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

using States = CObservablePlaybackLocal;

uint64_t Code(CErrorMgr::ErrorMgrSubModule sub, uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, sub, code);
}

const time_t kStart = LocalTime(2026, 12, 17, 9, 30, 0);
constexpr uint32_t kFrames = 250;  // ten seconds, a key frame each second

// A recording of the simulated format: header, then frames 0 to count - 1.
void Record(const std::string& path, uint32_t count = kFrames)
{
    SimStream::Encoder::Source source;
    source.cameraName = "Door";
    source.start = kStart;
    uint8_t header[SimStream::kHeaderSize];
    SimStream::WriteHeader(source.info, header);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<uint8_t> frame;
    for (uint32_t n = 0; n < count; ++n) {
        SimStream::Encoder::Frame(source, n, &frame);
        file.write(reinterpret_cast<const char*>(frame.data()), std::streamsize(frame.size()));
    }
}

// The states a player notified, in order, from whichever thread.
class StateLog : public CObserver {
public:
    explicit StateLog(CPlaybackLocal& player) : m_player(player) { RegisterWith(&player); }
    ~StateLog() override { UnregisterAll(); }
    void Update() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.push_back(int(m_player.GetState()));
    }
    std::vector<int> Take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_states, {});
    }
    bool Saw(int state)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::find(m_states.begin(), m_states.end(), state) != m_states.end();
    }

private:
    CPlaybackLocal& m_player;
    std::mutex m_mutex;
    std::vector<int> m_states;
};

// Moves the player's clock on while a call waits for a frame to be shown.
template <class Call>
auto WithClockRunning(Call call)
{
    std::atomic<bool> running{ true };
    std::thread clock([&] {
        WaitFor([&] {
            RendraSim_AdvanceClock(SimStream::kFrameMilliseconds);
            return !running.load();
        });
    });
    auto result = call();
    running = false;
    clock.join();
    return result;
}

bool IsJpeg(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char start[2] = {};
    file.read(reinterpret_cast<char*>(start), 2);
    return start[0] == 0xFF && start[1] == 0xD8;
}

// A recording in a folder of its own, a capture folder in the settings, and
// the player's clock moved by hand.
class PlaybackLocalTest : public DBTest {
public:
    void SetUp() override
    {
        DBTest::SetUp();
        CSystemCfgMgr* settings = CSingleton<CSystemCfgMgr>::Instance();
        settings->InitSystemMgr();
        ASSERT_TRUE(settings->GetSystemCfg()->SetCaptureFile(m_dir.Dir() + "Capture/"));
        std::filesystem::create_directories(m_dir.Path() / "Clips");
        m_file = m_dir.File("Clips/clip_001.mp4");
        Record(m_file);
        RendraSim_SetClock(RENDRA_CLOCK_MANUAL);
    }
    void TearDown() override
    {
        RendraSim_SetClock(RENDRA_CLOCK_REAL);
        CTimeLimits::Restore();
        CClock::SetNow(nullptr);
        CSingleton<CSystemCfgMgr>::Instance()->UninitSystemMgr();
        DBTest::TearDown();
    }

    std::string m_file;
};

TEST_F(PlaybackLocalTest, PlaysTheFileWithItsTimesSeeksAndReportsItsEnd)
{
    CPlaybackLocal player;
    StateLog log(player);
    EXPECT_EQ(player.GetPlayPos(), 0);
    EXPECT_EQ(player.GetOSDTime(), -1);

    ASSERT_TRUE(player.StartPlay(m_file, nullptr));
    EXPECT_EQ(log.Take(), std::vector<int>{ States::STATE_PLAY_START });
    EXPECT_EQ(player.FileBegTime, long(kStart));
    EXPECT_EQ(player.FileEndTime, long(kStart) + 9);
    EXPECT_EQ(player.FileTotalTime, 10u);
    ASSERT_TRUE(WaitFor([&] { return player.GetOSDTime() == long(kStart); }));  // the first frame at once

    // Paused, a new place shows its frame: the key frame at or before the
    // middle, frame 100 of 250.
    ASSERT_TRUE(player.Pause(true));
    EXPECT_TRUE(player.Pause(true));
    ASSERT_TRUE(player.SetPlayPos(50));
    ASSERT_TRUE(WaitFor([&] { return player.GetOSDTime() == long(kStart) + 4; }));
    EXPECT_EQ(player.GetPlayPos(), 40);
    EXPECT_EQ(player.GetPlayedTime(), 4u);
    EXPECT_FALSE(player.SetPlayPos(101));
    EXPECT_EQ(log.Take(), std::vector<int>{ States::STATE_PAUSE });

    // Played to its end the file stays open.
    ASSERT_TRUE(player.Normal());
    RendraSim_SetClock(RENDRA_CLOCK_UNPACED);
    RendraSim_AdvanceClock(0);
    ASSERT_TRUE(WaitFor([&] { return log.Saw(States::STATE_FILE_END); }));
    EXPECT_EQ(log.Take(), (std::vector<int>{ States::STATE_RESUME, States::STATE_NORMAL, States::STATE_FILE_END }));
    EXPECT_TRUE(player.m_bOpen);
    EXPECT_EQ(player.GetPlayPos(), 100);
    EXPECT_EQ(player.GetOSDTime(), long(kStart) + 9);

    player.StopPlay();
    EXPECT_EQ(log.Take(), std::vector<int>{ States::STATE_PLAY_STOP });
    EXPECT_EQ(player.FileBegTime, long(kStart));  // kept for the downloader
    EXPECT_EQ(player.GetPlayPos(), 0);
    player.StopPlay();
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(PlaybackLocalTest, SpeedStepsAndTheBFramesTheyDrop)
{
    CPlaybackLocal player;
    ASSERT_TRUE(player.StartPlay(m_file, nullptr));
    StateLog log(player);

    // Five steps faster succeed three times (x2, x4, x8).
    struct Step {
        bool taken;
        int speed;
        uint32_t thrown;
    };
    const Step faster[] = { { true, 1, 1 }, { true, 2, 1 }, { true, 3, 2 }, { false, 3, 2 }, { false, 3, 2 } };
    for (const Step& step : faster) {
        EXPECT_EQ(player.Fast(), step.taken);
        EXPECT_EQ(player.SpeedStep, step.speed);
        EXPECT_EQ(RendraSim_ThrownBFrames(player.m_iPort), step.thrown);
    }
    EXPECT_EQ(player.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 0));
    const Step slower[] = { { true, 2, 1 }, { true, 1, 1 }, { true, 0, 0 } };
    for (const Step& step : slower) {
        EXPECT_EQ(player.Slow(), step.taken);
        EXPECT_EQ(player.SpeedStep, step.speed);
        EXPECT_EQ(RendraSim_ThrownBFrames(player.m_iPort), step.thrown);
    }
    EXPECT_EQ(log.Take(), (std::vector<int>{ 6, 6, 6, 7, 7, 7 }));

    // An owner that drops two B frames keeps them at every speed.
    ASSERT_TRUE(player.ThrowBFrame(2));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(player.Fast());
        EXPECT_EQ(RendraSim_ThrownBFrames(player.m_iPort), 2u);
    }
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(player.Slow());
        EXPECT_EQ(RendraSim_ThrownBFrames(player.m_iPort), 2u);
    }
    EXPECT_FALSE(player.Slow());
    log.Take();

    // Back to normal from x1/4: two steps faster, then play; from single
    // frames as well.
    ASSERT_TRUE(player.ThrowBFrame(0));
    ASSERT_TRUE(player.Normal());
    ASSERT_TRUE(player.Slow());
    ASSERT_TRUE(player.Slow());
    ASSERT_TRUE(player.Frame());
    EXPECT_TRUE(player.m_bStepping);
    log.Take();
    ASSERT_TRUE(player.Normal());
    EXPECT_EQ(log.Take(), (std::vector<int>{ 6, 6, 8 }));
    EXPECT_EQ(player.SpeedStep, 0);
    EXPECT_FALSE(player.m_bStepping);

    // A step the player refuses ends the stepping instead of repeating it;
    // Normal still plays and says so.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Rendra4_Fast(player.m_iPort));  // the player at its fastest
    player.SpeedStep = -1;
    EXPECT_TRUE(player.Normal());
    EXPECT_EQ(player.SpeedStep, -1);
    EXPECT_EQ(log.Take(), std::vector<int>{ 8 });

    // And every step is refused once the file is closed.
    player.StopPlay();
    EXPECT_EQ(player.SpeedStep, 0);
    for (bool (CPlaybackLocal::*call)() : { &CPlaybackLocal::Fast, &CPlaybackLocal::Slow, &CPlaybackLocal::Normal,
                                            &CPlaybackLocal::Frame, &CPlaybackLocal::OpenSound }) {
        EXPECT_FALSE((player.*call)());
        EXPECT_EQ(player.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 0));
    }
}

TEST_F(PlaybackLocalTest, DisplayRegionsOfThePicture)
{
    CPlaybackLocal player;
    EXPECT_FALSE(player.SetDisplayRegion(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(player.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 0));
    ASSERT_TRUE(player.StartPlay(m_file, nullptr));

    struct Row {
        float left, top, right, bottom;
        bool zoomed;
        RENDRA_RECT box;
    };
    // The file's picture is 704 x 576.
    const Row rows[] = {
        { 0.25f, 0.25f, 0.75f, 0.75f, true, { 176, 144, 528, 432 } },
        { 0.5f, 0.5f, 0.25f, 0.75f, false, {} },  // inverted across: the whole picture
        { 0.0f, 0.0f, 1.0f, 1.0f, true, { 0, 0, 704, 576 } },
        { 0.1f, 0.6f, 0.9f, 0.6f, false, {} },    // no height
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.left << " " << row.top << " " << row.right << " " << row.bottom);
        RENDRA_RECT shown = {};
        EXPECT_TRUE(player.SetDisplayRegion(row.left, row.top, row.right, row.bottom));
        ASSERT_EQ(RendraSim_DisplayRegion(player.m_iPort, &shown), row.zoomed ? 1 : 0);
        if (row.zoomed) {
            EXPECT_EQ(shown.left, row.box.left);
            EXPECT_EQ(shown.top, row.box.top);
            EXPECT_EQ(shown.right, row.box.right);
            EXPECT_EQ(shown.bottom, row.box.bottom);
        }
    }
}

TEST_F(PlaybackLocalTest, SnapshotsNamedAfterTheFileAndCoverPictures)
{
    CClock::SetNow([] { return kStart + 86400; });  // "today" is the day after the recording
    CPlaybackLocal player;
    EXPECT_FALSE(player.Snapshot(""));
    EXPECT_EQ(player.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 12));
    ASSERT_TRUE(player.StartPlay(m_file, nullptr));
    ASSERT_TRUE(WaitFor([&] { return player.GetOSDTime() == long(kStart); }));

    // Without a path: the file's name, the shown frame's time (a second of
    // the recording's ten) and the clock count, in today's folder of the
    // capture folder.
    ASSERT_TRUE(WithClockRunning([&] { return player.Snapshot(""); }));
    const std::filesystem::path folder = m_dir.Path() / "Capture" / "20261218";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    const std::string& name = names[0];
    ASSERT_GT(name.size(), 28u) << name;
    EXPECT_EQ(name.rfind("clip_001_2026121709300", 0), 0u) << name;
    EXPECT_EQ(name[23], '_') << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
    EXPECT_TRUE(std::all_of(name.begin() + 24, name.end() - 4, [](char c) { return c >= '0' && c <= '9'; })) << name;
    EXPECT_TRUE(IsJpeg((folder / name).string()));

    // Under a folder so deep that the row would keep the path cut: refused,
    // and nothing written.
    const std::string deep = m_dir.Dir() + std::string(220, 'c') + "/";
    ASSERT_TRUE(CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg()->SetCaptureFile(deep));
    EXPECT_FALSE(WithClockRunning([&] { return player.Snapshot(""); }));
    EXPECT_EQ(player.GetLastErrorCode(), CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN,
                                                                    CFileMgr::ERROR_SNAPSHOT_PATH));
    EXPECT_FALSE(std::filesystem::exists(deep));

    // Paused or stepping: refused at once.
    ASSERT_TRUE(player.Pause(true));
    EXPECT_FALSE(player.Snapshot(m_dir.File("paused.jpg")));
    EXPECT_EQ(player.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 12));
    ASSERT_TRUE(player.Frame());
    EXPECT_FALSE(player.Snapshot(m_dir.File("stepping.jpg")));

    // No frame within the wait: a failure of the player, and the frame
    // that comes afterwards writes nothing. Freshly started, the first
    // frame is out at once and the next waits for the clock.
    ASSERT_TRUE(player.StartPlay(m_file, nullptr));
    ASSERT_TRUE(WaitFor([&] { return RendraSim_ShownFrames(player.m_iPort) == 1; }));
    CTimeLimits::Set(CTimeLimits::SNAPSHOT_WAIT, 20);
    EXPECT_FALSE(player.Snapshot(m_dir.File("late.jpg")));
    EXPECT_EQ(CErrorMgr::SubModuleOf(player.GetLastErrorCode()), int(CErrorMgr::SUB_PLAYER));
    RendraSim_AdvanceClock(SimStream::kFrameMilliseconds);
    ASSERT_TRUE(WaitFor([&] { return RendraSim_ShownFrames(player.m_iPort) == 2; }));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("late.jpg")));
    CTimeLimits::Restore();
    player.StopPlay();

    // A cover picture: the fresh file played without a window, its first
    // frame to the given path. Armed before the first frame, it needs no
    // clock, and the player decodes nothing after it.
    CPlaybackLocal cover;
    EXPECT_FALSE(cover.WaitPicture());
    const std::string coverPath = m_dir.File("Clips/clip_001.jpg");
    ASSERT_TRUE(cover.StartCoverPicture(m_file, coverPath));
    EXPECT_EQ(cover.FileBegTime, long(kStart));
    ASSERT_TRUE(cover.WaitPicture());
    EXPECT_TRUE(IsJpeg(coverPath));
    EXPECT_LE(RendraSim_ShownFrames(cover.m_iPort), 2u);
    RendraSim_AdvanceClock(10 * SimStream::kFrameMilliseconds);
    EXPECT_LE(RendraSim_ShownFrames(cover.m_iPort), 2u);
    cover.StopPlay();
    // A file with no frame gives no picture; a stop with one armed leaves
    // nothing behind.
    const std::string empty = m_dir.File("empty.mp4");
    Record(empty, 0);
    ASSERT_TRUE(cover.StartCoverPicture(empty, m_dir.File("empty.jpg")));
    EXPECT_LT(cover.FileBegTime, 0);
    CTimeLimits::Set(CTimeLimits::SNAPSHOT_WAIT, 20);
    EXPECT_FALSE(cover.WaitPicture());
    CTimeLimits::Restore();
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("empty.jpg")));
    ASSERT_TRUE(cover.StartCoverPicture(m_file, m_dir.File("dropped.jpg")));
    cover.StopPlay();
    EXPECT_FALSE(cover.WaitPicture());
}

// A download's cover comes from its stream as it is written, and its times
// from the head and tail of the file: both as a player of the whole file
// finds them.
TEST_F(PlaybackLocalTest, AStreamCoverAndTheHeadAndTailTimesMatchThePlayedFile)
{
    std::ifstream in(m_file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), size_t(SimStream::kHeaderSize));
    CPlaybackLocal stream;
    const std::string streamCover = m_dir.File("stream.jpg");
    ASSERT_TRUE(stream.StartStreamCover(bytes.data(), SimStream::kHeaderSize, streamCover));
    size_t fed = SimStream::kHeaderSize;
    for (; fed < bytes.size(); fed += 512) {
        const size_t block = std::min<size_t>(512, bytes.size() - fed);
        if (!stream.InputCoverData(bytes.data() + fed, uint32_t(block)))
            break;
        // Slower than the player, as a download's blocks come.
        WaitFor([&] { return RendraSim_ShownFrames(stream.m_iPort) > 0; }, std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(stream.WaitPicture());
    EXPECT_LT(fed, bytes.size()) << "the blocks after the first frame are not taken";
    stream.StopPlay();
    CPlaybackLocal file;
    const std::string fileCover = m_dir.File("file.jpg");
    ASSERT_TRUE(file.StartCoverPicture(m_file, fileCover));
    ASSERT_TRUE(file.WaitPicture());
    file.StopPlay();
    std::ifstream a(streamCover, std::ios::binary), b(fileCover, std::ios::binary);
    const std::string fromStream(std::istreambuf_iterator<char>(a), {});
    const std::string fromFile(std::istreambuf_iterator<char>(b), {});
    EXPECT_TRUE(fromStream == fromFile) << "the same first frame; the stream's is " << fromStream.substr(0, 60);

    // Times: a short and a long recording (its last frames beyond the first
    // look at the tail), one cut inside its last packet, one of its header
    // alone, and a file of no stream.
    const std::string longFile = m_dir.File("long.mp4");
    Record(longFile, 25 * 600);
    const std::string cut = m_dir.File("cut.mp4");
    Record(cut, 100);
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 5);
    const std::string empty = m_dir.File("empty.mp4");
    Record(empty, 0);
    for (const std::string& path : {m_file, longFile, cut, empty}) {
        FileFrameTimes times;
        ASSERT_TRUE(ReadFileFrameTimes(path, times)) << path;
        CPlaybackLocal played;
        ASSERT_TRUE(played.StartPlay(path, nullptr)) << path;
        EXPECT_EQ(times.first, played.FileBegTime) << path;
        EXPECT_EQ(times.last, played.FileEndTime) << path;
        played.StopPlay();
    }
    FileFrameTimes none;
    EXPECT_FALSE(ReadFileFrameTimes(m_dir.File("missing.mp4"), none));
    std::ofstream(m_dir.File("text.mp4")) << "no stream at all, only some words in a file";
    EXPECT_FALSE(ReadFileFrameTimes(m_dir.File("text.mp4"), none));
    EXPECT_EQ(none.first, -1);
}

TEST_F(PlaybackLocalTest, AFailedStartStopsTheOldFileAndLeavesThePortFree)
{
    CPlaybackLocal player;
    ASSERT_TRUE(player.StartPlay(m_file, nullptr));
    StateLog log(player);

    // An empty path stops what plays, then fails.
    EXPECT_FALSE(player.StartPlay("", nullptr));
    EXPECT_EQ(player.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 0));
    EXPECT_FALSE(player.m_bOpen);
    EXPECT_EQ(log.Take(), std::vector<int>{ States::STATE_PLAY_STOP });
    EXPECT_EQ(player.GetOSDTime(), -1);

    // Not a recording: the player's error.
    const std::string other = m_dir.File("other.mp4");
    WriteFile(other, "not a stream");
    EXPECT_FALSE(player.StartPlay(other, nullptr));
    EXPECT_EQ(player.GetLastErrorCode(), Code(CErrorMgr::SUB_PLAYER, RENDRA_ERR_HEADER));
    EXPECT_FALSE(player.StartPlay(m_dir.File("missing.mp4"), nullptr));
    EXPECT_EQ(player.GetLastErrorCode(), Code(CErrorMgr::SUB_PLAYER, RENDRA_ERR_FILE));

    // Opened but not played: the times are known, the file is closed again,
    // so the next start on the port works.
    const std::string shorter = m_dir.File("short.mp4");
    Record(shorter, 50);
    RendraSim_FailNextPlay(player.m_iPort, RENDRA_ERR_ORDER);
    EXPECT_FALSE(player.StartPlay(shorter, nullptr));
    EXPECT_EQ(player.GetLastErrorCode(), Code(CErrorMgr::SUB_PLAYER, RENDRA_ERR_ORDER));
    EXPECT_EQ(player.FileEndTime, long(kStart) + 1);
    EXPECT_FALSE(player.m_bOpen);
    EXPECT_TRUE(log.Take().empty());
    ASSERT_TRUE(player.StartPlay(m_file, nullptr));
    EXPECT_EQ(player.FileEndTime, long(kStart) + 9);

    // Without a port nothing starts.
    std::vector<int32_t> ports;
    for (int32_t port; Rendra4_GetPort(&port);)
        ports.push_back(port);
    CPlaybackLocal portless;
    EXPECT_EQ(portless.m_iPort, -1);
    EXPECT_FALSE(portless.StartPlay(m_file, nullptr));
    EXPECT_EQ(portless.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 0));
    for (int32_t port : ports)
        Rendra4_FreePort(port);
}

TEST_F(PlaybackLocalTest, TheSoundGoesToOnePlayerAtATime)
{
    CPlaybackLocal first, second;
    ASSERT_TRUE(first.StartPlay(m_file, nullptr));
    ASSERT_TRUE(second.StartPlay(m_file, nullptr));
    StateLog firstLog(first), secondLog(second);

    EXPECT_FALSE(first.SetVolume(100));  // not its sound
    ASSERT_TRUE(first.OpenSound());
    EXPECT_TRUE(first.OpenSound());
    EXPECT_EQ(RendraSim_SoundPort(), first.m_iPort);
    ASSERT_TRUE(first.SetVolume(100));
    EXPECT_EQ(first.GetVolume(), 100);
    ASSERT_TRUE(second.OpenSound());
    EXPECT_EQ(RendraSim_SoundPort(), second.m_iPort);
    EXPECT_FALSE(first.m_bSoundOpen);
    EXPECT_EQ(firstLog.Take(), (std::vector<int>{ States::STATE_SOUND_OPEN, States::STATE_VOLUME,
                                                  States::STATE_SOUND_LOST }));

    // Stopping gives the sound back.
    second.StopPlay();
    EXPECT_EQ(secondLog.Take(), (std::vector<int>{ States::STATE_SOUND_OPEN, States::STATE_SOUND_LOST,
                                                   States::STATE_PLAY_STOP }));
    EXPECT_EQ(RendraSim_SoundPort(), -1);
    CSingleton<CSoundControler>::Instance()->SetVolume(0x7FFF, nullptr);
}

}  // namespace
