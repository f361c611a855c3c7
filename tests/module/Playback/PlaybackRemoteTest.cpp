// Remote playback of a camera recorded on its device and on an NVR or a PC
// recorder: searches and their refusals, the recorder lookup, the merged
// list played end to end, seek, tags and downloads, the relay watch, the
// states passed on, the size estimate, and synchronous playback of several
// windows on the player's manual clock.
#include "../SimWorldFixture.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Playback/CDVRContinuousFile.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/Private/FrameTime.h"
#include "Playback/SynPlaybackRemote.h"
#include "Public/CTimeLimits.h"
#include "Public/Utility.h"

#include "ModelSupport.h"
#include "SimWorld.h"

#include <rendra/RendraSim.h>
#include <rendra/RendraSurface.h>
#include <tunnel/OsnClient.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// The device recorded 10:03 to 10:06, the NVR (its IP channel 2) kept 10:00
// to 10:05 of the same camera; the PC recorder keeps the second camera; the
// quad recorded its four channels 10:00 to 10:10; the kiosk is reached
// through a relay.
const char* const kWorld = R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-R-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="2" zero="1" firstChannel="1">
    <recordings channels="1" start="2026-03-01 10:03:00" end="2026-03-01 10:06:00" length="60"/>
    <recordings channels="2" start="2026-03-01 10:00:00" end="2026-03-01 10:06:00" length="60"/>
  </device>
  <nvr id="nvr" serial="ZV-R-NVR" address="127.0.0.3" port="8000" password="Secret-1" ip="4" firstChannel="1"
       firstIpChannel="1" firmware="4.0">
    <holds device="dvr" channel="1" as="2" start="2026-03-01 10:00:00" end="2026-03-01 10:05:00"/>
  </nvr>
  <nvr id="pc" serial="ZV-R-PC" address="127.0.0.4" port="8000" password="Secret-1" ip="2" firstChannel="1"
       firstIpChannel="1" firmware="4.1">
    <holds device="dvr" channel="2" as="1" start="2026-03-01 10:00:00" end="2026-03-01 10:02:00"/>
  </nvr>
  <device id="quad" type="1" profile="dvr" serial="ZV-R-QUAD" address="127.0.0.5" port="8000"
          password="Secret-1" analog="4" firstChannel="1">
    <recordings start="2026-03-01 10:00:00" end="2026-03-01 10:10:00" length="600"/>
  </device>
  <device id="relayed" type="9" profile="encoder" serial="ZV-R-RELAY" port="8000" rtspPort="554"
          password="Secret-1" analog="1" tunnel="relay">
    <recordings channels="1" start="2026-03-01 10:00:00" end="2026-03-01 10:02:00" length="60"/>
  </device>
</world>)";

// Puts module, submodule and code into one value, so that a test comparing it with
// GetLastErrorCode also notices a right code reported under the wrong submodule.
uint64_t Own(uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, code);
}

// A window that keeps the times of the frames shown in it.
class Screen : public Rendra::Surface {
public:
    // The object's own address is both the window and the surface drawn on, so tests pass &screen
    // to StartPlayback as the window. The destructor must take the registration back, or frames
    // could still be sent to a destroyed object.
    Screen() { Rendra::RegisterSurface(this, this); }
    ~Screen() { Rendra::UnregisterSurface(this); }
    void Present(const Rendra::FrameInfo& frame, const QImage&) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Unpacked to seconds, the frame's time compares directly with At(). The picture itself is
        // not looked at.
        m_times.push_back(UnpackFrameTime(frame.packedTime));
    }
    std::vector<long> Times()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A copy, so the caller can go through it without the lock while further frames are
        // presented.
        return m_times;
    }

private:
    std::mutex m_mutex;
    std::vector<long> m_times;
};

// The states a remote passed on, each checked to carry the notifying thread.
class RemoteLog : public CObserver {
public:
    // Registering comes last, in the constructor's body, when the mutex and the lists already
    // exist. A state notified at once therefore finds a usable log.
    explicit RemoteLog(CPlaybackRemote& remote) : m_remote(remote) { RegisterWith(&remote); }
    ~RemoteLog() override { UnregisterAll(); }
    void Update() override
    {
        // State, value and data are taken under one lock, so entry i of the states belongs to
        // entry i of the values even when several threads notify.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.push_back(int(m_remote.GetState()));
        m_values.push_back(m_remote.GetValue());
        // Update runs on the notifying thread, so that thread's own id is what the data must hold.
        // The flag is sticky: one wrong notification keeps it false to the end of the test, and
        // Clear does not reset it.
        m_dataRight = m_dataRight && m_remote.GetData() == reinterpret_cast<void*>(uintptr_t(ZORP_Thread_GetSelfId()));
    }
    std::vector<int> States()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_states;
    }
    std::vector<uint32_t> Values()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_values;
    }
    int Count(int state)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(std::count(m_states.begin(), m_states.end(), state));
    }
    // Counts what was logged since the last Clear, so a state that came before this call satisfies
    // it too. The name hides the free WaitFor inside the class, hence the qualified call.
    bool WaitFor(int state, int times = 1)
    {
        return ZelvioTest::WaitFor([&] { return Count(state) >= times; }, std::chrono::seconds(30));
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.clear();
        m_values.clear();
    }
    bool DataRight()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_dataRight;
    }

private:
    CPlaybackRemote& m_remote;
    std::mutex m_mutex;
    std::vector<int> m_states;
    std::vector<uint32_t> m_values;
    bool m_dataRight = true;
};

// Each test starts with a group, the logged-in "dvr" and an unpaced player clock. Recorders,
// cameras and the other devices are made by the tests that need them.
class PlaybackRemoteTest : public SimWorldTest {
public:
    void SetUp() override
    {
        SimWorldTest::SetUp();
        // Unpaced, the player shows frames without waiting for time to pass, so minutes of
        // recording play through quickly. A test that depends on distances between windows must
        // switch to the manual clock before it starts a playback.
        RendraSim_SetClock(RENDRA_CLOCK_UNPACED);
        CTimeLimits::Set(CTimeLimits::PLAYBACK_PASS, 2);
        CTimeLimits::Set(CTimeLimits::SYNC_PLAYBACK_PASS, 5);
        m_group = CSingleton<CGroupMgr>::Instance()->CreateGroup("Hall");
        m_dvr = CSingleton<CDeviceMgr>::Instance()->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin",
                                                                      "Secret-1", "");
        ASSERT_TRUE(m_dvr->Login());
    }
    void TearDown() override
    {
        // Tests hold a device's playback data back with an allowance of 0 or a small number; -1
        // lifts the limit again. The ids are those of kWorld, so a device added there and held by
        // a test belongs in this list too.
        for (const char* id : {"dvr", "nvr", "pc", "quad", "relayed"})
            CorlinkSim_SetPlaybackAllowance(id, -1);
        // The fixture lets go of its group and device before the base tears down, so that its
        // handles do not outlast the model they point into.
        m_group = CHandle<CGroup>();
        m_dvr = CHandle<CDevice>();
        SimWorldTest::TearDown();
    }
    std::string World() const override { return kWorld; }
    void ModelCleared() override
    {
        CSingleton<CNVRMgr>::Instance()->UninitNVRMgr();
        // The notice is static and outlives the test. The relay test gives it a lambda that refers
        // to a local counter, so a notice left in place would later write to a variable that is
        // gone.
        CPlaybackRemote::SetRelayNotice(nullptr);
        RendraSim_SetClock(RENDRA_CLOCK_REAL);
    }

    // A failed login is reported with EXPECT because the ASSERT macros return without a value and
    // cannot be used in a function that returns a handle.
    CHandle<CNVR> Recorder(const char* name, const char* address)
    {
        CHandle<CNVR> nvr = CSingleton<CNVRMgr>::Instance()->CreateNVRByIP(name, address, 8000, "admin", "Secret-1");
        EXPECT_TRUE(nvr->Login());
        return nvr;
    }
    // Channel index of the device, recorded by the recorder when one is given.
    CHandle<CStream> Camera(const CHandle<CDevice>& device, unsigned long index, const CHandle<CNVR>& nvr = {})
    {
        CHandle<CChannel> channel = device->GetChannel(index);
        if (!nvr.Empty())
            channel->SetNVR(nvr);
        return m_group->CreateStream(channel, static_cast<unsigned long>(-1));
    }
    // Every record search of these tests goes through the same filter, so they differ in their
    // time span alone. The result is handed back unchecked because some tests expect a refusal.
    static bool Search(CPlaybackRemote& remote, CPlaybackFileList& files, time_t from, time_t to)
    {
        return remote.FindRocordFiles(files, long(from), long(to), 255, LockedType::All, "");
    }
    // Waits until the window shows that time.
    static bool Shows(CPlaybackRemote& remote, time_t time)
    {
        // The player gives its time as unsigned, with unsigned(-1) while there is no picture. That
        // value equals no time a test asks for, so the wait cannot end before a frame is shown.
        return WaitFor([&] { return remote.GetPlayer().GetOSDTime() == unsigned(time); });
    }

    // Minutes and seconds after ten o'clock: At(5, 10) is m_ten + 310, which is 10:05:10.
    time_t At(int minute, int second = 0) const { return m_ten + minute * 60 + second; }

    CHandle<CGroup> m_group;
    CHandle<CDevice> m_dvr;
    // Local time, to match the times written in kWorld. Moving the recordings there to another day
    // or hour means changing this as well.
    const time_t m_ten = LocalTime(2026, 3, 1, 10, 0, 0);
};

}  // namespace

// The camera is channel 1 of "dvr", which the NVR holds as its channel 2. The lookup must
// therefore give the NVR's login and channel 2, and the cases below change entry 1 of its block,
// counted from zero, which describes that channel.
TEST_F(PlaybackRemoteTest, TheRecorderIsFoundByWhatItsIpChannelsSay)
{
    CHandle<CNVR> nvr = Recorder("Central", "127.0.0.3");
    CHandle<CStream> camera = Camera(m_dvr, 0, nvr);
    // The outputs start with values that differ from the expected ones, so an output the call
    // leaves untouched fails its check.
    int user = -1;
    unsigned channel = 0;
    bool pc = true;
    ASSERT_TRUE(CPlaybackRemote::GetNVRInfo(user, channel, pc, camera));
    EXPECT_EQ(user, nvr->GetUserID());
    EXPECT_EQ(channel, 2u);
    EXPECT_FALSE(pc);

    // The other kinds of stream source, written into the NVR's block.
    auto put = [](CORLINK_STREAM_MODE& entry, size_t offset, const void* bytes, size_t size) {
        // Offsets count from the start of the whole entry, not of its data member, and nothing
        // checks them against the entry's size. Copying bytes also avoids writing a 16-bit port
        // through a misaligned pointer.
        memcpy(reinterpret_cast<uint8_t*>(&entry) + offset, bytes, size);
    };
    // put copies from an address, so the numbers need variables. One is the channel the camera has
    // on its device and gives a match; two is another channel and must give none.
    const uint16_t port = 8000;
    const uint8_t one = 1, two = 2;
    const struct {
        const char* name;
        std::function<void(CORLINK_IPPARACFG_V40&)> write;
        bool found;
    } cases[] = {
        {"direct, another port",
         [&](CORLINK_IPPARACFG_V40& block) { block.ipDevice[1].port = 8001; }, false},
        {"direct, another channel",
         [&](CORLINK_IPPARACFG_V40& block) { block.streamMode[1].data[2] = 2; }, false},
        {"through a stream-media server",
         [&](CORLINK_IPPARACFG_V40& block) {
             CORLINK_STREAM_MODE& entry = block.streamMode[1];
             memset(&entry, 0, sizeof(entry));
             entry.kind = 1;
             put(entry, 372, &port, 2);
             put(entry, 374, &one, 1);
             put(entry, 384, "127.0.0.2", 9);
         },
         true},
        {"through an IP server",
         [&](CORLINK_IPPARACFG_V40& block) {
             CORLINK_STREAM_MODE& entry = block.streamMode[1];
             memset(&entry, 0, sizeof(entry));
             entry.kind = 2;
             put(entry, 194, "ZV-R-DVR", 8);
             put(entry, 290, &one, 1);
         },
         true},
        {"through the domain service, another channel",
         [&](CORLINK_IPPARACFG_V40& block) {
             CORLINK_STREAM_MODE& entry = block.streamMode[1];
             memset(&entry, 0, sizeof(entry));
             entry.kind = 5;
             put(entry, 112, "ZV-R-DVR", 8);
             // The serial is the camera's device but the channel is not, so this case shows that a
             // matching serial alone does not make a recorder.
             put(entry, 208, &two, 1);
         },
         false},
        {"an unknown kind", [&](CORLINK_IPPARACFG_V40& block) { block.streamMode[1].kind = 3; }, false},
    };
    auto original = std::make_unique<CORLINK_IPPARACFG_V40>();
    ASSERT_TRUE(CorlinkSim_GetConfig("nvr", CORLINK_GET_IPPARACFG_V40, 0, original.get(), sizeof(*original)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a fresh copy of the block read at the start, so no case sees what an
        // earlier one wrote.
        auto block = std::make_unique<CORLINK_IPPARACFG_V40>(*original);
        c.write(*block);
        // The simulator names the block by its GET command for writing too. The lookup that
        // follows must go by the changed block although the NVR has not logged in again.
        ASSERT_TRUE(CorlinkSim_SetConfig("nvr", CORLINK_GET_IPPARACFG_V40, 0, block.get(), sizeof(*block)));
        EXPECT_EQ(CPlaybackRemote::GetNVRInfo(user, channel, pc, camera), c.found);
        // Found or not, the NVR's login stays: only its channel is missing.
        EXPECT_EQ(user, nvr->GetUserID());
        EXPECT_EQ(channel, c.found ? 2u : unsigned(-1));
    }

    // Without a logged-in NVR there is no recorder.
    nvr->Logout();
    EXPECT_FALSE(CPlaybackRemote::GetNVRInfo(user, channel, pc, camera));
    EXPECT_EQ(user, -1);
}

// The camera is the device's second channel, which the PC recorder keeps as its channel 1. The
// test goes from a start without files, through a search refused during playback, to a remote with
// no stream at all.
TEST_F(PlaybackRemoteTest, SearchesAndStartsRefuseWhatTheyCannotDo)
{
    CHandle<CNVR> pc = Recorder("Office", "127.0.0.4");
    CHandle<CStream> camera = Camera(m_dvr, 1, pc);
    CPlaybackRemote remote;
    RemoteLog log(remote);
    Screen screen;
    CPlaybackFileList files;

    // Nothing found yet: a start does not reach the player.
    remote.SetStream(camera);
    EXPECT_FALSE(remote.StartPlayback(&screen, long(At(0))));
    EXPECT_EQ(remote.GetLastErrorCode(), Own(CPlaybackRemote::ERROR_NO_FILE));
    EXPECT_FALSE(remote.GetPlayer().IsPlayback());
    EXPECT_TRUE(log.States().empty());

    // A PC recorder, asked by its own channel and by the source: what it
    // keeps of 10:00 to 10:02 are the device's own files, each listed once.
    const uint64_t copiesAsked = CorlinkSim_CallCount("CORLINK_FindFile_LOCREC");
    ASSERT_TRUE(Search(remote, files, At(0), At(6)));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_LOCREC"), copiesAsked + 1);
    const size_t found = files.size();
    // The device has six one-minute files from 10:00 to 10:06, and the recorder keeps the first
    // two minutes again. Without merging the list would hold more than six.
    EXPECT_EQ(found, 6u);
    ASSERT_TRUE(Search(remote, files, At(0), At(6)));
    EXPECT_EQ(files.size(), found);  // replaced, not added to
    EXPECT_EQ(remote.GetAllFiles().size(), found);
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end(),
                               [](const CPlaybackFile* a, const CPlaybackFile* b) { return a->BegTime < b->BegTime; }));

    // While it plays a search fails at once and the lists stay.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    // 10:00:30 lies in what both the device and the recorder keep, so both are held. The playback
    // then stays open without data and cannot end before the refused search is made.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("pc", 0));
    ASSERT_TRUE(remote.StartPlayback(&screen, long(At(0, 30))));
    EXPECT_FALSE(Search(remote, files, At(0), At(6)));
    EXPECT_EQ(remote.GetLastErrorCode(), Own(CPlaybackRemote::ERROR_WRONG_STATE));
    // The refused search empties the caller's list, while the remote's own list keeps its six
    // files. Code that passes its shown list to a search has to expect this.
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(remote.GetAllFiles().size(), found);
    remote.StopPlayback();

    // A zero channel's camera binds nothing: every search says so.
    std::vector<CHandle<CChannel>> channels;
    m_dvr->GetAllChannels(channels);
    auto zero = std::find_if(channels.begin(), channels.end(),
                             [](const CHandle<CChannel>& c) { return c->m_struChannel.ChannelType == 2; });
    // Checked before the iterator is used: without a channel of that type it would be the end
    // iterator.
    ASSERT_NE(zero, channels.end());
    remote.SetStream(m_group->CreateStream(*zero, static_cast<unsigned long>(-1)));
    // Binding such a camera leaves the remote without a stream instead of with the previous one,
    // and observers hear of it through a single StateDisable.
    EXPECT_TRUE(remote.GetStream().Empty());
    EXPECT_EQ(log.Count(CObservablePlaybackRemote::StateDisable), 1);
    // One entry is put in beforehand. FindFileExistedDates reports through this list, so finding
    // it empty proves that the refused call cleared it.
    std::vector<long> days{1};
    unsigned char mask[64][96] = {};
    const struct {
        const char* name;
        std::function<bool()> search;
    } searches[] = {
        {"records", [&] { return Search(remote, files, At(0), At(6)); }},
        {"days", [&] { remote.FindFileExistedDates(days, long(At(0)), long(At(6)), 255, LockedType::All, "");
                       return !days.empty(); }},
        {"smart", [&] { return remote.FindSmartFiles(files, long(At(0)), long(At(6)), mask, 2); }},
        {"tags", [&] { return remote.FindLabelFiles(files, long(At(0)), long(At(6)), ""); }},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.name);
        EXPECT_FALSE(s.search());
        EXPECT_EQ(remote.GetLastErrorCode(), Own(CPlaybackRemote::ERROR_NO_STREAM));
    }
    EXPECT_TRUE(log.DataRight());
}

// The stages build on each other: playback needs the merged list, a tag needs a shown picture, tag
// searches need the playback stopped, and the download uses the files found at the start.
TEST_F(PlaybackRemoteTest, TheMergedListPlaysToItsEndAndSeeksTagsAndDownloadsWork)
{
    CHandle<CStream> camera = Camera(m_dvr, 0, Recorder("Central", "127.0.0.3"));
    CPlaybackRemote remote;
    RemoteLog log(remote);
    Screen screen;
    remote.SetStream(camera);
    CPlaybackFileList files;
    ASSERT_TRUE(Search(remote, files, At(0), At(6)));
    // 10:03 and 10:04 are the same files on both: listed once.
    std::vector<long> begins;
    for (CPlaybackFile* file : files)
        begins.push_back(file->BegTime);
    // The NVR gives five files and the device three. Two of them, 10:03 and 10:04, are the same,
    // so 5 + 3 - 2 = 6 remain, in order of their begin.
    EXPECT_EQ(begins, (std::vector<long>{long(At(0)), long(At(1)), long(At(2)), long(At(3)), long(At(4)),
                                         long(At(5))}));
    long from, to;
    int type;
    LockedType::Type locked;
    std::string card;
    remote.GetFindRecordCondition(from, to, type, locked, card);
    EXPECT_EQ(from, long(At(0)));
    EXPECT_EQ(to, long(At(6)));

    // 10:00 to 10:03 only the NVR has, 10:05 only the device.
    ASSERT_TRUE(remote.StartPlayback(&screen, long(At(0))));
    ASSERT_TRUE(log.WaitFor(CObservablePlaybackRemote::StatePlayEnd));
    const std::vector<long> shown = screen.Times();
    ASSERT_FALSE(shown.empty());
    // Many frames share a second, so equal neighbours are allowed; a step back would mean that
    // files were played out of order or a part twice.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    std::set<long> minutes;
    // Whole minutes after ten, so 10:05:59 is 359 / 60 = 5. One frame from each file is enough to
    // put its minute into the set.
    for (long time : shown)
        minutes.insert((time - long(m_ten)) / 60);
    EXPECT_EQ(minutes, (std::set<long>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(shown.front(), long(At(0)));
    EXPECT_GE(shown.back(), long(At(5, 30)));
    EXPECT_EQ(log.Count(CObservablePlaybackRemote::StatePlayStart), 1);
    // Six files played in a row mean five moves from one to the next. These are reported as jumps,
    // while the start is reported once for the whole playback.
    EXPECT_GE(log.Count(CObservablePlaybackRemote::StatePlayJump), 5);

    // A seek moves from the NVR to the device.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    // With both held, the playback stays where it was started, so the counts below show which
    // device has it open.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("nvr", 0));
    ASSERT_TRUE(remote.StartPlayback(&screen, long(At(1))));
    EXPECT_EQ(CorlinkSim_PlaybackCount("nvr"), 1);
    // 10:05:10 lies in the file that the device alone has. The NVR's playback has to be closed by
    // then, not merely left without data.
    ASSERT_TRUE(remote.SetPlaybackTime(long(At(5, 10))));
    EXPECT_EQ(CorlinkSim_PlaybackCount("nvr"), 0);
    EXPECT_EQ(CorlinkSim_PlaybackCount("dvr"), 1);

    // A tag needs a picture; its name reaches the device cut to its field.
    EXPECT_EQ(remote.InsertLabelFile("Door"), nullptr);
    EXPECT_EQ(remote.GetLastErrorCode(), Own(CPlaybackRemote::ERROR_NO_OSD_TIME));
    // A little data is enough for a picture but not for the rest of the file, so the playback is
    // still open when the tag is inserted.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 50));
    ASSERT_TRUE(WaitFor([&] { return remote.GetPlayer().GetOSDTime() != unsigned(-1); }));
    const std::string longName(50, 'n');
    CPlaybackFile* tag = remote.InsertLabelFile(longName);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->FileName, std::string(39, 'n'));
    const long tagTime = tag->BegTime;
    // The tag takes the time of the shown picture, which is at or after the place the seek asked
    // for.
    EXPECT_GE(tagTime, long(At(5, 10)));
    // Stopped first, because a search during playback is refused.
    remote.StopPlayback();
    CPlaybackFileList tags;
    ASSERT_TRUE(remote.FindLabelFiles(tags, long(At(5)), long(At(6)), ""));
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0]->FileName, std::string(39, 'n'));
    EXPECT_EQ(tags[0]->BegTime, tagTime);
    const std::string longerName = "Gate" + std::string(46, 'g');
    // A tag is addressed by its time, here and when it is deleted. The new name has 4 + 46 = 50
    // characters, of which 39 are kept.
    ASSERT_TRUE(remote.ModifyLabelFile(longerName, tagTime));
    ASSERT_TRUE(remote.FindLabelFiles(tags, long(At(5)), long(At(6)), "Gate"));
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0]->FileName, longerName.substr(0, 39));
    // The name it has: nothing to ask the device.
    EXPECT_TRUE(remote.ModifyLabelFile(longerName, tagTime));
    ASSERT_TRUE(remote.DeleteLabelFiles(tagTime));
    ASSERT_TRUE(remote.FindLabelFiles(tags, long(At(5)), long(At(6)), ""));
    EXPECT_TRUE(tags.empty());

    // A span across both: the NVR's part, then the device's.
    CorlinkSim_SetPlaybackAllowance("dvr", -1);
    CorlinkSim_SetPlaybackAllowance("nvr", -1);
    // Without this the first state in the log would be one from the playback, and the check for a
    // leading StateDownloadStart would fail.
    log.Clear();
    EXPECT_EQ(remote.CalculateTotalSize(long(At(2, 50)), long(At(2, 50)) - 1), 0u);
    EXPECT_GT(remote.CalculateTotalSize(long(At(2, 50)), long(At(3, 10))), 0u);
    // Ten seconds lie before 10:03, which the NVR alone has, and ten after it, where the device
    // has files too.
    ASSERT_TRUE(remote.StartDownloadByTime(long(At(2, 50)), long(At(3, 10))));
    ASSERT_TRUE(log.WaitFor(CObservablePlaybackRemote::StateDownloadEnd));
    EXPECT_EQ(log.States().front(), CObservablePlaybackRemote::StateDownloadStart);
    EXPECT_GE(log.Count(CObservablePlaybackRemote::StateFileDone), 1);
    EXPECT_NE(int(remote.GetDownloader().GetLastClipFile().LSH), -1);
    // A span whose end equals its start is refused as a wrong state, before any download begins.
    EXPECT_FALSE(remote.StartDownloadByTime(long(At(3)), long(At(3))));
    EXPECT_EQ(remote.GetLastErrorCode(), Own(CPlaybackRemote::ERROR_WRONG_STATE));

    // Disabled, the remote forgets what it found.
    remote.Disable();
    EXPECT_EQ(log.Count(CObservablePlaybackRemote::StateDisable), 1);
    EXPECT_TRUE(remote.GetAllFiles().empty());
    EXPECT_TRUE(log.DataRight());
}

TEST_F(PlaybackRemoteTest, TheRelayWatchStopsOnlyThePlaybackItWatchesAndEndsWithIt)
{
    // The limit is far beyond the length of the first part, so a watch that ends there ended for
    // another reason. The short step lets it notice the end of its playback soon.
    CTimeLimits::Set(CTimeLimits::REMOTE_RELAY_LIMIT, 60000);
    CTimeLimits::Set(CTimeLimits::REMOTE_RELAY_STEP, 2);
    std::atomic<int> notices{0};
    CPlaybackRemote::SetRelayNotice([&] { ++notices; });
    // Found by its serial because the relayed device has no address in kWorld.
    CHandle<CDevice> kiosk = CSingleton<CDeviceMgr>::Instance()->CreateDeviceByDeviceID("Kiosk", "ZV-R-RELAY", 8000,
                                                                                         "admin", "Secret-1", "");
    ASSERT_TRUE(kiosk->Login());
    CPlaybackRemote remote;
    RemoteLog log(remote);
    Screen screen;
    remote.SetStream(Camera(kiosk, 0));
    CPlaybackFileList files;
    ASSERT_TRUE(Search(remote, files, At(0), At(2)));
    // Held without data, the playback stays open for as long as the notices and the seek need it.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("relayed", 0));

    ASSERT_TRUE(remote.StartPlayback(&screen, long(At(0))));
    ASSERT_TRUE(WaitFor([&] { return notices == 1; }));
    EXPECT_EQ(remote.GetLinkMode(), CPlaybackRemote::LINK_RELAY);
    // A seek ends the watch without stopping the player, then watches again.
    ASSERT_TRUE(remote.SetPlaybackTime(long(At(1))));
    EXPECT_TRUE(remote.GetPlayer().IsPlayback());
    EXPECT_EQ(log.Count(CObservablePlaybackRemote::StatePlayStop), 0);
    // The second notice proves that a new watch began after the seek; the checks above prove that
    // ending the old one did not stop the player.
    ASSERT_TRUE(WaitFor([&] { return notices == 2; }));

    // The playback ends by itself: so does its watch, long before the limit.
    CorlinkSim_SetPlaybackAllowance("relayed", -1);
    ASSERT_TRUE(log.WaitFor(CObservablePlaybackRemote::StatePlayEnd));
    // Polled, because the watch's thread may need another step after the end is notified before it
    // is finished.
    EXPECT_TRUE(WaitFor([&] { return !remote.isRunning(); }));

    // At the limit the watched playback stops.
    CTimeLimits::Set(CTimeLimits::REMOTE_RELAY_LIMIT, 20);
    // Held again, so that the playback cannot reach its own end and the limit is what stops it.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("relayed", 0));
    ASSERT_TRUE(remote.StartPlayback(&screen, long(At(0))));
    ASSERT_TRUE(log.WaitFor(CObservablePlaybackRemote::StatePlayStop));
    EXPECT_FALSE(remote.GetPlayer().IsPlayback());
    EXPECT_TRUE(WaitFor([&] { return !remote.isRunning(); }));
}

TEST_F(PlaybackRemoteTest, PlayerAndDownloaderStatesGoOutUnderTheRemotesNumbers)
{
    CPlaybackRemote remote;
    RemoteLog log(remote);
    // The expected states are written as plain numbers, so renumbering the remote's states shows
    // up here. A notification without a value arrives as ~0u, one with a value keeps it, such as
    // the 7 below, and an empty list means that the state is not passed on.
    const struct {
        const char* name;
        std::function<void()> notify;
        std::vector<int> states;
        uint32_t value;
    } cases[] = {
        {"playback started", [&] { remote.GetPlayer().NotifyObservers(CStreamPlayer::StatePlayStart); }, {1}, ~0u},
        {"clip failed", [&] { remote.GetPlayer().NotifyObservers(CStreamPlayer::StateClipFail); }, {17}, ~0u},
        {"no header in time", [&] { remote.GetPlayer().NotifyObservers(CStreamPlayer::StateGetStreamTimeout); }, {},
         ~0u},
        {"sound opened", [&] { remote.GetPlayer().NotifyObservers(CStreamPlayer::StateSoundOpen); }, {18}, ~0u},
        {"volume", [&] { remote.GetPlayer().NotifyObservers(CStreamPlayer::StateVolumeChange); }, {20}, ~0u},
        {"download started",
         [&] { remote.GetDownloader().NotifyObservers(CStreamDownloader::StateDownloadStart); }, {21}, ~0u},
        {"download exception",
         [&] { remote.GetDownloader().NotifyObservers(CStreamDownloader::StateDownloadException, 7); }, {24}, 7u},
        {"file done", [&] { remote.GetDownloader().NotifyObservers(CStreamDownloader::StateFileDone); }, {26}, ~0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        c.notify();
        EXPECT_EQ(log.States(), c.states);
        if (!c.states.empty()) {
            EXPECT_EQ(log.Values().front(), c.value);
        }
    }
    EXPECT_TRUE(log.DataRight());
}

TEST_F(PlaybackRemoteTest, TheSizeEstimateCountsTheSpanOnceOverlapsIncluded)
{
    // 1000 bytes over seconds 0 to 99, both ends included, are 100 seconds at 10 bytes each.
    // Seconds 0 to 49 are 50 of them, hence 500 bytes in the first case.
    CDVRContinuousFile single("a", 1000, 0, 99, 0, false);
    CDVRContinuousFile first("b", 1000, 0, 99, 0, false);
    CDVRContinuousFile overlapping("c", 1000, 50, 149, 0, false);
    // For the overlap, the second file counts from second 99, the last one of the first file: 99
    // to 149 are 51 seconds, or 510 bytes. Up to 120 they are 22 seconds, or 220 bytes.
    const struct {
        const char* name;
        std::vector<CPlaybackFile*> files;
        long from, to;
        uint64_t bytes;
    } cases[] = {
        {"half of one", {&single}, 0, 49, 500},
        {"all of one", {&single}, 0, 200, 1000},
        {"an empty span", {&single}, 50, 49, 0},
        {"after the list", {&single}, 100, 200, 0},
        {"an overlap counted once", {&first, &overlapping}, 0, 200, 1000 + 510},
        {"inside the overlap's second", {&first, &overlapping}, 0, 120, 1000 + 220},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CPlaybackRemote::CalculateTotalSize(c.files, c.from, c.to), c.bytes);
    }
}

TEST_F(PlaybackRemoteTest, SynchronousPlaybackHoldsWindowsThreeSecondsAheadAndLeavesCloserOnesAlone)
{
    // Set before the playbacks start, because the test depends on exact distances between the
    // windows, and these hold while the clock stands still.
    RendraSim_SetClock(RENDRA_CLOCK_MANUAL);
    CHandle<CDevice> quad
        = CSingleton<CDeviceMgr>::Instance()->CreateDeviceByIP("Quad", "127.0.0.5", 8000, "admin", "Secret-1", "");
    ASSERT_TRUE(quad->Login());
    // Four windows 0 to 3 s apart, and a fifth that joins stopped.
    const int ahead[] = {0, 1, 2, 3};
    // Held by pointer so that their addresses stay the same while the vectors grow: the logs refer
    // to the remotes, and each screen is registered under its own address.
    std::vector<std::unique_ptr<CPlaybackRemote>> remotes;
    std::vector<std::unique_ptr<RemoteLog>> logs;
    std::vector<std::unique_ptr<Screen>> screens;
    for (unsigned long i = 0; i < 5; ++i) {
        remotes.push_back(std::make_unique<CPlaybackRemote>());
        logs.push_back(std::make_unique<RemoteLog>(*remotes.back()));
        screens.push_back(std::make_unique<Screen>());
        if (i < 4)
            remotes.back()->SetStream(Camera(quad, i));
        else
            remotes.back()->SetStream(
                CSingleton<CGroupMgr>::Instance()->CreateGroup("Joined")->CreateStream(quad->GetChannel(0), 0));
        CPlaybackFileList files;
        // The fifth window searches as well, although it is not started here. Joining the group
        // starts it later, and a start needs files that were found.
        ASSERT_TRUE(Search(*remotes.back(), files, At(0), At(10)));
        if (i < 4) {
            ASSERT_TRUE(remotes.back()->StartPlayback(screens.back().get(), long(At(0, ahead[i]))));
            ASSERT_TRUE(Shows(*remotes.back(), At(0, ahead[i])));
        }
    }
    // One frame time at once, each running window showing its frame before
    // the next, so that none falls behind for want of data.
    auto advance = [&](time_t until) {
        return WaitFor([&] {
            std::vector<size_t> before;
            for (auto& screen : screens)
                before.push_back(screen->Times().size());
            RendraSim_AdvanceClock(40);
            for (size_t i = 0; i < remotes.size(); ++i) {
                // Paused means more pauses than resumes in the log. Such a window shows no new
                // frame, so waiting for one would cost the full two seconds at every step.
                const bool paused = logs[i]->Count(CObservablePlaybackRemote::StatePlayPause)
                    > logs[i]->Count(CObservablePlaybackRemote::StatePlayResume);
                if (remotes[i]->GetPlayer().IsPlayback() && !paused)
                    WaitFor([&] { return screens[i]->Times().size() > before[i]; }, std::chrono::seconds(2));
            }
            // The first window is the slowest, so once it shows the wanted time the other running
            // windows have reached it too.
            return remotes[0]->GetPlayer().GetOSDTime() >= unsigned(until);
        }, std::chrono::seconds(60));
    };

    SynPlaybackRemote sync;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(sync.AddPlaybackRemote(remotes[size_t(i)].get(), screens[size_t(i)].get()));
    EXPECT_FALSE(sync.AddPlaybackRemote(remotes[0].get(), screens[0].get()));
    EXPECT_FALSE(sync.AddPlaybackRemote(nullptr, nullptr));
    EXPECT_EQ(sync.GetLastErrorCode(), Own(0));
    // Before the synchronous playback is started a common seek is refused, while the slowest time
    // can already be asked for.
    EXPECT_FALSE(sync.SetSyncPlaybackTime(long(At(0))));
    EXPECT_EQ(sync.GetSyncMinTime(), long(At(0)));
    ASSERT_TRUE(sync.StartSyncPlayback());

    // The window 3 s ahead waits; those 1 and 2 s ahead, seen in the same
    // step, play on.
    ASSERT_TRUE(logs[3]->WaitFor(CObservablePlaybackRemote::StatePlayPause));
    // The clock has not moved since the windows were started, so they are still 0, 1 and 2 seconds
    // ahead; the group left them running in the step that held the fourth.
    for (int i : {0, 1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(logs[size_t(i)]->Count(CObservablePlaybackRemote::StatePlayPause), 0);
    }
    // It runs again once the slowest window shows its time.
    ASSERT_TRUE(advance(At(0, 3)));
    // The fourth window was held at 10:00:03, and the first has now caught up with it.
    ASSERT_TRUE(logs[3]->WaitFor(CObservablePlaybackRemote::StatePlayResume));

    // The user's pause holds every window until the user resumes.
    auto paused = [&](size_t i) {
        return logs[i]->Count(CObservablePlaybackRemote::StatePlayPause)
            > logs[i]->Count(CObservablePlaybackRemote::StatePlayResume);
    };
    ASSERT_TRUE(sync.SyncPause(true));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(paused(i)) << i;
    ASSERT_TRUE(sync.SyncPause(false));
    // At this point the windows lie about two seconds apart at most, below the three that hold
    // one, so the user's resume sets all four running.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(paused(i)) << i;

    // A window moved 3 s ahead is held, and runs again once the group stops.
    ASSERT_TRUE(remotes[1]->SetPlaybackTime(long(At(0, 10))));
    // The slowest window is still near 10:00:03, so the moved one is about seven seconds ahead. As
    // the clock stands still, it stays held until the group stops.
    ASSERT_TRUE(WaitFor([&] { return paused(1); }));
    // A stopped window that joins starts at the slowest window's time.
    const long slowest = sync.GetSyncMinTime();
    ASSERT_TRUE(sync.AddPlaybackRemote(remotes[4].get(), screens[4].get()));
    // The joining window shows its first frame without the clock being moved, so the time can be
    // compared although the others stand still.
    EXPECT_TRUE(Shows(*remotes[4], slowest));
    sync.StopSyncPlayback();
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FALSE(paused(i)) << i;
    // Stopping the group releases its hold on the windows but leaves their playbacks open.
    EXPECT_TRUE(remotes[1]->GetPlayer().IsPlayback());
    sync.Clear();
}

// The camera is deleted on one thread while its record search waits for the
// device on another: the delete does not wait for the device's answer, and
// the search ends at its next step with nothing found.
TEST_F(PlaybackRemoteTest, ACameraDeletedWhileItsSearchWaitsForTheDeviceGoesAtOnce)
{
    CHandle<CStream> camera = Camera(m_dvr, 1);
    CPlaybackRemote remote;
    remote.SetStream(camera);

    // The device holds its second answer until the test lets it go, or
    // gives up after a while so that a delete that waits comes back.
    std::mutex mutex;
    std::condition_variable wake;
    bool inside = false, released = false, gaveUp = false;
    ASSERT_TRUE(CorlinkSim_SetSearchHook("dvr", [&](const CorlinkSim_SearchStep& step, uint32_t*) -> uint32_t {
        // Entries count from zero, so the first answer passes and the search is already under way
        // when the second is held.
        if (step.entry != 1)
            return 0;
        std::unique_lock<std::mutex> lock(mutex);
        inside = true;
        wake.notify_all();
        // Waiting gives the mutex free, so the test thread can see inside and later set released.
        // The result is false if five seconds pass without a release, which turns a delete that
        // waits for the search into a failed check instead of a hang.
        gaveUp = !wake.wait_for(lock, std::chrono::seconds(5), [&] { return released; });
        return 0;
    }));
    // Starts as true, so that the false expected below can come from the search alone.
    std::atomic<bool> found{true};
    CPlaybackFileList files;
    std::thread search([&] { found = Search(remote, files, At(0), At(10)); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(wake.wait_for(lock, std::chrono::seconds(10), [&] { return inside; }));
    }

    m_group->Delete(camera);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_FALSE(gaveUp) << "the delete waited for the device";
        released = true;
    }
    wake.notify_all();
    search.join();
    // The hook refers to the mutex and flags of this test, so it must be gone before they are.
    CorlinkSim_SetSearchHook("dvr", {});
    EXPECT_TRUE(camera.Empty());
    EXPECT_FALSE(found.load());
    EXPECT_TRUE(files.Files().empty());
    EXPECT_TRUE(remote.GetAllFiles().Files().empty());
    EXPECT_TRUE(remote.GetStream().Empty());
    // The search was given up halfway, and its handle on the device must still be closed.
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
}

TEST_F(PlaybackRemoteTest, AStoppedDaySearchAsksTheRecorderNothingAndFindsNoDays)
{
    CHandle<CNVR> nvr = Recorder("Central", "127.0.0.3");
    CHandle<CStream> camera = Camera(m_dvr, 0, nvr);
    CPlaybackRemote remote;
    remote.SetStream(camera);
    const auto days = [&] {
        // The entry put in beforehand shows whether the call replaces the list, also when it finds
        // nothing or is stopped.
        std::vector<long> found{1};
        remote.FindFileExistedDates(found, long(At(0)), long(At(6)), 255, LockedType::All, "");
        return found;
    };
    // Reading the IP channel block is the first thing asked of the recorder, so its absence from
    // the log shows that the recorder was left alone before even its own page was searched.
    const auto recorderAsked = [] {
        for (const CorlinkSim_Call& call : CorlinkSim_CallLog()) {
            if (call.command == CORLINK_GET_IPPARACFG_V40)
                return true;
        }
        return false;
    };
    // Unstopped, the device's page and the NVR's: its channels, then its page.
    CorlinkSim_ResetCallCounts();
    // A day is given as its local midnight, and a day recorded on both the device and the NVR is
    // listed once.
    EXPECT_EQ(days(), std::vector<long>{long(LocalTime(2026, 3, 1, 0, 0, 0))});
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), 2u);
    EXPECT_TRUE(recorderAsked());

    // Stopped while the device answers its page.
    ASSERT_TRUE(CorlinkSim_SetSearchHook("dvr", [&](const CorlinkSim_SearchStep& step, uint32_t*) -> uint32_t {
        // The stop comes from inside the device's answer, while the search is running, so
        // StopDateSearches must not wait for that search to finish.
        if (step.entry == 1)
            remote.StopDateSearches();
        return 0;
    }));
    CorlinkSim_ResetCallCounts();
    // What the device had already answered is dropped as well, so a stopped search gives no
    // partial list of days.
    EXPECT_TRUE(days().empty());
    CorlinkSim_SetSearchHook("dvr", {});
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), 1u);
    EXPECT_FALSE(recorderAsked());

    // Every later one asks no one.
    CorlinkSim_ResetCallCounts();
    // The stop is lasting: a remote that was told to stop its day searches refuses later ones too,
    // without a call to the device or the recorder.
    EXPECT_TRUE(days().empty());
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), 0u);
    EXPECT_FALSE(recorderAsked());
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
}
