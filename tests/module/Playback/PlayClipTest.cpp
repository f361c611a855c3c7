// Clips of a play stream in playback mode: the start at a key frame of the
// recent input, the split past the size limit, the finished files named by
// their times with their cover pictures, and what ends a clip.
#include "../InfoMgr/DataProcess/DBFixture.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Playback/CPlayStream.h"
#include "Playback/Private/StorageStream.h"
#include "Public/CSizeLimits.h"
#include "Public/CTimeLimits.h"
#include "Public/TimeString.h"

#include <rendra/Rendra.h>
#include <rendra/RendraSim.h>
#include <simstream/Encoder.h>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <regex>
#include <thread>
#include <vector>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

uint64_t Code(CErrorMgr::ErrorMgrSubModule sub, uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, sub, code);
}

const time_t kStart = LocalTime(2026, 12, 17, 9, 30, 0);

// The frames of a simulated camera, made in advance so a test can feed any
// of them.
class Recording {
public:
    explicit Recording(uint32_t count)
    {
        SimStream::Encoder::Source source;
        source.cameraName = "Door";
        source.start = kStart;
        SimStream::Encoder encoder(source);
        encoder.Header(m_header);
        m_frames.resize(count);
        for (auto& frame : m_frames)
            encoder.NextFrame(&frame);
    }
    const unsigned char* Header() const { return m_header; }
    const std::vector<uint8_t>& Frame(uint32_t n) const { return m_frames.at(n); }

private:
    unsigned char m_header[SimStream::kHeaderSize];
    std::vector<std::vector<uint8_t>> m_frames;
};

int Input(CPlayStream& stream, const std::vector<uint8_t>& block)
{
    return stream.InputStreamData(block.data(), unsigned(block.size()));
}

// The clip states of a play stream and the record of each finished file.
class ClipLog : public CObserver {
public:
    explicit ClipLog(CPlayStream& stream) : m_stream(stream) { RegisterWith(&stream); }
    ~ClipLog() override { UnregisterAll(); }
    void Update() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int state = int(m_stream.GetState());
        states.push_back(state);
        if (state == CPlayStream::STATE_CLIP_DONE)
            files.push_back(m_stream.m_struClip);
    }
    std::vector<int> states;
    std::vector<tagClipFileData> files;

private:
    CPlayStream& m_stream;
    std::mutex m_mutex;
};

// Moves the players' clock on while a call finishes files (a cover picture
// is the next frame a player shows).
template <class Call>
void WithClockRunning(Call call)
{
    std::atomic<bool> running{ true };
    std::thread clock([&] {
        WaitFor([&] {
            RendraSim_AdvanceClock(SimStream::kFrameMilliseconds);
            return !running.load();
        });
    });
    try {
        call();
    } catch (...) {
        running = false;
        clock.join();
        throw;
    }
    running = false;
    clock.join();
}

// The sequence numbers of the packets of a clip file after its header, and
// whether the header is the camera's.
struct Content {
    bool header = false;
    bool startsWithKey = false;
    std::vector<uint32_t> sequences;
};

Content Read(const std::string& path, const unsigned char* header)
{
    const std::string bytes = ReadFile(path);
    Content content;
    if (bytes.size() < SimStream::kHeaderSize)
        return content;
    content.header = std::memcmp(header, bytes.data(), SimStream::kHeaderSize) == 0;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t at = SimStream::kHeaderSize; at < bytes.size();) {
        SimStream::Packet packet;
        const ptrdiff_t size = SimStream::ReadPacket(data + at, bytes.size() - at, &packet);
        if (size <= 0)
            break;
        if (content.sequences.empty())
            content.startsWithKey = packet.type == SimStream::PacketType::Key;
        content.sequences.push_back(packet.sequence);
        at += size_t(size);
    }
    return content;
}

std::vector<uint32_t> Range(uint32_t first, uint32_t last)
{
    std::vector<uint32_t> numbers;
    for (uint32_t n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

class PlayClipTest : public DBTest {
public:
    void SetUp() override
    {
        DBTest::SetUp();
        CSystemCfgMgr* settings = CSingleton<CSystemCfgMgr>::Instance();
        settings->InitSystemMgr();
        ASSERT_TRUE(settings->GetSystemCfg()->SetVideoFile(m_dir.Dir() + "Video/"));
        ASSERT_TRUE(settings->GetSystemCfg()->SetCaptureFile(m_dir.Dir() + "Capture/"));
        RendraSim_SetClock(RENDRA_CLOCK_MANUAL);
        m_param.ChannelLSH = 4;
        m_param.StreamLSH = 9;
        m_param.GroupName = "Hall";
        m_param.StreamName = "Door/../1";
    }
    void TearDown() override
    {
        RendraSim_SetClock(RENDRA_CLOCK_REAL);
        CSizeLimits::Restore();
        CTimeLimits::Restore();
        CSingleton<CSystemCfgMgr>::Instance()->UninitSystemMgr();
        DBTest::TearDown();
    }

    // A finished clip's record against its files: the name made of the
    // names, the times and a clock count, the cover beside it.
    void ExpectFinished(const tagClipFileData& clip, const std::string& folder, time_t first, time_t last)
    {
        const std::string name = clip.FileName;
        SCOPED_TRACE(name);
        const std::string stem = "Hall_Door1_" + StdTimeToSimpStr(long(first)) + "_" + StdTimeToSimpStr(long(last));
        EXPECT_TRUE(std::regex_match(name, std::regex(stem + "_[0-9]+\\.mp4")));
        EXPECT_EQ(std::string(clip.Picture), name.substr(0, name.size() - 4) + ".jpg");
        EXPECT_EQ(std::string(clip.FilePath), m_dir.Dir() + "Video/" + folder + "/" + name);
        EXPECT_EQ(clip.LSH, uint32_t(-1));
        EXPECT_EQ(clip.FileType, tagClipFileData::FileTypeEnum(1));
        EXPECT_EQ(clip.ChannelLSH, 4u);
        EXPECT_EQ(clip.StreamLSH, 9u);
        EXPECT_EQ(clip.FileStartTime, first);
        EXPECT_EQ(clip.FileStopTime, last);
        EXPECT_GT(clip.CreateTime, 0);
        ASSERT_TRUE(std::filesystem::exists(clip.FilePath));
        EXPECT_EQ(std::filesystem::file_size(clip.FilePath), clip.FileSize);
        const std::string picture = m_dir.Dir() + "Video/" + folder + "/" + clip.Picture;
        EXPECT_GT(std::filesystem::file_size(picture), 1000u);
    }

    size_t FilesIn(const std::string& folder)
    {
        const std::filesystem::path path = m_dir.Path() / "Video" / folder;
        if (!std::filesystem::exists(path))
            return 0;
        return size_t(std::distance(std::filesystem::directory_iterator(path), std::filesystem::directory_iterator()));
    }

    ClipParam m_param;
};

TEST_F(PlayClipTest, StartsAtAKeyFrameSplitsPastTheLimitAndFinishesNamedByItsTimes)
{
    const Recording recording(121);
    CPlayStream stream;
    ClipLog log(stream);
    ASSERT_TRUE(stream.Play(recording.Header(), 40, nullptr, false, false));

    // The recent input starts inside frame 4; the oldest key frame in it is
    // frame 25.
    const std::vector<uint8_t>& cut = recording.Frame(4);
    ASSERT_EQ(Input(stream, std::vector<uint8_t>(cut.begin() + 10, cut.end())), 0);
    for (uint32_t n = 5; n < 30; ++n)
        ASSERT_EQ(Input(stream, recording.Frame(n)), 0);
    ASSERT_TRUE(stream.StartClips(m_param, -1));
    ASSERT_TRUE(stream.StartClips(m_param, -1));  // already clipping: the same file
    EXPECT_EQ(FilesIn("20261217"), 1u);

    // A file goes on in a new one past the limit, at the next key frame.
    const uint64_t limit = 40 + 40 * recording.Frame(1).size();
    CSizeLimits::Set(CSizeLimits::CLIP_FILE_SPLIT, limit);
    WithClockRunning([&] {
        for (uint32_t n = 30; n <= 120; ++n)
            ASSERT_EQ(Input(stream, recording.Frame(n)), 0);
    });
    ASSERT_EQ(log.states, std::vector<int>{ CPlayStream::STATE_CLIP_DONE });
    WithClockRunning([&] { stream.StopClips(); });
    ASSERT_EQ(log.states, (std::vector<int>{ CPlayStream::STATE_CLIP_DONE, CPlayStream::STATE_CLIP_DONE }));
    ASSERT_EQ(log.files.size(), 2u);
    stream.StopClips();
    EXPECT_EQ(log.states.size(), 2u);

    // Frames 25 to 74 (the first key frame after the limit is 75), then 75
    // to 120: each file a header and a key frame, nothing lost between.
    ExpectFinished(log.files[0], "20261217", kStart + 1, kStart + 2);
    ExpectFinished(log.files[1], "20261217", kStart + 3, kStart + 4);
    const Content first = Read(log.files[0].FilePath, recording.Header());
    const Content second = Read(log.files[1].FilePath, recording.Header());
    EXPECT_TRUE(first.header);
    EXPECT_TRUE(first.startsWithKey);
    EXPECT_EQ(first.sequences, Range(25, 74));
    EXPECT_GT(log.files[0].FileSize, limit);
    EXPECT_TRUE(second.header);
    EXPECT_TRUE(second.startsWithKey);
    EXPECT_EQ(second.sequences, Range(75, 120));
    EXPECT_EQ(stream.m_strLastClipFile, std::string(log.files[1].FilePath));
    EXPECT_EQ(FilesIn("20261217"), 4u);  // two clips, two pictures, no working file

    // Each record is what the stream player registers: rows of type 1.
    CFileMgr* files = CSingleton<CFileMgr>::Instance();
    for (const tagClipFileData& clip : log.files)
        files->AddClipFile(clip.ChannelLSH, clip.StreamLSH, clip.FileType, long(clip.CreateTime), clip.FileName,
                           clip.Picture, clip.FilePath, long(clip.FileStartTime), long(clip.FileStopTime),
                           clip.FileSize);
    std::vector<tagClipFileData> rows;
    files->FindClipFilesByStream(rows, long(kStart), long(kStart) + 10, 9);
    ASSERT_EQ(rows.size(), 2u);
    for (const tagClipFileData& row : rows) {
        EXPECT_EQ(row.FileType, tagClipFileData::FileTypeEnum(1));
        EXPECT_EQ(CFileMgr::CoverPicturePath(row.FilePath), m_dir.Dir() + "Video/20261217/" + row.Picture);
    }
}

// The record folder may be the user's: files of the user's under the names
// a finished clip would take stay as they are, and the clip, with its cover,
// takes the next free name.
TEST_F(PlayClipTest, AFinishedClipTakesTheNextFreeNameBesideFilesThatAreThere)
{
    const Recording recording(75);
    CPlayStream stream;
    ClipLog log(stream);
    ASSERT_TRUE(stream.Play(recording.Header(), 40, nullptr, false, false));
    for (uint32_t n = 25; n < 50; ++n)
        ASSERT_EQ(Input(stream, recording.Frame(n)), 0);
    ASSERT_TRUE(stream.StartClips(m_param, -1));
    for (uint32_t n = 50; n < 75; ++n)
        ASSERT_EQ(Input(stream, recording.Frame(n)), 0);
    const std::filesystem::path folder = m_dir.Path() / "Video" / "20261217";
    std::vector<std::string> working;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        working.push_back(entry.path().filename().string());
    ASSERT_EQ(working.size(), 1u);
    const std::string name = "Hall_Door1_" + StdTimeToSimpStr(long(kStart) + 1) + "_"
        + StdTimeToSimpStr(long(kStart) + 2) + working[0].substr(working[0].rfind('_'));
    WriteFile(folder / (name + ".mp4"), "the user's video");
    WriteFile(folder / (name + ".jpg"), "the user's picture");
    WithClockRunning([&] { stream.StopClips(); });

    ASSERT_EQ(log.files.size(), 1u);
    EXPECT_EQ(std::string(log.files[0].FilePath), (folder / (name + "_1.mp4")).string());
    EXPECT_EQ(std::string(log.files[0].Picture), name + "_1.jpg");
    EXPECT_GT(ReadFile(folder / (name + "_1.jpg")).size(), 1000u);
    EXPECT_EQ(Read(log.files[0].FilePath, recording.Header()).sequences, Range(25, 74));
    EXPECT_EQ(ReadFile(folder / (name + ".mp4")), "the user's video");
    EXPECT_EQ(ReadFile(folder / (name + ".jpg")), "the user's picture");
    EXPECT_FALSE(std::filesystem::exists(folder / working[0]));
}

TEST_F(PlayClipTest, RefusedWhereNothingIsPlayedBackAndStartedWithoutAKeyFrame)
{
    const Recording recording(31);
    CPlayStream stream;
    EXPECT_FALSE(stream.StartClips(m_param, -1));
    EXPECT_EQ(stream.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 0));
    ASSERT_TRUE(stream.Play(recording.Header(), 40, nullptr, true, true));
    ASSERT_EQ(Input(stream, recording.Frame(0)), 0);
    EXPECT_FALSE(stream.StartClips(m_param, -1));  // live
    EXPECT_EQ(stream.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 0));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "Video"));

    // No key frame in the recent input: the header, then the blocks as they
    // come; the date hint names the folder.
    ClipLog log(stream);
    ASSERT_TRUE(stream.Play(recording.Header(), 40, nullptr, false, false));
    for (uint32_t n = 1; n <= 10; ++n)
        ASSERT_EQ(Input(stream, recording.Frame(n)), 0);
    ASSERT_TRUE(stream.StartClips(m_param, long(kStart) + 3 * 86400));
    for (uint32_t n = 11; n <= 30; ++n)
        ASSERT_EQ(Input(stream, recording.Frame(n)), 0);
    // Stopping the stream ends the clip.
    WithClockRunning([&] { stream.Stop(); });
    ASSERT_EQ(log.states, std::vector<int>{ CPlayStream::STATE_CLIP_DONE });
    ExpectFinished(log.files[0], "20261220", kStart, kStart + 1);  // frames 11 to 30
    const Content content = Read(log.files[0].FilePath, recording.Header());
    EXPECT_TRUE(content.header);
    EXPECT_EQ(content.sequences, Range(11, 30));
}

TEST_F(PlayClipTest, AFailedWriteEndsTheClipAndKeepsWhatWasWritten)
{
    const Recording recording(200);
    CPlayStream stream;
    ClipLog log(stream);
    ASSERT_TRUE(stream.Play(recording.Header(), 40, nullptr, false, false));
    for (uint32_t n = 0; n < 10; ++n)
        ASSERT_EQ(Input(stream, recording.Frame(n)), 0);
    ASSERT_TRUE(stream.StartClips(m_param, -1));

    // Files of this process cannot grow past a few frames (too small for a
    // cover picture, too).
    const rlim_t room = rlim_t(40 + 60 * recording.Frame(1).size() + 7);
    struct rlimit old = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = room;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    uint32_t failedAt = 0;
    WithClockRunning([&] {
        for (uint32_t n = 10; n < 200 && !failedAt; ++n) {
            try {
                Input(stream, recording.Frame(n));
            } catch (const CStorageException&) {
                failedAt = n;
            }
        }
    });
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_GT(failedAt, 0u);

    // The part written is the clip, named by its times, without a picture;
    // then the clip has failed and later blocks go to the player only.
    ASSERT_EQ(log.states, (std::vector<int>{ CPlayStream::STATE_CLIP_DONE, CPlayStream::STATE_CLIP_FAILED }));
    const tagClipFileData& clip = log.files.at(0);
    EXPECT_EQ(std::string(clip.Picture), "");
    EXPECT_EQ(clip.FileStartTime, kStart);
    EXPECT_TRUE(std::regex_match(std::string(clip.FileName), std::regex("Hall_Door1_20261217093000_20261217093002_[0-9]+\\.mp4")))
        << clip.FileName;
    const Content content = Read(clip.FilePath, recording.Header());
    EXPECT_TRUE(content.header);
    ASSERT_FALSE(content.sequences.empty());
    EXPECT_EQ(content.sequences.front(), 0u);
    EXPECT_EQ(content.sequences.back(), failedAt - 1);
    EXPECT_LE(std::filesystem::file_size(clip.FilePath), uintmax_t(room));
    EXPECT_EQ(Input(stream, recording.Frame(failedAt)), 0);
    EXPECT_EQ(log.states.size(), 2u);
}

}  // namespace

// A journal of the client's files that cannot be written (a folder at its
// name, as a full disk or a folder made read-only keeps it from taking a
// line): no clip begins, nothing is left in the record folder, and the
// error says it is the journal, not the file.
TEST_F(PlayClipTest, AClipTheJournalCannotNameIsRefusedAndSaysWhy)
{
    std::filesystem::create_directory(m_dir.Path() / COwnFileJournal::kFileName);
    const Recording recording(31);
    CPlayStream stream;
    ClipLog log(stream);
    ASSERT_TRUE(stream.Play(recording.Header(), 40, nullptr, false, false));
    for (uint32_t n = 0; n < 10; ++n)
        ASSERT_EQ(Input(stream, recording.Frame(n)), 0);
    EXPECT_FALSE(stream.StartClips(m_param, -1));
    EXPECT_EQ(stream.GetLastErrorCode(),
              CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, CFileMgr::ERROR_JOURNAL_UNWRITABLE));
    WithClockRunning([&] { stream.Stop(); });
    EXPECT_TRUE(log.states.empty());
    EXPECT_EQ(FilesIn(StdTimeToSimpDateStr(long(kStart))), 0u);
}
