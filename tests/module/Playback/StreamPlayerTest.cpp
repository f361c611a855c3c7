// Stream players over the simulated recordings: a list played across its
// files and gaps, a header that never comes, and the mixed player's choice
// between the device and the recorder.
#include "RecordedWorld.h"

#include "Playback/CMixStreamPlayerEx.h"
#include "Playback/CStreamPlayer.h"

#include <gtest/gtest.h>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

void* const kWindow = reinterpret_cast<void*>(uintptr_t(0x51));

uint64_t Own(uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, code);
}

class StreamPlayerTest : public RecordedWorld {
public:
    CStreamPlayerParam* Param() const
    {
        auto* param = new CMixStreamPlayerParam;
        param->WindowHandle = kWindow;
        param->DeviceUserID = m_dvr;
        param->ChannelNo = 1;
        param->ChannelLSH = 3;
        param->StreamLSH = 7;
        param->GroupName = "Hall";
        param->StreamName = "Gate";
        param->RecorderUserID = m_nvr;
        param->RecorderChannelNo = 1;
        return param;
    }
};

using PlayerLog = StateLog<CStreamPlayer>;

}  // namespace

TEST_F(StreamPlayerTest, AListPlaysAcrossItsFilesAndGapsToItsEnd)
{
    // 10:00, 10:01, 10:03 and 10:04 are recorded; 10:02 is a gap.
    const std::vector<CPlaybackFile*> files = Files(false, At(0), At(5));
    ASSERT_EQ(files.size(), 4u);
    const struct {
        const char* name;
        time_t start;
        bool starts;
        int firstIndex;
        std::vector<int> states;
    } cases[] = {
        {"inside a file", At(3, 40), true, 2, {1, 2, 6}},
        {"in the gap: the next file's begin", At(2, 30), true, 2, {1, 2, 6}},
        {"after the last file", At(6), false, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStreamPlayer player(true);
        PlayerLog log(player);
        ASSERT_TRUE(player.SetParams(Param()));
        ASSERT_TRUE(player.SetPlaybackFiles(files));
        ASSERT_EQ(player.StartPlayback(long(c.start)), c.starts);
        if (!c.starts) {
            EXPECT_EQ(player.GetLastErrorCode(), Own(CStreamPlayer::ERROR_NO_FILE));
            EXPECT_FALSE(player.IsPlayback());
            EXPECT_EQ(player.GetCurPlayFile(), nullptr);
            EXPECT_EQ(player.GetOSDTime(), unsigned(-1));
            EXPECT_TRUE(log.States().empty());
            EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 0);
            continue;
        }
        EXPECT_EQ(player.GetCurPlayFile(), files[size_t(c.firstIndex)]);
        // Set up with the settings: a list given while playing is refused.
        EXPECT_FALSE(player.SetPlaybackFiles(files));
        EXPECT_EQ(player.GetLastErrorCode(), Own(CStreamPlayer::ERROR_NEED_STOP));
        ASSERT_TRUE(log.WaitForState(CStreamPlayer::StatePlayEnd, 60000));
        EXPECT_EQ(log.States(), c.states);
        EXPECT_FALSE(player.IsPlayback());
        EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 0);
    }
}

TEST_F(StreamPlayerTest, AHeaderThatNeverComesEndsTheStartOrTheMoveToTheNextFile)
{
    CTimeLimits::Set(CTimeLimits::PLAYBACK_HEADER_WAIT, 100);
    const std::vector<CPlaybackFile*> files = Files(false, At(0), At(2));
    ASSERT_EQ(files.size(), 2u);

    {
        SCOPED_TRACE("at the start");
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", CORLINK_SIM_HOLD_HEADER));
        CStreamPlayer player(true);
        PlayerLog log(player);
        ASSERT_TRUE(player.SetParams(Param()));
        ASSERT_TRUE(player.SetPlaybackFiles(files));
        EXPECT_FALSE(player.StartPlayback(long(At(0))));
        EXPECT_EQ(player.GetLastErrorCode(), Own(CStreamPlayer::ERROR_GET_STREAM));
        EXPECT_EQ(log.States(), std::vector<int>{CStreamPlayer::StateGetStreamTimeout});
        EXPECT_FALSE(player.IsPlayback());
        EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 0);
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", -1));
    }

    // Moving on: the plain player ends with an exception, the mixed one
    // (which finds nothing left) with the end of its lists.
    const struct {
        const char* name;
        bool mixed;
        std::vector<int> states;
    } cases[] = {
        {"plain player, next file", false, {1, 18, 7}},
        {"mixed player, next file", true, {1, 18, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CStreamPlayer> player(c.mixed ? new CMixStreamPlayerEx(true) : new CStreamPlayer(true));
        PlayerLog log(*player);
        ASSERT_TRUE(player->SetParams(Param()));
        if (c.mixed)
            ASSERT_TRUE(static_cast<CMixStreamPlayerEx&>(*player).SetPlaybackFiles(files, {}));
        else
            ASSERT_TRUE(player->SetPlaybackFiles(files));
        ASSERT_TRUE(player->StartPlayback(long(At(0, 30))));
        // The open stream has sent its header; the next one will not.
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", CORLINK_SIM_HOLD_HEADER));
        ASSERT_TRUE(WaitFor([&] { return log.States().size() == c.states.size(); }, std::chrono::milliseconds(60000)));
        EXPECT_EQ(log.States(), c.states);
        EXPECT_EQ(player->GetLastErrorCode(), Own(CStreamPlayer::ERROR_GET_STREAM));
        EXPECT_FALSE(player->IsPlayback());
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", -1));
    }
}

TEST_F(StreamPlayerTest, TheMixedPlayerTakesTheListThatHoldsTheMomentAndPlaybackPriorityBreaksTies)
{
    // The NVR keeps the same recordings as the device.
    const struct {
        const char* name;
        bool recorderFirst;
        std::vector<int> deviceMinutes;
        std::vector<int> recorderMinutes;
        time_t start;
        bool fromRecorder;
    } cases[] = {
        {"both hold it, device first", false, {0, 1}, {0, 1}, At(0, 20), false},
        {"both hold it, recorder first", true, {0, 1}, {0, 1}, At(0, 20), true},
        {"only the recorder holds it", false, {1}, {0}, At(0, 20), true},
        {"only the device holds it", true, {0}, {1}, At(0, 20), false},
        {"in a gap, the recorder's next file is earlier", false, {4}, {3}, At(2, 30), true},
        {"in a gap, the device's next file is earlier", true, {3}, {4}, At(2, 30), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetPriority(c.recorderFirst);
        std::vector<CPlaybackFile*> device, recorder;
        for (int minute : c.deviceMinutes)
            device.push_back(Files(false, At(minute), At(minute + 1)).at(0));
        for (int minute : c.recorderMinutes)
            recorder.push_back(Files(true, At(minute), At(minute + 1)).at(0));
        // Held after the header, so the choice can be seen while it plays.
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("nvr", 0));
        CMixStreamPlayerEx player(true);
        ASSERT_TRUE(player.SetParams(Param()));
        ASSERT_TRUE(player.SetPlaybackFiles(device, recorder));
        ASSERT_TRUE(player.StartPlayback(long(c.start)));
        EXPECT_EQ(CorlinkSim_PlaybackCount("nvr"), c.fromRecorder ? 1 : 0);
        EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), c.fromRecorder ? 0 : 1);
        ASSERT_NE(player.GetCurPlayFile(), nullptr);
        EXPECT_EQ(player.GetCurPlayFile()->GetFileType(),
                  c.fromRecorder ? CPlaybackFile::NVRContinuous : CPlaybackFile::DVRContinuous);
        EXPECT_EQ(player.GetCurPlayFile()->BegTime, std::max<long>(long(c.start), player.GetCurPlayFile()->BegTime));
        player.StopPlayback(false);
        EXPECT_EQ(CorlinkSim_PlaybackCount("nvr") + CorlinkSim_PlaybackCount("dvr"), 0);
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", -1));
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("nvr", -1));
    }
}
