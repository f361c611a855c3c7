// The local recorder over the local storage stand-in: its states, the names
// of its recordings, finished files and failures reported from the library's
// thread, and the clip rows of files the library deletes.
#include "../InfoMgr/DataProcess/DBFixture.h"
#include "AnnouncedFileSwap.h"
#include "UserFiles.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Playback/CClipFileReconciler.h"
#include "PreviewEx/CRecord.h"
#include "Public/CObserver.h"

#include <simstream/Encoder.h>
#include <simstream/Parser.h>
#include <storix/StorixSim.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

struct Seen {
    int state;
    uint32_t thread;
    std::string finished;
};

class RecordObserver : public CObserver {
public:
    explicit RecordObserver(CRecord& record) : m_record(record) { RegisterWith(&record); }
    ~RecordObserver() override { UnregisterAll(); }

    void Update() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen.push_back({ int(m_record.GetState()), m_record.GetNotifyThreadId(), m_record.GetFinishedFile() });
    }
    std::vector<int> States()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<int> states;
        for (const Seen& seen : m_seen)
            states.push_back(seen.state);
        return states;
    }
    std::vector<Seen> Take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Seen> seen;
        seen.swap(m_seen);
        return seen;
    }

private:
    CRecord& m_record;
    std::mutex m_mutex;
    std::vector<Seen> m_seen;
};

SimStream::Encoder::Source Camera()
{
    SimStream::Encoder::Source source;
    source.cameraName = "Yard";
    source.info.channel = 1;
    source.start = LocalTime(2026, 6, 2, 8, 0, 0);
    return source;
}

class RecordTest : public DBTest {
public:
    void SetUp() override
    {
        DBTest::SetUp();
        CSingleton<CSystemCfgMgr>::Instance()->InitSystemMgr();
        CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg()->SetVideoFile(RecordFolder().Dir());
        StorixSim_Reset();
        StorixSim_SetFreeSpace(int64_t(1) << 40);
        SimStream::Encoder(Camera()).Header(m_header);
    }
    void TearDown() override
    {
        StorixSim_Reset();
        CSingleton<CSystemCfgMgr>::Instance()->UninitSystemMgr();
        DBTest::TearDown();
    }

    // A key of its own for each test, so the tests' files never mix.
    RecordParam Key()
    {
        static std::atomic<int> next{ 100 };
        RecordParam param;
        param.Address = "fe80::7";
        param.Port = 8000;
        param.Channel = 1;
        param.StreamLSH = next++;
        return param;
    }
    std::filesystem::path FolderOf(const RecordParam& param) const
    {
        return RecordFolder().Path() / CRecord::RecordName(param);
    }

    uint8_t m_header[SimStream::kHeaderSize];
};

std::vector<uint32_t> Sequences(const std::string& path, bool* header)
{
    const std::string bytes = ReadFile(path);
    SimStream::StreamInfo info;
    *header = SimStream::ReadHeader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &info);
    SimStream::Parser parser;
    parser.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    SimStream::Packet packet;
    std::vector<uint32_t> sequences;
    while (parser.Next(&packet))
        sequences.push_back(packet.sequence);
    return sequences;
}

TEST(RecordNameTest, TheKeyKeepsToItsFolder)
{
    struct Case {
        const char* address;
        uint16_t port;
        int32_t channel, camera, server;
        const char* name;
    };
    const Case cases[] = {
        { "192.168.1.64", 8000, 1, 12, -1, "192.168.1.64_8000_1_12_-1" },
        { "fe80::2", 8000, 1, 12, -1, "fe80##2_8000_1_12_-1" },
        { "cam.example", 65535, 33, 7, 4, "cam.example_65535_33_7_4" },
        { "../../etc/x", 80, 0, 3, -1, "....etcx_80_0_3_-1" },
        { "a\\b:c/", 80, 0, 3, -1, "ab#c_80_0_3_-1" },
    };
    for (const Case& c : cases) {
        RecordParam param;
        param.Address = c.address;
        param.Port = c.port;
        param.Channel = c.channel;
        param.StreamLSH = c.camera;
        param.SMSLSH = c.server;
        EXPECT_EQ(CRecord::RecordName(param), c.name) << c.address;
    }
}

TEST_F(RecordTest, StartAndStopNotifyOnlyWhatChanged)
{
    CRecord record;
    RecordObserver observer(record);
    const RecordParam key = Key();
    record.StopRecord();
    EXPECT_TRUE(observer.States().empty()) << "stopping an idle recorder notifies nothing";

    ASSERT_TRUE(record.StartRecord(key, m_header, sizeof m_header));
    EXPECT_TRUE(record.IsRecording());
    EXPECT_TRUE(record.IsHeaderWritten());
    ASSERT_TRUE(record.StartRecord(key, m_header, sizeof m_header));
    record.StopRecord();
    record.StopRecord();
    EXPECT_FALSE(record.IsRecording());
    EXPECT_EQ(observer.States(), (std::vector<int>{ 1, 2, 1, 2 }));

    // A missing or empty header is not written at the start; the preview
    // writes it before the first block.
    const uint8_t zero[SimStream::kHeaderSize] = {};
    struct Case {
        const char* name;
        const unsigned char* header;
        unsigned length;
    };
    const Case cases[] = { { "null", nullptr, 40 }, { "zero first byte", zero, 40 }, { "no length", m_header, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(record.StartRecord(key, c.header, c.length));
        EXPECT_FALSE(record.IsHeaderWritten());
        record.InputHeader(m_header, sizeof m_header);
        EXPECT_TRUE(record.IsHeaderWritten());
        std::vector<uint8_t> frame;
        SimStream::Encoder::Frame(Camera(), 0, &frame);
        record.InputData(frame.data(), unsigned(frame.size()), 2);
        record.StopRecord();
        bool header = false;
        EXPECT_EQ(Sequences(record.GetFinishedFile(), &header), (std::vector<uint32_t>{ 0 }));
        EXPECT_TRUE(header);
        EXPECT_EQ(std::filesystem::path(record.GetFinishedFile()).parent_path(), FolderOf(key));
    }
    // Idle, data go nowhere.
    record.InputData(m_header, sizeof m_header, 2);
    record.InputHeader(m_header, sizeof m_header);
    EXPECT_FALSE(record.IsRecording());
}

TEST_F(RecordTest, ALiveStreamGivesFinishedFilesFromTheLibrarysThread)
{
    StorixSim_SetSplitSize(4000);
    CRecord record;
    RecordObserver observer(record);
    const RecordParam key = Key();
    ASSERT_TRUE(record.StartRecord(key, m_header, sizeof m_header));
    // Fed from a thread of its own, as the device SDK's data thread does.
    std::thread feeder([&] {
        SimStream::Encoder encoder(Camera());
        std::vector<uint8_t> frame;
        for (int n = 0; n < 300; ++n) {
            encoder.NextFrame(&frame);
            record.InputData(frame.data(), unsigned(frame.size()), 2);
        }
    });
    feeder.join();
    record.StopRecord();

    const std::vector<Seen> seen = observer.Take();
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front().state, 1);
    EXPECT_EQ(seen.back().state, 2) << "the last file is finished before the stop is reported";
    std::vector<uint32_t> all;
    for (size_t i = 1; i + 1 < seen.size(); ++i) {
        SCOPED_TRACE(seen[i].finished);
        EXPECT_EQ(seen[i].state, 3);
        EXPECT_NE(seen[i].thread, seen.front().thread) << "finished files come from the library's thread";
        EXPECT_EQ(std::filesystem::path(seen[i].finished).parent_path(), FolderOf(key));
        bool header = false;
        const std::vector<uint32_t> sequences = Sequences(seen[i].finished, &header);
        EXPECT_TRUE(header);
        all.insert(all.end(), sequences.begin(), sequences.end());
    }
    ASSERT_EQ(all.size(), 300u);
    for (uint32_t n = 0; n < 300; ++n)
        EXPECT_EQ(all[n], n);
}

// A write that fails (the free space below the room the library keeps, a
// full disk, an input-output error) ends the recording: the file it ends is
// reported finished with what was written (state 3) before the failure
// (state 4) and the stop (state 2), so that the preview lists it at once.
TEST_F(RecordTest, AFailedWriteEndsTheRecordingWithItsFileFinishedFirst)
{
    struct Case {
        const char* name;
        bool noRoom;
        int error;
    };
    const Case cases[] = {
        { "free space lowered", true, 0 }, { "a full disk", false, ENOSPC }, { "input-output error", false, EIO } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorixSim_SetFreeSpace(int64_t(1) << 40);
        CRecord record;
        RecordObserver observer(record);
        const RecordParam key = Key();
        ASSERT_TRUE(record.StartRecord(key, m_header, sizeof m_header));
        SimStream::Encoder encoder(Camera());
        std::vector<uint8_t> frame;
        for (int n = 0; n < 20; ++n) {
            encoder.NextFrame(&frame);
            record.InputData(frame.data(), unsigned(frame.size()), 2);
        }
        if (c.noRoom)
            StorixSim_SetFreeSpace(4096);
        else
            StorixSim_FailNextWrite(c.error);
        for (int n = 0; n < 5; ++n) {
            encoder.NextFrame(&frame);
            record.InputData(frame.data(), unsigned(frame.size()), 2);
        }
        ASSERT_TRUE(WaitFor([&] { return !record.IsRecording(); }));
        ASSERT_TRUE(WaitFor([&] { return observer.States().size() == 4; }));
        record.StopRecord();
        EXPECT_EQ(observer.States(), (std::vector<int>{ 1, 3, 4, 2 }));
        // What was written stays, whole packets up to the failure.
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(FolderOf(key)))
            files.push_back(entry.path().string());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(record.GetFinishedFile(), files[0]);
        bool header = false;
        EXPECT_EQ(Sequences(files[0], &header).size(), 20u);
        EXPECT_TRUE(header);
    }
    // No room at the start: the start fails with the library's reason.
    StorixSim_SetFreeSpace(4096);
    CRecord record;
    EXPECT_FALSE(record.StartRecord(Key(), m_header, sizeof m_header));
    EXPECT_EQ(record.GetSubModule(), CErrorMgr::SUB_LOCAL_STORAGE);
    EXPECT_EQ(record.GetErrorCode(), uint32_t(STORIX_ERR_DISK_FULL));
    EXPECT_FALSE(record.IsRecording());
}

TEST_F(RecordTest, ARecordingWhosePathWouldNotFitItsClipRowIsNotStarted)
{
    // A device known by a long name: the folder and the file both carry it,
    // and a row with the path cut short would lose the file to the client.
    RecordParam key = Key();
    key.Address = std::string(120, 'n') + ".example";
    ASSERT_GT(RecordFolder().Dir().size() + 2 * CRecord::RecordName(key).size() + 20,
              sizeof(tagClipFileData::FilePath) - 1);
    CRecord record;
    RecordObserver observer(record);
    EXPECT_FALSE(record.StartRecord(key, m_header, sizeof m_header));
    EXPECT_EQ(record.GetSubModule(), CErrorMgr::SUB_LOCAL_STORAGE);
    EXPECT_EQ(record.GetErrorCode(), uint32_t(STORIX_ERR_CREATE));
    EXPECT_FALSE(record.IsRecording());
    EXPECT_TRUE(observer.States().empty());
    EXPECT_FALSE(std::filesystem::exists(FolderOf(key)));
    // A name that leaves room records as before.
    key.Address = std::string(40, 'n') + ".example";
    ASSERT_TRUE(record.StartRecord(key, m_header, sizeof m_header));
    std::vector<uint8_t> frame;
    SimStream::Encoder::Frame(Camera(), 0, &frame);
    record.InputData(frame.data(), unsigned(frame.size()), 2);
    record.StopRecord();
    EXPECT_LE(record.GetFinishedFile().size(), sizeof(tagClipFileData::FilePath) - 1);
    EXPECT_TRUE(std::filesystem::exists(record.GetFinishedFile()));
}

TEST_F(RecordTest, MessagesReachTheirRecorderOrTheClipRows)
{
    CFileMgr* files = CSingleton<CFileMgr>::Instance();
    const std::string kept = m_dir.File("kept.mp4");
    const std::string gone = m_dir.File("gone.mp4");
    for (const std::string& path : { kept, gone })
        files->AddClipFile(1, 5, tagClipFileData::LocalRecord, 1700000000, "clip", "", path, 1700000000, 1700000600, 10);
    std::vector<tagClipFileData> clips;
    files->FindClipFilesByStream(clips, 0, 2000000000, 5);
    ASSERT_EQ(clips.size(), 2u);

    CRecord record;
    RecordObserver observer(record);
    std::vector<char> deleted(gone.begin(), gone.end());
    deleted.push_back(0);
    EXPECT_EQ(RecordMsgCallBack(4, deleted.data(), uint32_t(deleted.size()), nullptr), 1);
    std::string unknown = m_dir.File("never-registered.mp4");
    EXPECT_EQ(RecordMsgCallBack(4, unknown.data(), uint32_t(unknown.size() + 1), nullptr), 1);
    clips.clear();
    files->FindClipFilesByStream(clips, 0, 2000000000, 5);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_STREQ(clips[0].FilePath, kept.c_str());

    STORIX_FILE_MESSAGE finished{};
    strcpy(finished.path, kept.c_str());
    EXPECT_EQ(RecordMsgCallBack(5, &finished, sizeof finished, &record), 1);
    EXPECT_EQ(RecordMsgCallBack(7, &finished, sizeof finished, &record), 1);
    const std::vector<Seen> seen = observer.Take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].state, 3);
    EXPECT_EQ(seen[0].finished, kept);
}

// The library tells each file it makes before its first byte, as its
// message 2 carries it: from then on the journal names it as a recording of
// the client's, for the start after a hard stop to mend, until the library
// deletes it (message 4). A message that names no file the library made
// (no identity of one), or a folder that is not the one at its path now,
// names none, and is refused.
TEST_F(RecordTest, ANewFileTheLibraryTellsIsTheClientsUntilTheLibraryDeletesIt)
{
    COwnFileJournal& journal = COwnFileJournal::Instance();
    const std::string made = m_dir.File("made.mp4");
    const std::string nothing = m_dir.File("nothing.mp4");
    // Made as the library makes its files, its identities read from the
    // descriptors it was made through.
    STORIX_FILE_MESSAGE created{};
    {
        const int folder = open(m_dir.Dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        const int fd = openat(folder, "made.mp4", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        struct statx file {};
        struct stat dir {};
        ASSERT_EQ(statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &file), 0);
        ASSERT_EQ(fstat(folder, &dir), 0);
        close(fd);
        close(folder);
        created.fileDevice = (uint64_t(file.stx_dev_major) << 32) | file.stx_dev_minor;
        created.fileInode = file.stx_ino;
        if (file.stx_mask & STATX_BTIME) {
            created.bornSeconds = file.stx_btime.tv_sec;
            created.bornNanoseconds = file.stx_btime.tv_nsec;
        }
        created.folderDevice = dir.st_dev;
        created.folderInode = dir.st_ino;
    }
    CRecord record;
    RecordObserver observer(record);
    // Another folder than the one the file lies in now.
    STORIX_FILE_MESSAGE elsewhere = created;
    elsewhere.folderInode += 1;
    const struct {
        const char* name;
        std::string path;
        STORIX_FILE_MESSAGE message;
        int32_t answer;
    } cases[] = {
        { "the file made", made, created, 1 },
        { "no identity", nothing, STORIX_FILE_MESSAGE{}, 0 },
        { "made in another folder", made + ".other", elsewhere, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        STORIX_FILE_MESSAGE message = c.message;
        message.startTime = 1700000000;
        strcpy(message.path, c.path.c_str());
        EXPECT_EQ(RecordMsgCallBack(STORIX_MSG_FILE_CREATED, &message, sizeof message, &record), c.answer);
        if (c.answer == 0) {
            EXPECT_NE(message.error, 0) << "a refusal gives its reason";
        }
    }
    EXPECT_TRUE(observer.States().empty());
    std::vector<COwnFileJournal::Entry> open;
    ASSERT_TRUE(journal.Load(open));
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].path, made);
    EXPECT_EQ(open[0].kind, COwnFileJournal::Kind::Recording);
    EXPECT_EQ(open[0].began, 1700000000);
    FileIdentity now;
    ASSERT_TRUE(IdentityOf(made, now));
    EXPECT_TRUE(open[0].identity == now);

    std::vector<char> deleted(made.begin(), made.end());
    deleted.push_back(0);
    std::filesystem::remove(made);
    EXPECT_EQ(RecordMsgCallBack(STORIX_MSG_FILE_DELETED, deleted.data(), uint32_t(deleted.size()), nullptr), 1);
    ASSERT_TRUE(journal.Load(open));
    EXPECT_TRUE(open.empty());
}

// Between the library's making of a new file and its message 2, the file
// is moved aside and a file of the user's put at its name: the journal names
// the file the library made, not the user's, and the start after a hard
// stop leaves the user's file as it is.
TEST_F(RecordTest, ARecordingIsJournaledAsTheFileTheLibraryMadeNotOnePutAtItsNameSince)
{
    const std::string theirs = "the user's own video, put where the recording was";
    AnnouncedFileSwap swap(theirs);
    CRecord record;
    RecordObserver observer(record);
    ASSERT_TRUE(record.StartRecord(Key(), m_header, sizeof m_header));
    SimStream::Encoder encoder(Camera());
    std::vector<uint8_t> frame;
    for (int n = 0; n < 20; ++n) {
        encoder.NextFrame(&frame);
        record.InputData(frame.data(), unsigned(frame.size()), 2);
    }
    record.StopRecord();
    swap.End();
    ASSERT_FALSE(swap.path.empty());
    EXPECT_EQ(record.GetFinishedFile(), swap.path);

    std::vector<COwnFileJournal::Entry> open;
    ASSERT_TRUE(COwnFileJournal::Instance().Load(open));
    const auto entry = std::find_if(open.begin(), open.end(),
                                    [&](const COwnFileJournal::Entry& one) { return one.path == swap.path; });
    ASSERT_NE(entry, open.end());
    FileIdentity made, users;
    ASSERT_TRUE(IdentityOf(swap.aside, made));
    ASSERT_TRUE(IdentityOf(swap.path, users));
    EXPECT_TRUE(entry->identity == made) << "the journal names the file the library made";
    EXPECT_FALSE(entry->identity == users) << "the journal names the user's file put at its name";

    // The start after a hard stop, with the recording's entry still open.
    CClipFileReconciler::Reconcile();
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(swap.path)));
    EXPECT_EQ(ReadFile(swap.path), theirs);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TInfo_ClipFile"), "0");
    bool header = false;
    EXPECT_EQ(Sequences(swap.aside, &header).size(), 20u) << "the recording went into the file the library made";
}

// A row that names no cover: the client made none, so the picture of that
// name beside the recording is another's and stays.
TEST_F(RecordTest, ARecordingTheLibraryDeletedLeavesAPictureItsRowDoesNotName)
{
    CFileMgr* files = CSingleton<CFileMgr>::Instance();
    const std::string path = m_dir.File("uncovered.mp4");
    files->AddClipFile(1, 5, tagClipFileData::LocalRecord, 1700000000, "uncovered.mp4", "", path, 1700000000,
                       1700000600, 10);
    WriteFile(m_dir.File("uncovered.jpg"), "the user's");
    std::vector<char> bytes(path.begin(), path.end());
    bytes.push_back(0);
    EXPECT_EQ(RecordMsgCallBack(STORIX_MSG_FILE_DELETED, bytes.data(), uint32_t(bytes.size()), nullptr), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TInfo_ClipFile"), "0");
    EXPECT_EQ(ReadFile(m_dir.File("uncovered.jpg")), "the user's");
}

// The disk runs short while a camera records, with the user's own files
// below the record folder: room is made from the library's own finished
// recordings only, and every file of the user's is there after, byte for
// byte.
TEST_F(RecordTest, ARecordingOnAFullDiskMakesRoomFromItsOwnFilesOnly)
{
    UserFiles users(RecordFolder().Path(), m_dir.Path() / "home", "Hall_Door", "20261230");
    users.Place();
    StorixSim_SetSplitSize(4000);
    CRecord record;
    RecordObserver observer(record);
    ASSERT_TRUE(record.StartRecord(Key(), m_header, sizeof m_header));
    SimStream::Encoder encoder(Camera());
    std::vector<uint8_t> frame;
    const auto feed = [&](int count) {
        for (int n = 0; n < count; ++n) {
            encoder.NextFrame(&frame);
            record.InputData(frame.data(), unsigned(frame.size()), 2);
        }
    };
    feed(200);
    ASSERT_TRUE(WaitFor([&] { return observer.States().size() >= 3; }));
    // The library's recordings so far, this test's and the earlier ones'.
    const std::vector<std::string> placed = users.Paths();
    const auto recordings = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(RecordFolder().Path())) {
            const std::string path = entry.path().string();
            if (entry.is_regular_file() && entry.path().extension() == ".mp4" && path.find("/.storix/") == std::string::npos
                && std::find(placed.begin(), placed.end(), path) == placed.end())
                found.push_back(path);
        }
        return found;
    };
    const std::vector<std::string> before = recordings();
    // Below the room the library keeps: the next write needs room made.
    StorixSim_SetFreeSpace(int64_t(1024) * 1048576 - 1);
    feed(100);
    EXPECT_TRUE(WaitFor([&] {
        return std::any_of(before.begin(), before.end(),
                           [](const std::string& path) { return !std::filesystem::exists(path); });
    })) << "no recording of the library's made room";
    record.StopRecord();
    StorixSim_SetFreeSpace(int64_t(1) << 40);
    EXPECT_EQ(users.Changed(), "");
    users.Remove();
}

TEST_F(RecordTest, ARecordingTheLibraryDeletedTakesItsCoverAndALateMessageIsDropped)
{
    CFileMgr* files = CSingleton<CFileMgr>::Instance();
    const std::string gone = m_dir.File("gone.mp4");
    const std::string late = m_dir.File("late.mp4");
    for (const std::string& path : { gone, late }) {
        files->AddClipFile(1, 5, tagClipFileData::LocalRecord, 1700000000, "clip", CFileMgr::CoverPicturePath(path),
                           path, 1700000000, 1700000600, 10);
        WriteFile(CFileMgr::CoverPicturePath(path), "cover");
    }
    const auto message = [](const std::string& path) {
        std::vector<char> bytes(path.begin(), path.end());
        bytes.push_back(0);
        return RecordMsgCallBack(4, bytes.data(), uint32_t(bytes.size()), nullptr);
    };
    EXPECT_EQ(message(gone), 1);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("gone.jpg")));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TInfo_ClipFile"), "1");

    // The stop closed the database: a message after it neither opens it
    // again nor touches the row or the cover.
    CBaseProcess::CloseSQLite3Conn();
    EXPECT_EQ(message(late), 1);
    EXPECT_FALSE(CBaseProcess::IsOpen());
    EXPECT_EQ(Scalar("SELECT FilePath FROM TInfo_ClipFile"), late);
    EXPECT_TRUE(std::filesystem::exists(m_dir.File("late.jpg")));
}

// A file or a link of the user's under the name of the library's own folder
// in the record folder, or a pipe in that folder at its index's name: the
// recording is refused with the library's own reason, at once, the failure
// names what is in the way, and that stays as it is, nothing made beside it.
TEST_F(RecordTest, ARecordingRefusedForAFileInPlaceOfTheLibrarysFolderNamesItAndLeavesIt)
{
    const std::filesystem::path own = RecordFolder().Path() / STORIX_INDEX_FOLDER;
    const std::filesystem::path aside = RecordFolder().Path() / "own-folder-aside";
    // The library's folder of the earlier tests, put back after.
    const bool had = std::filesystem::exists(std::filesystem::symlink_status(own));
    if (had)
        std::filesystem::rename(own, aside);
    TempDir outside;
    const std::string notes = "the user's notes";
    enum class Kind { File, Link, IndexPipe };
    struct Case {
        const char* name;
        Kind kind;
    };
    const Case cases[] = { { "a file", Kind::File },
                           { "a link to a folder of the user's", Kind::Link },
                           { "a pipe at the index's name", Kind::IndexPipe } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path named = own;
        switch (c.kind) {
        case Kind::File:
            WriteFile(own, notes);
            break;
        case Kind::Link:
            std::filesystem::create_directory_symlink(outside.Path(), own);
            break;
        case Kind::IndexPipe:
            std::filesystem::create_directory(own);
            named = own / STORIX_INDEX_FILE;
            ASSERT_EQ(mkfifo(named.c_str(), 0600), 0);
            break;
        }
        CRecord record;
        RecordObserver observer(record);
        const RecordParam key = Key();
        EXPECT_FALSE(record.StartRecord(key, m_header, sizeof m_header));
        EXPECT_EQ(record.GetSubModule(), CErrorMgr::SUB_LOCAL_STORAGE);
        EXPECT_EQ(record.GetErrorCode(), uint32_t(STORIX_ERR_INDEX_TAKEN));
        EXPECT_EQ(record.GetErrorDetail(), named.string());
        EXPECT_FALSE(record.IsRecording());
        EXPECT_TRUE(observer.States().empty());
        EXPECT_FALSE(std::filesystem::exists(FolderOf(key)));
        switch (c.kind) {
        case Kind::File:
            ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(own)));
            EXPECT_EQ(ReadFile(own), notes);
            break;
        case Kind::Link:
            ASSERT_TRUE(std::filesystem::is_symlink(own));
            EXPECT_EQ(std::filesystem::read_symlink(own), outside.Path());
            EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
            break;
        case Kind::IndexPipe:
            EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(named)));
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(own), {}), 1);
            break;
        }
        std::filesystem::remove_all(own);
    }
    if (had)
        std::filesystem::rename(aside, own);
    // The name free again: the recording starts, and a later failure names
    // nothing.
    CRecord record;
    ASSERT_TRUE(record.StartRecord(Key(), m_header, sizeof m_header));
    record.StopRecord();
    StorixSim_SetFreeSpace(4096);
    EXPECT_FALSE(record.StartRecord(Key(), m_header, sizeof m_header));
    EXPECT_EQ(record.GetErrorCode(), uint32_t(STORIX_ERR_DISK_FULL));
    EXPECT_EQ(record.GetErrorDetail(), RecordFolder().Dir()) << "the folder to make room in";
}

}  // namespace
