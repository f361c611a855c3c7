// Stream downloads over the simulated recordings: by list and by time span
// into named, registered clip files, resumed into the same file and row,
// stopped, broken and refused part-way, and what is kept of each.
#include "RecordedWorld.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "Playback/CPlaybackLocal.h"
#include "Playback/CStreamDownloader.h"
#include "Public/TimeString.h"

#include <simstream/Encoder.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// Builds the full code for an error the playback module raises itself. An error passed on from
// another module has a different main part, so the journal test at the end builds its code by
// hand.
uint64_t Own(uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, code);
}

using DownloadLog = StateLog<CStreamDownloader>;

// What a written file holds: a stream header at its start, once, and the
// times of its first and last frame.
struct Written {
    bool playable = false;
    int headers = 0;
    long first = -1;
    long last = -1;
};

// Reads a clip back in two ways: a local player, opened without a window, says whether the file
// plays and gives its first and last frame times, then the raw bytes are searched for stream
// headers. The player is stopped before the bytes are read.
Written Read(const std::string& path)
{
    Written written;
    CPlaybackLocal local;
    written.playable = local.StartPlay(path, nullptr);
    written.first = local.FileBegTime;
    written.last = local.FileEndTime;
    local.StopPlay();
    const std::string bytes = ReadFile(path);
    // The three-byte marker can also turn up by chance inside frame data, so a later match counts
    // just when a whole header's length equals the start of the file. A header at 0 and the same
    // header repeated further on give 2; a header at 0 and a stray marker give 1.
    for (size_t at = bytes.find("ZS\x01"); at != std::string::npos; at = bytes.find("ZS\x01", at + 1))
        written.headers += at == 0 || std::memcmp(bytes.data(), bytes.data() + at, SimStream::kHeaderSize) == 0;
    return written;
}

class StreamDownloaderTest : public RecordedWorld {
public:
    // Each call makes a new object, so a test can change its own before handing it to SetParams,
    // as the full disk case does with the user. Group and stream name become the start of the
    // clip's file name, "Hall_Gate_", and 3 and 7 are the numbers its row is stored under.
    CStreamDownloaderParam* Param() const
    {
        auto* param = new CStreamDownloaderParam;
        param->UserIDs[CPlaybackFile::DVRContinuous] = m_dvr;
        param->UserIDs[CPlaybackFile::NVRContinuous] = m_nvr;
        param->ChannelNos[CPlaybackFile::DVRContinuous] = 1;
        param->ChannelNos[CPlaybackFile::NVRContinuous] = 1;
        param->ChannelLSH = 3;
        param->StreamLSH = 7;
        param->GroupName = "Hall";
        param->StreamName = "Gate";
        return param;
    }

    std::vector<tagClipFileData> Rows() const
    {
        std::vector<tagClipFileData> rows;
        // The 7 is the StreamLSH set in Param, and the span runs from zero to a day past the
        // recordings' start, so every clip of that stream from the recordings falls inside.
        CSingleton<CFileMgr>::Instance()->FindClipFilesByStream(rows, 0, long(m_ten) + 86400, 7);
        // Tests compare rows with their tables by index and take back() as the newest clip, so the
        // order is fixed here and not left to the query.
        std::sort(rows.begin(), rows.end(),
                  [](const tagClipFileData& a, const tagClipFileData& b) { return a.FileStartTime < b.FileStartTime; });
        return rows;
    }

    // Both ways into a download refused with the code before anything starts:
    // by files and by a span of time.
    void ExpectNeitherStarts(CStreamDownloader& downloader, uint64_t code)
    {
        // The last error is read after each call, so both ways in have to report the code. The
        // span of ten seconds lies well inside the first recording, which rules out a refusal for
        // lack of recordings.
        EXPECT_FALSE(downloader.Download(Files(false, At(0), At(1)), {}, {}));
        EXPECT_EQ(downloader.GetLastErrorCode(), code);
        EXPECT_FALSE(downloader.DownloadByTime(Files(false, At(0), At(5)), long(At(0, 10)), long(At(0, 20))));
        EXPECT_EQ(downloader.GetLastErrorCode(), code);
    }

    // A row against its file: named by the times of its frames, of type 1,
    // its size, its cover beside it.
    void ExpectRow(const tagClipFileData& row, time_t begin, time_t end)
    {
        SCOPED_TRACE(row.FileName);
        EXPECT_EQ(row.FileStartTime, begin);
        EXPECT_EQ(row.FileStopTime, end);
        EXPECT_EQ(row.FileType, tagClipFileData::DownloadRecord);
        EXPECT_EQ(row.ChannelLSH, 3u);
        const Written written = Read(row.FilePath);
        // A failed ASSERT leaves this helper but not the test that called it; the checks below
        // need a file that opens.
        ASSERT_TRUE(written.playable);
        EXPECT_EQ(written.headers, 1);
        // The name is built from the times read out of the file and not from begin and end,
        // because they can differ: a whole minute's row stops at At(1), while its last frame, and
        // so its name, says At(0, 59). The number after them varies, hence the pattern.
        const std::string stem = "Hall_Gate_" + StdTimeToSimpStr(written.first) + "_" + StdTimeToSimpStr(written.last);
        EXPECT_TRUE(std::regex_match(std::string(row.FileName), std::regex(stem + "_[0-9]+\\.mp4")));
        EXPECT_EQ(std::string(row.FilePath), m_dir.Dir() + "Video/20260301/" + row.FileName);
        EXPECT_EQ(std::filesystem::file_size(row.FilePath), row.FileSize);
        const std::string picture = m_dir.Dir() + "Video/20260301/" + row.Picture;
        ASSERT_TRUE(std::filesystem::exists(picture));
        // Made from the stream as it came: the file's first frame, as a
        // player of the finished file shows it.
        const std::string again = (m_dir.Path() / "again.jpg").string();
        CPlaybackLocal player;
        ASSERT_TRUE(player.StartCoverPicture(row.FilePath, again));
        ASSERT_TRUE(player.WaitPicture());
        player.StopPlay();
        // Compared inside EXPECT_TRUE, so a mismatch does not print the pictures' bytes into the
        // test log.
        EXPECT_TRUE(FileBytesOf(picture) == FileBytesOf(again));
        // Removed so that the next row's cover cannot be compared with a picture left over from
        // this one.
        std::filesystem::remove(again);
    }
    static std::string FileBytesOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    size_t FilesInFolder() const
    {
        const std::filesystem::path folder = m_dir.Path() / "Video" / "20260301";
        // Iterating over a folder that does not exist throws, and a refused download may never
        // have created it; that counts as no files.
        if (!std::filesystem::exists(folder))
            return 0;
        return size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
    }
};

}  // namespace

TEST_F(StreamDownloaderTest, ByListAndByTimeSpanEachFileGetsItsFileAndRow)
{
    const struct {
        const char* name;
        std::function<bool(CStreamDownloader&)> start;
        // By list, 5 comes before each file, 1 once when the download is running, 6 after each
        // file and 3 at the end: two files give 5, 1, 6, 5, 6, 3. By span there is no 5, and the
        // three files touched give three 6s.
        std::vector<int> states;
        // The expected rows are cut to the span: 0:30 to 3:20 gives the second half of minute 0,
        // all of minute 1, nothing for the gap at minute 2, and the first 20 seconds of minute 3.
        std::vector<std::pair<time_t, time_t>> rows;
    } cases[] = {
        {"a list of one file",
         [&](CStreamDownloader& d) { return d.Download(Files(false, At(0), At(1)), {}, {}); },
         {5, 1, 6, 3}, {{At(0), At(1)}}},
        {"a list of two files",
         [&](CStreamDownloader& d) { return d.Download(Files(false, At(3), At(5)), {}, {}); },
         {5, 1, 6, 5, 6, 3}, {{At(3), At(4)}, {At(4), At(5)}}},
        {"a span over parts of three files and a gap",
         [&](CStreamDownloader& d) { return d.DownloadByTime(Files(false, At(0), At(5)), long(At(0, 30)), long(At(3, 20))); },
         {1, 6, 6, 6, 3}, {{At(0, 30), At(1)}, {At(1), At(2)}, {At(3), At(3, 20)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases cover overlapping minutes, so rows or files left from the one before would be
        // counted in this one.
        Exec("DELETE FROM TInfo_ClipFile");
        std::filesystem::remove_all(m_dir.Path() / "Video");
        CStreamDownloader downloader;
        // Declared after the downloader and so destroyed before it: the log never outlives the
        // object it watches. The other tests keep the same order.
        DownloadLog log(downloader);
        ASSERT_TRUE(downloader.SetParams(Param()));
        ASSERT_TRUE(c.start(downloader));
        ASSERT_TRUE(log.WaitForState(CStreamDownloader::StateDownloadEnd, 60000));
        EXPECT_EQ(log.States(), c.states);
        EXPECT_EQ(downloader.GetTotalDownloadPos(), 100);
        const std::vector<tagClipFileData> rows = Rows();
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            ExpectRow(rows[i], c.rows[i].first, c.rows[i].second);
        // Rows are sorted by start time and files are fetched in that order, so the last row is
        // the clip finished last.
        EXPECT_EQ(downloader.GetLastClipFile().LSH, rows.back().LSH);
        // An exact count also catches a working file left behind beside the finished clip and its
        // cover.
        EXPECT_EQ(FilesInFolder(), 2 * rows.size());  // each with its cover
    }
}

TEST_F(StreamDownloaderTest, ASpanHeldByDeviceAndRecorderComesFromThePriorityOne)
{
    for (bool recorderFirst : {false, true}) {
        SCOPED_TRACE(recorderFirst ? "recorder first" : "device first");
        SetPriority(recorderFirst);
        // The device's file stands first in both passes, so the recorder can win the second one
        // through the priority setting alone and not through its place in the list.
        std::vector<CPlaybackFile*> files = {Files(false, At(0), At(1)).at(0), Files(true, At(0), At(1)).at(0)};
        // With an allowance of 0 the header comes but no frames follow. The playback stays open,
        // and the counts below can be read without racing against its end.
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("nvr", 0));
        CStreamDownloader downloader;
        ASSERT_TRUE(downloader.SetParams(Param()));
        ASSERT_TRUE(downloader.DownloadByTime(files, long(At(0, 10)), long(At(0, 20))));
        EXPECT_EQ(CorlinkSim_PlaybackCount("nvr"), recorderFirst ? 1 : 0);
        EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), recorderFirst ? 0 : 1);
        downloader.StopDownload(false);
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", -1));
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("nvr", -1));
    }
}

TEST_F(StreamDownloaderTest, AStopMidFileKeepsWhatWasWrittenAndAResumeGrowsTheSameFileAndRow)
{
    // The same file objects serve the cut download and the resume, so the false size set below
    // holds for both.
    const std::vector<CPlaybackFile*> files = Files(false, At(0), At(1));
    // The device said far less than the file holds.
    files[0]->FileSize = 1000;
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 250));  // ten seconds
    // Copied out of the block, so the first downloader is gone before the resume begins and the
    // row is all that links the two.
    tagClipFileData cut;
    {
        CStreamDownloader downloader;
        DownloadLog log(downloader);
        ASSERT_TRUE(downloader.SetParams(Param()));
        ASSERT_TRUE(downloader.Download(files, {}, {}));
        // Once the 250 allowed frames are sent the stream stands still, so the stop falls at a
        // known place in the middle of the file.
        ASSERT_TRUE(WaitFor([] { return CorlinkSim_DevicePlaybackFramesSent("dvr") == 250; }));
        // Ten seconds of stream against a listed size of 1000 bytes would come out far above 100.
        // The figure is held at 99 while the download runs; 100 is kept for one that has ended.
        EXPECT_EQ(downloader.GetTotalDownloadPos(), 99);
        downloader.StopDownload(false);
        // A stop gives 2, without the 6 of a finished file or the 3 of a finished download.
        EXPECT_EQ(log.States(), (std::vector<int>{5, 1, 2}));
        // Registered, but only as far as it goes.
        const std::vector<tagClipFileData> rows = Rows();
        ASSERT_EQ(rows.size(), 1u);
        // At 25 frames a second, 250 frames fill the seconds 0 to 9, so the last frame carries the
        // time At(0, 9) and the row stops there, not at the end of the recording.
        ExpectRow(rows[0], At(0), At(0, 9));
        cut = rows[0];
    }

    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", -1));
    CStreamDownloader downloader;
    DownloadLog log(downloader);
    ASSERT_TRUE(downloader.SetParams(Param()));
    // The second list holds positions in the first, the third the row each of them continues: file
    // 0 goes on in the row and file of the cut download.
    ASSERT_TRUE(downloader.Download(files, {0}, {cut.LSH}));
    ASSERT_TRUE(log.WaitForState(CStreamDownloader::StateDownloadEnd, 60000));
    EXPECT_EQ(log.States(), (std::vector<int>{5, 1, 6, 3}));
    EXPECT_EQ(downloader.GetTotalDownloadPos(), 100);
    const std::vector<tagClipFileData> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].LSH, cut.LSH);
    // The path is unchanged, so the name still carries the old end, At(0, 9), though the file now
    // runs to At(0, 59). That is why ExpectRow, which wants the name to match the last frame, is
    // not used here.
    EXPECT_EQ(std::string(rows[0].FilePath), cut.FilePath);
    EXPECT_GT(rows[0].FileSize, cut.FileSize);
    const Written written = Read(rows[0].FilePath);
    // The reopened stream brings its header again; written into the file a second time it would
    // make this count 2.
    EXPECT_EQ(written.headers, 1);
    EXPECT_EQ(written.first, long(At(0)));
    EXPECT_EQ(written.last, long(At(0, 59)));
    // A complete file's row stops at the end of the recording, one second after the time of its
    // last frame.
    EXPECT_EQ(rows[0].FileStopTime, At(1));
    EXPECT_EQ(std::filesystem::file_size(rows[0].FilePath), rows[0].FileSize);
}

// The record folder may be the user's: files of the user's under the names
// a finished download would take stay as they are, and the download, with
// its cover, takes the next free name.
TEST_F(StreamDownloaderTest, AFinishedFileTakesTheNextFreeNameBesideFilesThatAreThere)
{
    const std::vector<CPlaybackFile*> files = Files(false, At(0), At(1));
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 250));  // ten seconds
    CStreamDownloader downloader;
    ASSERT_TRUE(downloader.SetParams(Param()));
    ASSERT_TRUE(downloader.Download(files, {}, {}));
    ASSERT_TRUE(WaitFor([] { return CorlinkSim_DevicePlaybackFramesSent("dvr") == 250; }));
    const std::filesystem::path folder = m_dir.Path() / "Video" / "20260301";
    std::vector<std::string> working;
    // Looked through before the user's files are written, so everything here is the downloader's
    // own. While it is being written, the clip has a name without an extension.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension().empty())
            working.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(working.size(), 1u);
    // The finished name is foretold from its parts: the frame times of a cut after ten seconds,
    // then the working name's tail from its last underscore on, which the finished file keeps.
    const std::string name = "Hall_Gate_" + StdTimeToSimpStr(long(At(0))) + "_" + StdTimeToSimpStr(long(At(0, 9)))
        + working[0].substr(working[0].rfind('_'));
    // The first two entries take the plain name for video and picture. The third takes "_1" for
    // the picture alone, so "_1.mp4" is still free, yet the pair has to move on to "_2".
    const struct {
        const char* name;
        const char* bytes;
    } users[] = {
        { ".mp4", "the user's video" }, { ".jpg", "the user's picture" }, { "_1.jpg", "the user's other picture" }
    };
    // Written while the download is running: the names were free when it began and are taken when
    // it comes to finish, so they have to be tested at the end.
    for (const auto& user : users)
        WriteFile(folder / (name + user.name), user.bytes);
    downloader.StopDownload(false);

    const std::vector<tagClipFileData> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::string(rows[0].FileName), name + "_2.mp4");
    EXPECT_EQ(std::string(rows[0].FilePath), (folder / (name + "_2.mp4")).string());
    EXPECT_EQ(std::string(rows[0].Picture), name + "_2.jpg");
    EXPECT_EQ(Read(rows[0].FilePath).last, long(At(0, 9)));
    // The user's texts are a few dozen bytes at most, so a size above 1000 shows a real picture
    // under the new name.
    EXPECT_GT(ReadFile(folder / (name + "_2.jpg")).size(), 1000u);
    for (const auto& user : users)
        EXPECT_EQ(ReadFile(folder / (name + user.name)), user.bytes) << user.name;
    // The working file has become the finished one; a copy left under the old name would stay in
    // the user's folder.
    EXPECT_FALSE(std::filesystem::exists(folder / working[0]));
}

TEST_F(StreamDownloaderTest, AResumeOfAFileThatIsNoRecordingAnyMoreIsRefusedAndLeavesFileAndRowAlone)
{
    // The partial download was replaced by other bytes: continuing it
    // would report a file done that no player opens.
    const std::string path = m_dir.File("partial.mp4");
    const std::string other(5000, 'x');
    WriteFile(path, other);
    // The row is a proper one that fits its file in path and size, so what is refused is the
    // content of the file and not a missing row or file.
    const tagClipFileData row = CSingleton<CFileMgr>::Instance()->AddClipFile(
        3, 7, tagClipFileData::DownloadRecord, long(At(0)), "partial.mp4", "", path, long(At(0)), long(At(0, 9)),
        other.size());
    ASSERT_NE(row.LSH, uint32_t(-1));
    CStreamDownloader downloader;
    DownloadLog log(downloader);
    ASSERT_TRUE(downloader.SetParams(Param()));
    EXPECT_FALSE(downloader.Download(Files(false, At(0), At(1)), {0}, {row.LSH}));
    EXPECT_EQ(downloader.GetLastErrorCode(), Own(CStorageStream::ERROR_OPEN_FILE));
    // The refusal comes before the 5 that opens a file in a list, so a listener sees nothing of
    // the attempt.
    EXPECT_TRUE(log.States().empty());
    EXPECT_TRUE(ReadFile(path) == other) << "the bytes are left as they were";
    const std::vector<tagClipFileData> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].FileSize, other.size());
    EXPECT_EQ(rows[0].FileStopTime, At(0, 9));
    // The old file lies directly in the test's folder and not in the day's record folder, so zero
    // here means that no new clip was begun in its place.
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(StreamDownloaderTest, AStreamThatBreaksOrAWriteThatFailsEndsWithTheFailureStateAndAKeptPartialFile)
{
    const std::vector<CPlaybackFile*> files = Files(false, At(0), At(1));
    {
        SCOPED_TRACE("the device breaks the stream");
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 250));
        CStreamDownloader downloader;
        DownloadLog log(downloader);
        ASSERT_TRUE(downloader.SetParams(Param()));
        ASSERT_TRUE(downloader.Download(files, {}, {}));
        ASSERT_TRUE(WaitFor([] { return CorlinkSim_DevicePlaybackFramesSent("dvr") == 250; }));
        // The call returns how many playbacks it broke; 1 makes sure that the download's stream
        // was still open to be broken.
        ASSERT_EQ(CorlinkSim_BreakPlaybacks("dvr"), 1);
        ASSERT_TRUE(log.WaitForState(CStreamDownloader::StateDownloadException));
        // A broken stream ends in 4 where a stop ends in 2. Again there is no 6, since the file
        // was not finished.
        EXPECT_EQ(log.States(), (std::vector<int>{5, 1, 4}));
        const std::vector<tagClipFileData> rows = Rows();
        ASSERT_EQ(rows.size(), 1u);
        ExpectRow(rows[0], At(0), At(0, 9));
        EXPECT_EQ(downloader.GetLastClipFile().LSH, rows[0].LSH);
        EXPECT_LT(downloader.GetTotalDownloadPos(), 100);
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", -1));
    }
    {
        SCOPED_TRACE("the disk is full");
        Exec("DELETE FROM TInfo_ClipFile");
        std::filesystem::remove_all(m_dir.Path() / "Video");
        // Room for the database as it is and a part of a ten-minute file.
        const uintmax_t room = std::filesystem::file_size(DBPath()) + 64 * 1024;
        // The header may come, but the frames wait until the limit is in place, so the download
        // starts normally and the failure falls on the frame data.
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("long", 0));
        CStreamDownloader downloader;
        DownloadLog log(downloader);
        CStreamDownloaderParam* param = Param();
        param->UserIDs[CPlaybackFile::DVRContinuous] = m_long;
        ASSERT_TRUE(downloader.SetParams(param));
        ASSERT_TRUE(downloader.Download(Files(false, At(0), At(10), "long"), {}, {}));
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error the downloader can handle.
        void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Lowering just the soft limit leaves the hard one alone, so the old value can be put back
        // without special rights.
        small.rlim_cur = room;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("long", -1));
        // The result is kept and asserted later: an ASSERT here would leave the test with the
        // small limit still in force for all that runs after it.
        const bool ended = WaitFor([] { return CorlinkSim_PlaybackCount("long") == 0; }, std::chrono::milliseconds(20000));
        // The limit goes back before the signal handler; the other way round, a write past the
        // limit in between could end the process.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        ASSERT_TRUE(ended);
        ASSERT_TRUE(log.WaitForState(CStreamDownloader::StateDownloadException));
        EXPECT_EQ(log.States(), (std::vector<int>{5, 1, 4}));
        const std::vector<tagClipFileData> rows = Rows();
        ASSERT_EQ(rows.size(), 1u);
        const Written written = Read(rows[0].FilePath);
        ASSERT_TRUE(written.playable);
        // How many frames fit depends on the size of the database, so the end is checked as a
        // range: past the first second and short of the last. The row must then agree with the
        // file exactly.
        EXPECT_GT(written.last, long(At(0)));
        EXPECT_LT(written.last, long(At(9, 59)));
        EXPECT_EQ(rows[0].FileStopTime, written.last);
    }
}

TEST_F(StreamDownloaderTest, AHeaderThatNeverComesOrASpanWithoutRecordingsStartsNothing)
{
    CTimeLimits::Set(CTimeLimits::PLAYBACK_HEADER_WAIT, 100);
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", CORLINK_SIM_HOLD_HEADER));
    CStreamDownloader downloader;
    DownloadLog log(downloader);
    ASSERT_TRUE(downloader.SetParams(Param()));
    ExpectNeitherStarts(downloader, Own(CStreamDownloader::ERROR_GET_STREAM));
    // Headers come again from here on, so the refusals below are due to the spans and not to the
    // short wait.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", -1));
    // Wholly in the gap, and after the last file.
    EXPECT_FALSE(downloader.DownloadByTime(Files(false, At(0), At(5)), long(At(2, 10)), long(At(2, 50))));
    EXPECT_FALSE(downloader.DownloadByTime(Files(false, At(0), At(5)), long(At(6)), long(At(7))));
    EXPECT_TRUE(log.States().empty());
    EXPECT_EQ(FilesInFolder(), 0u);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(downloader.GetCurrentIndex(), -1);
}

TEST_F(StreamDownloaderTest, AFolderTooLongForTheClipRowStartsNothing)
{
    // The finished name would not fit the row's path: a row naming a
    // file cut short would lose the file to the client.
    const std::string folder = m_dir.Dir() + std::string(200, 'd') + "/";
    // The folder is set before the downloader is made, and its 200 letters are a length common
    // file systems accept for one name: it is the whole path that is too long.
    ASSERT_TRUE(CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg()->SetVideoFile(folder));
    CStreamDownloader downloader;
    DownloadLog log(downloader);
    ASSERT_TRUE(downloader.SetParams(Param()));
    ExpectNeitherStarts(downloader, Own(CStorageStream::ERROR_OPEN_FILE));
    EXPECT_TRUE(log.States().empty());
    // The length is checked before any folder is made, so a refusal leaves the disk as it was.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(downloader.GetCurrentIndex(), -1);
}

// The progress a download shows is the bytes written against the sizes the
// device listed: from a recorder that sends at a network's pace it climbs
// in steps to its end, by files and by a span alike.
TEST_F(StreamDownloaderTest, APacedDownloadShowsItsProgressStepByStepToTheEnd)
{
    // Some 200 KB a second: a minute's file in about half a second.
    ASSERT_TRUE(CorlinkSim_SetPlaybackRate("dvr", 1600));
    const struct {
        const char* name;
        std::function<bool(CStreamDownloader&)> start;
    } cases[] = {
        {"a list of one file", [&](CStreamDownloader& d) { return d.Download(Files(false, At(0), At(1)), {}, {}); }},
        {"a span of one file", [&](CStreamDownloader& d) { return d.DownloadByTime(Files(false, At(0), At(1)), long(At(0)), long(At(1))); }},
        // Half of each: counted as half of each, not as the first one's
        // whole tail.
        {"a span over halves of two files",
         [&](CStreamDownloader& d) { return d.DownloadByTime(Files(false, At(0), At(2)), long(At(0, 30)), long(At(1, 30))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStreamDownloader downloader;
        DownloadLog log(downloader);
        ASSERT_TRUE(downloader.SetParams(Param()));
        // The progress as each frame went in, read on the thread that
        // delivered it: a busy machine makes no step vanish.
        std::mutex madeMutex;
        std::vector<int> seen;
        // The hook refers to the downloader, the mutex and the list, and runs on another thread.
        // It therefore has to be taken out again before any of them goes out of scope.
        ASSERT_TRUE(CorlinkSim_SetPlaybackHook("dvr", [&](int32_t, int64_t) {
            // The progress is read before the lock is taken, so the downloader is not called while
            // the test's mutex is held.
            const int progress = downloader.GetTotalDownloadPos();
            std::lock_guard<std::mutex> lock(madeMutex);
            // Repeats in a row are dropped, so the list holds the steps and not one entry a frame.
            // Together with the sorted check below, each value in it is a different one.
            if (seen.empty() || seen.back() != progress)
                seen.push_back(progress);
        }));
        ASSERT_TRUE(c.start(downloader));
        // Kept in a variable, so the hook is removed before a timeout can end the test and destroy
        // what it refers to.
        const bool ended = WaitFor(
            [&] {
                const std::vector<int> states = log.States();
                return std::find(states.begin(), states.end(), int(CStreamDownloader::StateDownloadEnd)) != states.end();
            },
            std::chrono::seconds(60));
        ASSERT_TRUE(CorlinkSim_SetPlaybackHook("dvr", nullptr));
        ASSERT_TRUE(ended);
        EXPECT_EQ(downloader.GetTotalDownloadPos(), 100);
        std::lock_guard<std::mutex> lock(madeMutex);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        const auto between = std::count_if(seen.begin(), seen.end(), [](int p) { return p > 0 && p < 100; });
        EXPECT_GE(between, 10) << "values seen: " << seen.size();
        // The listed sizes are what came: the last step before the end is
        // near the whole.
        int before = 0;
        // Picks the highest value below 100: from 0, 40, 93, 100 it takes 93. A listed size much
        // too large would leave this low, with a jump to 100 at the end.
        for (int p : seen)
            before = p < 100 ? std::max(before, p) : before;
        EXPECT_GE(before, 90);
    }
}

// A journal of the client's files that cannot be written: no download
// begins, nothing is left in the record folder, and the error says it is the
// journal, not the file.
TEST_F(StreamDownloaderTest, ADownloadTheJournalCannotNameStartsNothingAndSaysWhy)
{
    // A directory under the journal's name cannot be opened for writing as a file, whatever rights
    // the test runs with; taking write permission away would not stop a privileged user.
    std::filesystem::create_directory(m_dir.Path() / COwnFileJournal::kFileName);
    CStreamDownloader downloader;
    DownloadLog log(downloader);
    ASSERT_TRUE(downloader.SetParams(Param()));
    // The main part names the file manager's module and not playback, so Own cannot build this
    // code. It has to reach the downloader's caller unchanged.
    ExpectNeitherStarts(downloader, CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN,
                                                               CFileMgr::ERROR_JOURNAL_UNWRITABLE));
    EXPECT_TRUE(log.States().empty());
    EXPECT_EQ(FilesInFolder(), 0u);
    EXPECT_TRUE(Rows().empty());
}
