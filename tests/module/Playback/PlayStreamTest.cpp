// A play stream over a player port: opening in both modes, feeding, speed
// steps, pause and single frames, and snapshots into the capture folder.
#include "../InfoMgr/DataProcess/DBFixture.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Playback/CPlayStream.h"
#include "Public/CTimeLimits.h"
#include "Public/TimeString.h"

#include <rendra/Rendra.h>
#include <rendra/RendraSim.h>
#include <simstream/Encoder.h>

#include <atomic>
#include <filesystem>
#include <fstream>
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

// A simulated camera's stream: its header and its next frames.
class Camera {
public:
    Camera() : m_encoder(Source()) { m_encoder.Header(m_header); }
    const unsigned char* Header() const { return m_header; }
    std::vector<uint8_t> Frames(int count)
    {
        std::vector<uint8_t> block, frame;
        for (int i = 0; i < count; ++i) {
            m_encoder.NextFrame(&frame);
            block.insert(block.end(), frame.begin(), frame.end());
        }
        return block;
    }

private:
    static SimStream::Encoder::Source Source()
    {
        SimStream::Encoder::Source source;
        source.cameraName = "Door";
        source.start = kStart;
        return source;
    }
    SimStream::Encoder m_encoder;
    unsigned char m_header[SimStream::kHeaderSize];
};

int Input(CPlayStream& stream, const std::vector<uint8_t>& block)
{
    return stream.InputStreamData(block.data(), unsigned(block.size()));
}

TEST(PlayStreamTest, OpensInEitherModeAndRefusesWhatItCannotTake)
{
    EXPECT_EQ(StdTimeToSimpStr(-1), "00000000000000");
    EXPECT_EQ(StdTimeToSimpDateStr(-1), "00000000");
    EXPECT_EQ(StdTimeToSimpStr(long(kStart)), "20261217093000");
    EXPECT_EQ(StdTimeToSimpDateStr(long(kStart)), "20261217");

    Camera camera;
    {
        // Every port taken: no play.
        std::vector<int32_t> ports;
        for (int32_t port; Rendra4_GetPort(&port);)
            ports.push_back(port);
        CPlayStream portless;
        EXPECT_FALSE(portless.Play(camera.Header(), 40, nullptr, true, true));
        EXPECT_EQ(portless.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 25));
        for (int32_t port : ports)
            Rendra4_FreePort(port);
    }

    CPlayStream stream;
    const std::vector<uint8_t> frames = camera.Frames(10);
    EXPECT_EQ(Input(stream, frames), 1);  // closed
    // Display control is refused while closed.
    using Call = bool (*)(CPlayStream&);
    const Call closed[] = { [](CPlayStream& s) { return s.Pause(true); }, [](CPlayStream& s) { return s.Frame(); },
                            [](CPlayStream& s) { return s.Fast(); }, [](CPlayStream& s) { return s.Normal(); },
                            [](CPlayStream& s) { return s.OpenSound(); },
                            [](CPlayStream& s) { return s.SetDisplayRegion(0.1f, 0.1f, 0.5f, 0.5f); } };
    for (Call call : closed) {
        EXPECT_FALSE(call(stream));
        EXPECT_EQ(stream.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 0));
    }
    EXPECT_EQ(stream.GetOSDTime(), -1);

    // Live: the header is not kept; a block the player cannot take is
    // dropped at once.
    ASSERT_TRUE(stream.Play(camera.Header(), 40, nullptr, true, true));
    EXPECT_FALSE(stream.IsEqualToStreamHead(camera.Header()));
    EXPECT_EQ(Input(stream, frames), 0);
    const std::vector<uint8_t> huge(CPlayStream::kSourceBufferSize + 1, 0);
    EXPECT_EQ(Input(stream, huge), 2);
    ASSERT_TRUE(WaitFor([&] { return stream.GetOSDTime() == kStart; }));
    EXPECT_TRUE(stream.SetDisplayRegion(0.5f, 0.5f, 0.25f, 0.75f));  // inverted: the whole picture
    EXPECT_TRUE(stream.SetDisplayRegion(0.25f, 0.25f, 0.75f, 0.75f));

    // Playback: the header is kept, and a block that can never fit does
    // not keep its feeder waiting.
    ASSERT_TRUE(stream.Play(camera.Header(), 40, nullptr, false, false));
    EXPECT_TRUE(stream.IsEqualToStreamHead(camera.Header()));
    EXPECT_EQ(Input(stream, huge), 2);
    EXPECT_FALSE(stream.m_bDropWhenFull);
    stream.Stop();
    EXPECT_FALSE(stream.IsEqualToStreamHead(camera.Header()));
    EXPECT_EQ(stream.GetSourceBufferRemain(), 0u);
}

TEST(PlayStreamTest, SpeedStepsPauseAndSingleFrames)
{
    Camera camera;
    CPlayStream stream;
    ASSERT_TRUE(stream.Play(camera.Header(), 40, nullptr, false, false));

    EXPECT_EQ(stream.SetSpeedTo(4), 0);
    EXPECT_EQ(stream.SetSpeedTo(3), 3);
    EXPECT_EQ(stream.m_iSpeed, 3);
    EXPECT_FALSE(stream.Fast());
    EXPECT_EQ(stream.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 0));
    EXPECT_EQ(stream.SetSpeedTo(-3), -6);
    EXPECT_FALSE(stream.Slow());
    EXPECT_EQ(stream.SetSpeedTo(-3), 0);
    ASSERT_TRUE(stream.Normal());
    EXPECT_EQ(stream.m_iSpeed, 0);

    ASSERT_TRUE(stream.Pause(true));
    EXPECT_TRUE(stream.Pause(true));
    SnapshotParam param;
    EXPECT_FALSE(stream.Snapshot(param));  // paused: at once
    EXPECT_EQ(stream.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 12));
    ASSERT_TRUE(stream.Frame());
    EXPECT_FALSE(stream.m_bPaused);
    EXPECT_TRUE(stream.m_bStepping);
    EXPECT_FALSE(stream.Snapshot(param));
    EXPECT_EQ(stream.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 12));
    ASSERT_TRUE(stream.Fast());  // a speed step leaves the pause
    ASSERT_TRUE(stream.Normal());
    EXPECT_FALSE(stream.m_bStepping);
    EXPECT_EQ(stream.m_iSpeed, 0);
}

// A snapshot taken while frames keep coming, as a live stream's do.
bool SnapshotWhileFed(CPlayStream& stream, Camera& camera, const SnapshotParam& param)
{
    std::atomic<bool> feeding{ true };
    std::thread feeder([&] {
        while (feeding) {
            Input(stream, camera.Frames(1));
            ZORP_Sleep(5);
        }
    });
    const bool taken = stream.Snapshot(param);
    feeding = false;
    feeder.join();
    return taken;
}

class SnapshotTest : public DBTest {
public:
    void SetUp() override
    {
        DBTest::SetUp();
        CSystemCfgMgr* settings = CSingleton<CSystemCfgMgr>::Instance();
        settings->InitSystemMgr();
        ASSERT_TRUE(settings->GetSystemCfg()->SetCaptureFile(m_dir.Dir() + "Capture/"));
    }
    void TearDown() override
    {
        CSingleton<CSystemCfgMgr>::Instance()->UninitSystemMgr();
        DBTest::TearDown();
    }
};

TEST_F(SnapshotTest, TheNextFrameBecomesAJpegInTheDateFolder)
{
    Camera camera;
    CPlayStream stream;
    SnapshotParam param;
    param.ChannelLSH = 4;
    param.StreamLSH = 9;
    param.GroupName = "Hall/../up";
    param.StreamName = "Door\\..\\1";
    ASSERT_TRUE(stream.Play(camera.Header(), 40, nullptr, true, true));
    EXPECT_FALSE(stream.Snapshot(param));  // no frame shown yet
    EXPECT_EQ(stream.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 12));

    ASSERT_EQ(Input(stream, camera.Frames(1)), 0);
    ASSERT_TRUE(WaitFor([&] { return RendraSim_ShownFrames(stream.m_iPort) == 1; }));
    EXPECT_EQ(stream.GetOSDTime(), kStart);
    // No further frame within the wait: refused, and the frame that comes
    // after the waiter gave up finds nothing to signal.
    CTimeLimits::Set(CTimeLimits::SNAPSHOT_WAIT, 20);
    EXPECT_FALSE(stream.Snapshot(param));
    CTimeLimits::Restore();
    EXPECT_EQ(stream.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 12));
    ASSERT_EQ(Input(stream, camera.Frames(1)), 0);

    const bool taken = SnapshotWhileFed(stream, camera, param);
    ASSERT_TRUE(taken);

    const tagSnapshotFileData& record = stream.m_struSnapshot;
    const std::string folder = m_dir.Dir() + "Capture/20261217/";
    const std::string name = record.FileName;
    EXPECT_EQ(name.rfind("Hallup_Door1_20261217093000_", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
    EXPECT_EQ(std::string(record.FilePath), folder + name);
    EXPECT_EQ(record.ChannelLSH, 4u);
    EXPECT_EQ(record.StreamLSH, 9u);
    EXPECT_GT(record.FileSize, 1000);
    EXPECT_EQ(std::filesystem::file_size(record.FilePath), uintmax_t(record.FileSize));
    std::ifstream file(record.FilePath, std::ios::binary);
    unsigned char start[2] = {};
    file.read(reinterpret_cast<char*>(start), 2);
    EXPECT_EQ(start[0], 0xFF);  // a JPEG
    EXPECT_EQ(start[1], 0xD8);
}

TEST_F(SnapshotTest, APathLongerThanItsRowIsRefusedAndLeavesNoFile)
{
    // Under a deep folder the row would keep the path cut: a snapshot the
    // client could neither show nor delete.
    const std::string folder = m_dir.Dir() + std::string(220, 'c') + "/";
    ASSERT_TRUE(CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg()->SetCaptureFile(folder));
    Camera camera;
    CPlayStream stream;
    SnapshotParam param;
    param.GroupName = "Hall";
    param.StreamName = "Door";
    ASSERT_TRUE(stream.Play(camera.Header(), 40, nullptr, true, true));
    ASSERT_EQ(Input(stream, camera.Frames(1)), 0);
    ASSERT_TRUE(WaitFor([&] { return RendraSim_ShownFrames(stream.m_iPort) == 1; }));
    const bool taken = SnapshotWhileFed(stream, camera, param);
    EXPECT_FALSE(taken);
    EXPECT_EQ(stream.GetLastErrorCode(), CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN,
                                                                    CFileMgr::ERROR_SNAPSHOT_PATH));
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
