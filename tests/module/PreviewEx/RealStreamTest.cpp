/*
 * Runs the live preview streams against a simulated world of two devices and a stream server, and
 * checks what reaches their consumers. The fixture brings up the world, the client library and a
 * device login. A test then joins through a Viewer, whose wrapper takes its stream from the shared
 * CRealStreamMgr, while a Consumer logs the blocks and a StateLog the states; a few tests drive
 * CRealStream directly. Blocks and states come in the background, so tests poll with WaitFor
 * before they check. What a test joins must leave again: the manager outlives the test, and
 * TearDown expects it empty.
 */
#include "PreviewEx/CRealStreamImpl.h"
#include "PreviewEx/CRealStreamWrapper.h"
#include "PreviewEx/Private/CRealStream.h"
#include "PreviewEx/Private/CRealStreamMgr.h"
#include "PreviewEx/RealStreamParam.h"
#include "Public/CClock.h"
#include "Public/CObserver.h"
#include "Public/CSingleton.h"
#include "Public/CTimeLimits.h"
#include "Public/Utility.h"

#include "SimWorld.h"
#include "TestSupport.h"

#include <streamclient/StreamClient.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

using namespace Zelvio;
using ZelvioTest::WaitFor;

namespace {

// The host entry gives an IPv6 name the address of the second device, so that a relay test can
// name its camera by IPv6.
const char* StreamWorld()
{
    return R"(<world domain="zelvio.sim">
  <device id="cam" type="1" profile="dvr" serial="ZV-T-LIVE" address="127.0.0.40" port="8000"
          password="Secret-1" analog="2" zero="1" firstChannel="1"/>
  <device id="cam6" type="9" profile="encoder" serial="ZV-T-LIVE6" address="127.0.0.41" port="8000"
          password="Secret-1" analog="1"/>
  <host name="fd00::40" address="127.0.0.41"/>
  <streamServer name="East" address="127.0.0.30" port="554"/>
</world>)";
}

// A consumer that keeps what reaches it: the data types and lengths in order
// and the first header.
class Consumer : public CRealStreamImpl {
public:
    void InputData(const unsigned char* data, unsigned int length, int dataType) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Tested before the block is logged below, so m_blocks is still empty for the very first
        // block. A header that comes later, as after a reconnect, is logged but leaves the kept
        // bytes alone, and one shorter than 40 bytes is not copied, since the copy would read past
        // its end.
        if (dataType == DATA_HEADER && m_blocks.empty() && length >= 40)
            memcpy(m_firstHeader, data, 40);
        m_blocks.emplace_back(dataType, length);
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_blocks.size();
    }
    // Returns a copy, so a test can index it while further blocks arrive.
    std::vector<std::pair<int, unsigned>> Blocks()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_blocks;
    }
    // Until a header has been kept this compares with zeros, so a caller should first make sure
    // that its own header is not blank.
    bool FirstHeaderIs(const unsigned char (&header)[40])
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return memcmp(m_firstHeader, header, 40) == 0;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<int, unsigned>> m_blocks;
    unsigned char m_firstHeader[40] = {};
};

// The states a wrapper passes on: (state, source, code).
using Notified = std::tuple<int, int, int>;

// Notes the wrapper's state at each notification. Declare it after the Viewer and before Join: it
// then sees the first state, and is destroyed, and so unregistered, while the wrapper still
// exists.
class StateLog : public CObserver {
public:
    // Registering in the body means the mutex and the list are already built if an update comes at
    // once from another thread.
    explicit StateLog(CRealStreamWrapper* wrapper) : m_wrapper(wrapper) { RegisterWith(wrapper); }
    ~StateLog() override { UnregisterAll(); }
    void Update() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.emplace_back(int(m_wrapper->GetState()), int(m_wrapper->GetSource()), m_wrapper->GetCode());
    }
    std::vector<Notified> States()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_states;
    }
    bool WaitForCount(size_t count)
    {
        // At least, not exactly, the count: a further state arriving between two polls must not
        // make the wait miss its mark.
        return WaitFor([&] { return States().size() >= count; });
    }

private:
    CRealStreamWrapper* m_wrapper;
    std::mutex m_mutex;
    std::vector<Notified> m_states;
};

// One consumer and its link to a stream.
struct Viewer {
    // Declared before the wrapper and so destroyed after it: the wrapper holds a pointer to this
    // consumer while joined.
    Consumer consumer;
    CRealStreamWrapper wrapper;
    // True if the consumer was newly added, which says nothing of the connection: a relay login
    // that is refused still joins, and its failure arrives later as a state.
    bool Join(const RealStreamParam& param)
    {
        bool taken = false;
        wrapper.StartTakeStream(taken, &consumer, param);
        return taken;
    }
    // A test that stops at a failed assertion leaves no stream behind for the next.
    ~Viewer() { Leave(); }
    // Tests call this themselves and the destructor calls it again, so stopping a consumer that
    // has already left has to do no harm.
    void Leave() { wrapper.StopTakeStream(&consumer); }
};

class RealStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The world has to stand before the library starts and the login looks for its device;
        // TearDown takes them down in the reverse order.
        m_world = std::make_unique<ZelvioTest::SimWorld>(StreamWorld(), false);
        ASSERT_NE(InitStreamClientLib(), -1);
        CTimeLimits::Set(CTimeLimits::REAL_STREAM_PASS, 5);
        CORLINK_DEVICEINFO_V30 info{};
        m_userId = CORLINK_Login_V30("127.0.0.40", 8000, "admin", "Secret-1", &info);
        ASSERT_GE(m_userId, 0);
    }

    void TearDown() override
    {
        // The test's viewers are locals of its body and have left by now, so a stream still
        // counted here was leaked by a join without its stop.
        EXPECT_EQ(CSingleton<CRealStreamMgr>::Instance()->GetStreamCount(), 0u);
        CTimeLimits::Restore();
        // The frozen clock reads a member of this fixture, so it is taken out before the fixture
        // goes.
        CClock::SetNowMilliseconds(nullptr);
        FiniStreamClientLib();
        m_world.reset();
    }

    // Stream type 1 is what the simulator counts as CORLINK_SIM_SUB, and 0 as CORLINK_SIM_MAIN.
    RealStreamParam DeviceParam(int channel = 1, int streamType = 1) const
    {
        RealStreamParam param;
        param.iUserID = m_userId;
        param.strDeviceIP = "127.0.0.40";
        param.wDevicePort = 8000;
        param.iChannel = channel;
        param.iStreamType = streamType;
        return param;
    }

    // Needs no login of the fixture's, hence static: the user name and password travel in the
    // parameters. The server key 7 set here is the one the tests later ask IsSMSWork about.
    static RealStreamParam RelayParam(const std::string& deviceAddress, const std::string& serverAddress,
                                      const std::string& password)
    {
        RealStreamParam param;
        param.iMode = RealStreamParam::MODE_SMS;
        param.strDeviceIP = deviceAddress;
        param.wDevicePort = 8000;
        param.iChannel = 1;
        param.iStreamType = 0;
        param.struSMS.LSH = 7;
        CopyText(param.struSMS.Name, "East");
        CopyText(param.struSMS.Address, serverAddress);
        param.struSMS.Port = 554;
        param.strUserName = "admin";
        param.strPassword = password;
        return param;
    }

    // The manager's stream of these parameters, for a look at it.
    static int ConsumersOf(const RealStreamParam& param)
    {
        CRealStreamMgr* manager = CSingleton<CRealStreamMgr>::Instance();
        // Parameters equal to those of a running stream give that same stream, so the count is of
        // its real consumers. The destroy below gives back just this look's hold on it: the
        // viewers' video runs on.
        CRealStream* stream = manager->CreateRealStream(param);
        const int count = stream->GetConsumerCount();
        manager->DestroyRealStream(stream);
        return count;
    }

    // Joins and returns once data flow.
    static void Watch(Viewer& viewer, const RealStreamParam& param)
    {
        // A failed assertion here returns from Watch alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to end the test too.
        ASSERT_TRUE(viewer.Join(param));
        // More than two blocks means that indexes 0 to 2 exist, which lets callers look at the
        // header and the block after it without a check of their own.
        ASSERT_TRUE(WaitFor([&] { return viewer.consumer.Count() > 2; }));
    }

    // A clock that only moves when the test says so.
    void FreezeClock()
    {
        // Call this before joining, so that the stream measures its silence on this clock from the
        // start. Real time spent waiting then cannot set off a reconnect.
        m_now = 1'000'000'000'000;
        CClock::SetNowMilliseconds([this] { return m_now.load(); });
    }

    std::unique_ptr<ZelvioTest::SimWorld> m_world;
    int32_t m_userId = -1;
    // Atomic because the test moves it while the stream's side reads it.
    std::atomic<int64_t> m_now{0};
};

TEST_F(RealStreamTest, ConsumersOfOneCameraAndStreamTypeShareOneDeviceConnection)
{
    Viewer first, second, main;
    ASSERT_TRUE(first.Join(DeviceParam()));
    ASSERT_TRUE(second.Join(DeviceParam()));
    ASSERT_TRUE(WaitFor([&] { return first.consumer.Count() > 2 && second.consumer.Count() > 2; }));
    EXPECT_EQ(CorlinkSim_LiveHandleCount("cam", 1, CORLINK_SIM_SUB), 1);
    EXPECT_EQ(ConsumersOf(DeviceParam()), 2);

    ASSERT_TRUE(main.Join(DeviceParam(1, 0)));
    ASSERT_TRUE(WaitFor([&] { return main.consumer.Count() > 0; }));
    EXPECT_EQ(CorlinkSim_LiveHandleCount("cam", 1, CORLINK_SIM_MAIN), 1);
    EXPECT_EQ(CorlinkSim_LiveHandleCount("cam"), 2);
    EXPECT_EQ(CSingleton<CRealStreamMgr>::Instance()->GetStreamCount(), 2u);

    // One leaving leaves the other's video running.
    first.Leave();
    // Counted after the first has left. Waiting for more than two beyond it, so 13 after 10, shows
    // a running flow and not a single block that was already on its way.
    const size_t seen = second.consumer.Count();
    EXPECT_TRUE(WaitFor([&] { return second.consumer.Count() > seen + 2; }));
    EXPECT_EQ(CorlinkSim_LiveHandleCount("cam", 1, CORLINK_SIM_SUB), 1);
    second.Leave();
    main.Leave();
    EXPECT_EQ(CorlinkSim_LiveHandleCount("cam"), 0);
    // Without a stream the wrapper answers for itself: no handle, and code 1 from its own module.
    EXPECT_EQ(first.wrapper.GetStreamHandle(), -1);
    EXPECT_EQ(first.wrapper.GetLastErrorCode(), 1u);
    EXPECT_EQ(first.wrapper.GetSubModule(), CErrorMgr::SUB_OWN);
}

TEST_F(RealStreamTest, EqualityDecidesSharingByModeAndField)
{
    struct Case {
        const char* what;
        int mode;
        std::function<void(RealStreamParam&)> change;
        bool equal;
    };
    // Each case changes one field of a copy. A field that a mode does not use leaves the two
    // equal: the server's port counts in mode 1 but not in mode 0, the device address in mode 0
    // but not in mode 2. Mode 3 equals nothing, not even its unchanged copy.
    const std::vector<Case> cases = {
        {"same", 0, [](RealStreamParam&) {}, true},
        {"password", 0, [](RealStreamParam& p) { p.strPassword = "other"; }, true},
        {"tunnel port", 0, [](RealStreamParam& p) { p.wRtspTunnelPort = 9; }, true},
        {"server", 0, [](RealStreamParam& p) { p.struSMS.Port = 1; }, true},
        {"user id", 0, [](RealStreamParam& p) { p.iUserID = 9; }, false},
        {"channel", 0, [](RealStreamParam& p) { p.iChannel = 2; }, false},
        {"address", 0, [](RealStreamParam& p) { p.strDeviceIP = "127.0.0.41"; }, false},
        {"port", 0, [](RealStreamParam& p) { p.wDevicePort = 1; }, false},
        {"stream type", 0, [](RealStreamParam& p) { p.iStreamType = 1; }, false},
        {"link mode", 0, [](RealStreamParam& p) { p.iLinkMode = 1; }, false},
        {"zero", 0, [](RealStreamParam& p) { p.bZeroChannel = true; }, false},
        {"mode", 0, [](RealStreamParam& p) { p.iMode = 1; }, false},
        {"password", 1, [](RealStreamParam& p) { p.strPassword = "other"; }, true},
        {"user name", 1, [](RealStreamParam& p) { p.strUserName = "guest"; }, false},
        {"server key", 1, [](RealStreamParam& p) { p.struSMS.LSH = 8; }, false},
        {"server port", 1, [](RealStreamParam& p) { p.struSMS.Port = 1; }, false},
        {"server address", 1, [](RealStreamParam& p) { CopyText(p.struSMS.Address, "127.0.0.31"); }, false},
        {"name beyond 64", 1, [](RealStreamParam& p) { p.struSMS.Name[64] = 'x'; }, true},
        {"zero", 1, [](RealStreamParam& p) { p.bZeroChannel = true; }, false},
        {"address", 2, [](RealStreamParam& p) { p.strDeviceIP = "127.0.0.41"; }, true},
        {"zero", 2, [](RealStreamParam& p) { p.bZeroChannel = true; }, true},
        {"stream type", 2, [](RealStreamParam& p) { p.iStreamType = 1; }, false},
        {"same", 3, [](RealStreamParam&) {}, false},
    };
    for (const Case& c : cases) {
        RealStreamParam left = RelayParam("127.0.0.40", "127.0.0.30", "Secret-1");
        left.iMode = c.mode;
        // Fills the first 64 bytes with no terminator among them. With a short name, a comparison
        // that stops at the terminator would not get as far as byte 64, and the "name beyond 64"
        // case would prove nothing.
        memset(left.struSMS.Name, 'n', 64);
        RealStreamParam right = left;
        c.change(right);
        EXPECT_EQ(left == right, c.equal) << "mode " << c.mode << ": " << c.what;
    }
}

TEST_F(RealStreamTest, TheSixtySixthConsumerIsRefused)
{
    // Built directly and not through the manager, so TearDown's count does not cover it; the test
    // checks the consumers and device handles itself.
    CRealStream stream(DeviceParam());
    // Sized once, as the stream keeps pointers to the elements and growth would move them.
    std::vector<Consumer> consumers(66);
    bool taken = false;
    for (int i = 0; i < 65; ++i) {
        ASSERT_TRUE(stream.StartTakeStream(taken, &consumers[i]));
        ASSERT_TRUE(taken);
        // With i at 3 four consumers are in, and the fourth joins again: the call succeeds, but
        // taken turns false and the count stays 4.
        if (i == 3) {
            // One already there changes nothing.
            EXPECT_TRUE(stream.StartTakeStream(taken, &consumers[3]));
            EXPECT_FALSE(taken);
            EXPECT_EQ(stream.GetConsumerCount(), 4);
        }
    }

    EXPECT_FALSE(stream.StartTakeStream(taken, &consumers[65]));
    EXPECT_FALSE(taken);
    EXPECT_EQ(stream.GetSubModule(), CErrorMgr::SUB_OWN);
    EXPECT_EQ(stream.GetErrorCode(), 1u);
    EXPECT_EQ(stream.GetConsumerCount(), 65);
    // This includes the refused consumer, whose stop must not take the count below zero.
    for (Consumer& consumer : consumers)
        stream.StopTakeStream(&consumer);
    EXPECT_EQ(stream.GetConsumerCount(), 0);
    EXPECT_EQ(CorlinkSim_LiveHandleCount("cam"), 0);
}

TEST_F(RealStreamTest, ABlockWithoutBytesButWithALengthIsDropped)
{
    // No login behind it: only the blocks the test hands over arrive.
    RealStreamParam param = DeviceParam();
    param.iUserID = -1;
    CRealStream stream(param);
    Consumer consumer;
    bool taken = false;
    ASSERT_TRUE(stream.StartTakeStream(taken, &consumer));
    // The three callbacks are the ways in for device, pushed and relayed data. Each gets the
    // stream as its user pointer, the relay one in another position and with the relay library's
    // own data type.
    CRealStream::NetSDKRSCallBack(0, CRealStreamImpl::DATA_HEADER, nullptr, 40, &stream);
    CRealStream::NetSDKRSCallBack(0, CRealStreamImpl::DATA_STREAM, nullptr, 4096, &stream);
    CRealStream::NetSDKRSCallBackForPush(0, CRealStreamImpl::DATA_STREAM, nullptr, 1, &stream);
    CRealStream::SMSRSCallBack(0, &stream, TVXS_DATA_HEADER, nullptr, 40);
    EXPECT_EQ(consumer.Count(), 0u);
    unsigned char header[40] = {};
    // The header without bytes must not have been cached either, or a later joiner would be handed
    // it.
    stream.GetHeader(header);
    EXPECT_EQ(header[0], 0);

    // A real block after them still goes through.
    unsigned char block[64] = { 1 };
    CRealStream::NetSDKRSCallBack(0, CRealStreamImpl::DATA_STREAM, block, sizeof block, &stream);
    EXPECT_EQ(consumer.Blocks(), (std::vector<std::pair<int, unsigned>>{ { CRealStreamImpl::DATA_STREAM, 64u } }));
    stream.StopTakeStream(&consumer);
}

TEST_F(RealStreamTest, ALateJoinerGetsTheCachedHeaderBeforeDataAndAsksForAKeyFrame)
{
    Viewer first, late;
    ASSERT_NO_FATAL_FAILURE(Watch(first, DeviceParam()));
    const auto firstBlocks = first.consumer.Blocks();
    EXPECT_EQ(firstBlocks.front(), std::make_pair(int(CRealStreamImpl::DATA_HEADER), 40u));
    // Taken once the first viewer's video flows, so that the difference below is the late joiner's
    // alone: one request for joining, a second for MakeKeyFrame.
    const int64_t keyFrames = CorlinkSim_KeyFrameRequestCount("cam", 1, CORLINK_SIM_SUB);

    ASSERT_NO_FATAL_FAILURE(Watch(late, DeviceParam()));
    const auto lateBlocks = late.consumer.Blocks();
    EXPECT_EQ(lateBlocks[0], std::make_pair(int(CRealStreamImpl::DATA_HEADER), 40u));
    EXPECT_EQ(lateBlocks[1].first, int(CRealStreamImpl::DATA_STREAM));
    unsigned char header[40] = {};
    late.wrapper.GetHeader(header);
    // Checked before the comparison, because a consumer that had kept no header would match a
    // blank one.
    EXPECT_NE(header[0], 0);
    EXPECT_TRUE(late.consumer.FirstHeaderIs(header));
    EXPECT_EQ(CorlinkSim_KeyFrameRequestCount("cam", 1, CORLINK_SIM_SUB), keyFrames + 1);
    EXPECT_TRUE(late.wrapper.MakeKeyFrame());
    EXPECT_EQ(CorlinkSim_KeyFrameRequestCount("cam", 1, CORLINK_SIM_SUB), keyFrames + 2);
    first.Leave();
    late.Leave();
}

TEST_F(RealStreamTest, AStalledDeviceIsReconnectedAfterTheSilenceLimit)
{
    FreezeClock();
    Viewer viewer;
    StateLog states(&viewer.wrapper);
    ASSERT_NO_FATAL_FAILURE(Watch(viewer, DeviceParam()));
    ASSERT_TRUE(states.WaitForCount(1));
    EXPECT_EQ(states.States()[0], Notified(1, CErrorMgr::SUB_OWN, 0));
    EXPECT_NE(viewer.wrapper.GetStreamHandle(), -1);

    // The stall and the failure are both set up before the clock moves. Moved first, the reconnect
    // could run before the failure was armed and succeed.
    ASSERT_TRUE(CorlinkSim_StallStream("cam", 1, CORLINK_SIM_SUB, true));
    ASSERT_TRUE(CorlinkSim_FailNextLiveOpen("cam", 7));
    m_now += 20'000;  // the silence limit: the attempt fails with the SDK's number
    ASSERT_TRUE(states.WaitForCount(2));
    EXPECT_EQ(states.States()[1], Notified(2, CErrorMgr::SUB_DEVICE_SDK, 7));
    EXPECT_EQ(viewer.wrapper.GetStreamHandle(), -1);

    // Lifted before the clock moves again, so that the retry finds a device that sends.
    ASSERT_TRUE(CorlinkSim_StallStream("cam", 1, CORLINK_SIM_SUB, false));
    const size_t seen = viewer.consumer.Count();  // nothing comes without a connection
    m_now += 20'000;  // a failed attempt is retried after the limit
    ASSERT_TRUE(states.WaitForCount(3));
    EXPECT_EQ(states.States()[2], Notified(1, CErrorMgr::SUB_OWN, 0));
    ASSERT_TRUE(WaitFor([&] { return viewer.consumer.Count() > seen + 2; }));
    // Indexes start at 0, so with 12 blocks seen, entry 12 is the first to come over the new
    // connection. It has to be a header, since a new connection starts a new stream.
    EXPECT_EQ(viewer.consumer.Blocks()[seen].first, int(CRealStreamImpl::DATA_HEADER));
    EXPECT_EQ(CorlinkSim_LiveHandleCount("cam"), 1);
    viewer.Leave();
}

TEST_F(RealStreamTest, ALoggedOutDeviceStopsTheFlowAndFailsItsReconnects)
{
    FreezeClock();
    Viewer viewer;
    StateLog states(&viewer.wrapper);
    ASSERT_NO_FATAL_FAILURE(Watch(viewer, DeviceParam()));
    // The logout closes the live handle at once, but the viewer hears of it only when the silence
    // limit passes and the reconnect fails on the dead login.
    ASSERT_TRUE(CORLINK_Logout_V30(m_userId));
    EXPECT_EQ(CorlinkSim_LiveHandleCount("cam"), 0);

    m_now += 20'000;
    ASSERT_TRUE(states.WaitForCount(2));
    EXPECT_EQ(std::get<0>(states.States()[1]), 2);
    EXPECT_EQ(std::get<1>(states.States()[1]), int(CErrorMgr::SUB_DEVICE_SDK));
    // The test asks for some reason from the SDK, not for a certain number.
    EXPECT_NE(std::get<2>(states.States()[1]), 0);
    viewer.Leave();
}

TEST_F(RealStreamTest, APushedStreamFlowsOnceTheDeviceAnswers)
{
    RealStreamParam param = DeviceParam();
    param.iMode = RealStreamParam::MODE_PUSH;
    Viewer viewer;
    StateLog states(&viewer.wrapper);
    ASSERT_NO_FATAL_FAILURE(Watch(viewer, param));
    ASSERT_TRUE(states.WaitForCount(1));
    EXPECT_EQ(states.States()[0], Notified(1, CErrorMgr::SUB_OWN, 0));
    EXPECT_EQ(viewer.consumer.Blocks().front(), std::make_pair(int(CRealStreamImpl::DATA_HEADER), 40u));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_PreviewRequest"), 1u);
    EXPECT_EQ(CorlinkSim_LiveHandleCount("cam"), 1);
    viewer.Leave();
    EXPECT_EQ(CorlinkSim_LiveHandleCount("cam"), 0);
}

TEST_F(RealStreamTest, TheRelayUrlCarriesTheDeviceChannelAndCredentials)
{
    struct Case {
        std::string device;
        int channel;
        bool zero;
        std::string user;
        std::string password;
        const char* url;  // null: refused
    };
    // Channels count from 0 in the URL, so channel 3 becomes 2, while the zero channel 1 becomes
    // 1000. An IPv6 address gets brackets to keep its colons apart from the port's. A colon, slash
    // or at sign in the user name or password would be read as part of the URL's structure, so it
    // is refused; a space goes through as it is.
    const std::vector<Case> cases = {
        {"10.0.0.5", 1, false, "admin", "pw", "rtsp://127.0.0.30:554/10.0.0.5:8000:TVX-ZR5100QB:0:0:admin:pw/av_stream"},
        {"fe80::1", 3, false, "admin", "pw", "rtsp://127.0.0.30:554/[fe80::1]:8000:TVX-ZR5100QB:2:0:admin:pw/av_stream"},
        {"10.0.0.5", 1, true, "admin", "pw", "rtsp://127.0.0.30:554/10.0.0.5:8000:TVX-ZR5100QB:1000:0:admin:pw/av_stream"},
        {"cam.example", 1, false, "admin", "p w", "rtsp://127.0.0.30:554/cam.example:8000:TVX-ZR5100QB:0:0:admin:p w/av_stream"},
        {"10.0.0.5", 1, false, "ad:min", "pw", nullptr},
        {"10.0.0.5", 1, false, "admin", "a/b", nullptr},
        {"10.0.0.5", 1, false, "admin", "me@home", nullptr},
    };
    for (const Case& c : cases) {
        RealStreamParam param = RelayParam(c.device, "127.0.0.30", c.password);
        param.iChannel = c.channel;
        param.bZeroChannel = c.zero;
        param.strUserName = c.user;
        std::string url;
        EXPECT_EQ(CRealStream::BuildRtspUrl(param, url), c.url != nullptr) << c.device << " " << c.user;
        // A refused case has no URL to compare with, and comparing a string with a null pointer is
        // undefined.
        if (c.url) {
            EXPECT_EQ(url, c.url);
        }
    }
}

TEST_F(RealStreamTest, ARelayedCameraPlaysThroughTheStreamServer)
{
    for (const char* device : {"127.0.0.40", "fd00::40"}) {
        // A new viewer for each address, gone by the end of its pass, so the second starts with no
        // relay open and the count of 1 below holds for both.
        Viewer viewer;
        StateLog states(&viewer.wrapper);
        ASSERT_TRUE(viewer.Join(RelayParam(device, "127.0.0.30", "Secret-1")));
        ASSERT_TRUE(states.WaitForCount(1));
        EXPECT_EQ(states.States()[0], Notified(1, CErrorMgr::SUB_OWN, 0)) << device;
        ASSERT_TRUE(WaitFor([&] { return viewer.consumer.Count() > 2; })) << device;
        EXPECT_EQ(viewer.consumer.Blocks().front(), std::make_pair(int(CRealStreamImpl::DATA_HEADER), 40u));
        EXPECT_EQ(CorlinkSim_RelayCount("East"), 1);
        EXPECT_TRUE(CSingleton<CRealStreamMgr>::Instance()->IsSMSWork(7));
        EXPECT_FALSE(CSingleton<CRealStreamMgr>::Instance()->IsSMSWork(8));
        viewer.Leave();
        EXPECT_EQ(CorlinkSim_RelayCount("East"), 0);
        // The server counts as working only while a stream runs through it: key 7 turns false
        // again once its one viewer has left.
        EXPECT_FALSE(CSingleton<CRealStreamMgr>::Instance()->IsSMSWork(7));
    }
}

TEST_F(RealStreamTest, RelayFailuresArriveWithTheirSourceAndCode)
{
    struct Case {
        const char* what;
        RealStreamParam param;
        Notified state;
    };
    // The at sign makes BuildRtspUrl refuse the name, so this failure carries CRealStream's own
    // code and a different source from the two the server side reports.
    RealStreamParam badUser = RelayParam("127.0.0.40", "127.0.0.30", "Secret-1");
    badUser.strUserName = "ad@min";
    const std::vector<Case> cases = {
        {"unknown server", RelayParam("127.0.0.40", "127.0.0.99", "Secret-1"), Notified(2, 3, 50)},
        {"wrong password", RelayParam("127.0.0.40", "127.0.0.30", "wrong"), Notified(2, 3, 0)},
        {"unsafe user name", badUser, Notified(2, 0, int(CRealStream::ERROR_URL_CREDENTIALS))},
    };
    for (const Case& c : cases) {
        Viewer viewer;
        StateLog states(&viewer.wrapper);
        ASSERT_TRUE(viewer.Join(c.param)) << c.what;
        ASSERT_TRUE(states.WaitForCount(1)) << c.what;
        // Compares the first state alone, so a later retry that fails the same way cannot upset
        // the check.
        EXPECT_EQ(states.States()[0], c.state) << c.what;
        EXPECT_EQ(viewer.wrapper.GetStreamHandle(), -1) << c.what;
        EXPECT_EQ(CorlinkSim_RelayCount("East"), 0) << c.what;
        viewer.Leave();
    }
}

}  // namespace
