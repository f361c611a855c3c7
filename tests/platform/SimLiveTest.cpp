#include "SimFixture.h"
#include "StreamRecorder.h"

#include <thread>

using ZelvioTest::WaitFor;

namespace {

class SimLiveTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // Frames come only when a test lets device time pass.
        CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_MANUAL);
        m_user = Login("127.0.0.2", 8000);
        ASSERT_GE(m_user, 0);
    }

    int32_t Play(StreamRecorder* recorder, int32_t channel, uint32_t streamType = 0, int32_t user = -2)
    {
        CORLINK_PREVIEWINFO info {};
        info.channel = channel;
        info.streamType = streamType;
        info.blocked = 1;
        return CORLINK_RealPlay_V40(user == -2 ? m_user : user, &info, StreamRecorder::Sdk, recorder);
    }

    int32_t m_user = -1;
};

}  // namespace

TEST_F(SimLiveTest, AHandleSendsItsHeaderFirstThenTwentyFiveFramesASecondOfDeviceTime)
{
    StreamRecorder main, sub;
    const int32_t mainHandle = Play(&main, 1);
    const int32_t subHandle = Play(&sub, 1, 1);
    ASSERT_GE(mainHandle, 0);
    ASSERT_GE(subHandle, 0);
    ASSERT_TRUE(main.WaitForCount(1));
    ASSERT_TRUE(sub.WaitForCount(1));
    EXPECT_EQ(CorlinkSim_LiveHandleCount("dvr"), 2);
    EXPECT_EQ(CorlinkSim_LiveHandleCount("dvr", 1, CORLINK_SIM_SUB), 1);

    EXPECT_EQ(main.At(0).type, CORLINK_DATA_HEADER);
    const SimStream::StreamInfo header = main.Header(0);
    EXPECT_EQ(header.version, SimStream::kVersion);
    EXPECT_EQ(header.width, 704);
    EXPECT_EQ(header.height, 576);
    EXPECT_EQ(header.channel, 1);
    EXPECT_EQ(header.device, kDvrSerial);
    EXPECT_EQ(sub.Header(0).width, 352);
    EXPECT_EQ(sub.Header(0).streamType, 1);
    EXPECT_NE(sub.Header(0).session, header.session);
    EXPECT_EQ(CorlinkSim_HandleFramesSent(mainHandle), 0);

    ASSERT_TRUE(CorlinkSim_AdvanceHandleTime(mainHandle, 1000));
    ASSERT_TRUE(main.WaitForCount(26));
    EXPECT_EQ(CorlinkSim_HandleFramesSent(mainHandle), 25);
    for (size_t i = 1; i <= 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(main.At(i).type, CORLINK_DATA_STREAM);
        const SimStream::Packet packet = main.PacketAt(i);
        EXPECT_EQ(packet.sequence, i - 1);
        EXPECT_EQ(packet.type, i == 1 ? SimStream::PacketType::Key : SimStream::PacketType::P);
    }
    EXPECT_EQ(sub.Count(), 1u);  // another handle's time did not pass

    // A chosen rate runs on its own.
    ASSERT_TRUE(CorlinkSim_SetHandlePace(subHandle, 1000));
    EXPECT_TRUE(sub.WaitForCount(51));

    EXPECT_EQ(CORLINK_StopRealPlay(mainHandle), 1);
    EXPECT_EQ(CORLINK_StopRealPlay(subHandle), 1);
    EXPECT_EQ(CorlinkSim_LiveHandleCount("dvr"), 0);
}

TEST_F(SimLiveTest, KeyFrameRequestsAreCountedAndTheNextFrameIsAKeyFrame)
{
    StreamRecorder recorder;
    const int32_t handle = Play(&recorder, 1);
    CorlinkSim_AdvanceHandleTime(handle, 200);
    ASSERT_TRUE(recorder.WaitForCount(6));
    EXPECT_EQ(CORLINK_MakeKeyFrame(m_user, 1), 1);
    CorlinkSim_AdvanceHandleTime(handle, 80);
    ASSERT_TRUE(recorder.WaitForCount(8));
    EXPECT_EQ(recorder.PacketAt(6).type, SimStream::PacketType::Key);
    EXPECT_EQ(recorder.PacketAt(7).type, SimStream::PacketType::P);

    EXPECT_EQ(CORLINK_MakeKeyFrameSub(m_user, 1), 1);
    EXPECT_EQ(CORLINK_ZeroMakeKeyFrame(m_user, 1), 1);
    EXPECT_EQ(CorlinkSim_KeyFrameRequestCount("dvr"), 3);
    EXPECT_EQ(CorlinkSim_KeyFrameRequestCount("dvr", 1, CORLINK_SIM_MAIN), 1);
    EXPECT_EQ(CorlinkSim_KeyFrameRequestCount("dvr", 1, CORLINK_SIM_SUB), 1);
    EXPECT_EQ(CorlinkSim_KeyFrameRequestCount("dvr", 1, CORLINK_SIM_ZERO), 1);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_MakeKeyFrameSub"), 1u);

    EXPECT_EQ(CORLINK_MakeKeyFrame(m_user, 9), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 4u);
    EXPECT_EQ(CORLINK_ZeroMakeKeyFrame(m_user, 2), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 4u);
    EXPECT_EQ(CORLINK_MakeKeyFrame(m_user + 100, 1), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 47u);
    EXPECT_EQ(CorlinkSim_KeyFrameRequestCount("dvr"), 3);
    CORLINK_StopRealPlay(handle);
}

TEST_F(SimLiveTest, OpeningAndStoppingFailWithTheSdkNumbers)
{
    StreamRecorder recorder;
    CORLINK_CLIENTINFO zero {};
    zero.channel = 2;
    const int32_t mainHandle = Play(&recorder, 1);
    struct Case {
        const char* name;
        std::function<int()> call;
        uint32_t error;
    } const cases[] = {
        { "unknown user", [&] { return Play(&recorder, 1, 0, m_user + 100); }, 47 },
        { "no such channel", [&] { return Play(&recorder, 5); }, 4 },
        { "IP camera not connected", [&] { return Play(&recorder, 36); }, 83 },
        { "third stream type", [&] { return Play(&recorder, 1, 2); }, 17 },
        { "no record", [&] { return CORLINK_RealPlay_V40(m_user, nullptr, StreamRecorder::Sdk, &recorder); }, 17 },
        { "no such zero channel",
          [&] { return CORLINK_ZeroStartPlay(m_user, &zero, StreamRecorder::Sdk, &recorder, 1); }, 4 },
        { "injected failure",
          [&] {
              CorlinkSim_FailNextLiveOpen("dvr", 46);
              return Play(&recorder, 1);
          },
          46 },
        { "unknown handle", [&] { return CORLINK_StopRealPlay(mainHandle + 100) - 1; }, 12 },
        { "zero stop of a play handle", [&] { return CORLINK_ZeroStopPlay(mainHandle) - 1; }, 12 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.call(), -1);
        EXPECT_EQ(CORLINK_GetLastError(), test.error);
    }
    EXPECT_EQ(CorlinkSim_LiveHandleCount("dvr"), 1);
    EXPECT_EQ(CORLINK_StopRealPlay(mainHandle), 1);
    EXPECT_EQ(CORLINK_StopRealPlay(mainHandle), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 12u);
}

TEST_F(SimLiveTest, AStalledStreamKeepsItsHandleAndSendsNothingUntilResumed)
{
    ASSERT_TRUE(CorlinkSim_StallStream("dvr", 1, CORLINK_SIM_MAIN, true));
    StreamRecorder stalled, other;
    const int32_t handle = Play(&stalled, 1);
    const int32_t otherHandle = Play(&other, 2);
    ASSERT_GE(handle, 0);
    CorlinkSim_AdvanceStreamTime("dvr", 400);
    ASSERT_TRUE(other.WaitForCount(11));
    EXPECT_EQ(stalled.Count(), 0u);  // not even the header
    EXPECT_EQ(CorlinkSim_LiveHandleCount("dvr", 1), 1);

    ASSERT_TRUE(CorlinkSim_StallStream("dvr", 1, CORLINK_SIM_MAIN, false));
    ASSERT_TRUE(stalled.WaitForCount(11));
    EXPECT_EQ(stalled.At(0).type, CORLINK_DATA_HEADER);
    EXPECT_FALSE(CorlinkSim_StallStream("dvr", 9, CORLINK_SIM_MAIN, true));
    CORLINK_StopRealPlay(handle);
    CORLINK_StopRealPlay(otherHandle);
}

TEST_F(SimLiveTest, ANewSessionSendsItsHeaderThenAKeyFrame)
{
    StreamRecorder recorder;
    const int32_t handle = Play(&recorder, 33);
    CorlinkSim_AdvanceHandleTime(handle, 120);
    ASSERT_TRUE(recorder.WaitForCount(4));
    ASSERT_TRUE(CorlinkSim_ChangeStreamHeader("dvr", 33, CORLINK_SIM_MAIN, 1280, 720));
    ASSERT_TRUE(recorder.WaitForCount(5));
    CorlinkSim_AdvanceHandleTime(handle, 40);
    ASSERT_TRUE(recorder.WaitForCount(6));
    const SimStream::StreamInfo first = recorder.Header(0), second = recorder.Header(4);
    EXPECT_NE(second.session, first.session);
    EXPECT_EQ(second.width, 1280);
    EXPECT_EQ(recorder.PacketAt(5).type, SimStream::PacketType::Key);
    CORLINK_StopRealPlay(handle);
}

TEST_F(SimLiveTest, ALogoutOrADroppedConnectionStopsTheFlow)
{
    CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_UNLIMITED);
    StreamRecorder loggedOut;
    ASSERT_GE(Play(&loggedOut, 1), 0);
    ASSERT_TRUE(loggedOut.WaitForCount(10));
    ASSERT_EQ(CORLINK_Logout_V30(m_user), 1);
    loggedOut.closed = true;
    EXPECT_EQ(CorlinkSim_LiveHandleCount("dvr"), 0);

    CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_MANUAL);
    const int32_t user = Login("127.0.0.2", 8000);
    StreamRecorder dropped, other;
    const int32_t handle = Play(&dropped, 1, 0, user);
    ASSERT_TRUE(dropped.WaitForCount(1));
    ASSERT_EQ(CorlinkSim_DropConnections("dvr"), 1);
    const int32_t encoder = Login("127.0.0.3", 8000);
    const int32_t otherHandle = Play(&other, 1, 0, encoder);
    CorlinkSim_AdvanceStreamTime("", 400);
    ASSERT_TRUE(other.WaitForCount(11));
    EXPECT_EQ(dropped.Count(), 1u);
    EXPECT_EQ(CORLINK_StopRealPlay(handle), 1);  // the handle is still the caller's to stop
    EXPECT_EQ(CORLINK_StopRealPlay(otherHandle), 1);
    EXPECT_EQ(loggedOut.late, 0);
}

TEST_F(SimLiveTest, AStopReturnsOnlyWhenNoCallbackOfTheHandleCanRun)
{
    CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_UNLIMITED);
    for (int round = 0; round < 50; ++round) {
        StreamRecorder recorder;
        const int32_t handle = Play(&recorder, 1 + round % 3);
        ASSERT_GE(handle, 0);
        if (round % 2) {
            ASSERT_TRUE(recorder.WaitForCount(2));
        }
        ASSERT_EQ(CORLINK_StopRealPlay(handle), 1);
        recorder.closed = true;
        ASSERT_EQ(recorder.late, 0);
    }

    StreamRecorder held;
    held.hold = true;
    const int32_t handle = Play(&held, 1);
    ASSERT_TRUE(WaitFor([&] { return held.running == 1; }));
    std::atomic<bool> stopped { false };
    std::thread stop([&] {
        CORLINK_StopRealPlay(handle);
        stopped = true;
    });
    EXPECT_FALSE(stopped);
    held.Release();
    stop.join();
    EXPECT_EQ(held.running, 0);
}

namespace {

// Stops its own handle from inside its first data call.
struct SelfStopper {
    std::atomic<int> calls { 0 };
    std::atomic<int> result { -1 };
    static void Callback(int handle, unsigned int, unsigned char*, unsigned int, void* user)
    {
        auto* self = static_cast<SelfStopper*>(user);
        if (self->calls++ == 0)
            self->result = CORLINK_StopRealPlay(handle);
    }
};

// Takes a pushed stream on the SDK thread and points it at a recorder.
struct PushAnswer {
    int answer = 0;
    StreamRecorder* recorder = nullptr;
    std::atomic<int> handle { -1 };
    static int Callback(int, int handle, CORLINK_PREVIEWCALLBACKPARAM* param, void* user)
    {
        auto* self = static_cast<PushAnswer*>(user);
        if (self->answer == 0 && param->channel == 2)
            CORLINK_SetRealDataCallBack(handle, StreamRecorder::Sdk, self->recorder);
        self->handle = handle;
        return self->answer;
    }
};

}  // namespace

TEST_F(SimLiveTest, ACallbackMayStopItsOwnHandle)
{
    CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_UNLIMITED);
    SelfStopper stopper;
    CORLINK_PREVIEWINFO info {};
    info.channel = 1;
    ASSERT_GE(CORLINK_RealPlay_V40(m_user, &info, SelfStopper::Callback, &stopper), 0);
    ASSERT_TRUE(WaitFor([&] { return stopper.result != -1; }));
    EXPECT_EQ(stopper.result, 1);
    EXPECT_EQ(CorlinkSim_LiveHandleCount("dvr"), 0);
    EXPECT_EQ(stopper.calls, 1);
}

TEST_F(SimLiveTest, ZeroChannelAndPushedStreamsStartWithTheirHeader)
{
    StreamRecorder zero;
    CORLINK_CLIENTINFO client {};
    client.channel = 1;
    client.linkMode = CORLINK_LINKMODE_SUB_STREAM;
    const int32_t zeroHandle = CORLINK_ZeroStartPlay(m_user, &client, StreamRecorder::Sdk, &zero, 1);
    ASSERT_GE(zeroHandle, 0);
    ASSERT_TRUE(zero.WaitForCount(1));
    EXPECT_TRUE(zero.Header(0).zeroChannel);
    EXPECT_EQ(zero.Header(0).streamType, 1);
    EXPECT_EQ(CORLINK_StopRealPlay(zeroHandle), 0);  // the zero channel's own stop call
    EXPECT_EQ(CORLINK_ZeroStopPlay(zeroHandle), 1);

    StreamRecorder pushed;
    PushAnswer answer;
    answer.recorder = &pushed;
    ASSERT_EQ(CORLINK_SetPreviewResponseCallBack(PushAnswer::Callback, &answer), 1);
    CORLINK_PREVIEW_REQUEST request {};
    request.streamType = 1;
    request.dataPort = 10001;
    ASSERT_EQ(CORLINK_PreviewRequest(m_user, 2, &request, 0), 1);
    ASSERT_TRUE(pushed.WaitForCount(1));
    EXPECT_EQ(pushed.At(0).type, CORLINK_DATA_HEADER);
    EXPECT_EQ(pushed.Header(0).channel, 2);
    EXPECT_EQ(CORLINK_StopRealPlay(answer.handle), 1);

    // A refused answer ends the handle.
    answer.answer = -1;
    answer.handle = -1;
    ASSERT_EQ(CORLINK_PreviewRequest(m_user, 3, &request, 0), 1);
    ASSERT_TRUE(WaitFor([&] { return answer.handle != -1 && CorlinkSim_LiveHandleCount("dvr") == 0; }));
    CORLINK_SetPreviewResponseCallBack(nullptr, nullptr);
}
