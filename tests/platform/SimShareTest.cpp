// Network shares of the simulated world: mapped to a local folder by the
// utility stand-in, read by time through that folder by the recording-file
// stand-in, and broken off while a stream reads them.
#include "SimFixture.h"
#include "StreamRecorder.h"
#include "TestSupport.h"

#include <corlink/CorlinkWorld.h>
#include <filoran/Filoran.h>
#include <simstream/Encoder.h>
#include <utilo/Utilo.h>

#include <filesystem>
#include <fstream>
#include <functional>

using ZelvioTest::LocalTime;
using ZelvioTest::TempDir;

namespace {

// A recording file of `seconds` from `start`.
void WriteRecording(const std::string& path, time_t start, int seconds, const std::string& camera)
{
    SimStream::Encoder::Source source;
    source.cameraName = camera;
    source.start = start;
    SimStream::Encoder encoder(source);
    std::ofstream out(path, std::ios::binary);
    // The header goes in once, ahead of the frames, and each frame is appended as the encoder
    // returns it.
    uint8_t header[SimStream::kHeaderSize];
    encoder.Header(header);
    out.write(reinterpret_cast<const char*>(header), sizeof(header));
    std::vector<uint8_t> frame;
    // 25 frames make one second, so a 5 second file holds 125; the frame counts the tests expect
    // rest on this rate.
    for (int i = 0; i < seconds * 25; ++i) {
        encoder.NextFrame(&frame);
        out.write(reinterpret_cast<const char*>(frame.data()), std::streamsize(frame.size()));
    }
}

// Open passes the recorder as the user pointer and it comes back here with each delivery, so a
// recorder has to outlive its stream.
void Record(int32_t handle, uint32_t type, uint8_t* data, uint32_t length, void* user)
{
    StreamRecorder::Sdk(handle, type, data, length, user);
}

// m_share plays the server's side and m_folder the mapped side. SetUp offers the share but leaves
// it unmapped, so a test calls Map before an Open that should succeed.
class SimShareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CorlinkSim_Reset();
        // Names sort the other way round from the times: the times decide.
        WriteRecording(m_share.File("hd01_b.rec"), m_ten, 5, "Early");
        // Early ends at +5 s and this file starts at +10 s; the gap between them is what the
        // "nothing recorded then" case asks for.
        WriteRecording(m_share.File("hd01_a.rec"), m_ten + 10, 5, "Late");
        // Overlaps both files of disk 1, so a stream that ignored the disk number would deliver
        // too many frames.
        WriteRecording(m_share.File("hd02_a.rec"), m_ten, 20, "Other disk");
        ZelvioTest::WriteFile(m_share.File("hd01_notes.txt"), "not a recording");
        ASSERT_TRUE(CorlinkSim_AddShare("nas", "/rec", m_share.Dir(), "user", "secret"));
        // The target folder has to exist before Map, as mapping onto a missing one is refused.
        std::filesystem::create_directories(m_local.Path() / "Z");
        m_folder = m_local.Dir() + "Z/";
    }
    // Runs before the members are destroyed, so the world lets go of the share while its folders
    // still exist.
    void TearDown() override { CorlinkSim_Reset(); }

    int Map() { return MapNetworkDriveToLocal(10, "nas", "rec", m_folder.c_str(), "user", "secret"); }
    int32_t Open(time_t begin, time_t end, int32_t disk, StreamRecorder* recorder, uint32_t mode = 16)
    {
        HD_FILE_SOURCE source {};
        source.folder = m_folder.c_str();
        return HD_FILE_GetStreamByTimeEx(&source, begin, end, disk, mode, Record, recorder);
    }

    TempDir m_share;
    TempDir m_local;
    std::string m_folder;
    const time_t m_ten = LocalTime(2026, 3, 1, 10, 0, 0);
};

}  // namespace

TEST_F(SimShareTest, AMappedShareStreamsTheFramesOfItsDiskInTimeOrder)
{
    ASSERT_EQ(Map(), 0);
    EXPECT_EQ(CorlinkSim_MappedShareCount(), 1);
    StreamRecorder recorder;
    // The span starts inside the first file, crosses the gap and ends inside the second.
    const int32_t handle = Open(m_ten + 2, m_ten + 12, 1, &recorder);
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return HD_FILE_GetPos(handle) == HD_FILE_POS_END; }));
    // One header, then 25 frames for each second with the end second included: +2, +3, +4 from the
    // first file and +10, +11, +12 from the second.
    ASSERT_EQ(recorder.Count(), 1u + 75 + 75);
    EXPECT_EQ(recorder.At(0).type, HD_FILE_DATA_HEADER);
    EXPECT_EQ(SimStream::UnpackOsdTime(recorder.PacketAt(1).osdTime), m_ten + 2);
    // Packet 0 is the header, so frames 1 to 75 come from the first file and frame 76 opens the
    // second.
    EXPECT_EQ(SimStream::UnpackOsdTime(recorder.PacketAt(75).osdTime), m_ten + 4);
    EXPECT_EQ(SimStream::UnpackOsdTime(recorder.PacketAt(76).osdTime), m_ten + 10);
    EXPECT_EQ(SimStream::UnpackOsdTime(recorder.PacketAt(150).osdTime), m_ten + 12);
    EXPECT_EQ(HD_FILE_Stop(handle), 1);
    // A stopped handle is no longer known, hence -1 and not the end position.
    EXPECT_EQ(HD_FILE_GetPos(handle), -1);

    // Every disk of the share: the other disk's file overlaps the first one.
    StreamRecorder all;
    const int32_t every = Open(m_ten, m_ten + 1, -1, &all);
    ASSERT_GE(every, 0);
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return HD_FILE_GetPos(every) == HD_FILE_POS_END; }));
    // Seconds +0 and +1 give 50 frames from each of the two disks, behind a single header.
    EXPECT_EQ(all.Count(), 1u + 2 * 50);
    HD_FILE_Stop(every);

    EXPECT_EQ(MapCancelLocalTarget(m_folder.c_str(), 1), 0);
    EXPECT_EQ(CorlinkSim_MappedShareCount(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(m_folder));  // the folder stays
}

TEST_F(SimShareTest, MappingsAndStreamsRefuseWhatTheyCannotServe)
{
    StreamRecorder recorder;
    // The cases run in this order on one world: those above "mapped" need the share unmapped,
    // those below need it mapped.
    const struct {
        const char* name;
        std::function<int()> call;
        int result;
        uint32_t error;  // of the recording-file library, for its calls
    } cases[] = {
        { "not mapped yet", [&] { return Open(m_ten, m_ten + 1, 1, &recorder); }, -1, HD_FILE_ERROR_NO_SHARE },
        { "another kind", [&] { return MapNetworkDriveToLocal(9, "nas", "rec", m_folder.c_str(), "user", "secret"); },
          -1, 0 },
        { "no such share", [&] { return MapNetworkDriveToLocal(10, "nas", "other", m_folder.c_str(), "user", "secret"); },
          int(CORLINK_WORLD_SHARE_NONE), 0 },
        { "account refused", [&] { return MapNetworkDriveToLocal(10, "nas", "rec", m_folder.c_str(), "user", "guess"); },
          int(CORLINK_WORLD_SHARE_REFUSED), 0 },
        { "no local folder", [&] { return MapNetworkDriveToLocal(10, "nas", "rec", "/no/such/folder", "user", "secret"); },
          int(CORLINK_WORLD_SHARE_NO_FOLDER), 0 },
        { "nothing to cancel", [&] { return MapCancelLocalTarget(m_folder.c_str(), 1); },
          int(CORLINK_WORLD_SHARE_NOT_MAPPED), 0 },
        { "mapped", [&] { return Map(); }, 0, 0 },
        { "mapped twice", [&] { return Map(); }, int(CORLINK_WORLD_SHARE_BUSY), 0 },
        { "nothing recorded then", [&] { return Open(m_ten + 6, m_ten + 9, 1, &recorder); }, -1,
          HD_FILE_ERROR_NO_RECORDING },
        { "another mode", [&] { return Open(m_ten, m_ten + 1, 1, &recorder, 15); }, -1, HD_FILE_ERROR_ARGUMENT },
        { "an empty span", [&] { return Open(m_ten + 1, m_ten, 1, &recorder); }, -1, HD_FILE_ERROR_ARGUMENT },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.result);
        // Zero means the call is not one of the recording-file library's, so its last error is not
        // looked at.
        if (c.error) {
            EXPECT_EQ(HD_FILE_GetLastError(), c.error);
        }
    }
    // The recorder is shared by every refused Open, so one stray delivery from any of them shows
    // here.
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(SimShareTest, AShareThatStopsAnsweringBreaksTheStream)
{
    ASSERT_EQ(Map(), 0);
    StreamRecorder recorder;
    // Set before Open because deliveries may begin at once; the stream then waits at its first
    // one, the header, until Release.
    recorder.hold = true;
    const int32_t handle = Open(m_ten, m_ten + 4, 1, &recorder);
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(recorder.WaitForCount(1));
    EXPECT_EQ(HD_FILE_GetPos(handle), 0);
    // The break must come before Release, or frames could slip through and the count of 1 below
    // would not hold.
    ASSERT_TRUE(CorlinkSim_BreakShare("nas", "rec", true));
    recorder.Release();
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return HD_FILE_GetPos(handle) == HD_FILE_POS_BROKEN; }));
    EXPECT_EQ(recorder.Count(), 1u);
    // A broken stream still keeps its handle and has to be stopped like one that reached its end.
    EXPECT_EQ(HD_FILE_Stop(handle), 1);
    // Marked only after Stop has returned: from then on no callback may be running or arrive.
    recorder.closed = true;
    EXPECT_EQ(recorder.running.load(), 0);
    EXPECT_EQ(recorder.late.load(), 0);
}
