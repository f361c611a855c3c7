// The file sink of clips and downloads: final names given in one move, and
// resumed downloads that join the new stream behind the file's last packet.
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/FileMgr/COwnFileLook.h"
#include "Playback/Private/StorageStream.h"
#include "Public/CErrorMgr.h"
#include "Public/StringResource.h"

#include "TestSupport.h"

#include <simstream/Encoder.h>
#include <simstream/Parser.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <vector>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

SimStream::Encoder::Source Camera()
{
    SimStream::Encoder::Source source;
    source.cameraName = "Door";
    source.info.channel = 1;
    source.start = LocalTime(2026, 5, 1, 12, 0, 0);
    return source;
}

// A header and frames 0 to count - 1; starts[n] is where frame n begins.
std::string Stream(uint32_t count, std::vector<size_t>* starts)
{
    uint8_t header[SimStream::kHeaderSize];
    SimStream::WriteHeader(Camera().info, header);
    std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<uint8_t> frame;
    for (uint32_t n = 0; n < count; ++n) {
        starts->push_back(bytes.size());
        SimStream::Encoder::Frame(Camera(), n, &frame);
        bytes.append(reinterpret_cast<const char*>(frame.data()), frame.size());
    }
    return bytes;
}

const unsigned char* Bytes(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

uint64_t OpenFailed()
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, CStorageStream::ERROR_OPEN_FILE);
}

TEST(StorageStreamTest, StoppingKeepsOrMovesTheFileInOneStep)
{
    struct Case {
        const char* name;
        const char* finalName;  // relative to the folder; "" keeps the working name
        bool existing;          // a file of the final name is there already
        bool throws;
        const char* kept;       // where the written bytes end up
    };
    const Case cases[] = {
        { "empty name", "", false, false, "work" },
        { "its own name", "work", false, false, "work" },
        { "a new name", "final.mp4", false, false, "final.mp4" },
        { "over an existing file", "final.mp4", true, false, "final.mp4" },
        { "into a missing folder", "missing/final.mp4", false, true, "work" },
    };
    for (const uint32_t buffer : { 0u, 65536u })
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(buffer ? ", gathered" : ""));
        TempDir dir;
        if (c.existing)
            WriteFile(dir.File(c.finalName), "older file");
        CStorageStream stream;
        stream.SetWriteBuffer(buffer);
        EXPECT_EQ(stream.InputData(Bytes("x"), 1), -1);
        ASSERT_TRUE(stream.StartStorage(dir.File("work")));
        EXPECT_EQ(stream.InputData(Bytes("recorded"), 8), 0);
        EXPECT_EQ(stream.GetWrittenSize(), 8u);
        const std::string finalPath = *c.finalName ? dir.File(c.finalName) : "";
        if (c.throws)
            EXPECT_THROW(stream.StopStorage(finalPath), CStorageException);
        else
            EXPECT_NO_THROW(stream.StopStorage(finalPath));
        EXPECT_FALSE(stream.IsOpen());
        EXPECT_EQ(stream.InputData(Bytes("x"), 1), -1);
        EXPECT_EQ(ReadFile(dir.File(c.kept)), "recorded");
        EXPECT_EQ(std::filesystem::exists(dir.File("work")), std::string(c.kept) == "work");
    }

    // The destructor and a second start close under the working name.
    TempDir dir;
    {
        CStorageStream stream;
        ASSERT_TRUE(stream.StartStorage(dir.File("one")));
        stream.InputData(Bytes("1"), 1);
        ASSERT_TRUE(stream.StartStorage(dir.File("two")));
        stream.InputData(Bytes("2"), 1);
        EXPECT_FALSE(stream.StartStorage(dir.File("missing/three")));
        EXPECT_EQ(stream.GetLastErrorCode(), OpenFailed());
        EXPECT_FALSE(stream.IsOpen());
    }
    EXPECT_EQ(ReadFile(dir.File("one")), "1");
    EXPECT_EQ(ReadFile(dir.File("two")), "2");
    CStorageStreamEx resumed;
    EXPECT_FALSE(resumed.StartStorage(dir.File("missing/four"), true));
    EXPECT_EQ(resumed.GetLastErrorCode(), OpenFailed());
}

// The folder may be the user's: a new file is made only where nothing is,
// never over a file that is there nor through a symbolic link in its place.
TEST(StorageStreamTest, ANewFileIsMadeOnlyWhereNothingIs)
{
    TempDir dir;
    const std::string there = dir.File("there");
    WriteFile(there, "the user's");
    const std::string outside = dir.File("outside.jpg");
    WriteFile(outside, "elsewhere");
    const std::string link = dir.File("link");
    ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
    for (const std::string& path : { there, link }) {
        SCOPED_TRACE(path);
        CStorageStream stream;
        EXPECT_FALSE(stream.StartStorage(path));
        EXPECT_EQ(stream.GetLastErrorCode(), OpenFailed());
        CStorageStreamEx fresh;
        EXPECT_FALSE(fresh.StartStorage(path, false));
    }
    EXPECT_EQ(ReadFile(there), "the user's");
    EXPECT_EQ(ReadFile(outside), "elsewhere");
}

// A file given up (half a picture) goes only while its name still is the
// file the stream made: one the user put in its place, or the same name
// reached through a folder swapped for a link, stays.
TEST(StorageStreamTest, AFileGivenUpIsRemovedOnlyWhileItIsTheOneMade)
{
    TempDir dir;
    const std::string half = dir.File("half.jpg");
    CStorageStream stream;
    ASSERT_TRUE(stream.StartStorage(half));
    stream.InputData(Bytes("half a pic"), 10);
    stream.Discard();
    EXPECT_FALSE(std::filesystem::exists(half));

    const std::string replaced = dir.File("replaced.jpg");
    ASSERT_TRUE(stream.StartStorage(replaced));
    stream.InputData(Bytes("half a pic"), 10);
    std::filesystem::remove(replaced);
    WriteFile(replaced, "the user's");
    stream.Discard();
    EXPECT_EQ(ReadFile(replaced), "the user's");

    TempDir users;
    std::filesystem::create_directory(dir.Path() / "day");
    const std::filesystem::path swapped = dir.Path() / "day" / "picture.jpg";
    ASSERT_TRUE(stream.StartStorage(swapped.string()));
    std::filesystem::rename(dir.Path() / "day", dir.Path() / "moved");
    std::filesystem::create_hard_link(dir.Path() / "moved" / "picture.jpg", users.Path() / "picture.jpg");
    std::filesystem::remove(dir.Path() / "moved" / "picture.jpg");
    std::filesystem::create_directory_symlink(users.Path(), dir.Path() / "day");
    stream.Discard();
    EXPECT_TRUE(std::filesystem::exists(users.Path() / "picture.jpg"));
}

// A resume opens the file that is there, and makes it anew only when it is
// gone: the downloader then journals it as a file it began.
TEST(StorageStreamTest, AResumeMakesItsFileAnewOnlyWhenItIsGone)
{
    TempDir dir;
    const std::string begun = dir.File("begun.mp4");
    WriteFile(begun, "");
    CStorageStreamEx resumed;
    ASSERT_TRUE(resumed.StartStorage(begun, true));
    EXPECT_FALSE(resumed.CreatedFile());
    resumed.StopStorage("");
    const std::string gone = dir.File("gone.mp4");
    ASSERT_TRUE(resumed.StartStorage(gone, true));
    EXPECT_TRUE(resumed.CreatedFile());
    resumed.InputData(Bytes("new"), 3);
    resumed.StopStorage("");
    EXPECT_EQ(ReadFile(gone), "new");
}

// The writer journals the file it made by what the descriptors it made it
// through say: a file put at its name afterwards is never taken for it, and
// a file a resume opened (that was there) has no identity of the writer's.
TEST(StorageStreamTest, TheIdentitiesGivenAreOfTheFileMadeWhateverComesToItsNameAfter)
{
    TempDir app, dir;
    g_struStrResource.strAppDir = app.Dir();
    const std::string path = dir.File("Lobby_Camera01_1767225600");
    CStorageStream stream;
    ASSERT_TRUE(stream.StartStorage(path));
    FileIdentity made;
    ASSERT_TRUE(IdentityOf(path, made));
    EXPECT_TRUE(stream.Identity() == made);
    std::filesystem::rename(path, dir.File("moved away"));
    WriteFile(path, "the user's");
    COwnFileJournal& journal = COwnFileJournal::Instance();
    ASSERT_TRUE(journal.Adopt(COwnFileJournal::Kind::Clip, path, 100, stream.Identity(), stream.Folder()));
    COwnFileJournal::Entry entry;
    ASSERT_TRUE(journal.Find(path, entry));
    EXPECT_EQ(COwnFileLook(entry).State(), OwnFileState::NotOurs);
    EXPECT_FALSE(journal.Remove(path));
    EXPECT_EQ(ReadFile(path), "the user's");
    stream.StopStorage("");

    CStorageStreamEx resumed;
    ASSERT_TRUE(resumed.StartStorage(path, true));
    EXPECT_FALSE(resumed.CreatedFile());
    EXPECT_TRUE(resumed.Identity() == FileIdentity());
    resumed.StopStorage("");
    const std::string gone = dir.File("gone.mp4");
    ASSERT_TRUE(resumed.StartStorage(gone, true));
    ASSERT_TRUE(resumed.CreatedFile());
    ASSERT_TRUE(IdentityOf(gone, made));
    EXPECT_TRUE(resumed.Identity() == made);
    resumed.StopStorage("");
    g_struStrResource.strAppDir.clear();
}

TEST(StorageStreamTest, GatheredDataThatCannotBeWrittenFailTheStopAndKeepTheWorkingName)
{
    TempDir dir;
    const std::string block(100, 'b');
    const std::string big(1000, 'B');
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 150;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool stopThrew = false;
    bool bigThrew = false;
    {
        CStorageStream stream;
        stream.SetWriteBuffer(500);
        if (stream.StartStorage(dir.File("work"))) {
            stream.InputData(Bytes(block), unsigned(block.size()));
            stream.InputData(Bytes(block), unsigned(block.size()));
            try {
                stream.StopStorage(dir.File("final.mp4"));
            } catch (const CStorageException&) {
                stopThrew = true;
            }
        }
        // A block larger than the buffer is written at once and fails at once.
        if (stream.StartStorage(dir.File("second"))) {
            try {
                stream.InputData(Bytes(big), unsigned(big.size()));
            } catch (const CStorageException&) {
                bigThrew = true;
            }
        }
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(stopThrew);
    EXPECT_TRUE(bigThrew);
    EXPECT_FALSE(std::filesystem::exists(dir.File("final.mp4")));
    ASSERT_TRUE(std::filesystem::exists(dir.File("work")));
    EXPECT_LE(std::filesystem::file_size(dir.File("work")), 150u);
}

TEST(StorageStreamTest, AResumedDownloadAppendsOnlyWhatFollowsTheFilesLastPacket)
{
    // Over 1 MiB of stream, so that a long file is only searched at its end.
    std::vector<size_t> starts;
    const std::string stream = Stream(24000, &starts);
    ASSERT_GT(stream.size(), size_t(CStorageStreamEx::kResumeWindow) + 100000);
    struct Case {
        const char* name;
        size_t cut;  // bytes of the stream in the file
        bool joining;
    };
    const Case cases[] = {
        { "empty file", 0, false },
        { "inside the header", 21, false },
        { "the header only", starts[0], true },
        { "at a packet", starts[120], true },
        { "inside a packet", starts[120] + 9, true },
        { "inside a packet's header", starts[121] + 2, true },
        { "longer than the window, inside a packet", starts[22000] + 30, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("download.mp4");
        WriteFile(path, stream.substr(0, c.cut));
        CStorageStreamEx storage;
        ASSERT_TRUE(storage.StartStorage(path, true));
        EXPECT_EQ(storage.IsJoining(), c.joining);
        // The new stream comes again from its start, header and all, in
        // blocks that do not keep to packets.
        uint64_t appended = 0;
        for (size_t at = 0; at < stream.size(); at += 1500) {
            const size_t length = std::min<size_t>(1500, stream.size() - at);
            appended += storage.InputData(Bytes(stream) + at, unsigned(length));
        }
        EXPECT_FALSE(storage.IsJoining());
        const uint32_t written = storage.GetWrittenSize();
        storage.StopStorage("");

        // One header, every packet once and in order, nothing in between.
        const std::string result = ReadFile(path);
        EXPECT_EQ(result.size(), written);
        EXPECT_EQ(result, stream);
        SimStream::Parser parser;
        parser.Feed(Bytes(result) + SimStream::kHeaderSize, result.size() - SimStream::kHeaderSize);
        SimStream::Packet packet;
        uint32_t next = 0;
        while (parser.Next(&packet))
            ASSERT_EQ(packet.sequence, next++);
        EXPECT_EQ(next, 24000u);
        EXPECT_EQ(parser.SkippedBytes(), 0u);
        EXPECT_LE(appended, stream.size());
    }
}

TEST(StorageStreamTest, AFileThatIsNoStreamIsNotContinuedAndKeepsItsBytes)
{
    // Something else was put where the partial download was: appending
    // would join frames without a header to bytes no player reads.
    TempDir dir;
    const std::string path = dir.File("download.mp4");
    std::string other(5000, '\0');
    for (size_t i = 0; i < other.size(); ++i)
        other[i] = char((i * 2654435761u) >> 13);
    WriteFile(path, other);
    CStorageStreamEx storage;
    EXPECT_FALSE(storage.StartStorage(path, true));
    EXPECT_EQ(storage.GetLastErrorCode(), OpenFailed());
    EXPECT_FALSE(storage.IsJoining());
    storage.StopStorage("");
    EXPECT_TRUE(ReadFile(path) == other) << "the bytes are left as they were";
}

}  // namespace
