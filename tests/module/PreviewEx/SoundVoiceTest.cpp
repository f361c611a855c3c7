// The process's one sound, voice talk by device and by camera, and voice
// broadcast on simulated devices.
#include "../InfoMgr/DeviceMgr/DeviceFixture.h"

#include "ExceptionMgr/CExceptionMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Playback/CPlayStream.h"
#include "PreviewEx/CBroadcastCtrl.h"
#include "PreviewEx/CSoundControler.h"
#include "PreviewEx/CStreamVoiceIntercom.h"
#include "PreviewEx/CVoiceIntercom.h"

#include <corlink/CorlinkSim.h>
#include <rendra/RendraSim.h>
#include <simstream/Encoder.h>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// A live play stream of a simulated camera's header.
bool PlayLive(CPlayStream& stream)
{
    SimStream::Encoder::Source source;
    source.cameraName = "Lobby";
    uint8_t header[SimStream::kHeaderSize];
    SimStream::Encoder(source).Header(header);
    return stream.Play(header, sizeof header, nullptr, true, true);
}

TEST(SoundTest, OnePlayerOwnsTheSoundAtATime)
{
    CSoundControler* sound = CSingleton<CSoundControler>::Instance();
    CPlayStream first, second;
    ASSERT_TRUE(PlayLive(first));
    ASSERT_TRUE(PlayLive(second));
    StateRecorder<CSoundControler> firstOwner(sound), secondOwner(sound);
    firstOwner.UnregisterWith(sound);
    secondOwner.UnregisterWith(sound);

    EXPECT_FALSE(sound->OpenSound(-1, &firstOwner));
    EXPECT_EQ(sound->m_uiLastErrorSource, 0u);
    ASSERT_TRUE(sound->OpenSound(first.m_iPort, &firstOwner));
    ASSERT_TRUE(sound->OpenSound(second.m_iPort, &secondOwner));
    EXPECT_EQ(firstOwner.States(), (std::vector<int>{ 2, 3 }));  // it learns that it lost the sound
    EXPECT_EQ(secondOwner.States(), (std::vector<int>{ 2 }));
    EXPECT_FALSE(sound->IsSoundOpened(&firstOwner));
    EXPECT_TRUE(sound->IsSoundOpened(&secondOwner));
    EXPECT_EQ(RendraSim_SoundPort(), second.m_iPort);

    // Not the owner: nothing changes. The same volume: nothing is said.
    EXPECT_TRUE(sound->CloseSound(&firstOwner));
    EXPECT_TRUE(sound->IsSoundOpened(&secondOwner));
    sound->SetVolume(sound->GetVolume(), nullptr);
    EXPECT_EQ(secondOwner.States().size(), 1u);
    // A new volume reaches the player, and the next one too.
    sound->SetVolume(0x1234, &firstOwner);
    EXPECT_EQ(secondOwner.States(), (std::vector<int>{ 2, 1 }));
    EXPECT_EQ(firstOwner.States().size(), 2u);  // not told of its own change
    EXPECT_EQ(Rendra4_GetVolume(second.m_iPort), 0x1234);
    firstOwner.UnregisterWith(sound);
    EXPECT_TRUE(sound->CloseSound(&secondOwner));
    EXPECT_EQ(RendraSim_SoundPort(), -1);

    // Play streams: the one that takes the sound says 3, the one that loses it 4.
    StateRecorder<CPlayStream> firstStates(&first), secondStates(&second);
    EXPECT_FALSE(first.SetVolume(100));  // no sound held
    ASSERT_TRUE(first.OpenSound());
    ASSERT_TRUE(second.OpenSound());
    EXPECT_EQ(firstStates.States(), (std::vector<int>{ 3, 4 }));
    EXPECT_EQ(secondStates.States(), (std::vector<int>{ 3 }));
    EXPECT_TRUE(second.SetVolume(0x2000));
    EXPECT_EQ(Rendra4_GetVolume(second.m_iPort), 0x2000);
    EXPECT_EQ(first.GetVolume(), 0x2000);
    second.Stop();  // gives the sound back
    EXPECT_EQ(secondStates.States(), (std::vector<int>{ 3, 5, 4 }));
    EXPECT_EQ(RendraSim_SoundPort(), -1);
}

class VoiceTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_devices = CSingleton<CDeviceMgr>::Instance();
        m_intercom = CSingleton<CVoiceIntercom>::Instance();
    }
    void TearDown() override
    {
        ClearModel();
        DeviceTest::TearDown();
    }

    CHandle<CDevice> Device(const char* name, const char* address)
    {
        CHandle<CDevice> device = m_devices->CreateDeviceByIP(name, address, 8000, "admin", "Secret-1", "");
        EXPECT_TRUE(device->Login());
        return device;
    }

    CDeviceMgr* m_devices = nullptr;
    CVoiceIntercom* m_intercom = nullptr;
};

TEST_F(VoiceTest, TalkRunsWithOneDeviceAtATimeAndEndsOnItsException)
{
    CHandle<CDevice> dvr = Device("Lobby", "127.0.0.2");
    CHandle<CDevice> cam = Device("Door", "127.0.0.22");
    StateRecorder<CVoiceIntercom> states(m_intercom);

    EXPECT_FALSE(m_intercom->StartVoice(-1));
    ASSERT_TRUE(dvr->StartVoice());
    ASSERT_TRUE(dvr->StartVoice());  // runs already: nothing said
    EXPECT_TRUE(dvr->IsVoice());
    EXPECT_EQ(CorlinkSim_VoiceTalkCount("dvr"), 1);
    ASSERT_TRUE(cam->StartVoice());  // the first device's talk stops first
    EXPECT_EQ(states.States(), (std::vector<int>{ 1, 2, 1 }));
    EXPECT_FALSE(dvr->IsVoice());
    EXPECT_EQ(CorlinkSim_VoiceTalkCount("dvr"), 0);

    // The device refuses: the SDK's number, kept as a voice-talk error.
    ASSERT_TRUE(CorlinkSim_FailNextVoice("dvr", 31));
    EXPECT_FALSE(dvr->StartVoice());
    EXPECT_EQ(dvr->GetLastErrorCode(),
              CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_VOICE_TALK, CErrorMgr::SUB_DEVICE_SDK, 31));

    // A talk that breaks ends through the exception queue: 3, then 2.
    ASSERT_TRUE(cam->StartVoice());
    CExceptionMgr* exceptions = CSingleton<CExceptionMgr>::Instance();
    ASSERT_TRUE(exceptions->InitExceptionMgr());
    states.Clear();
    ASSERT_TRUE(CorlinkSim_BreakVoice("cam6"));
    ASSERT_TRUE(WaitFor([&] { return states.States().size() == 2; }));
    EXPECT_EQ(states.States(), (std::vector<int>{ 3, 2 }));
    EXPECT_EQ(CorlinkSim_VoiceTalkCount("cam6"), 0);
    exceptions->UninitExceptionMgr();
}

TEST_F(VoiceTest, TalkByCameraFollowsTheCameraAndItsDevice)
{
    CHandle<CDevice> dvr = Device("Lobby", "127.0.0.2");
    CHandle<CDevice> cam = Device("Door", "127.0.0.22");
    CHandle<CGroup> hall = CSingleton<CGroupMgr>::Instance()->CreateGroup("Hall");
    CHandle<CStream> front = hall->CreateStream(dvr->GetChannel(0), static_cast<unsigned long>(-1));
    CHandle<CStream> back = hall->CreateStream(dvr->GetChannel(1), static_cast<unsigned long>(-1));
    CHandle<CStream> door = hall->CreateStream(cam->GetChannel(0), static_cast<unsigned long>(-1));
    CStreamVoiceIntercom* talk = CSingleton<CStreamVoiceIntercom>::Instance();
    StateRecorder<CStreamVoiceIntercom> states(talk);

    ASSERT_TRUE(talk->StartVoice(front));
    EXPECT_TRUE(talk->IsVoice(front));
    // Another camera of the same device keeps the device's talk.
    ASSERT_TRUE(talk->StartVoice(back));
    EXPECT_EQ(states.States(), (std::vector<int>{ 1, 2, 1 }));
    EXPECT_FALSE(talk->IsVoice(front));
    EXPECT_TRUE(talk->IsVoice(back));
    EXPECT_EQ(CorlinkSim_VoiceTalkCount("dvr"), 1);
    // A camera of another device: that device's talk stops first.
    states.Clear();
    ASSERT_TRUE(talk->StartVoice(door));
    EXPECT_EQ(states.States(), (std::vector<int>{ 2, 1 }));
    EXPECT_EQ(CorlinkSim_VoiceTalkCount("dvr"), 0);

    talk->StopVoice(back, false);  // not its talk
    EXPECT_TRUE(talk->IsVoice(door));
    states.Clear();
    talk->StopVoice(door, true);
    EXPECT_EQ(states.States(), (std::vector<int>{ 3, 2 }));
    EXPECT_FALSE(talk->IsVoice(door));
}

TEST_F(VoiceTest, BroadcastAddsAndRemovesDevicesWhileTheCaptureRuns)
{
    CHandle<CDevice> dvr = Device("Lobby", "127.0.0.2");
    CHandle<CDevice> cam = m_devices->CreateDeviceByIP("Door", "127.0.0.22", 8000, "admin", "Secret-1", "");
    CBroadcastCtrl broadcast;

    EXPECT_EQ(broadcast.BroadcastAddDevice(dvr, 1), -1);  // no capture yet
    EXPECT_EQ(broadcast.GetLastErrorCode(),
              CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_BROADCAST, CErrorMgr::SUB_DEVICE_SDK, 12));
    CorlinkSim_ResetCallCounts();
    ASSERT_TRUE(broadcast.StartBroadcast());
    ASSERT_TRUE(broadcast.StartBroadcast());
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_ClientAudioStart_V30"), 1u);

    const int32_t first = broadcast.BroadcastAddDevice(dvr, 1);
    const int32_t second = broadcast.BroadcastAddDevice(cam, 1);  // logged in on the way
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_TRUE(cam->m_bOnline);
    EXPECT_EQ(CorlinkSim_BroadcastMemberCount(), 2);
    EXPECT_EQ(broadcast.BroadcastAddDevice(CHandle<CDevice>(), 1), -1);
    EXPECT_TRUE(broadcast.BroadcastDelDevice(first));
    EXPECT_FALSE(broadcast.BroadcastDelDevice(first));
    EXPECT_EQ(CorlinkSim_BroadcastMemberCount(), 1);

    broadcast.StopBroadcast();
    EXPECT_FALSE(CorlinkSim_AudioCaptureRunning());
    EXPECT_EQ(CorlinkSim_BroadcastMemberCount(), 0);
}

}  // namespace
