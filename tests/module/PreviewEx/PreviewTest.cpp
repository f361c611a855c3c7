// Live previews of group cameras and bare channels over the simulated
// devices, decoding into a recording surface: their states, the player's
// settings, snapshots, local recording, and what a device's logout, login
// and a camera's deletion do to a running preview.
#include "../SimWorldFixture.h"
#include "AnnouncedFileSwap.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "PreviewEx/CPreviewChannel.h"
#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CRecord.h"
#include "PreviewEx/Private/CRealStreamMgr.h"
#include "Public/CTimeLimits.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include "ModelSupport.h"
#include "SimWorld.h"

#include <algorithm>
#include <rendra/RendraSim.h>
#include <storix/Storix.h>
#include <storix/StorixSim.h>
#include <simstream/Encoder.h>
#include <rendra/RendraSurface.h>
#include <tunnel/OsnClient.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

const char* const kWorld = R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-P-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="2" firstChannel="1"/>
  <device id="nojpeg" type="10" profile="encoder" serial="ZV-P-OLD" address="127.0.0.4" port="8000"
          password="Secret-1" analog="1" jpeg="refuse"/>
  <device id="relayed" type="9" profile="encoder" serial="ZV-P-RELAY" port="8000" rtspPort="554"
          password="Secret-1" analog="1" tunnel="relay"/>
  <device id="p2p" type="9" profile="encoder" serial="ZV-P-P2P" port="8000" rtspPort="554"
          password="Secret-1" analog="1" tunnel="p2p"/>
</world>)";

uint64_t Code(uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_OWN, code);
}

// A window that keeps what the player showed in it.
class Screen : public Rendra::Surface {
public:
    Screen() { Rendra::RegisterSurface(this, this); }
    ~Screen() { Rendra::UnregisterSurface(this); }
    void Present(const Rendra::FrameInfo& frame, const QImage&) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_frames;
        m_camera = frame.camera.toStdString();
    }
    int Frames()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }
    std::string Camera()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_camera;
    }

private:
    std::mutex m_mutex;
    int m_frames = 0;
    std::string m_camera;
};

// The states a preview notifies, each with the notifying thread as value.
class States : public CObserver {
public:
    explicit States(CBasePreview* preview) : m_preview(preview) { RegisterWith(preview); }
    ~States() override { UnregisterAll(); }
    void Update() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.push_back(int(m_preview->GetState()));
        m_valuesRight = m_valuesRight && m_preview->GetValue() == reinterpret_cast<void*>(uintptr_t(ZORP_Thread_GetSelfId()));
    }
    std::vector<int> Get()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_states;
    }
    bool Has(int state)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::find(m_states.begin(), m_states.end(), state) != m_states.end();
    }
    bool WaitFor(int state)
    {
        return ZelvioTest::WaitFor([&] { return Has(state); });
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.clear();
    }
    bool ValuesRight()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_valuesRight;
    }

private:
    CBasePreview* m_preview;
    std::mutex m_mutex;
    std::vector<int> m_states;
    bool m_valuesRight = true;
};

class PreviewTest : public SimWorldTest {
public:
    void SetUp() override
    {
        SimWorldTest::SetUp();
        CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_MANUAL);
        CTimeLimits::Set(CTimeLimits::REAL_STREAM_PASS, 5);
        m_group = CSingleton<CGroupMgr>::Instance()->CreateGroup("Hall");
    }
    void TearDown() override
    {
        m_group = CHandle<CGroup>();
        SimWorldTest::TearDown();
    }
    std::string World() const override { return kWorld; }
    std::string VideoFolder() const override { return RecordFolder().Dir(); }
    void ModelCleared() override
    {
        EXPECT_EQ(CSingleton<CRealStreamMgr>::Instance()->GetStreamCount(), 0u);
        CPreviewStream::SetRelayNotice(nullptr);
    }

    CHandle<CStream> Camera(const std::string& name, const std::string& address)
    {
        CHandle<CDevice> device
            = CSingleton<CDeviceMgr>::Instance()->CreateDeviceByIP(name, address, 8000, "admin", "Secret-1", "");
        EXPECT_TRUE(device->Login());
        return m_group->CreateStream(device->GetChannel(0), static_cast<unsigned long>(-1));
    }

    // Starts and waits for the picture.
    static void Play(CPreviewStream& preview, States& states, Screen& screen)
    {
        ASSERT_TRUE(preview.StartPreview(&screen));
        ASSERT_TRUE(states.WaitFor(7));
        ShowFrames(screen, 5);
    }
    // The clip row of the preview's last finished recording: its file, the
    // camera's, a local recording.
    static tagClipFileData ListedRecording(CPreviewStream& preview, const CHandle<CStream>& camera)
    {
        tagClipFileData stored;
        EXPECT_TRUE(CSingleton<CFileMgr>::Instance()->FindClipFileByLSH(stored, preview.m_struClipFile.LSH));
        EXPECT_EQ(std::string(stored.FilePath), preview.GetRecord().GetFinishedFile());
        EXPECT_EQ(stored.StreamLSH, camera->GetStreamData().LSH);
        EXPECT_EQ(stored.FileType, tagClipFileData::LocalRecord);
        return stored;
    }
    static void ShowFrames(Screen& screen, int count)
    {
        const int before = screen.Frames();
        ASSERT_TRUE(WaitFor([&] {
            CorlinkSim_AdvanceStreamTime("", 40);
            return screen.Frames() >= before + count;
        }));
    }

    CHandle<CGroup> m_group;
};

// A preview of the camera shown on a screen of its own, its picture there,
// its states logged.
struct ShownPreview {
    explicit ShownPreview(const CHandle<CStream>& camera)
    {
        preview.SetParem(camera);
        PreviewTest::Play(preview, states, screen);
    }

    CPreviewStream preview;
    States states{&preview};
    Screen screen;
};

}  // namespace

TEST_F(PreviewTest, ACameraPlaysLiveWithThePreviewStatesAndThePlayerSettings)
{
    ASSERT_TRUE(CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg()->SetNetworkPerformance(tagSystemParamData::Middle));
    ASSERT_TRUE(CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg()->SetPlayPerformance(tagSystemParamData::Low));
    CHandle<CStream> camera = Camera("Lobby", "127.0.0.2");
    CPreviewStream preview;
    States states(&preview);
    Screen screen;

    // No target yet.
    EXPECT_FALSE(preview.StartPreview(&screen));
    EXPECT_EQ(preview.GetLastErrorCode(), Code(1));
    EXPECT_FALSE(preview.Display(false));
    EXPECT_FALSE(preview.StartRecord());
    EXPECT_FALSE(preview.Snapshot());

    preview.SetParem(camera);
    Play(preview, states, screen);
    // The stream's worker may report the connection (7) before the start (1).
    const std::vector<int> first = states.Get();
    EXPECT_EQ(std::count(first.begin(), first.end(), 1), 1);
    EXPECT_EQ(screen.Camera(), "Camera 1");
    EXPECT_EQ(RendraSim_DisplayBuf(preview.m_playStream.m_iPort), 7u);
    EXPECT_EQ(RendraSim_ThrownBFrames(preview.m_playStream.m_iPort), 2u);
    EXPECT_EQ(preview.GetUserID(), camera->m_hChannel->GetHostDeviceUserID());
    EXPECT_EQ(preview.GetChannelNo(), 1);
    EXPECT_TRUE(preview.Display(true));  // already shown: nothing changes

    // The same camera again keeps it running; a second start stops the first.
    preview.SetParem(camera);
    EXPECT_TRUE(preview.IsPreviewing());
    states.Clear();
    ASSERT_TRUE(preview.StartPreview(&screen));
    ASSERT_TRUE(states.WaitFor(7));
    const std::vector<int> seen = states.Get();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], 2);
    std::vector<int> started(seen.begin() + 1, seen.begin() + 3);
    std::sort(started.begin(), started.end());
    EXPECT_EQ(started, std::vector<int>({1, 7}));
    ShowFrames(screen, 3);

    // Hidden, the player pauses; shown again, it plays on.
    ASSERT_TRUE(preview.Display(false));
    EXPECT_TRUE(preview.m_playStream.m_bPaused);
    ASSERT_TRUE(preview.Display(true));
    ShowFrames(screen, 2);

    preview.StopPreview();
    EXPECT_EQ(states.Get().back(), 2);
    EXPECT_FALSE(preview.IsPreviewing());
    EXPECT_EQ(CSingleton<CRealStreamMgr>::Instance()->GetStreamCount(), 0u);
    EXPECT_TRUE(states.ValuesRight());
}

TEST_F(PreviewTest, AFailingConnectionIsReportedAndTheNextOneResumes)
{
    CHandle<CStream> camera = Camera("Lobby", "127.0.0.2");
    ASSERT_TRUE(CorlinkSim_FailNextLiveOpen("dvr", 4));
    CTimeLimits::Set(CTimeLimits::REAL_STREAM_SILENCE, 20);
    CPreviewStream preview;
    States states(&preview);
    Screen screen;
    preview.SetParem(camera);
    ASSERT_TRUE(preview.StartPreview(&screen));
    ASSERT_TRUE(states.WaitFor(8));
    EXPECT_EQ(preview.GetLastErrorCode(), CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_DEVICE_SDK, 4));
    EXPECT_TRUE(preview.IsPreviewing());
    ASSERT_TRUE(states.WaitFor(7));
    ShowFrames(screen, 3);
}

// Snapshots come from the device, or from the decoded picture when the
// device refuses; either way the row is written for a file that exists.
TEST_F(PreviewTest, ASnapshotIsRegisteredWhetherTheDeviceOrThePlayerTakesIt)
{
    struct Case {
        const char* device;
        const char* address;
        bool fromPlayer;
    };
    for (const Case& c : {Case{"dvr", "127.0.0.2", false}, Case{"nojpeg", "127.0.0.4", true}}) {
        SCOPED_TRACE(c.device);
        CHandle<CStream> camera = Camera(c.device, c.address);
        ShownPreview shown(camera);
        CPreviewStream& preview = shown.preview;

        // Frames keep coming while the player waits for one to picture.
        std::atomic<bool> done{false};
        std::thread feeder([&] {
            while (!done) {
                CorlinkSim_AdvanceStreamTime("", 40);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        const bool taken = preview.Snapshot();
        done = true;
        feeder.join();
        ASSERT_TRUE(taken) << preview.GetLastErrorCode();

        const tagSnapshotFileData row = preview.m_struSnapshotFile;
        tagSnapshotFileData stored;
        ASSERT_TRUE(CSingleton<CFileMgr>::Instance()->FindSnapshotFileByLSH(stored, row.LSH));
        EXPECT_EQ(stored.StreamLSH, camera->GetStreamData().LSH);
        EXPECT_TRUE(std::filesystem::exists(stored.FilePath));
        EXPECT_EQ(std::string(stored.FilePath) == preview.m_playStream.m_struSnapshot.FilePath, c.fromPlayer);
        EXPECT_GT(stored.FileSize, 0);
        const std::string folder = m_dir.Dir() + "Capture/" + StdTimeToSimpDateStr(long(time(nullptr))) + "/";
        EXPECT_EQ(std::string(stored.FilePath).rfind(folder, 0), 0u) << stored.FilePath;
        EXPECT_EQ(std::string(stored.FileName).rfind("Hall_" + std::string(c.device) + "_Camera01_", 0), 0u)
            << stored.FileName;
        preview.StopPreview();
    }
}

TEST_F(PreviewTest, ASnapshotPathLongerThanItsRowIsRefusedBeforeTheDeviceIsAsked)
{
    // The device would write its picture under the cut path and the row
    // would name no file.
    const std::string folder = m_dir.Dir() + std::string(220, 'c') + "/";
    ASSERT_TRUE(CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg()->SetCaptureFile(folder));
    CHandle<CStream> camera = Camera("dvr", "127.0.0.2");
    ShownPreview shown(camera);
    CPreviewStream& preview = shown.preview;
    EXPECT_FALSE(preview.Snapshot());
    EXPECT_EQ(preview.GetLastErrorCode(), CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN,
                                                                     CFileMgr::ERROR_SNAPSHOT_PATH));
    EXPECT_FALSE(std::filesystem::exists(folder));
    std::vector<tagSnapshotFileData> rows;
    CSingleton<CFileMgr>::Instance()->FindSnapshotFilesByStream(rows, 0, long(time(nullptr)) + 86400,
                                                                camera->GetStreamData().LSH);
    EXPECT_TRUE(rows.empty());
    preview.StopPreview();
}

TEST_F(PreviewTest, ALoggedOutDeviceKeepsThePictureAndItsLoginResumesIt)
{
    CHandle<CStream> camera = Camera("Lobby", "127.0.0.2");
    CHandle<CDevice> device = CSingleton<CDeviceMgr>::Instance()->FindDevice(camera->m_hChannel->m_struChannel.DeviceLSH);
    CPreviewStream preview;
    States states(&preview);
    Screen screen;
    preview.SetParem(camera);
    Play(preview, states, screen);
    states.Clear();

    device->Logout();
    EXPECT_TRUE(states.Get().empty());
    EXPECT_TRUE(preview.IsPreviewing());
    EXPECT_TRUE(preview.m_playStream.m_bPlaying);
    EXPECT_NE(preview.m_playStream.GetOSDTime(), -1);  // the last picture stays
    EXPECT_EQ(CSingleton<CRealStreamMgr>::Instance()->GetStreamCount(), 0u);

    ASSERT_TRUE(device->Login());
    ASSERT_TRUE(states.WaitFor(7));
    ShowFrames(screen, 3);
    EXPECT_EQ(states.Get().front(), 7);

    // The camera goes: the preview ends and refuses to start again.
    m_group->Delete(camera);
    EXPECT_EQ(states.Get().back(), 2);
    EXPECT_FALSE(preview.IsPreviewing());
    EXPECT_FALSE(preview.IsEnabled());
    EXPECT_EQ(CSingleton<CRealStreamMgr>::Instance()->GetStreamCount(), 0u);
    EXPECT_FALSE(preview.StartPreview(&screen));
    EXPECT_EQ(preview.GetLastErrorCode(), Code(1));
}

// A device reached through a relayed tunnel ends its preview after the relay
// limit, once told; peer-to-peer and direct devices keep theirs.
TEST_F(PreviewTest, OnlyARelayedTunnelEndsThePreviewAfterTheLimit)
{
    CTimeLimits::Set(CTimeLimits::PREVIEW_RELAY_LIMIT, 40);
    CTimeLimits::Set(CTimeLimits::PREVIEW_RELAY_STEP, 2);
    std::atomic<int> notices{0};
    CPreviewStream::SetRelayNotice([&] { ++notices; });
    struct Case {
        const char* serial;  // empty: the device by address
        int type;
        bool stops;
    };
    const Case cases[] = {{"ZV-P-RELAY", CPreviewStream::CONNECT_RELAY, true},
                          {"ZV-P-P2P", CPreviewStream::CONNECT_P2P, false},
                          {"", CPreviewStream::CONNECT_DIRECT, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        notices = 0;
        CHandle<CDevice> device = *c.serial
            ? CSingleton<CDeviceMgr>::Instance()->CreateDeviceByDeviceID(c.serial, c.serial, 8000, "admin",
                                                                         "Secret-1", "")
            : CSingleton<CDeviceMgr>::Instance()->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin",
                                                                   "Secret-1", "");
        ASSERT_TRUE(device->Login());
        CHandle<CStream> camera = m_group->CreateStream(device->GetChannel(0), static_cast<unsigned long>(-1));
        CPreviewStream preview;
        States states(&preview);
        preview.SetParem(camera);
        ASSERT_TRUE(preview.StartPreviewEx(nullptr));
        ASSERT_TRUE(WaitFor([&] { return preview.isFinished(); }));
        EXPECT_EQ(preview.GetConnectType(), c.type);
        EXPECT_EQ(notices.load(), c.stops ? 1 : 0);
        EXPECT_EQ(preview.IsPreviewing(), !c.stops);
        EXPECT_EQ(states.Has(2), c.stops);
        preview.StopPreview();
    }
}

TEST_F(PreviewTest, AChannelPreviewPlaysButNeitherSnapshotsNorRecords)
{
    CHandle<CStream> camera = Camera("Lobby", "127.0.0.2");
    const int userId = camera->m_hChannel->GetHostDeviceUserID();
    CPreviewChannel preview;
    States states(&preview);
    Screen screen;
    EXPECT_FALSE(preview.StartPreview(&screen));
    EXPECT_FALSE(preview.SetParams(-1, 1, 0, false));
    ASSERT_TRUE(preview.SetParams(userId, 2, 0, false));
    ASSERT_TRUE(preview.StartPreview(&screen));
    ASSERT_TRUE(states.WaitFor(7));
    EXPECT_FALSE(preview.SetParams(userId, 1, 0, false));
    EXPECT_EQ(preview.GetChannelNo(), 2);
    ASSERT_TRUE(WaitFor([&] {
        CorlinkSim_AdvanceStreamTime("", 40);
        return screen.Frames() >= 3;
    }));
    EXPECT_EQ(screen.Camera(), "Camera 2");

    EXPECT_FALSE(preview.Snapshot());
    EXPECT_EQ(preview.GetLastErrorCode(), Code(1));
    EXPECT_FALSE(preview.StartRecord());
    EXPECT_EQ(preview.GetLastErrorCode(), Code(1));
    preview.StopPreview();
    EXPECT_EQ(states.Get().back(), 2);
}

// A finished record file becomes a clip row with a cover picture beside it.
TEST_F(PreviewTest, ARecordFileBecomesAClipWithItsCoverBesideIt)
{
    CHandle<CStream> camera = Camera("Lobby", "127.0.0.2");
    ShownPreview shown(camera);
    CPreviewStream& preview = shown.preview;
    States& states = shown.states;
    Screen& screen = shown.screen;
    ASSERT_TRUE(preview.StartRecord());
    EXPECT_TRUE(states.Has(3));
    ShowFrames(screen, 30);
    preview.StopPreview();
    EXPECT_TRUE(states.Has(4));
    ASSERT_TRUE(states.WaitFor(5));

    const std::string path = preview.GetRecord().GetFinishedFile();
    const tagClipFileData stored = ListedRecording(preview, camera);
    EXPECT_TRUE(std::filesystem::exists(path));
    const std::filesystem::path cover = std::filesystem::path(path).replace_extension(".jpg");
    EXPECT_TRUE(std::filesystem::exists(cover)) << cover;
    EXPECT_EQ(std::string(stored.Picture), cover.filename().string());
    EXPECT_LE(stored.FileStartTime, stored.FileStopTime);
    EXPECT_EQ(stored.FileSize, std::filesystem::file_size(path));
}

// A recording that a full disk ends (the free space below the room the
// library keeps, or a write the disk refuses) is registered at once, clip
// row and cover, as one the user stops, before the disk-full state and the
// stop are notified; the user's stop afterwards adds nothing.
TEST_F(PreviewTest, ARecordingAFullDiskEndsGetsItsClipRowAtOnce)
{
    struct Case {
        const char* name;
        bool noRoom;
        bool noPicture;  // the disk takes no cover picture either
    };
    const Case cases[] = {
        { "the free space below the reserve", true, false },
        { "a write the disk refuses", false, false },
        { "a write the disk refuses, and then the cover picture", false, true },
    };
    CHandle<CStream> camera = Camera("Lobby", "127.0.0.2");
    ShownPreview shown(camera);
    CPreviewStream& preview = shown.preview;
    States& states = shown.states;
    Screen& screen = shown.screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorixSim_SetFreeSpace(int64_t(1) << 40);
        states.Clear();
        ASSERT_TRUE(preview.StartRecord());
        ShowFrames(screen, 30);
        if (c.noRoom)
            StorixSim_SetFreeSpace(4096);
        else
            StorixSim_FailNextWrite(ENOSPC);
        if (c.noPicture)
            RendraSim_FailNextPicture();
        // Until the library has ended it, while the preview goes on.
        ASSERT_TRUE(WaitFor([&] {
            CorlinkSim_AdvanceStreamTime("", 40);
            return states.Has(4);
        }));
        EXPECT_FALSE(preview.GetRecord().IsRecording());
        std::vector<int> seen = states.Get();
        seen.erase(std::remove_if(seen.begin(), seen.end(), [](int state) { return state < 3 || state > 6; }),
                   seen.end());
        EXPECT_EQ(seen, (std::vector<int>{ 3, 5, 6, 4 })) << "registered before the full disk is told";

        const std::string path = preview.GetRecord().GetFinishedFile();
        const tagClipFileData stored = ListedRecording(preview, camera);
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(stored.FileSize, std::filesystem::file_size(path));
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "the recording is kept";
        const std::filesystem::path cover = std::filesystem::path(path).replace_extension(".jpg");
        EXPECT_EQ(std::filesystem::exists(cover), !c.noPicture) << cover;
        EXPECT_EQ(std::string(stored.Picture), c.noPicture ? std::string() : cover.filename().string());
        COwnFileJournal::Entry entry;
        EXPECT_FALSE(COwnFileJournal::Instance().Find(path, entry)) << "still open in the journal";

        // The user's stop now: nothing more to finish.
        const uint32_t clip = preview.m_struClipFile.LSH;
        preview.GetRecord().StopRecord();
        EXPECT_EQ(preview.m_struClipFile.LSH, clip);
    }
    StorixSim_SetFreeSpace(int64_t(1) << 40);
    preview.StopPreview();
}

// Between the library's making of a recording and its first message, the
// file is moved aside and a playable video of the user's put at its name:
// the finished recording's message names the file the library made, so the
// user's video is neither registered as the recording nor given a cover
// beside it, and stays as it is.
TEST_F(PreviewTest, AFinishedRecordingIsRegisteredOnlyWhileItsNameIsTheFileTheLibraryMade)
{
    // The user's video: of the format the player reads.
    SimStream::Encoder::Source source;
    source.cameraName = "Holiday";
    source.start = 1700000000;
    SimStream::Encoder encoder(source);
    uint8_t header[SimStream::kHeaderSize];
    encoder.Header(header);
    std::string theirs(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<uint8_t> frame;
    for (int n = 0; n < 50; ++n) {
        encoder.NextFrame(&frame);
        theirs.append(reinterpret_cast<const char*>(frame.data()), frame.size());
    }
    AnnouncedFileSwap swap(theirs);
    CHandle<CStream> camera = Camera("Lobby", "127.0.0.2");
    ShownPreview shown(camera);
    CPreviewStream& preview = shown.preview;
    States& states = shown.states;
    Screen& screen = shown.screen;
    ASSERT_TRUE(preview.StartRecord());
    ShowFrames(screen, 30);
    preview.GetRecord().StopRecord();
    swap.End();
    preview.StopPreview();

    ASSERT_FALSE(swap.path.empty());
    EXPECT_EQ(preview.GetRecord().GetFinishedFile(), swap.path);
    EXPECT_FALSE(states.Has(5)) << "the user's video registered as the recording";
    std::vector<tagClipFileData> clips;
    CSingleton<CFileMgr>::Instance()->FindClipFilesByStream(clips, 0, 2000000000, camera->GetStreamData().LSH);
    EXPECT_TRUE(clips.empty());
    EXPECT_EQ(ReadFile(swap.path), theirs);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(swap.path).replace_extension(".jpg")))
        << "a cover made beside the user's video";
    EXPECT_TRUE(std::filesystem::exists(swap.path + ".aside"));
}

// The library's word that a recording is finished names a file the preview
// removes when no player can read it: only the very file the journal says
// the client began there goes, never one of the user's under that name or
// one the journal does not name.
TEST_F(PreviewTest, AFinishedRecordingNoPlayerReadsGoesOnlyWhileItIsTheFileTheClientBegan)
{
    CHandle<CStream> camera = Camera("Lobby", "127.0.0.2");
    ShownPreview shown(camera);
    CPreviewStream& preview = shown.preview;
    const std::filesystem::path folder = RecordFolder().Path() / "127.0.0.2_8000_1_1_-1";
    std::filesystem::create_directories(folder);
    const auto finish = [&](const std::filesystem::path& path) {
        STORIX_FILE_MESSAGE finished{};
        strncpy(finished.path, path.c_str(), sizeof finished.path - 1);
        RecordMsgCallBack(STORIX_MSG_FILE_FINISHED, &finished, sizeof finished, &preview.GetRecord());
    };
    // Begun by the client, and nothing a player reads was written: it goes.
    const std::filesystem::path own = folder / "127.0.0.2_8000_1_1_-1_20261231080000.mp4";
    ASSERT_TRUE(COwnFileJournal::Instance().Begin(COwnFileJournal::Kind::Recording, own.string(), 1));
    finish(own);
    EXPECT_FALSE(std::filesystem::exists(own));
    // Begun by the client and replaced by the user's file of that name.
    const std::filesystem::path replaced = folder / "127.0.0.2_8000_1_1_-1_20261231090000.mp4";
    ASSERT_TRUE(COwnFileJournal::Instance().Begin(COwnFileJournal::Kind::Recording, replaced.string(), 1));
    std::filesystem::remove(replaced);
    WriteFile(replaced, "the user's video");
    finish(replaced);
    EXPECT_EQ(ReadFile(replaced), "the user's video");
    // Never begun by the client.
    const std::filesystem::path users = folder / "127.0.0.2_8000_1_1_-1_20261231100000.mp4";
    WriteFile(users, "the user's copy");
    finish(users);
    EXPECT_EQ(ReadFile(users), "the user's copy");
    preview.StopPreview();
}
