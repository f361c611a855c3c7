// The stream analysis and local storage stand-ins: packets found after any
// cut, recordings split into whole files, failures that end a file as it is,
// and files that every reader of the format takes.
#include "TestSupport.h"

#include <parsek/Parsek.h>
#include <rendra/Rendra.h>
#include <simstream/Encoder.h>
#include <simstream/Parser.h>
#include <storix/Storix.h>
#include <storix/StorixSim.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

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
    };
    std::mutex mutex;
    std::vector<Message> list;

    // Deleted files concern no record: every message goes to the test's list.
    static Messages* current;
    static int32_t Callback(uint32_t type, void* data, uint32_t length, void* user)
    {
        Messages* self = current;
        if (type != STORIX_MSG_FILE_DELETED)
            EXPECT_EQ(user, self);
        else
            EXPECT_EQ(user, nullptr);
        Message message{ type, "", 0, 0, std::this_thread::get_id() };
        const char* bytes = static_cast<const char*>(data);
        if (type == STORIX_MSG_FILE_DELETED) {
            message.path.assign(bytes, strnlen(bytes, length));
        } else if (length == sizeof(STORIX_FILE_MESSAGE)) {
            const auto* file = static_cast<const STORIX_FILE_MESSAGE*>(data);
            message.path = bytes + 128;
            message.error = file->error;
            message.size = file->size;
        }
        std::lock_guard<std::mutex> lock(self->mutex);
        self->list.push_back(message);
        return 1;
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

    void Init(uint8_t recycle = 0, int32_t reserveMegabytes = 0)
    {
        STORIX_FOLDER_NODE sentinel{};
        STORIX_FOLDER_NODE folder{};
        strcpy(folder.path, m_dir.Path().c_str());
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
    std::vector<std::string> FilesOf(const char* name)
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path() / name))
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

TEST_F(StorixTest, AWriteFailureEndsTheFileWithWhatWasWrittenAndNeverReportsItFinished)
{
    struct Case {
        const char* name;
        bool noRoom;
        int error;
    };
    const Case cases[] = {
        { "no room left", true, ENOSPC },
        { "an input-output error", false, EIO },
    };
    Init(0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorixSim_SetFreeSpace(int64_t(1) << 40);
        ASSERT_TRUE(m_storage->OpenRecordFile(c.name, &m_messages, &m_info));
        Record(c.name, 0, 30);
        const std::vector<std::string> files = FilesOf(c.name);
        ASSERT_EQ(files.size(), 1u);
        // What was given before the failure: it may still be held until the
        // file's first message is delivered, and reaches the file all the same.
        const std::vector<uint8_t> given = Stream(30);
        const std::string written(given.begin(), given.end());
        if (c.noRoom)
            StorixSim_SetFreeSpace(1024);
        else
            StorixSim_FailNextWrite(c.error);
        Input(c.name, 2, Frame(30));
        Input(c.name, 2, Frame(31));
        EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_NOT_OPEN));
        m_storage->CloseRecordFile(c.name, &m_info);

        std::vector<Messages::Message> failed = m_messages.Of(STORIX_MSG_DISK_FULL);
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].path, files[0]);
        EXPECT_EQ(failed[0].error, c.error);
        EXPECT_NE(failed[0].thread, std::this_thread::get_id());
        EXPECT_TRUE(m_messages.Of(STORIX_MSG_FILE_FINISHED).empty());
        EXPECT_EQ(ReadFile(files[0]), written);
        std::lock_guard<std::mutex> lock(m_messages.mutex);
        m_messages.list.clear();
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
    // The oldest goes first; the other stays.
    std::filesystem::last_write_time(finished[0], std::filesystem::last_write_time(finished[1]) - std::chrono::hours(1));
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
    for (const char* name : { "", ".", "..", "../up", "a/b", "a\\b", tooLong.c_str() }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(m_storage->OpenRecordFile(name, &m_messages, &m_info));
        EXPECT_EQ(m_storage->GetStorageLastError(), uint32_t(STORIX_ERR_BAD_NAME));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()), {}), 0);
}

}  // namespace
