// The stream analysis and local storage stand-ins: packets found after any
// cut, recordings split into whole files, failures that end a record with its
// file finished as it is, files that every reader of the format takes, each
// new file announced before its first byte with the identities of what was
// made, nothing but a regular file taken for the index, and a recycle that
// deletes only what the library's own index proves it wrote and its user was
// told of, counting what deleting gives back, across process starts and hard
// stops.
#include "StuckFifo.h"
#include "TestSupport.h"

#include <parsek/Parsek.h>
#include <rendra/Rendra.h>
#include <simstream/Encoder.h>
#include <simstream/Parser.h>
#include <storix/Storix.h>
#include <storix/StorixSim.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

extern char** environ;

using namespace ZelvioTest;

namespace {

const time_t kStart = LocalTime(2026, 3, 14, 9, 26, 53);

SimStream::Encoder::Source Camera()
{
    SimStream::Encoder::Source source;
    source.cameraName = "Gate";
    source.info.channel = 2;
    source.info.device = "SIM0001";
    source.start = kStart;
    return source;
}

std::vector<uint8_t> Header()
{
    uint8_t header[SimStream::kHeaderSize];
    SimStream::WriteHeader(Camera().info, header);
    return std::vector<uint8_t>(header, header + sizeof header);
}

std::vector<uint8_t> Frame(uint32_t n)
{
    std::vector<uint8_t> frame;
    SimStream::Encoder::Frame(Camera(), n, &frame);
    return frame;
}

// A header and frames 0 to count - 1; starts[n] is where frame n begins.
std::vector<uint8_t> Stream(uint32_t count, std::vector<size_t>* starts = nullptr)
{
    std::vector<uint8_t> bytes = Header();
    for (uint32_t n = 0; n < count; ++n) {
        if (starts)
            starts->push_back(bytes.size());
        const std::vector<uint8_t> frame = Frame(n);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

// The sequences of the packets of a file, or of bytes; header says whether a
// valid stream header leads.
std::vector<uint32_t> Sequences(const std::string& bytes, bool* header = nullptr)
{
    SimStream::StreamInfo info;
    if (header)
        *header = SimStream::ReadHeader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &info);
    SimStream::Parser parser;
    parser.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::vector<uint32_t> sequences;
    SimStream::Packet packet;
    while (parser.Next(&packet))
        sequences.push_back(packet.sequence);
    return sequences;
}

// What deleting the file gives back to its volume: the blocks it holds.
uint64_t Gives(const std::filesystem::path& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? uint64_t(info.st_blocks) * 512 : 0;
}

TEST(ParsekTest, PacketsAfterACutComeWithTheirPlaceAndTheRestFromAKeyFrame)
{
    std::vector<size_t> starts;
    const std::vector<uint8_t> stream = Stream(60, &starts);
    struct Case {
        const char* name;
        size_t cut;
        uint32_t firstSequence;
    };
    const Case cases[] = {
        { "inside the header", 17, 0 },
        { "at a packet", starts[7], 7 },
        { "inside a packet", starts[7] + 5, 8 },
        { "inside a packet's header", starts[30] + 1, 31 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int handle = AnalyzeDataGetSafeHandle();
        ASSERT_NE(handle, -1);
        // No header to open with: the analysis goes on all the same.
        EXPECT_FALSE(AnalyzeDataOpenStreamEx(handle, stream.data() + 1));
        std::vector<uint32_t> sequences;
        std::vector<uint8_t> restFromKey;
        PARSEK_PACKET_INFO packet;
        // Odd pieces, so packets straddle them; each piece is freed at once.
        for (size_t at = c.cut; at < stream.size(); at += 997) {
            std::vector<uint8_t> piece(stream.begin() + ptrdiff_t(at),
                                       stream.begin() + ptrdiff_t(std::min(stream.size(), at + 997)));
            ASSERT_TRUE(AnalyzeDataInputData(handle, piece.data(), uint32_t(piece.size())));
            piece.assign(piece.size(), 0);
            while (AnalyzeDataGetPacketEx(handle, &packet) == PARSEK_OK) {
                const uint32_t n = packet.sequence;
                sequences.push_back(n);
                EXPECT_EQ(packet.offset, starts[n] - c.cut);
                EXPECT_EQ(packet.length, Frame(n).size());
                EXPECT_EQ(std::vector<uint8_t>(packet.data, packet.data + packet.length), Frame(n));
                EXPECT_EQ(packet.type, n % 25 == 0 ? uint32_t(PARSEK_PACKET_KEY) : uint32_t(PARSEK_PACKET_P));
                EXPECT_EQ(packet.timeStamp, n * 40);
                EXPECT_EQ(packet.year * 10000 + packet.month * 100 + packet.day, 20260314u);
                if (n == 50 && restFromKey.empty()) {
                    unsigned char* tail = nullptr;
                    uint32_t length = 0;
                    ASSERT_TRUE(AnalyzeDataGetTail(handle, &tail, &length));
                    restFromKey.assign(tail, tail + length);
                }
            }
            unsigned char* tail = nullptr;
            uint32_t length = 0;
            EXPECT_FALSE(AnalyzeDataGetTail(handle, &tail, &length));
        }
        ASSERT_FALSE(sequences.empty());
        EXPECT_EQ(sequences.front(), c.firstSequence);
        EXPECT_EQ(sequences.back(), 59u);
        EXPECT_EQ(sequences.size(), 60 - c.firstSequence);
        // From the key frame to the end of the piece that held it.
        ASSERT_GE(restFromKey.size(), Frame(50).size());
        EXPECT_TRUE(std::equal(restFromKey.begin(), restFromKey.end(), stream.begin() + ptrdiff_t(starts[50])));
        EXPECT_TRUE(AnalyzeDataClose(handle));
        EXPECT_FALSE(AnalyzeDataClose(handle));
        EXPECT_EQ(AnalyzeDataGetPacketEx(handle, &packet), PARSEK_BAD_HANDLE);
    }
}

TEST(ParsekTest, OpeningAStreamForgetsWhatCameBefore)
{
    const std::vector<uint8_t> stream = Stream(3);
    const int handle = AnalyzeDataGetSafeHandle();
    ASSERT_NE(handle, -1);
    ASSERT_TRUE(AnalyzeDataOpenStreamEx(handle, stream.data()));
    // A packet cut short, then a new stream: the part is never joined to it.
    ASSERT_TRUE(AnalyzeDataInputData(handle, stream.data() + SimStream::kHeaderSize, 30));
    PARSEK_PACKET_INFO packet;
    EXPECT_EQ(AnalyzeDataGetPacketEx(handle, &packet), PARSEK_NEED_MORE);
    ASSERT_TRUE(AnalyzeDataOpenStreamEx(handle, stream.data()));
    ASSERT_TRUE(AnalyzeDataInputData(handle, stream.data() + SimStream::kHeaderSize,
                                     uint32_t(stream.size() - SimStream::kHeaderSize)));
    std::vector<uint32_t> sequences;
    while (AnalyzeDataGetPacketEx(handle, &packet) == PARSEK_OK) {
        sequences.push_back(packet.sequence);
        EXPECT_EQ(packet.offset, packet.sequence * Frame(0).size());
    }
    EXPECT_EQ(sequences, (std::vector<uint32_t>{ 0, 1, 2 }));
    AnalyzeDataClose(handle);
}

// Collects the library's messages and the threads they came on.
struct Messages {
    struct Message {
        uint32_t type;
        std::string path;
        int error;
        uint64_t size;
        std::thread::id thread;
        STORIX_FILE_MESSAGE file;  // as it came, for a file's message
    };
    std::mutex mutex;
    std::vector<Message> list;
    // Runs in the callback before the message is listed.
    std::function<void(const Message&)> hook;
    // The callback's answer to a new file (1 takes it); it may set the
    // message's error.
    std::function<int32_t(STORIX_FILE_MESSAGE* file)> answer;

    // Deleted files concern no record: every message goes to the test's list.
    static Messages* current;
    static int32_t Callback(uint32_t type, void* data, uint32_t length, void* user)
    {
        Messages* self = current;
        if (type != STORIX_MSG_FILE_DELETED)
            EXPECT_EQ(user, self);
        else
            EXPECT_EQ(user, nullptr);
        Message message{ type, "", 0, 0, std::this_thread::get_id(), {} };
        const char* bytes = static_cast<const char*>(data);
        if (type == STORIX_MSG_FILE_DELETED) {
            message.path.assign(bytes, strnlen(bytes, length));
        } else if (length == sizeof(STORIX_FILE_MESSAGE)) {
            const auto* file = static_cast<const STORIX_FILE_MESSAGE*>(data);
            message.path = bytes + 128;
            message.error = file->error;
            message.size = file->size;
            message.file = *file;
        }
        if (self->hook)
            self->hook(message);
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->list.push_back(message);
        }
        if (type == STORIX_MSG_FILE_CREATED && self->answer)
            return self->answer(static_cast<STORIX_FILE_MESSAGE*>(data));
        return 1;
    }
    std::vector<uint32_t> Types()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<uint32_t> types;
        for (const Message& message : list)
            types.push_back(message.type);
        return types;
    }
    std::vector<std::string> PathsOf(uint32_t type)
    {
        std::vector<std::string> paths;
        for (const Message& message : Of(type))
            paths.push_back(message.path);
        return paths;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        list.clear();
    }
    std::vector<Message> Of(uint32_t type)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Message> found;
        for (const Message& message : list) {
            if (message.type == type)
                found.push_back(message);
        }
        return found;
    }
};

Messages* Messages::current = nullptr;

class StorixTest : public ::testing::Test {
public:
    void SetUp() override
    {
        Messages::current = &m_messages;
        StorixSim_Reset();
        ASSERT_TRUE(NewLocalStorageClass(&m_storage));
    }
    void TearDown() override
    {
        DelLocalStorageClass(&m_storage);
        EXPECT_EQ(m_storage, nullptr);
        Messages::current = nullptr;
        StorixSim_Reset();
    }

    void Init(uint8_t recycle = 0, int32_t reserveMegabytes = 0, const std::filesystem::path& base = {})
    {
        STORIX_FOLDER_NODE sentinel{};
        STORIX_FOLDER_NODE folder{};
        strcpy(folder.path, (base.empty() ? m_dir.Path() : base).c_str());
        sentinel.next = sentinel.prev = &folder;
        folder.next = folder.prev = &sentinel;
        STORIX_INIT_PARAM param{};
        param.maxOpenFiles = 64;
        param.recycle = recycle;
        param.callback = Messages::Callback;
        param.folders = &sentinel;
        param.folderCount = 1;
        param.keyFrameSplit = 1;
        param.reserveMegabytes = reserveMegabytes;
        param.enabled = 1;
        m_storage->InitStorage(&param);
    }
    void Input(const char* name, int32_t type, const std::vector<uint8_t>& bytes)
    {
        m_storage->InputRecordData(name, type, bytes.data(), uint32_t(bytes.size()), &m_info);
    }
    // A header and frames first to first + count - 1, as a live stream gives them.
    void Record(const char* name, uint32_t first, uint32_t count)
    {
        Input(name, 1, Header());
        for (uint32_t n = first; n < first + count; ++n)
            Input(name, 2, Frame(n));
    }
    // One file of the record from its header to its close; its path as
    // message 5 gives it.
    std::string Finished(const char* name, uint32_t frames = 10)
    {
        if (!m_storage->OpenRecordFile(name, &m_messages, &m_info))
            return std::string();
        Record(name, 0, frames);
        m_storage->CloseRecordFile(name, &m_info);
        const std::vector<std::string> finished = m_messages.PathsOf(STORIX_MSG_FILE_FINISHED);
        return finished.empty() ? std::string() : finished.back();
    }
    // The library object of a later process start over the same folder.
    void Restart(const std::function<void()>& whileStopped = {})
    {
        DelLocalStorageClass(&m_storage);
        if (whileStopped)
            whileStopped();
        ASSERT_TRUE(NewLocalStorageClass(&m_storage));
    }
    std::vector<std::string> FilesOf(const char* name, const std::filesystem::path& base = {})
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator((base.empty() ? m_dir.Path() : base) / name))
            files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    TempDir m_dir;
    ILocalStorage* m_storage = nullptr;
    Messages m_messages;
    STORIX_RECORD_INFO m_info = { { 0, 0, 0, 0, 1 }, 0 };
};

TEST_F(StorixTest, ARecordingIsSplitAtKeyFramesIntoWholeFilesReportedFromTheLibrarysThread)
{
    Init();
    StorixSim_SetFreeSpace(int64_t(1) << 40);
    StorixSim_SetSplitSize(3000);
    const char* name = "fe80##2_8000_1_12_-1";
    ASSERT_TRUE(m_storage->OpenRecordFile(name, &m_messages, &m_info));
    EXPECT_FALSE(m_storage->OpenRecordFile(name, &m_messages, &m_info));
    EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_IN_USE));
    Record(name, 0, 200);
    // The header again (a reconnection with the same stream) is not written twice.
    Input(name, 1, Header());
    Input(name, 2, Frame(200));
    m_storage->CloseRecordFile(name, &m_info);

    // Every finish is delivered by the time the close returns.
    const std::vector<Messages::Message> finished = m_messages.Of(STORIX_MSG_FILE_FINISHED);
    const std::vector<std::string> files = FilesOf(name);
    ASSERT_GE(finished.size(), 3u);
    ASSERT_EQ(finished.size(), files.size());
    std::vector<uint32_t> all;
    for (size_t i = 0; i < finished.size(); ++i) {
        SCOPED_TRACE(finished[i].path);
        EXPECT_NE(finished[i].thread, std::this_thread::get_id());
        EXPECT_EQ(std::filesystem::path(finished[i].path).parent_path(), m_dir.Path() / name);
        EXPECT_EQ(std::filesystem::path(finished[i].path).filename().string().rfind(name, 0), 0u);
        EXPECT_EQ(std::filesystem::path(finished[i].path).extension(), ".mp4");
        EXPECT_NE(std::find(files.begin(), files.end(), finished[i].path), files.end());
        const std::string bytes = ReadFile(finished[i].path);
        EXPECT_EQ(finished[i].size, bytes.size());
        bool header = false;
        const std::vector<uint32_t> sequences = Sequences(bytes, &header);
        EXPECT_TRUE(header);
        ASSERT_FALSE(sequences.empty());
        EXPECT_EQ(sequences.front() % 25, 0u) << "each file starts with a key frame";
        all.insert(all.end(), sequences.begin(), sequences.end());

        // The player takes every file as a recording of its own.
        int32_t port = -1;
        ASSERT_TRUE(Rendra4_GetPort(&port));
        ASSERT_TRUE(Rendra4_OpenFile(port, finished[i].path.c_str()));
        uint32_t firstTime = 0, lastTime = 0, frames = 0;
        ASSERT_TRUE(Rendra4_GetFileTimeEx(port, &firstTime, &lastTime, &frames));
        EXPECT_EQ(frames, sequences.size());
        EXPECT_EQ(firstTime, SimStream::PackOsdTime(kStart + sequences.front() / 25));
        Rendra4_FreePort(port);

        // And the analysis finds the same packets.
        const int handle = AnalyzeDataGetSafeHandle();
        ASSERT_TRUE(AnalyzeDataOpenStreamEx(handle, reinterpret_cast<const unsigned char*>(bytes.data())));
        ASSERT_TRUE(AnalyzeDataInputData(handle, reinterpret_cast<const unsigned char*>(bytes.data()) + 40,
                                         uint32_t(bytes.size() - 40)));
        PARSEK_PACKET_INFO packet;
        size_t count = 0;
        while (AnalyzeDataGetPacketEx(handle, &packet) == PARSEK_OK)
            EXPECT_EQ(packet.sequence, sequences[count++]);
        EXPECT_EQ(count, sequences.size());
        AnalyzeDataClose(handle);
    }
    std::vector<uint32_t> expected(201);
    for (uint32_t n = 0; n < 201; ++n)
        expected[n] = n;
    EXPECT_EQ(all, expected);
    // The record is closed: its name is free again, writing to it is refused.
    Input(name, 2, Frame(201));
    EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_NOT_OPEN));
}

// A write that fails (no room, an I/O error) ends the record, and the file
// it ends is reported finished with what was written before the failure is:
// its user lists it as a recording it stopped, so a recycle never deletes a
// recording its user did not hear of. A file that got nothing but a header
// is removed, and only the failure comes.
TEST_F(StorixTest, AWriteFailureEndsTheRecordWithItsFileReportedFinishedFirst)
{
    struct Case {
        const char* name;
        bool noRoom;
        int error;
        uint32_t frames;  // before the failure
    };
    const Case cases[] = {
        { "no room left", true, ENOSPC, 30 },
        { "an input-output error", false, EIO, 30 },
        { "no room left after the header alone", true, ENOSPC, 0 },
        { "an input-output error after the header alone", false, EIO, 0 },
    };
    Init(0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.Clear();
        StorixSim_SetFreeSpace(int64_t(1) << 40);
        ASSERT_TRUE(m_storage->OpenRecordFile(c.name, &m_messages, &m_info));
        Record(c.name, 0, c.frames);
        const std::vector<std::string> files = FilesOf(c.name);
        ASSERT_EQ(files.size(), 1u);
        // What was given before the failure: it may still be held until the
        // file's first message is delivered, and reaches the file all the same.
        const std::vector<uint8_t> given = Stream(c.frames);
        const std::string written(given.begin(), given.end());
        if (c.noRoom)
            StorixSim_SetFreeSpace(1024);
        else
            StorixSim_FailNextWrite(c.error);
        Input(c.name, 2, Frame(c.frames));
        Input(c.name, 2, Frame(c.frames + 1));
        EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_NOT_OPEN));
        m_storage->CloseRecordFile(c.name, &m_info);

        std::vector<Messages::Message> failed = m_messages.Of(STORIX_MSG_DISK_FULL);
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].path, files[0]);
        EXPECT_EQ(failed[0].error, c.error);
        EXPECT_NE(failed[0].thread, std::this_thread::get_id());
        if (c.frames == 0) {
            EXPECT_EQ(m_messages.Types(), (std::vector<uint32_t>{ STORIX_MSG_FILE_CREATED, STORIX_MSG_DISK_FULL }));
            EXPECT_TRUE(FilesOf(c.name).empty()) << "a header alone is no recording";
            continue;
        }
        EXPECT_EQ(m_messages.Types(), (std::vector<uint32_t>{ STORIX_MSG_FILE_CREATED, STORIX_MSG_FILE_FINISHED,
                                                              STORIX_MSG_DISK_FULL }))
            << "finished before the failure that ended the record";
        const std::vector<Messages::Message> finished = m_messages.Of(STORIX_MSG_FILE_FINISHED);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].path, files[0]);
        EXPECT_EQ(finished[0].error, 0);
        EXPECT_EQ(finished[0].size, written.size());
        EXPECT_EQ(ReadFile(files[0]), written);
    }
    // Without room a new file is refused at once.
    StorixSim_SetFreeSpace(1024);
    EXPECT_FALSE(m_storage->OpenRecordFile("later", &m_messages, &m_info));
    EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_DISK_FULL));
}

TEST_F(StorixTest, RunningLowOnSpaceDeletesTheOldestFinishedFilesFirst)
{
    Init(1, 1);
    StorixSim_SetFreeSpace(int64_t(1) << 40);
    std::vector<std::string> finished;
    for (const char* name : { "a_1", "b_2" }) {
        ASSERT_TRUE(m_storage->OpenRecordFile(name, &m_messages, &m_info));
        Record(name, 0, 10);
        m_storage->CloseRecordFile(name, &m_info);
        finished.push_back(m_messages.Of(STORIX_MSG_FILE_FINISHED).back().path);
    }
    // The one finished first goes first, as the library's index has it; the
    // other stays.
    StorixSim_SetFreeSpace(1048576 - 10);
    ASSERT_TRUE(m_storage->OpenRecordFile("c_3", &m_messages, &m_info));
    std::vector<Messages::Message> deleted = m_messages.Of(STORIX_MSG_FILE_DELETED);
    m_storage->CloseRecordFile("c_3", &m_info);
    deleted = m_messages.Of(STORIX_MSG_FILE_DELETED);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].path, finished[0]);
    EXPECT_FALSE(std::filesystem::exists(finished[0]));
    EXPECT_TRUE(std::filesystem::exists(finished[1]));
    // A file with nothing but a header is no recording: it is not kept.
    EXPECT_TRUE(FilesOf("c_3").empty());
}

TEST_F(StorixTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    EXPECT_FALSE(m_storage->OpenRecordFile("early", &m_messages, &m_info));
    EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_NOT_INIT));
    Init();
    const std::string tooLong(STORIX_MAX_NAME, 'x');
    // Nor the index's own folder.
    for (const char* name : { "", ".", "..", "../up", "a/b", "a\\b", tooLong.c_str(), ".storix" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(m_storage->OpenRecordFile(name, &m_messages, &m_info));
        EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_BAD_NAME));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()), {}), 0);
}

// A program run as a process of its own, its standard input and output
// pipes of the test's; ended with its input, or killed.
class Child {
public:
    explicit Child(const std::vector<std::string>& arguments)
    {
        int input[2], output[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        m_input = input[1];
        m_output = output[0];
    }
    ~Child()
    {
        close(m_input);
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
        close(m_output);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line the child writes, without its end; empty when none came
    // within the time-out.
    std::string ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const size_t end = m_read.find('\n');
            if (end != std::string::npos) {
                const std::string line = m_read.substr(0, end);
                m_read.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{ m_output, POLLIN, 0 };
            if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0)
                return std::string();
            char buffer[256];
            const ssize_t n = read(m_output, buffer, sizeof buffer);
            if (n <= 0)
                return std::string();
            m_read.append(buffer, size_t(n));
        }
    }
    // As kill -9 does.
    void Kill() { KillChild(m_pid); }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_read;
};

// A file of the user's: where it is and what it holds, or the folder a link
// of the user's points to.
struct UserFile {
    std::filesystem::path path;
    std::string bytes;
    std::filesystem::path linkTo;  // set for a symbolic link
};

const std::filesystem::file_time_type kLongAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 3650);

// Puts the user's files in place, older than any recording, so that a
// recycle by the files' times would take them first.
void Place(const std::vector<UserFile>& files)
{
    for (const UserFile& file : files) {
        std::filesystem::create_directories(file.path.parent_path());
        if (!file.linkTo.empty()) {
            std::filesystem::create_symlink(file.linkTo, file.path);
            continue;
        }
        WriteFile(file.path, file.bytes);
        std::filesystem::last_write_time(file.path, kLongAgo);
    }
}

// Every one of the user's files is there under its own name, byte for byte,
// and every link still points where it did.
void ExpectUntouched(const std::vector<UserFile>& files)
{
    for (const UserFile& file : files) {
        SCOPED_TRACE(file.path.string());
        if (!file.linkTo.empty()) {
            ASSERT_TRUE(std::filesystem::is_symlink(file.path));
            EXPECT_EQ(std::filesystem::read_symlink(file.path), file.linkTo);
            continue;
        }
        ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file.path)));
        EXPECT_EQ(ReadFile(file.path), file.bytes);
    }
}

std::string Bytes(const char* tag, size_t size)
{
    std::string bytes;
    while (bytes.size() < size)
        bytes += tag;
    bytes.resize(size);
    return bytes;
}

TEST_F(StorixTest, TheRecycleDeletesOnlyTheLibrarysOwnFinishedFilesOldestFirstAndLeavesEveryFileOfTheUsers)
{
    TempDir outside;
    const std::filesystem::path base = m_dir.Path();
    Init(1, 1);
    StorixSim_SetFreeSpace(int64_t(1) << 40);
    std::vector<std::string> own;
    for (const char* name : { "cam_1", "cam_2", "cam_1", "cam_1", "cam_2" }) {
        own.push_back(Finished(name));
        ASSERT_FALSE(own.back().empty());
    }
    // The user's pictures and videos of every kind below the record folder,
    // and a folder of theirs outside it that links lead to.
    std::vector<UserFile> user = {
        { outside.Path() / "a.mp4", Bytes("outside a ", 5000), {} },
        { outside.Path() / "2026" / "b.mp4", Bytes("outside b ", 7000), {} },
        { base / "cam_1" / "holiday.mp4", Bytes("holiday ", 6000), {} },
        { base / "cam_1" / "cam_1_20200101000000.mp4", Bytes("named as the library names ", 4000), {} },
        { base / "20261231" / "IMG_0001.mp4", Bytes("day folder ", 3000), {} },
        { base / "Videos" / "trip.mp4", Bytes("trip ", 9000), {} },
        { base / "Videos" / "notes", Bytes("notes ", 100), {} },
        { base / "linked", "", outside.Path() },
        { base / "cam_2" / "cam_2_20200101000001.mp4", "", outside.Path() / "a.mp4" },
        { base / "held" / "open.mp4", Bytes("held open ", 2000), {} },
    };
    Place(user);
    // In place of a finished recording the library made: the user's own,
    // under the same name and, as the volume gives it, its inode number.
    std::filesystem::remove(own[1]);
    user.push_back({ own[1], Bytes("in place of a finished one ", 8000), {} });
    Place({ user.back() });
    // Another process holds one of them open.
    Child holder({ "/bin/sh", "-c", "exec 3<\"$0\" && echo held && read line", (base / "held" / "open.mp4").string() });
    ASSERT_EQ(holder.ReadLine(), "held");

    // Room for the smallest recording: the library's oldest goes.
    StorixSim_SetFreeSpace(1048576 - 1);
    ASSERT_TRUE(m_storage->OpenRecordFile("cam_9", &m_messages, &m_info));
    m_storage->CloseRecordFile("cam_9", &m_info);
    EXPECT_EQ(m_messages.PathsOf(STORIX_MSG_FILE_DELETED), (std::vector<std::string>{ own[0] }));
    // In place of the recording the library deleted: the user's own again.
    user.push_back({ own[0], Bytes("in place of a deleted one ", 8000), {} });
    Place({ user.back() });

    // No room at all, more than every file of the library's own would make:
    // none goes, and the disk is full.
    StorixSim_SetFreeSpace(0);
    EXPECT_FALSE(m_storage->OpenRecordFile("cam_9", &m_messages, &m_info));
    EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_DISK_FULL));
    EXPECT_EQ(m_messages.PathsOf(STORIX_MSG_FILE_DELETED), (std::vector<std::string>{ own[0] }));
    // Room that every one of them left makes: they go, oldest first, and
    // nothing of the user's in their places.
    uint64_t left = 0;
    for (size_t i : { 2, 3, 4 })
        left += Gives(own[i]);
    StorixSim_SetFreeSpace(int64_t(1048576 - left));
    ASSERT_TRUE(m_storage->OpenRecordFile("cam_9", &m_messages, &m_info));
    m_storage->CloseRecordFile("cam_9", &m_info);
    EXPECT_EQ(m_messages.PathsOf(STORIX_MSG_FILE_DELETED), (std::vector<std::string>{ own[0], own[2], own[3], own[4] }));
    for (size_t i : { 2, 3, 4 })
        EXPECT_FALSE(std::filesystem::exists(own[i])) << own[i];
    ExpectUntouched(user);
}

TEST_F(StorixTest, ARecordNameThatIsALinkOrAFileOfTheUsersIsRefusedAndLeftAsItIs)
{
    struct Case {
        const char* name;
        const char* record;
        std::function<std::vector<UserFile>(const std::filesystem::path& base, const std::filesystem::path& outside)> files;
        int32_t error;
    };
    const Case cases[] = {
        { "a link to the user's folder", "cam_1",
          [](const std::filesystem::path& base, const std::filesystem::path& outside) {
              return std::vector<UserFile>{ { outside / "a.mp4", Bytes("a ", 3000), {} }, { base / "cam_1", "", outside } };
          }, STORIX_ERR_CREATE },
        { "a file", "cam_1",
          [](const std::filesystem::path& base, const std::filesystem::path&) {
              return std::vector<UserFile>{ { base / "cam_1", Bytes("mine ", 3000), {} } };
          }, STORIX_ERR_CREATE },
        { "a link in the index's place", "cam_2",
          [](const std::filesystem::path& base, const std::filesystem::path& outside) {
              return std::vector<UserFile>{ { outside / "index", Bytes("my index ", 300), {} },
                                            { base / ".storix", "", outside } };
          }, STORIX_ERR_INDEX_TAKEN },
        { "a file in the index's place", "cam_2",
          [](const std::filesystem::path& base, const std::filesystem::path&) {
              return std::vector<UserFile>{ { base / ".storix", Bytes("my notes ", 300), {} } };
          }, STORIX_ERR_INDEX_TAKEN },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir base, outside;
        const std::vector<UserFile> files = c.files(base.Path(), outside.Path());
        Place(files);
        Init(1, 1, base.Path());
        StorixSim_SetFreeSpace(int64_t(1) << 40);
        EXPECT_FALSE(m_storage->OpenRecordFile(c.record, &m_messages, &m_info));
        EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(c.error));
        ExpectUntouched(files);
        // Nothing made beside them either.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base.Path()), {}),
                  std::count_if(files.begin(), files.end(), [&](const UserFile& file) {
                      return file.path.parent_path() == base.Path();
                  }));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.Path()), {}),
                  std::count_if(files.begin(), files.end(), [&](const UserFile& file) {
                      return file.path.parent_path() == outside.Path();
                  }));
        EXPECT_TRUE(m_messages.Of(STORIX_MSG_FILE_CREATED).empty());
    }
}

TEST_F(StorixTest, ANewLibraryObjectReadsTheIndexBackAndDeletesNothingItCannotProveItsOwn)
{
    const auto lines = [](const std::string& text) {
        std::vector<std::string> split;
        size_t from = 0;
        for (size_t end = text.find('\n'); end != std::string::npos; from = end + 1, end = text.find('\n', from))
            split.push_back(text.substr(from, end - from + 1));
        return split;
    };
    // The index as a hard stop or a damaged disk leaves it; own[i] is the
    // i-th file finished, lines[0] the index's first line.
    struct Case {
        const char* name;
        std::function<std::string(const std::vector<std::string>& lines, const std::vector<std::string>& own)> damage;
        std::vector<size_t> deleted;
    };
    const Case cases[] = {
        { "as written", [](const std::vector<std::string>& lines, const std::vector<std::string>&) {
              std::string text;
              for (const std::string& line : lines)
                  text += line;
              return text;
          }, { 0, 1, 2 } },
        // The last file's finish cut in half: its creation still proves it.
        { "a torn last line", [](const std::vector<std::string>& lines, const std::vector<std::string>&) {
              std::string text;
              for (const std::string& line : lines)
                  text += line;
              return text.substr(0, text.size() - lines.back().size() / 2);
          }, { 0, 1, 2 } },
        // One changed byte in the line that made the second file: nothing
        // proves that one the library's.
        { "a damaged line", [](std::vector<std::string> lines, const std::vector<std::string>& own) {
              std::string text;
              const std::string name = std::filesystem::path(own[1]).filename().string();
              for (std::string& line : lines) {
                  if (line.rfind("C ", 0) == 0 && line.find(name) != std::string::npos)
                      line[line.size() / 2] ^= 1;
                  text += line;
              }
              return text;
          }, { 0, 2 } },
        { "not an index at all", [](const std::vector<std::string>&, const std::vector<std::string>&) {
              return Bytes("garbage\n", 4000);
          }, {} },
        { "a hand-made line for the user's file", [](const std::vector<std::string>& lines, const std::vector<std::string>&) {
              return lines[0] + "C cam_1/mine.mp4 1 2 3 4 0123456789abcdef\nF cam_1/mine.mp4 5 0123456789abcdef\n";
          }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir base;
        Init(1, 1, base.Path());
        StorixSim_SetFreeSpace(int64_t(1) << 40);
        m_messages.Clear();
        std::vector<std::string> own;
        for (int i = 0; i < 3; ++i)
            own.push_back(Finished("cam_1"));
        const std::vector<UserFile> user = { { base.Path() / "cam_1" / "mine.mp4", Bytes("mine ", 5000), {} } };
        Place(user);
        const std::filesystem::path index = base.Path() / ".storix" / "index";
        ASSERT_EQ(lines(ReadFile(index)).size(), 7u) << "a first line and two for each file";
        Restart([&] { WriteFile(index, c.damage(lines(ReadFile(index)), own)); });
        m_messages.Clear();
        Init(1, 1, base.Path());
        // Room that exactly the files proven make; where none is, room that
        // any one file makes.
        std::vector<std::string> expected;
        uint64_t proven = 0;
        for (size_t i : c.deleted) {
            expected.push_back(own[i]);
            proven += Gives(own[i]);
        }
        StorixSim_SetFreeSpace(int64_t(1048576 - std::max<uint64_t>(proven, 1)));
        EXPECT_EQ(m_storage->OpenRecordFile("cam_9", &m_messages, &m_info), !c.deleted.empty());
        if (c.deleted.empty()) {
            EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_DISK_FULL));
        }
        m_storage->CloseRecordFile("cam_9", &m_info);
        EXPECT_EQ(m_messages.PathsOf(STORIX_MSG_FILE_DELETED), expected);
        for (size_t i = 0; i < own.size(); ++i) {
            const bool deleted = std::find(c.deleted.begin(), c.deleted.end(), i) != c.deleted.end();
            EXPECT_EQ(std::filesystem::exists(own[i]), !deleted) << own[i];
        }
        ExpectUntouched(user);
        DelLocalStorageClass(&m_storage);
        ASSERT_TRUE(NewLocalStorageClass(&m_storage));
    }
}

TEST_F(StorixTest, AFileWhoseWriterWasKilledIsTakenAsFinishedAtTheNextStartAndOneStillWrittenIsLeftAlone)
{
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "storix_child";
    ASSERT_TRUE(std::filesystem::exists(program));
    Child child({ program.string(), m_dir.Path().string() });
    const std::string finished = child.ReadLine();
    const std::string open = child.ReadLine();
    ASSERT_EQ(finished.rfind("finished ", 0), 0u) << finished;
    ASSERT_EQ(open.rfind("open ", 0), 0u) << open;
    bool headed = false;
    ASSERT_EQ(Sequences(ReadFile(open.substr(5)), &headed).size(), 10u);
    ASSERT_TRUE(headed);
    child.Kill();

    // Another library object, as another process, still writes a file of its own.
    ILocalStorage* writer = nullptr;
    ASSERT_TRUE(NewLocalStorageClass(&writer));
    STORIX_FOLDER_NODE sentinel{};
    STORIX_FOLDER_NODE folder{};
    strcpy(folder.path, m_dir.Path().c_str());
    sentinel.next = sentinel.prev = &folder;
    folder.next = folder.prev = &sentinel;
    STORIX_INIT_PARAM param{};
    param.callback = Messages::Callback;
    param.folders = &sentinel;
    param.folderCount = 1;
    param.keyFrameSplit = 1;
    param.enabled = 1;
    writer->InitStorage(&param);
    ASSERT_TRUE(writer->OpenRecordFile("cam_2", &m_messages, &m_info));
    const std::vector<uint8_t> header = Header();
    writer->InputRecordData("cam_2", 1, header.data(), uint32_t(header.size()), &m_info);
    for (uint32_t n = 0; n < 10; ++n) {
        const std::vector<uint8_t> frame = Frame(n);
        writer->InputRecordData("cam_2", 2, frame.data(), uint32_t(frame.size()), &m_info);
    }
    ASSERT_TRUE(WaitFor([&] { return m_messages.Of(STORIX_MSG_FILE_CREATED).size() == 1; }));
    const std::string written = m_messages.Of(STORIX_MSG_FILE_CREATED)[0].path;

    Init(1, 1);
    // The two of the killed writer's make room, and only they: a byte short
    // of it, nothing goes, not even the file still written.
    const uint64_t killed = Gives(finished.substr(9)) + Gives(open.substr(5));
    StorixSim_SetFreeSpace(int64_t(1048576 - killed - 1));
    EXPECT_FALSE(m_storage->OpenRecordFile("cam_9", &m_messages, &m_info));
    EXPECT_TRUE(m_messages.PathsOf(STORIX_MSG_FILE_DELETED).empty());
    StorixSim_SetFreeSpace(int64_t(1048576 - killed));
    EXPECT_TRUE(m_storage->OpenRecordFile("cam_9", &m_messages, &m_info));
    m_storage->CloseRecordFile("cam_9", &m_info);
    EXPECT_EQ(m_messages.PathsOf(STORIX_MSG_FILE_DELETED),
              (std::vector<std::string>{ finished.substr(9), open.substr(5) }));
    EXPECT_TRUE(std::filesystem::exists(written));
    StorixSim_SetFreeSpace(int64_t(1) << 40);
    writer->CloseRecordFile("cam_2", &m_info);
    DelLocalStorageClass(&writer);
    EXPECT_EQ(m_messages.PathsOf(STORIX_MSG_FILE_FINISHED), (std::vector<std::string>{ written }));
    EXPECT_EQ(Sequences(ReadFile(written)).size(), 10u);
}

// A lock of the user's whose waiter gives up after a time-out, so that a
// deadlock fails the test rather than hangs it.
class UserLock {
public:
    void lock()
    {
        std::unique_lock<std::mutex> guard(m_mutex);
        m_free.wait(guard, [this] { return !m_held; });
        m_held = true;
    }
    bool try_lock_for(std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> guard(m_mutex);
        if (!m_free.wait_for(guard, timeout, [this] { return !m_held; }))
            return false;
        m_held = true;
        return true;
    }
    void unlock()
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_held = false;
        }
        m_free.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_free;
    bool m_held = false;
};

TEST_F(StorixTest, EachNewFileIsAnnouncedOnceBeforeItsFirstByteWithoutWaitingForItsUsersLock)
{
    Init();
    StorixSim_SetFreeSpace(int64_t(1) << 40);
    StorixSim_SetSplitSize(3000);
    // The user's own lock, held around the open and the writes as the
    // client's recorder does, and taken by every message's handling.
    UserLock userLock;
    std::atomic<int> timedOut{ 0 };
    std::vector<std::string> emptyWhenAnnounced;
    m_messages.hook = [&](const Messages::Message& message) {
        if (!userLock.try_lock_for(std::chrono::seconds(20))) {
            ++timedOut;
            return;
        }
        std::error_code error;
        if (message.type == STORIX_MSG_FILE_CREATED && std::filesystem::file_size(message.path, error) == 0 && !error)
            emptyWhenAnnounced.push_back(message.path);
        userLock.unlock();
    };
    const char* name = "cam_1";
    {
        std::lock_guard<UserLock> hold(userLock);
        ASSERT_TRUE(m_storage->OpenRecordFile(name, &m_messages, &m_info));
        Record(name, 0, 120);
        // Another stream: a file of its own.
        std::vector<uint8_t> other = Header();
        other[other.size() - 1] ^= 1;
        Input(name, 1, other);
        Input(name, 2, Frame(120));
    }
    m_storage->CloseRecordFile(name, &m_info);
    EXPECT_EQ(timedOut.load(), 0) << "a message waited for the lock its user held around the library's calls";

    const std::vector<std::string> created = m_messages.PathsOf(STORIX_MSG_FILE_CREATED);
    const std::vector<std::string> finished = m_messages.PathsOf(STORIX_MSG_FILE_FINISHED);
    ASSERT_GE(created.size(), 4u);
    EXPECT_EQ(created, finished) << "each file once, named as its finish names it";
    EXPECT_EQ(emptyWhenAnnounced, created) << "there and empty when announced";
    std::vector<std::string> sorted = created;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, FilesOf(name));
    std::vector<uint32_t> all;
    for (const std::string& path : created) {
        const std::vector<uint32_t> sequences = Sequences(ReadFile(path));
        all.insert(all.end(), sequences.begin(), sequences.end());
    }
    ASSERT_EQ(all.size(), 121u);
    for (uint32_t n = 0; n < 121; ++n)
        EXPECT_EQ(all[n], n);
    // Each file's announcement comes before its finish.
    {
        std::lock_guard<std::mutex> lock(m_messages.mutex);
        for (const std::string& path : created) {
            const auto first = std::find_if(m_messages.list.begin(), m_messages.list.end(),
                                            [&](const Messages::Message& message) { return message.path == path; });
            ASSERT_NE(first, m_messages.list.end());
            EXPECT_EQ(first->type, uint32_t(STORIX_MSG_FILE_CREATED)) << path;
            EXPECT_EQ(first->size, 0u);
        }
    }

    // A write that fails while the file's announcement still waits: what was
    // given before it reaches the file after the announcement, the file is
    // reported finished after that, and the failure after it.
    m_messages.Clear();
    {
        std::lock_guard<UserLock> hold(userLock);
        ASSERT_TRUE(m_storage->OpenRecordFile("cam_2", &m_messages, &m_info));
        Record("cam_2", 0, 30);
        StorixSim_FailNextWrite(EIO);
        Input("cam_2", 2, Frame(30));
        Input("cam_2", 2, Frame(31));
        EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_NOT_OPEN));
    }
    m_storage->CloseRecordFile("cam_2", &m_info);
    EXPECT_EQ(timedOut.load(), 0);
    EXPECT_EQ(m_messages.Types(), (std::vector<uint32_t>{ STORIX_MSG_FILE_CREATED, STORIX_MSG_FILE_FINISHED,
                                                          STORIX_MSG_DISK_FULL }));
    const std::vector<std::string> failed = m_messages.PathsOf(STORIX_MSG_DISK_FULL);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed, m_messages.PathsOf(STORIX_MSG_FILE_CREATED));
    EXPECT_EQ(failed, m_messages.PathsOf(STORIX_MSG_FILE_FINISHED));
    const std::vector<uint8_t> given = Stream(30);
    EXPECT_EQ(ReadFile(failed[0]), std::string(given.begin(), given.end()));
}

// Runs each case of a table under its name, so that a failed assertion
// ends its own case only.
template <class Case, size_t N, class Run>
void EachCase(const Case (&cases)[N], const Run& run)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c);
    }
}

// Runs a test's function between the library's look at a file and its
// removal, with the file's path.
class BeforeRemoval {
public:
    explicit BeforeRemoval(std::function<void(const std::string& path)> act)
        : m_act(std::move(act))
    {
        StorixSim_SetBeforeRemoval(&BeforeRemoval::Run, this);
    }
    ~BeforeRemoval() { StorixSim_SetBeforeRemoval(nullptr, nullptr); }
    BeforeRemoval(const BeforeRemoval&) = delete;
    BeforeRemoval& operator=(const BeforeRemoval&) = delete;

private:
    static void Run(const char* path, void* context) { static_cast<BeforeRemoval*>(context)->m_act(path); }
    std::function<void(const std::string&)> m_act;
};

// The disk is short by more than the library's own files would free: not
// one of them goes, and the open or the write is refused at once as a full
// disk. Where some of them make room, only those go.
TEST_F(StorixTest, TheRecycleDeletesNothingWhenAllItsOwnFilesWouldNotMakeRoom)
{
    const int64_t reserve = 1048576;
    const auto all = [](const std::vector<uint64_t>& sizes) {
        return std::accumulate(sizes.begin(), sizes.end(), uint64_t(0));
    };
    struct Case {
        const char* name;
        bool whileRecording;
        // How far the free space lies below the reserve, from what deleting
        // each file gives back.
        std::function<uint64_t(const std::vector<uint64_t>& sizes)> shortBy;
        std::vector<size_t> deleted;
    };
    const Case cases[] = {
        { "at the open, a byte more than all of them hold", false,
          [&](const std::vector<uint64_t>& sizes) { return all(sizes) + 1; }, {} },
        // The block needs room of its own on top.
        { "while recording, all they hold", true, all, {} },
        { "at the open, what the two oldest hold", false,
          [](const std::vector<uint64_t>& sizes) { return sizes[0] + sizes[1]; }, { 0, 1 } },
    };
    const auto run = [&](const Case& c) {
        TempDir base;
        Init(1, 1, base.Path());
        StorixSim_SetFreeSpace(int64_t(1) << 40);
        std::vector<std::string> own, bytes;
        std::vector<uint64_t> sizes;
        for (const char* name : { "cam_1", "cam_2", "cam_1", "cam_2" }) {
            own.push_back(Finished(name));
            ASSERT_FALSE(own.back().empty());
            bytes.push_back(ReadFile(own.back()));
            sizes.push_back(Gives(own.back()));
        }
        m_messages.Clear();
        if (c.whileRecording) {
            ASSERT_TRUE(m_storage->OpenRecordFile("cam_9", &m_messages, &m_info));
            Record("cam_9", 0, 10);
            StorixSim_SetFreeSpace(reserve - int64_t(c.shortBy(sizes)));
            Input("cam_9", 2, Frame(10));
            EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_DISK_FULL));
        } else {
            StorixSim_SetFreeSpace(reserve - int64_t(c.shortBy(sizes)));
            const bool opened = m_storage->OpenRecordFile("cam_9", &m_messages, &m_info);
            EXPECT_EQ(opened, !c.deleted.empty());
            if (!opened) {
                EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_DISK_FULL));
            }
        }
        m_storage->CloseRecordFile("cam_9", &m_info);
        std::vector<std::string> expected;
        for (size_t i : c.deleted)
            expected.push_back(own[i]);
        EXPECT_EQ(m_messages.PathsOf(STORIX_MSG_FILE_DELETED), expected);
        for (size_t i = 0; i < own.size(); ++i) {
            if (std::find(c.deleted.begin(), c.deleted.end(), i) != c.deleted.end())
                EXPECT_FALSE(std::filesystem::exists(own[i])) << own[i];
            else
                EXPECT_EQ(ReadFile(own[i]), bytes[i]) << own[i];
        }
        if (c.whileRecording) {
            const std::vector<Messages::Message> failed = m_messages.Of(STORIX_MSG_DISK_FULL);
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_EQ(failed[0].error, ENOSPC);
            EXPECT_EQ(Sequences(ReadFile(failed[0].path)).size(), 10u) << "what was written stays";
        }
    };
    EachCase(cases, run);
}

// A file that got nothing but a header is removed at its close only while
// its name, in the folder the library made it in, is still that file: the
// user's file put under its name stays, and so does everything behind a
// link of the user's put in the folder's place.
TEST_F(StorixTest, AFileOfAHeaderAloneIsRemovedOnlyWhileItsNameIsStillThatFile)
{
    struct Case {
        const char* name;
        // Moves the library's file or its folder away and says what of the
        // user's takes its place.
        std::function<std::vector<UserFile>(const std::filesystem::path& file, const std::filesystem::path& outside)> swap;
    };
    const Case cases[] = {
        { "the user's file under its name",
          [](const std::filesystem::path& file, const std::filesystem::path&) {
              std::filesystem::rename(file, file.parent_path() / "moved.mp4");
              return std::vector<UserFile>{ { file, Bytes("mine ", 3000), {} } };
          } },
        { "a link to the user's folder in its folder's place",
          [](const std::filesystem::path& file, const std::filesystem::path& outside) {
              std::filesystem::rename(file.parent_path(), file.parent_path().string() + ".moved");
              return std::vector<UserFile>{ { outside / file.filename(), Bytes("theirs ", 3000), {} },
                                            { file.parent_path(), "", outside } };
          } },
    };
    const auto run = [&](const Case& c) {
        TempDir base, outside;
        Init(0, 0, base.Path());
        StorixSim_SetFreeSpace(int64_t(1) << 40);
        m_messages.Clear();
        ASSERT_TRUE(m_storage->OpenRecordFile("cam_1", &m_messages, &m_info));
        Input("cam_1", 1, Header());
        ASSERT_TRUE(WaitFor([&] { return m_messages.Of(STORIX_MSG_FILE_CREATED).size() == 1; }));
        const std::filesystem::path file = m_messages.Of(STORIX_MSG_FILE_CREATED)[0].path;
        // Announced: the header is in it.
        ASSERT_TRUE(WaitFor([&] {
            std::error_code error;
            return std::filesystem::file_size(file, error) == Header().size();
        }));
        const std::vector<UserFile> user = c.swap(file, outside.Path());
        Place(user);
        m_storage->CloseRecordFile("cam_1", &m_info);
        ExpectUntouched(user);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.Path()), {}),
                  std::count_if(user.begin(), user.end(), [&](const UserFile& one) {
                      return one.path.parent_path() == outside.Path();
                  }));
        EXPECT_TRUE(m_messages.Of(STORIX_MSG_FILE_FINISHED).empty());
    };
    EachCase(cases, run);
}

// Between the library's look at a file and its removal, its folder is
// swapped for a link to a folder of the user's that holds another name of
// the same file, or the user's file is put under its name: the removal acts
// in the folder it looked in, on the file it saw, or not at all; nothing
// through the link and nothing of the user's.
TEST_F(StorixTest, ARemovalActsInTheFolderItLookedInAndOnTheFileItSawOrNotAtAll)
{
    enum class Where { Recycle, HeaderAlone };
    enum class Swap { FolderForALink, NameForTheUsersFile };
    struct Case {
        const char* name;
        Where where;
        Swap swap;
    };
    const Case cases[] = {
        { "the recycle, the folder swapped for a link", Where::Recycle, Swap::FolderForALink },
        { "the recycle, the user's file under the name", Where::Recycle, Swap::NameForTheUsersFile },
        { "a file of a header alone, the folder swapped for a link", Where::HeaderAlone, Swap::FolderForALink },
        { "a file of a header alone, the user's file under the name", Where::HeaderAlone, Swap::NameForTheUsersFile },
    };
    const std::string mine = Bytes("mine ", 3000);
    const auto run = [&](const Case& c) {
        TempDir base, outside;
        Init(1, 1, base.Path());
        StorixSim_SetFreeSpace(int64_t(1) << 40);
        m_messages.Clear();
        std::filesystem::path file;
        if (c.where == Where::Recycle) {
            file = Finished("cam_1");
            ASSERT_FALSE(file.empty());
        } else {
            ASSERT_TRUE(m_storage->OpenRecordFile("cam_1", &m_messages, &m_info));
            Input("cam_1", 1, Header());
            ASSERT_TRUE(WaitFor([&] { return m_messages.Of(STORIX_MSG_FILE_CREATED).size() == 1; }));
            file = m_messages.Of(STORIX_MSG_FILE_CREATED)[0].path;
            ASSERT_TRUE(WaitFor([&] {
                std::error_code error;
                return std::filesystem::file_size(file, error) == Header().size();
            }));
        }
        const std::filesystem::path folder = file.parent_path();
        const std::filesystem::path other = outside.Path() / file.filename();
        const std::string bytes = ReadFile(file);
        int swaps = 0;
        const BeforeRemoval swap([&](const std::string& path) {
            if (path != file.string() || swaps++ > 0)
                return;
            if (c.swap == Swap::FolderForALink) {
                std::filesystem::rename(folder, folder.string() + ".moved");
                std::filesystem::create_hard_link(folder.string() + ".moved/" + file.filename().string(), other);
                std::filesystem::create_symlink(outside.Path(), folder);
            } else {
                std::filesystem::rename(file, folder / "moved.mp4");
                WriteFile(file, mine);
            }
        });
        m_messages.Clear();
        if (c.where == Where::Recycle) {
            // Room that the one file makes.
            StorixSim_SetFreeSpace(int64_t(1048576 - Gives(file)));
            m_storage->OpenRecordFile("cam_2", &m_messages, &m_info);
            m_storage->CloseRecordFile("cam_2", &m_info);
            EXPECT_TRUE(m_messages.PathsOf(STORIX_MSG_FILE_DELETED).empty()) << "no room was made";
        } else {
            m_storage->CloseRecordFile("cam_1", &m_info);
        }
        EXPECT_EQ(swaps, 1) << "the library went for the file";
        if (c.swap == Swap::FolderForALink) {
            ASSERT_TRUE(std::filesystem::is_symlink(folder));
            EXPECT_EQ(std::filesystem::read_symlink(folder), outside.Path());
            ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(other)));
            EXPECT_EQ(ReadFile(other), bytes);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.Path()), {}), 1);
        } else {
            ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
            EXPECT_EQ(ReadFile(file), mine);
        }
    };
    EachCase(cases, run);
}

// The library's user refuses a new file (its message 2 answered 0), or the
// file's index line cannot be flushed: nothing is written into the file, it
// is removed and dropped from the index, and the record ends with message 1
// carrying the error, as after a failed write; it is never reported
// finished. The first file of an open is refused after the open returned.
TEST_F(StorixTest, ANewFileRefusedByItsUserOrWhoseLineIsNotFlushedIsRemovedAndEndsTheRecord)
{
    struct Case {
        const char* name;
        bool split;         // the file of a split, not the first one
        int setError;       // what the callback puts into the message; -1: it takes the file, the flush fails
        int error;          // what message 1 carries
        size_t announced;   // message 2s delivered
    };
    const Case cases[] = {
        { "the first file, refused with no room", false, ENOSPC, ENOSPC, 1 },
        { "the first file, refused without a reason", false, 0, EIO, 1 },
        { "a split's file, refused on a read-only volume", true, EROFS, EROFS, 2 },
        { "the first file, its line not flushed", false, -1, EIO, 0 },
        { "a split's file, its line not flushed", true, -1, EIO, 1 },
    };
    const auto run = [&](const Case& c) {
        TempDir base;
        Init(0, 0, base.Path());
        StorixSim_SetFreeSpace(int64_t(1) << 40);
        StorixSim_SetSplitSize(3000);
        m_messages.Clear();
        const size_t refused = c.split ? 2 : 1;
        size_t answered = 0;
        m_messages.answer = [&](STORIX_FILE_MESSAGE* file) {
            ++answered;
            if (c.setError < 0) {
                // The next flush is the one the split's file waits for.
                if (c.split && answered == 1)
                    StorixSim_FailNextIndexSync(EIO);
                return 1;
            }
            if (answered != refused)
                return 1;
            file->error = c.setError;
            return 0;
        };
        if (c.setError < 0 && !c.split)
            StorixSim_FailNextIndexSync(EIO);
        std::vector<std::pair<std::string, uintmax_t>> removed;
        const BeforeRemoval removal([&](const std::string& path) {
            std::error_code error;
            removed.emplace_back(path, std::filesystem::file_size(path, error));
        });
        ASSERT_TRUE(m_storage->OpenRecordFile("cam_1", &m_messages, &m_info));
        Record("cam_1", 0, 100);
        m_storage->CloseRecordFile("cam_1", &m_info);
        m_messages.answer = nullptr;

        const std::vector<Messages::Message> failed = m_messages.Of(STORIX_MSG_DISK_FULL);
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].error, c.error);
        EXPECT_EQ(m_messages.Of(STORIX_MSG_FILE_CREATED).size(), c.announced);
        // Removed as it was made, empty, and so are the files the record
        // went on to meanwhile; gone from the index too.
        ASSERT_FALSE(removed.empty());
        EXPECT_EQ(removed.front().first, failed[0].path);
        const std::string index = ReadFile(base.Path() / ".storix" / "index");
        for (const auto& one : removed) {
            SCOPED_TRACE(one.first);
            EXPECT_EQ(one.second, 0u);
            EXPECT_FALSE(std::filesystem::exists(one.first));
            EXPECT_NE(index.find("\nD cam_1/" + std::filesystem::path(one.first).filename().string() + " "),
                      std::string::npos)
                << index;
        }
        const std::vector<std::string> finished = m_messages.PathsOf(STORIX_MSG_FILE_FINISHED);
        EXPECT_EQ(FilesOf("cam_1", base.Path()), finished) << "nothing else left of the record";
        if (c.split) {
            ASSERT_EQ(finished.size(), 1u);
            const std::vector<uint32_t> types = m_messages.Types();
            EXPECT_LT(std::find(types.begin(), types.end(), uint32_t(STORIX_MSG_FILE_FINISHED)),
                      std::find(types.begin(), types.end(), uint32_t(STORIX_MSG_DISK_FULL)))
                << "the file before it finished before the record ends";
            const std::vector<uint32_t> sequences = Sequences(ReadFile(finished[0]));
            ASSERT_FALSE(sequences.empty());
            EXPECT_EQ(sequences.front(), 0u);
            EXPECT_EQ(sequences.back() + 1, sequences.size());
        } else {
            EXPECT_TRUE(finished.empty());
        }
    };
    EachCase(cases, run);
}

// Runs a test's function on the library's message thread between a new
// file's making and its message 2, with the file's path.
class BeforeAnnouncement {
public:
    explicit BeforeAnnouncement(std::function<void(const std::string& path)> act)
        : m_act(std::move(act))
    {
        StorixSim_SetBeforeAnnouncement(&BeforeAnnouncement::Run, this);
    }
    ~BeforeAnnouncement() { StorixSim_SetBeforeAnnouncement(nullptr, nullptr); }
    BeforeAnnouncement(const BeforeAnnouncement&) = delete;
    BeforeAnnouncement& operator=(const BeforeAnnouncement&) = delete;

private:
    static void Run(const char* path, void* context) { static_cast<BeforeAnnouncement*>(context)->m_act(path); }
    std::function<void(const std::string&)> m_act;
};

// A finished recording's message 5 is still on its way to its user (the
// callback runs) when another record needs room that deleting it would make:
// the recycle leaves it, as its user has not listed it yet, and takes it
// only once the callback has returned.
TEST_F(StorixTest, TheRecycleTakesAFinishedFileOnlyOnceItsUserWasToldOfIt)
{
    Init(1, 1);
    StorixSim_SetFreeSpace(int64_t(1) << 40);
    std::mutex mutex;
    std::condition_variable changed;
    bool reporting = false;
    bool release = false;
    m_messages.hook = [&](const Messages::Message& message) {
        if (message.type != STORIX_MSG_FILE_FINISHED)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        reporting = true;
        changed.notify_all();
        // Given up after a while: a recycle that waits for this callback
        // fails the test rather than hangs it.
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
    };
    ASSERT_TRUE(m_storage->OpenRecordFile("cam_1", &m_messages, &m_info));
    Record("cam_1", 0, 10);
    std::thread closer([&] { m_storage->CloseRecordFile("cam_1", &m_info); });
    bool reached = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        reached = changed.wait_for(lock, std::chrono::seconds(20), [&] { return reporting; });
    }
    EXPECT_TRUE(reached) << "the finish was never reported";
    const std::vector<std::string> files = FilesOf("cam_1");
    const std::string bytes = files.size() == 1 ? ReadFile(files[0]) : std::string();
    // Room that deleting it would make.
    StorixSim_SetFreeSpace(int64_t(1048576 - 1));
    const bool opened = m_storage->OpenRecordFile("cam_2", &m_messages, &m_info);
    const uint32_t error = m_storage->GetStorageLastError();
    const bool kept = files.size() == 1 && std::filesystem::exists(files[0]) && ReadFile(files[0]) == bytes;
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    closer.join();
    m_messages.hook = nullptr;
    m_storage->CloseRecordFile("cam_2", &m_info);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_FALSE(opened);
    EXPECT_EQ(error, uint32_t(STORIX_ERR_DISK_FULL));
    EXPECT_TRUE(kept) << "deleted while its finish was still on its way to its user";
    EXPECT_TRUE(m_messages.PathsOf(STORIX_MSG_FILE_DELETED).empty());

    // Told of it: now it makes the room.
    ASSERT_TRUE(m_storage->OpenRecordFile("cam_2", &m_messages, &m_info));
    m_storage->CloseRecordFile("cam_2", &m_info);
    EXPECT_EQ(m_messages.PathsOf(STORIX_MSG_FILE_DELETED), files);
}

// A file's identity as the journal of the library's user keeps it.
struct Identity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t bornSeconds = 0;
    uint32_t bornNanoseconds = 0;
    bool operator==(const Identity& other) const
    {
        return device == other.device && inode == other.inode && bornSeconds == other.bornSeconds &&
               bornNanoseconds == other.bornNanoseconds;
    }
};

Identity IdentityOf(const std::filesystem::path& path)
{
    struct statx info {};
    Identity identity;
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &info) != 0)
        return identity;
    identity.device = (uint64_t(info.stx_dev_major) << 32) | info.stx_dev_minor;
    identity.inode = info.stx_ino;
    if (info.stx_mask & STATX_BTIME) {
        identity.bornSeconds = info.stx_btime.tv_sec;
        identity.bornNanoseconds = info.stx_btime.tv_nsec;
    }
    return identity;
}

Identity IdentityIn(const STORIX_FILE_MESSAGE& message)
{
    return { message.fileDevice, message.fileInode, message.bornSeconds, message.bornNanoseconds };
}

// Between the making of a new file and its message 2, the file is moved
// aside and another put at its name: every message about it names the file
// the library made and the folder it made it in, as read from their
// descriptors then, not what the name stands for by the time the message
// comes; and what is recorded goes into the file it made.
TEST_F(StorixTest, AFilesMessagesCarryTheIdentitiesOfTheFileTheLibraryMadeAndOfItsFolder)
{
    Init();
    StorixSim_SetFreeSpace(int64_t(1) << 40);
    std::string aside;
    const std::string theirs = "a file of the user's put at the name";
    const BeforeAnnouncement swap([&](const std::string& path) {
        if (!aside.empty())
            return;
        aside = path + ".aside";
        std::filesystem::rename(path, aside);
        WriteFile(path, theirs);
    });
    ASSERT_TRUE(m_storage->OpenRecordFile("cam_1", &m_messages, &m_info));
    Record("cam_1", 0, 10);
    m_storage->CloseRecordFile("cam_1", &m_info);

    ASSERT_FALSE(aside.empty());
    const std::vector<Messages::Message> created = m_messages.Of(STORIX_MSG_FILE_CREATED);
    const std::vector<Messages::Message> finished = m_messages.Of(STORIX_MSG_FILE_FINISHED);
    ASSERT_EQ(created.size(), 1u);
    ASSERT_EQ(finished.size(), 1u);
    const std::filesystem::path path = created[0].path;
    EXPECT_EQ(aside, path.string() + ".aside");
    const Identity made = IdentityOf(aside);
    ASSERT_NE(made.inode, 0u);
    ASSERT_FALSE(made == IdentityOf(path));
    struct stat folder {};
    ASSERT_EQ(stat(path.parent_path().c_str(), &folder), 0);
    for (const Messages::Message& message : { created[0], finished[0] }) {
        SCOPED_TRACE(message.type);
        EXPECT_EQ(message.path, path.string());
        EXPECT_TRUE(IdentityIn(message.file) == made) << "the identity of what the name stands for now";
        EXPECT_EQ(message.file.folderDevice, uint64_t(folder.st_dev));
        EXPECT_EQ(message.file.folderInode, uint64_t(folder.st_ino));
    }
    EXPECT_EQ(ReadFile(path), theirs);
    EXPECT_EQ(Sequences(ReadFile(aside)).size(), 10u);
}

// Anything but a regular file at the index's name in the library's folder
// (a pipe, a socket, a folder, a link to a file, a link to nothing): it is
// never opened in a way that waits, the library object's start returns at
// once, and an open is refused as for a file in the place of the library's
// folder; it stays as it is, and nothing is made beside it.
TEST_F(StorixTest, AnythingButAFileAtTheIndexsNameIsRefusedAtOnceAndLeftAsItIs)
{
    struct Case {
        const char* name;
        std::function<bool(const std::filesystem::path& index, const std::filesystem::path& outside)> make;
    };
    const Case cases[] = {
        { "a pipe", [](const std::filesystem::path& index, const std::filesystem::path&) {
              return mkfifo(index.c_str(), 0600) == 0;
          } },
        { "a socket", [](const std::filesystem::path& index, const std::filesystem::path&) {
              sockaddr_un address{};
              address.sun_family = AF_UNIX;
              if (index.string().size() >= sizeof address.sun_path)
                  return false;
              strcpy(address.sun_path, index.c_str());
              const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
              const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
              if (fd >= 0)
                  close(fd);
              return bound;
          } },
        { "a folder", [](const std::filesystem::path& index, const std::filesystem::path&) {
              return std::filesystem::create_directory(index);
          } },
        { "a link to a file of the user's",
          [](const std::filesystem::path& index, const std::filesystem::path& outside) {
              WriteFile(outside / "notes", "the user's notes");
              std::filesystem::create_symlink(outside / "notes", index);
              return true;
          } },
        { "a link to nothing", [](const std::filesystem::path& index, const std::filesystem::path& outside) {
              std::filesystem::create_symlink(outside / "gone", index);
              return true;
          } },
    };
    const auto run = [&](const Case& c) {
        TempDir base, outside;
        const std::filesystem::path folder = base.Path() / STORIX_INDEX_FOLDER;
        const std::filesystem::path index = folder / STORIX_INDEX_FILE;
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        ASSERT_TRUE(c.make(index, outside.Path()));
        const std::filesystem::file_status before = std::filesystem::symlink_status(index);
        const std::filesystem::path target =
            std::filesystem::is_symlink(before) ? std::filesystem::read_symlink(index) : std::filesystem::path();
        bool opened = true;
        uint32_t error = 0;
        // A new library object, as a start of the process.
        Restart();
        const bool alone = ReturnsAlone(index.string(), [&] {
            Init(1, 1, base.Path());
            StorixSim_SetFreeSpace(int64_t(1) << 40);
            opened = m_storage->OpenRecordFile("cam_1", &m_messages, &m_info);
            error = m_storage->GetStorageLastError();
        }, std::chrono::seconds(20));
        EXPECT_TRUE(alone) << "the start or the open waited on it";
        EXPECT_FALSE(opened);
        EXPECT_EQ(error, uint32_t(STORIX_ERR_INDEX_TAKEN));
        const std::filesystem::file_status after = std::filesystem::symlink_status(index);
        EXPECT_EQ(after.type(), before.type());
        if (!target.empty()) {
            EXPECT_EQ(std::filesystem::read_symlink(index), target);
        }
        if (std::filesystem::exists(outside.Path() / "notes")) {
            EXPECT_EQ(ReadFile(outside.Path() / "notes"), "the user's notes");
        }
        if (std::filesystem::is_directory(after)) {
            EXPECT_TRUE(std::filesystem::is_empty(index));
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base.Path()), {}), 1) << "only the index's folder";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
            << "only what is at the index's name";
        EXPECT_TRUE(m_messages.Of(STORIX_MSG_FILE_CREATED).empty());
        Restart();
    };
    EachCase(cases, run);
}

// What the recycle counts for a file is what deleting it gives back to the
// volume: its blocks (a sparse file holds fewer than its size), nothing for
// a file that a process holds open (a player of this process, or of
// another), and nothing for one that is no more under its name when the
// recycle is about to act. It looks at each file once, and deletes only
// when what it would get back makes room; else it deletes none and the open
// is refused as a full disk.
TEST_F(StorixTest, TheRecycleCountsWhatDeletingGivesBackAndDeletesNothingUnlessThatIsEnough)
{
    constexpr uint64_t kHole = 4 << 20;
    // Recordings of some blocks each, so that what deleting one gives back
    // lies within a block of its size.
    constexpr uint32_t kFrames = 200;
    struct Case {
        const char* name;
        size_t files;      // finished recordings, oldest first
        int sparse;        // the file given a hole of kHole bytes at its end before it is finished; -1: none
        int heldHere;      // the file held open by this process, as a player holds it; -1: none
        int heldElsewhere; // the file held open by another process; -1: none
        int replaced;      // the file replaced between the recycle's look and its act; -1: none
        // How far the free space lies below the reserve, from what deleting
        // each file gives back.
        std::function<uint64_t(const std::vector<uint64_t>& gives)> shortBy;
        std::vector<size_t> deleted;
    };
    const Case cases[] = {
        { "a sparse file, short by more than its blocks", 1, 0, -1, -1, -1,
          [](const std::vector<uint64_t>& gives) { return gives[0] + 4096; }, {} },
        { "a sparse file and the next one", 2, 0, -1, -1, -1,
          [](const std::vector<uint64_t>& gives) { return gives[0] + gives[1]; }, { 0, 1 } },
        { "the oldest held open here, the next one makes room", 2, -1, 0, -1, -1,
          [](const std::vector<uint64_t>&) { return uint64_t(1); }, { 1 } },
        { "the only one that would make room held open here", 1, -1, 0, -1, -1,
          [](const std::vector<uint64_t>&) { return uint64_t(1); }, {} },
        { "the only one that would make room held open by another process", 1, -1, -1, 0, -1,
          [](const std::vector<uint64_t>&) { return uint64_t(1); }, {} },
        { "one of the two needed replaced before the act", 2, -1, -1, -1, 1,
          [](const std::vector<uint64_t>& gives) { return gives[0] + 1; }, {} },
        { "one of the two needed replaced, a third makes up for it", 3, -1, -1, -1, 1,
          [](const std::vector<uint64_t>& gives) { return gives[0] + 1; }, { 0, 2 } },
    };
    const std::string theirs = Bytes("the user's own ", 3000);
    const auto run = [&](const Case& c) {
        TempDir base;
        Init(1, 1, base.Path());
        StorixSim_SetFreeSpace(int64_t(1) << 40);
        m_messages.Clear();
        std::vector<std::string> own;
        for (size_t i = 0; i < c.files; ++i) {
            if (int(i) != c.sparse) {
                own.push_back(Finished("cam_1", kFrames));
                ASSERT_FALSE(own.back().empty());
                continue;
            }
            ASSERT_TRUE(m_storage->OpenRecordFile("cam_1", &m_messages, &m_info));
            Record("cam_1", 0, kFrames);
            ASSERT_TRUE(WaitFor([&] { return m_messages.Of(STORIX_MSG_FILE_CREATED).size() == i + 1; }));
            const std::string path = m_messages.Of(STORIX_MSG_FILE_CREATED).back().path;
            ASSERT_TRUE(WaitFor([&] {
                std::error_code error;
                return std::filesystem::file_size(path, error) == Stream(kFrames).size();
            }));
            // A hole that holds no block: the size grows, what the file takes does not.
            std::filesystem::resize_file(path, Stream(kFrames).size() + kHole);
            m_storage->CloseRecordFile("cam_1", &m_info);
            own.push_back(path);
            ASSERT_LT(Gives(path), std::filesystem::file_size(path));
        }
        std::vector<std::string> bytes;
        std::vector<uint64_t> gives;
        for (const std::string& path : own) {
            bytes.push_back(ReadFile(path));
            gives.push_back(Gives(path));
        }
        int heldHere = -1;
        if (c.heldHere >= 0)
            heldHere = open(own[size_t(c.heldHere)].c_str(), O_RDONLY | O_CLOEXEC);
        std::unique_ptr<Child> holder;
        if (c.heldElsewhere >= 0) {
            holder = std::make_unique<Child>(std::vector<std::string>{
                "/bin/sh", "-c", "exec 3<\"$0\" && echo held && read line", own[size_t(c.heldElsewhere)] });
            ASSERT_EQ(holder->ReadLine(), "held");
        }
        int replacements = 0;
        const BeforeRemoval replace([&](const std::string& path) {
            if (c.replaced < 0 || path != own[size_t(c.replaced)] || replacements++ > 0)
                return;
            std::filesystem::rename(path, path + ".moved");
            WriteFile(path, theirs);
        });
        m_messages.Clear();
        StorixSim_SetFreeSpace(int64_t(1048576 - c.shortBy(gives)));
        const bool opened = m_storage->OpenRecordFile("cam_9", &m_messages, &m_info);
        const uint32_t error = m_storage->GetStorageLastError();
        m_storage->CloseRecordFile("cam_9", &m_info);
        if (heldHere >= 0)
            close(heldHere);
        holder.reset();

        EXPECT_EQ(opened, !c.deleted.empty());
        if (c.deleted.empty()) {
            EXPECT_EQ(error, uint32_t(STORIX_ERR_DISK_FULL));
        }
        std::vector<std::string> expected;
        for (size_t i : c.deleted)
            expected.push_back(own[i]);
        EXPECT_EQ(m_messages.PathsOf(STORIX_MSG_FILE_DELETED), expected);
        for (size_t i = 0; i < own.size(); ++i) {
            SCOPED_TRACE(own[i]);
            const bool deleted = std::find(c.deleted.begin(), c.deleted.end(), i) != c.deleted.end();
            // Compared whole, named short: a sparse file holds megabytes.
            if (int(i) == c.replaced) {
                EXPECT_TRUE(ReadFile(own[i]) == theirs) << "the user's file put at its name changed";
                EXPECT_TRUE(ReadFile(own[i] + ".moved") == bytes[i]) << "the file moved aside changed";
            } else if (deleted) {
                EXPECT_FALSE(std::filesystem::exists(own[i]));
            } else {
                EXPECT_TRUE(std::filesystem::exists(own[i])) << "deleted";
                EXPECT_TRUE(ReadFile(own[i]) == bytes[i]) << "changed";
            }
        }
        if (c.replaced >= 0) {
            EXPECT_EQ(replacements, 1);
        }
    };
    EachCase(cases, run);
}

}  // namespace
