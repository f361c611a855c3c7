// Stream players over the simulated recordings: a list played across its
// files and gaps, a header that never comes, the mixed player's choice
// between the device and the recorder, speed and pause, a header again in
// the middle of a file, and clips and snapshots of what is played.
#include "RecordedWorld.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "Playback/CMixStreamPlayerEx.h"
#include "Playback/CStreamPlayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <future>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// A made-up handle that is not null. No window stands behind it, so it serves as a value to pass
// on and not as something to draw into.
void* const kWindow = reinterpret_cast<void*>(uintptr_t(0x51));

uint64_t Own(uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, code);
}

class StreamPlayerTest : public RecordedWorld {
public:
    CStreamPlayerParam* Param() const
    {
        // The mixed player's settings are made for both kinds of player and returned as the plain
        // one's type, so every test here can share them. The plain player does without the
        // recorder's part.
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

// A player whose play stream (and so its decoder port) a test can see.
class ProbedPlayer : public CStreamPlayer {
public:
    using CStreamPlayer::CStreamPlayer;
    // Opens the inherited stream to the tests, which take the decoder port from it and look at its
    // buffer and sound. The reference holds as long as the player does.
    CPlayStream& Stream() { return m_player; }
};

// A time after every file and row the tests make.
long Later()
{
    return long(time(nullptr)) + 86400;
}

// Lets the device's held playbacks send up to `frames` frames in all and
// waits until the decoder has shown everything it was given.
void ReleaseFrames(ProbedPlayer& player, int64_t frames)
{
    // The number is a total and not an increment: 50 and then 100 sends fifty more frames the
    // second time. A total below what has already been sent would never match the count and would
    // wait until the timeout.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", frames));
    // Both conditions are needed: the buffer is also empty before the frames arrive, and the sent
    // count says nothing about what the decoder has taken. A failure here leaves the helper and
    // not the test.
    ASSERT_TRUE(WaitFor([&] {
        return CorlinkSim_DevicePlaybackFramesSent("dvr") == frames && player.Stream().GetSourceBufferRemain() == 0;
    }));
}

}  // namespace

TEST_F(StreamPlayerTest, AListPlaysAcrossItsFilesAndGapsToItsEnd)
{
    // 10:00, 10:01, 10:03 and 10:04 are recorded; 10:02 is a gap.
    const std::vector<CPlaybackFile*> files = Files(false, At(0), At(5));
    // The gap leaves no entry in the list, so index 2 is the file of 10:03. The table below relies
    // on it.
    ASSERT_EQ(files.size(), 4u);
    const struct {
        const char* name;
        time_t start;
        bool starts;
        int firstIndex;
        // Both starts that succeed play file 2 and then file 3: 1 for the start, one 2 for the
        // move to the next file, 6 for the end of the list.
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
        // With no file at or after the moment the start fails before a stream is opened, so the
        // player looks as if it had never been used: no current file, no time, no state, no
        // playback at the device.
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
    // A tenth of a second, so a header that is held back ends the wait quickly; the moves to the
    // next file below set it anew for each case.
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
        // The timeout is the one state raised. A start that fails never reports that playing
        // began, and the playback opened at the device is closed again.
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
        // Both players start with 1 and meet the same timeout, 18. They differ in the last state:
        // 7 for the plain player, 6 for the mixed one.
        std::vector<int> states;
    } cases[] = {
        {"plain player, next file", false, {1, 18, 7}},
        {"mixed player, next file", true, {1, 18, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Held through the plain player's type so one body serves both; c.mixed decides the real
        // type and is what makes the cast below valid.
        std::unique_ptr<CStreamPlayer> player(c.mixed ? new CMixStreamPlayerEx(true) : new CStreamPlayer(true));
        PlayerLog log(*player);
        ASSERT_TRUE(player->SetParams(Param()));
        // The mixed player takes two lists, the device's and the recorder's. The second is empty
        // here, so after the timeout there is no recorder to turn to.
        if (c.mixed)
            ASSERT_TRUE(static_cast<CMixStreamPlayerEx&>(*player).SetPlaybackFiles(files, {}));
        else
            ASSERT_TRUE(player->SetPlaybackFiles(files));
        // The first header has the full wait (a loaded machine may be slow
        // to send it); only the one that never comes gets the short one.
        CTimeLimits::Set(CTimeLimits::PLAYBACK_HEADER_WAIT, 5000);
        ASSERT_TRUE(player->StartPlayback(long(At(0, 30))));
        CTimeLimits::Set(CTimeLimits::PLAYBACK_HEADER_WAIT, 100);
        // The open stream has sent its header; the next one will not.
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", CORLINK_SIM_HOLD_HEADER));
        // Waits for the number of states and not for a certain one, since the last differs between
        // the cases; the comparison after it checks which they were.
        ASSERT_TRUE(WaitFor([&] { return log.States().size() == c.states.size(); }, std::chrono::milliseconds(60000)));
        EXPECT_EQ(log.States(), c.states);
        // The reason stays readable in both cases, even where the mixed player's last state looks
        // like an ordinary end.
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
        // Each number is a minute recorded by that side. In the last two rows the start, 2:30, is
        // held by neither, and 3:00 wins over 4:00 although the priority names the other side:
        // priority counts only when both hold the moment.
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
        // Set before the player is made, so the choice at the start is made under this case's
        // priority.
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
        // Exactly one of the two may be open: a player that tried both sides and kept both would
        // fail one of these lines.
        EXPECT_EQ(CorlinkSim_PlaybackCount("nvr"), c.fromRecorder ? 1 : 0);
        EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), c.fromRecorder ? 0 : 1);
        ASSERT_NE(player.GetCurPlayFile(), nullptr);
        EXPECT_EQ(player.GetCurPlayFile()->GetFileType(),
                  c.fromRecorder ? CPlaybackFile::NVRContinuous : CPlaybackFile::DVRContinuous);
        // True just when the file's begin is not before the start. For a start at 0:20 the current
        // file has to begin at 0:20 and no longer at 0:00; for a start in the gap the next file's
        // own begin, 3:00, passes as it is.
        EXPECT_EQ(player.GetCurPlayFile()->BegTime, std::max<long>(long(c.start), player.GetCurPlayFile()->BegTime));
        // Stopped while the frames are still held, so nothing is played between the checks and the
        // end of the case.
        player.StopPlayback(false);
        EXPECT_EQ(CorlinkSim_PlaybackCount("nvr") + CorlinkSim_PlaybackCount("dvr"), 0);
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", -1));
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("nvr", -1));
    }
}

TEST_F(StreamPlayerTest, SpeedPauseAndStepsReachTheDecoderAndAStateComesOnlyWithAChange)
{
    ProbedPlayer player(true);
    PlayerLog log(player);
    ASSERT_TRUE(player.SetParams(Param()));
    // Not playing: refused, nothing raised.
    EXPECT_FALSE(player.Pause(true));
    EXPECT_FALSE(player.Fast());
    // SetSpeedTo returns the steps it moved, so a refusal is 0 and not false; the table below
    // shows the same for a player that is running.
    EXPECT_EQ(player.SetSpeedTo(2), 0);
    EXPECT_TRUE(log.States().empty());

    // No frames flow during the steps, so the file cannot end and add states of its own between
    // two of them.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    ASSERT_TRUE(player.SetPlaybackFiles(Files(false, At(0), At(1))));
    ASSERT_TRUE(player.StartPlayback(long(At(0))));
    // Read once and used to the end of the test, over a stop and a new start: the player keeps its
    // decoder port.
    const int port = player.Stream().m_iPort;
    // The steps build on each other, each starting at the speed the one before left, so their
    // order must not be changed.
    const struct {
        const char* name;
        std::function<int()> call;
        // For SetSpeedTo this is the signed way travelled: from 1 to 3 gives 2, from 3 down to -2
        // gives -5. The other calls give 1 or 0. A move over several steps still raises one state.
        int result;
        std::vector<int> states;
        int speed;  // the decoder's step afterwards
    } steps[] = {
        {"pause", [&] { return int(player.Pause(true)); }, 1, {CStreamPlayer::StatePlayPause}, 0},
        {"pause again", [&] { return int(player.Pause(true)); }, 1, {}, 0},
        {"resume", [&] { return int(player.Pause(false)); }, 1, {CStreamPlayer::StatePlayResume}, 0},
        {"one step faster", [&] { return int(player.Fast()); }, 1, {CStreamPlayer::StatePlayFast}, 1},
        {"on to the fastest", [&] { return player.SetSpeedTo(3); }, 2, {CStreamPlayer::StatePlayFast}, 3},
        {"past the fastest", [&] { return int(player.Fast()); }, 0, {}, 3},
        {"to where it is", [&] { return player.SetSpeedTo(3); }, 0, {}, 3},
        {"beyond the range", [&] { return player.SetSpeedTo(4); }, 0, {}, 3},
        {"down to slow", [&] { return player.SetSpeedTo(-2); }, -5, {CStreamPlayer::StatePlaySlow}, -2},
        {"one step slower", [&] { return int(player.Slow()); }, 1, {CStreamPlayer::StatePlaySlow}, -3},
        {"past the slowest", [&] { return int(player.Slow()); }, 0, {}, -3},
        {"normal", [&] { return int(player.Normal()); }, 1, {CStreamPlayer::StatePlayNormal}, 0},
        {"one frame", [&] { return int(player.Frame()); }, 1, {CStreamPlayer::StatePlayFrame}, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Emptied before the call, so the states compared are this step's alone, and an empty list
        // means that it raised none.
        log.Clear();
        EXPECT_EQ(step.call(), step.result);
        EXPECT_EQ(log.States(), step.states);
        EXPECT_EQ(RendraSim_SpeedStep(port), step.speed);
        // A call that changes nothing because the speed is at its limit, already there or out of
        // range also sets an error. Pausing twice does not count as one: it returns 1 and stays
        // silent.
        if (step.result == 0) {
            EXPECT_NE(player.GetLastErrorCode(), 0u);
        }
    }

    // The speed holds into the next file; a stop takes it back to normal.
    player.StopPlayback(false);
    // The stop before this is required, since a list is refused while playing. Two files are
    // needed now to have one to move on to.
    ASSERT_TRUE(player.SetPlaybackFiles(Files(false, At(0), At(2))));
    // Starting one second before the end leaves 25 frames of the first file, so the move to the
    // next comes at once.
    ASSERT_TRUE(player.StartPlayback(long(At(0, 59))));
    ASSERT_EQ(player.SetSpeedTo(2), 2);
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 25));  // the first file's last second
    // The current file is null when nothing is playing, so the pointer is tested before its begin
    // is read. The begin of the second file is the sign that the move has happened.
    ASSERT_TRUE(WaitFor([&] {
        const CPlaybackFile* file = player.GetCurPlayFile();
        return file && file->BegTime == long(At(1));
    }));
    EXPECT_EQ(RendraSim_SpeedStep(port), 2);
    player.StopPlayback(false);
    // The same port is asked after the stop, so the speed of one playback is not carried into the
    // next.
    EXPECT_EQ(RendraSim_SpeedStep(port), 0);
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", -1));
}

TEST_F(StreamPlayerTest, AHeaderInTheMiddleOfAFileIsIgnoredWhenItIsTheSameAndRestartsTheDecoderKeepingItsSettingsWhenNot)
{
    ASSERT_TRUE(Zelvio::CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg()->SetPlayPerformance(
        tagSystemParamData::Middle));
    const struct {
        const char* name;
        bool newSession;
        // A new header closes the clip file first, then the sound goes off and on again around the
        // decoder's restart. The same header leaves no trace at all.
        std::vector<int> statesAtTheHeader;
        uint32_t shownAfter;  // frames the decoder has shown of the 100 sent
        size_t clipFiles;
    } cases[] = {
        // Frame 50 is a key frame: a restarted decoder shows all that follow.
        {"the same header", false, {}, 100, 1},
        {"a new session's header", true,
         {CStreamPlayer::StateClipFileDone, CStreamPlayer::StateSoundClose, CStreamPlayer::StateSoundOpen}, 50, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The number of clip rows is checked at the end of each case, and the search there covers
        // all times, so rows from the case before would be counted.
        Exec("DELETE FROM TInfo_ClipFile");
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
        ProbedPlayer player(true);
        PlayerLog log(player);
        ASSERT_TRUE(player.SetParams(Param()));
        ASSERT_TRUE(player.SetPlaybackFiles(Files(false, At(0), At(1))));
        ASSERT_TRUE(player.StartPlayback(long(At(0))));
        const int port = player.Stream().m_iPort;
        ASSERT_EQ(player.SetSpeedTo(2), 2);
        ASSERT_TRUE(player.StartClips());
        ASSERT_TRUE(player.Stream().OpenSound());
        ReleaseFrames(player, 50);
        // The shown count itself is waited for, so the header falls between the fiftieth frame and
        // the next, and the numbers after it can be exact.
        ASSERT_TRUE(WaitFor([&] { return RendraSim_ShownFrames(port) == 50; }));
        // Drops the states of the start, the speed, the clip and the sound, leaving what the
        // header causes.
        log.Clear();

        // The result is the number of playbacks that were sent the header: the one this player has
        // open.
        ASSERT_EQ(CorlinkSim_ResendPlaybackHeaders("dvr", c.newSession), 1);
        // A hundred in all, so fifty after the header. A restarted decoder counts from zero and
        // ends at 50; one that went on ends at 100.
        ReleaseFrames(player, 100);
        EXPECT_TRUE(WaitFor([&] { return RendraSim_ShownFrames(port) == c.shownAfter; }))
            << RendraSim_ShownFrames(port);
        EXPECT_EQ(log.States(), c.statesAtTheHeader);
        EXPECT_EQ(RendraSim_SpeedStep(port), 2);
        // Along with the speed and the open sound, the throwing of B frames has to survive the
        // restart; the new decoder would otherwise begin with its defaults.
        EXPECT_EQ(RendraSim_ThrownBFrames(port), 1u);
        EXPECT_TRUE(player.Stream().IsSoundOpen());

        // The clip went on, in a file of its own after a new header.
        log.Clear();
        player.StopClips();
        // Stopping closes the clip file still being written and then ends the clip. After a new
        // session's header this is the second file, the first having been closed at the header.
        EXPECT_EQ(log.States(), (std::vector<int>{CStreamPlayer::StateClipFileDone, CStreamPlayer::StateClipStop}));
        std::vector<tagClipFileData> clips;
        CSingleton<CFileMgr>::Instance()->FindClipFilesByStream(clips, 0, Later(), 7);
        EXPECT_EQ(clips.size(), c.clipFiles);
        player.StopPlayback(false);
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", -1));
    }
}

TEST_F(StreamPlayerTest, ClipsAndSnapshotsOfWhatIsPlayedAreRegisteredOnlyByAPlayerThatRegisters)
{
    for (bool registers : {true, false}) {
        SCOPED_TRACE(registers ? "registering player" : "single-file player");
        // Both tables are emptied because the searches below take in all times: the single-file
        // player has to find nothing, not even the first pass's rows.
        Exec("DELETE FROM TInfo_ClipFile");
        Exec("DELETE FROM TInfo_SnapshotFile");
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
        ProbedPlayer player(registers);
        PlayerLog log(player);
        ASSERT_TRUE(player.SetParams(Param()));
        // Without a playback there is no frame to take, so the call returns false at once and does
        // not wait for one.
        EXPECT_FALSE(player.Snapshot());
        ASSERT_TRUE(player.SetPlaybackFiles(Files(false, At(3), At(4))));
        ASSERT_TRUE(player.StartPlayback(long(At(3))));
        log.Clear();
        ASSERT_TRUE(player.StartClips());
        // The second call still returns true, since the clip is running as asked; the single state
        // in the log shows that nothing was started again.
        ASSERT_TRUE(player.StartClips());  // already on: no second start
        EXPECT_EQ(log.States(), std::vector<int>{CStreamPlayer::StateClipStart});
        ReleaseFrames(player, 100);

        // A snapshot waits for the next frame shown: frames come one by one.
        std::future<bool> shot = std::async(std::launch::async, [&] { return player.Snapshot(); });
        // Snapshot blocks on its own thread while this one feeds frames 101, 102 and so on until
        // it returns. The async launch policy matters: a deferred call would never become ready,
        // and the loop would not end.
        for (int64_t frames = 101; shot.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready; ++frames)
            ReleaseFrames(player, frames);
        ASSERT_TRUE(shot.get());
        log.Clear();
        player.StopClips();
        EXPECT_EQ(log.States(), (std::vector<int>{CStreamPlayer::StateClipFileDone, CStreamPlayer::StateClipStop}));

        const tagClipFileData clip = player.GetLastClipFile();
        const tagSnapshotFileData picture = player.GetLastSnapshotFile();
        EXPECT_TRUE(std::filesystem::exists(clip.FilePath));
        // The cover shares the clip's path apart from the ending: the last four characters,
        // ".mp4", are replaced by ".jpg".
        EXPECT_TRUE(std::filesystem::exists(std::string(clip.FilePath).substr(0, strlen(clip.FilePath) - 4) + ".jpg"));
        EXPECT_EQ(clip.FileStartTime, At(3));
        EXPECT_EQ(clip.StreamLSH, 7u);
        EXPECT_TRUE(std::filesystem::exists(picture.FilePath));
        EXPECT_EQ(picture.ChannelLSH, 3u);
        std::vector<tagClipFileData> clips;
        CSingleton<CFileMgr>::Instance()->FindClipFilesByStream(clips, 0, Later(), 7);
        std::vector<tagSnapshotFileData> pictures;
        CSingleton<CFileMgr>::Instance()->FindSnapshotFilesByStream(pictures, 0, Later(), 7);
        // The files were checked above for both kinds of player; what differs is the database. A
        // player that registers has one row for each file, with the numbers it reported itself.
        if (registers) {
            ASSERT_EQ(clips.size(), 1u);
            EXPECT_EQ(clips[0].LSH, clip.LSH);
            EXPECT_EQ(std::string(clips[0].FilePath), clip.FilePath);
            ASSERT_EQ(pictures.size(), 1u);
            EXPECT_EQ(pictures[0].LSH, picture.LSH);
        } else {
            EXPECT_TRUE(clips.empty());
            EXPECT_TRUE(pictures.empty());
            // Without a row there is no number, so the clip and the picture report -1, while their
            // paths and times are filled in as usual.
            EXPECT_EQ(clip.LSH, uint32_t(-1));
            EXPECT_EQ(picture.LSH, uint32_t(-1));
        }
        player.StopPlayback(false);
        ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", -1));
    }
}
