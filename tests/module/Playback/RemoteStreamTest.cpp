// The stream of a found recording: from the device by time or name, from a
// PC recorder, and from a network disk through its mapped share, with the
// device as fallback; its position, speed and stop, and a destructor that
// leaves no callback running.
#include "Playback/CDVRContinuousFile.h"
#include "Playback/CDVRSmartFile.h"
#include "Playback/CNASContinuousFile.h"
#include "Playback/CNVRContinuousFile.h"
#include "Playback/CSimplePlaybackFile.h"
#include "Playback/Private/NetworkDriveMapper.h"
#include "Playback/Private/RemoteStream.h"
#include "Public/CError.h"
#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"

#include "../../platform/StreamRecorder.h"
#include "SimWorld.h"
#include "TestSupport.h"

#include <filoran/Filoran.h>
#include <simstream/Encoder.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <vector>

using namespace Zelvio;
using ZelvioTest::LocalTime;
using ZelvioTest::TempDir;

namespace {

// The cases lean on these values. The serial ZV-RS-1 is what the recorder tests pass to pick the
// dvr's channel out of what pc holds, and the length of 60 gives the by-name case its 60 * 25
// frames.
const char* kWorld = R"(<world>
  <device id="dvr" serial="ZV-RS-1" address="127.0.0.40" password="pw" analog="2">
    <channel kind="analog" index="1" name="Gate"/>
    <recordings channels="1" start="2026-03-01 10:00:00" end="2026-03-01 11:00:00" length="60" gapEvery="3"/>
  </device>
  <device id="pc" serial="ZV-RS-2" address="127.0.0.41" password="pw">
    <holds device="dvr" channel="1"/>
  </device>
</world>)";

// Builds the full code that GetLastErrorCode is compared with. The submodule keeps equal numbers
// apart: 8 under SUB_OWN is another error than 8 under SUB_DEVICE_SDK.
uint64_t Code(CErrorMgr::ErrorMgrSubModule sub, uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, sub, code);
}

// The owners' callbacks find their recorder by the 32-bit user value.
std::vector<StreamRecorder*> g_recorders { nullptr };

// Uses at(), so a user value that was never handed out throws instead of reading past the vector.
void ToRecorder(int handle, unsigned int type, unsigned char* data, unsigned int length, unsigned int user)
{
    StreamRecorder::Sdk(handle, type, data, length, g_recorders.at(user));
}

// Returns the index of the entry just added; the null entry at 0 makes the first result 1. Call it
// before the stream starts, because push_back may move the vector while a callback reads it.
// Entries are neither owned nor removed, so a recorder must outlive the callbacks that carry its
// number.
unsigned int UserOf(StreamRecorder* recorder)
{
    g_recorders.push_back(recorder);
    return unsigned(g_recorders.size() - 1);
}

// Gives each test a fresh simulated world, a login on both devices and one share with a short
// recording. The tests then need only choose a file kind and a login handle.
class RemoteStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The world comes first, since the logins and the share below are made in it.
        m_world = std::make_unique<ZelvioTest::SimWorld>(kWorld, false);
        g_struStrResource.strAppDir = m_app.Dir();
        ASSERT_TRUE(CSingleton<CSecretStore>::Instance()->SetKeyFile(m_app.File("Zelvio.key")));
        CORLINK_DEVICEINFO_V30 info {};
        m_dvr = CORLINK_Login_V30("127.0.0.40", 8000, "admin", "pw", &info);
        m_pc = CORLINK_Login_V30("127.0.0.41", 8000, "admin", "pw", &info);
        ASSERT_GE(m_dvr, 0);
        ASSERT_GE(m_pc, 0);
        // The network disk holds 10:00:00 to 10:00:20 of the camera.
        WriteRecording(m_share.File("hd01_1000.rec"), m_ten, 20);
        // The share serves the folder written to just above, so Nas() finds hd01_1000.rec under
        // "nas/rec".
        ASSERT_TRUE(CorlinkSim_AddShare("nas", "rec", m_share.Dir(), "nas_guet", "nas_guet"));
    }
    void TearDown() override
    {
        // The mapper is reached through a static call and outlives the fixture. Without the
        // clearing, a mapping and its use count would carry over into the next test.
        CRemoteStream::NetworkDriveMapper().Clear();
        m_world.reset();
    }

    // Writes one stream header, then 25 frames for each second, so 20 seconds give 500 frames. The
    // frame counts expected of the disk rest on this rate.
    static void WriteRecording(const std::string& path, time_t start, int seconds)
    {
        SimStream::Encoder::Source source;
        source.cameraName = "Gate";
        source.info.channel = 1;
        source.start = start;
        SimStream::Encoder encoder(source);
        std::ofstream out(path, std::ios::binary);
        uint8_t header[SimStream::kHeaderSize];
        encoder.Header(header);
        out.write(reinterpret_cast<const char*>(header), sizeof(header));
        std::vector<uint8_t> frame;
        for (int i = 0; i < seconds * 25; ++i) {
            encoder.NextFrame(&frame);
            out.write(reinterpret_cast<const char*>(frame.data()), std::streamsize(frame.size()));
        }
    }
    // Tells two idle states apart: -1 means the share is not mapped at all, 0 that it is mapped
    // but no stream uses it.
    static int Users(const std::string& share)
    {
        CNetworkDriveMapper::MapDriveInfo info;
        return CRemoteStream::NetworkDriveMapper().GetDriveInfo(share, info) ? info.iUseCount : -1;
    }
    // Describes a stretch of the device's recording for StartByTime. The by-name case builds its
    // own object, because it needs the name the device reported.
    std::shared_ptr<CPlaybackFile> Dvr(time_t begin, time_t end) const
    {
        return std::make_shared<CDVRContinuousFile>("", 0, long(begin), long(end), 0, false);
    }
    std::shared_ptr<CPlaybackFile> Nas(const std::string& share, time_t begin, time_t end) const
    {
        return std::make_shared<CNASContinuousFile>("hd01_1000.rec", 0, share, long(begin), long(end), 0, false);
    }

    // TearDown resets this by hand. Members are destroyed in reverse order, so the folders below
    // would otherwise go before the world that serves one of them.
    std::unique_ptr<ZelvioTest::SimWorld> m_world;
    TempDir m_app;
    TempDir m_share;
    int32_t m_dvr = -1;
    int32_t m_pc = -1;
    // Must match the start written in kWorld and is local time, as LocalTime builds it.
    const time_t m_ten = LocalTime(2026, 3, 1, 10, 0, 0);
};

}  // namespace

TEST_F(RemoteStreamTest, AFoundRecordingStreamsToTheCallbackUntilItsPositionReaches100)
{
    std::vector<CorlinkSim_RecordFile> files;
    ASSERT_TRUE(CorlinkSim_RecordFiles("dvr", 1, m_ten, m_ten, &files));
    NVRParamEx recorder;
    recorder.strSerialNo = "ZV-RS-1";
    // Frames are counted at 25 a second, but the ends differ. The device's 10 to 14 is 4 seconds,
    // with the end left out, while the disk's 5 to 8 is also 4, since second 8 is played whole.
    const struct {
        const char* name;
        std::function<bool(CRemoteStream&)> start;
        size_t frames;
        bool fromLibrary;
    } cases[] = {
        { "device by time", [&](CRemoteStream& s) { return s.StartByTime(Dvr(m_ten + 10, m_ten + 14), m_dvr, 1); },
          4 * 25, false },
        { "PC recorder",
          [&](CRemoteStream& s) {
              auto file = std::make_shared<CNVRContinuousFile>("", 0, long(m_ten), long(m_ten + 2), 0, false, true);
              return s.StartByTime(file, m_pc, 1, recorder);
          },
          2 * 25, false },
        { "device by name",
          [&](CRemoteStream& s) {
              auto file = std::make_shared<CDVRContinuousFile>(files.front().name, 0, long(m_ten), long(m_ten + 60), 0,
                                                               false);
              return s.StartByFileName(file, m_dvr);
          },
          60 * 25, false },
        { "network disk", [&](CRemoteStream& s) { return s.StartByTime(Nas("nas/rec", m_ten + 5, m_ten + 8), m_dvr, 1); },
          4 * 25, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the stream and so destroyed after it: a callback that runs until the
        // stream is gone still finds its recorder.
        StreamRecorder blocks;
        CRemoteStream stream;
        stream.SetCallBack(ToRecorder, UserOf(&blocks));
        ASSERT_TRUE(c.start(stream));
        EXPECT_EQ(stream.IsFromRecordFileLibrary(), c.fromLibrary);
        EXPECT_GE(stream.GetStreamHandle(), 0);
        // Blocks arrive while the test runs on, so counting before position 100 could find too
        // few.
        ASSERT_TRUE(ZelvioTest::WaitFor([&] { return stream.GetStreamPos() == 100; }));
        // The extra one is the header block, so 4 seconds give 101. A fatal check, as the lines
        // below read blocks 0 and 1.
        ASSERT_EQ(blocks.Count(), 1 + c.frames);
        EXPECT_EQ(blocks.At(0).type, 1);
        EXPECT_EQ(blocks.At(1).type, 2);
        EXPECT_EQ(blocks.Header(0).channel, 1);
        stream.Stop();
        // Stopping forgets the finished position: it falls from 100 to 0 instead of staying at the
        // end.
        EXPECT_EQ(stream.GetStreamPos(), 0);
        EXPECT_EQ(stream.GetStreamHandle(), -1);
        EXPECT_EQ(CorlinkSim_PlaybackCount("dvr") + CorlinkSim_PlaybackCount("pc"), 0);
    }
    // The disk's share stays mapped for the next stream, with no user left.
    EXPECT_EQ(Users("nas/rec"), 0);
}

TEST_F(RemoteStreamTest, ABrokenStreamReports200)
{
    const struct {
        const char* name;
        std::shared_ptr<CPlaybackFile> file;
        // The device is broken through the one playback's handle, the disk through its whole
        // share. An ASSERT in these lambdas leaves only the lambda, so the loop goes on to the
        // wait for 200.
        std::function<void(const CRemoteStream&)> breakIt;
    } cases[] = {
        { "device", Dvr(m_ten, m_ten + 10),
          [](const CRemoteStream& s) { ASSERT_TRUE(CorlinkSim_BreakPlayback(s.GetStreamHandle())); } },
        { "network disk", Nas("nas/rec", m_ten, m_ten + 10),
          [](const CRemoteStream&) { ASSERT_TRUE(CorlinkSim_BreakShare("nas", "rec", true)); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StreamRecorder blocks;
        // Without the hold, the 10 seconds could play to their end and report 100 before the
        // break.
        blocks.hold = true;  // inside the header's call until broken
        CRemoteStream stream;
        stream.SetCallBack(ToRecorder, UserOf(&blocks));
        ASSERT_TRUE(stream.StartByTime(c.file, m_dvr, 1));
        ASSERT_TRUE(blocks.WaitForCount(1));
        c.breakIt(stream);
        // Released only after the break, so that the stream meets the failure while it still has
        // frames to deliver.
        blocks.Release();
        ASSERT_TRUE(ZelvioTest::WaitFor([&] { return stream.GetStreamPos() == 200; }));
        stream.Stop();
    }
}

TEST_F(RemoteStreamTest, StartingWhileOpenClosesTheOldStreamAndItsFile)
{
    StreamRecorder blocks;
    CRemoteStream stream;
    stream.SetCallBack(ToRecorder, UserOf(&blocks));
    std::shared_ptr<CPlaybackFile> nas = Nas("nas/rec", m_ten, m_ten + 10);
    std::weak_ptr<CPlaybackFile> first = nas;
    ASSERT_TRUE(stream.StartByTime(nas, m_dvr, 1));
    // Leaves the stream as the holder of the file. With this pointer alive, the weak one could not
    // expire below, whatever the stream did.
    nas.reset();
    EXPECT_EQ(Users("nas/rec"), 1);
    EXPECT_FALSE(first.expired());  // shared with the stream

    ASSERT_TRUE(stream.StartByTime(Dvr(m_ten, m_ten + 10), m_dvr, 1));
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(Users("nas/rec"), 0);  // the old stream gave its share back
    EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 1);
    // Device after device this time: a count of 2 would mean that the replaced playback was left
    // open.
    ASSERT_TRUE(stream.StartByTime(Dvr(m_ten + 180, m_ten + 190), m_dvr, 1));
    EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 1);

    // A transfer speed reaches the device; a stopped stream refuses it.
    EXPECT_TRUE(stream.SetStreamSpeed(2048));
    // Asked of the simulator by handle, so it has to come before Stop, which sets the handle to
    // -1.
    EXPECT_EQ(CorlinkSim_PlaybackSpeed(stream.GetStreamHandle()), 2048);
    stream.Stop();
    EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 0);
    EXPECT_EQ(stream.GetStreamPos(), 0);
    EXPECT_FALSE(stream.SetStreamSpeed(2048));
    EXPECT_EQ(stream.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 0));
}

TEST_F(RemoteStreamTest, ADiskThatCannotBeMappedPlaysFromTheDevice)
{
    StreamRecorder blocks;
    CRemoteStream stream;
    stream.SetCallBack(ToRecorder, UserOf(&blocks));
    // SetUp adds no share of this name, so the mapping fails and the same times are played through
    // the login and channel given beside the file.
    ASSERT_TRUE(stream.StartByTime(Nas("elsewhere/rec", m_ten + 60, m_ten + 62), m_dvr, 1));
    EXPECT_FALSE(stream.IsFromRecordFileLibrary());
    EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 1);
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return stream.GetStreamPos() == 100; }));
    EXPECT_EQ(blocks.Count(), 1u + 2 * 25);
    stream.Stop();
    EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 0);
    // The failed mapping leaves no entry behind, not even one with a count of 0.
    EXPECT_EQ(Users("elsewhere/rec"), -1);

    // The disk maps, but holds nothing then: its use is given back.
    EXPECT_FALSE(stream.StartByTime(Nas("nas/rec", m_ten + 600, m_ten + 610), m_dvr, 1));
    // The device stands in only for a disk that cannot be mapped. Once mapped, a disk without the
    // wanted time ends the start with its own error; its file covers just 20 seconds from ten.
    EXPECT_EQ(stream.GetLastErrorCode(), Code(CErrorMgr::SUB_RECORD_FILE, HD_FILE_ERROR_NO_RECORDING));
    EXPECT_EQ(Users("nas/rec"), 0);
}

TEST_F(RemoteStreamTest, RefusedStartsSayWhyAndOpenNothing)
{
    NVRParamEx unknown;
    unknown.strSerialNo = "ZV-NONE";
    // The order matters at the end: the smart hit sets no error of its own, so the code expected
    // there is the one left by the by-name case before it.
    const struct {
        const char* name;
        std::function<bool(CRemoteStream&)> start;
        uint64_t error;
    } cases[] = {
        { "device refuses",
          [&](CRemoteStream& s) {
              // Armed right before the start it is meant for, because it strikes the next playback
              // on that device. The number 29 then comes back as the SDK part of the error.
              CorlinkSim_FailNextPlayback("dvr", 29);
              return s.StartByTime(Dvr(m_ten, m_ten + 10), m_dvr, 1);
          },
          Code(CErrorMgr::SUB_DEVICE_SDK, 29) },
        { "time before 1970 goes as no time", [&](CRemoteStream& s) { return s.StartByTime(Dvr(-5, m_ten), m_dvr, 1); },
          Code(CErrorMgr::SUB_DEVICE_SDK, 32) },
        { "recorder without the copy",
          [&](CRemoteStream& s) { return s.StartByTime(Dvr(m_ten, m_ten + 10), m_pc, 1, unknown); },
          Code(CErrorMgr::SUB_DEVICE_SDK, 33) },
        { "by name of a kind without names",
          [&](CRemoteStream& s) { return s.StartByFileName(std::make_shared<CSimplePlaybackFile>("x", 0, 0, 1), m_dvr); },
          Code(CErrorMgr::SUB_OWN, 8) },
        // A smart search hit cannot be started, and says nothing new.
        { "smart hit", [&](CRemoteStream& s) { return s.StartByTime(std::make_shared<CDVRSmartFile>(long(m_ten), long(m_ten + 5)), m_dvr, 1); },
          Code(CErrorMgr::SUB_OWN, 8) },
    };
    // One stream serves the whole table, which also shows that a refused start leaves it fit for
    // another try.
    CRemoteStream stream;
    StreamRecorder blocks;
    stream.SetCallBack(ToRecorder, UserOf(&blocks));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.start(stream));
        EXPECT_EQ(stream.GetLastErrorCode(), c.error);
        EXPECT_EQ(stream.GetStreamHandle(), -1);
        EXPECT_EQ(CorlinkSim_PlaybackCount("dvr") + CorlinkSim_PlaybackCount("pc"), 0);
    }
}

TEST_F(RemoteStreamTest, DestroyingAnOpenStreamStopsItFirst)
{
    for (bool nas : { false, true }) {
        SCOPED_TRACE(nas ? "network disk" : "device");
        StreamRecorder blocks;
        // Holds the first callback, so the stream is surely in the middle of its delivery when the
        // scope ends.
        blocks.hold = true;
        {
            CRemoteStream stream;
            stream.SetCallBack(ToRecorder, UserOf(&blocks));
            ASSERT_TRUE(stream.StartByTime(nas ? Nas("nas/rec", m_ten, m_ten + 10) : Dvr(m_ten, m_ten + 10), m_dvr, 1));
            ASSERT_TRUE(blocks.WaitForCount(1));
            // Let go before the scope closes: a destructor that waits for the running callback
            // could not return while it is held.
            blocks.Release();
        }
        // Set only once the destructor has returned, so the checks below concern callbacks that
        // outlast the stream.
        blocks.closed = true;
        EXPECT_EQ(blocks.running.load(), 0);
        EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 0);
        // Below 1 fits both passes: -1 in the device pass, where the share was never mapped, and 0
        // after the disk's stream gave its use back.
        EXPECT_LT(Users("nas/rec"), 1);
        EXPECT_EQ(blocks.late.load(), 0);
    }
}

TEST_F(RemoteStreamTest, AStreamOfAKindWithoutASourceIsStillClosed)
{
    // The recorder path opens whatever file it is given, even a smart hit.
    NVRParamEx recorder;
    recorder.strSerialNo = "ZV-RS-1";
    CRemoteStream stream;
    StreamRecorder blocks;
    stream.SetCallBack(ToRecorder, UserOf(&blocks));
    // The same kind of file is refused when no recorder is passed; with one it opens, which leaves
    // a stream whose kind cannot be asked for its position.
    ASSERT_TRUE(stream.StartByTime(std::make_shared<CDVRSmartFile>(long(m_ten), long(m_ten + 5)), m_pc, 1, recorder));
    EXPECT_THROW(stream.GetStreamPos(), CError);
    // Stop throws as well, but only after closing. The two checks below prove it, and the
    // destructor then finds no open handle.
    EXPECT_THROW(stream.Stop(), CError);
    EXPECT_EQ(CorlinkSim_PlaybackCount("pc"), 0);
    EXPECT_EQ(stream.GetStreamHandle(), -1);
}
