/*
 * Plays simulated device streams through a simulated relay server and checks what the client
 * library delivers and which errors it reports. A test creates a player, opens a URL with a
 * StreamRecorder, plays, inspects the recorded header and packets, and then stops the player. Lost
 * connections take another path, through OnMessage into the shared counter g_lost. The fixture
 * starts the library after the simulator and sets manual pace, so a test moves stream time itself.
 */
#include "SimFixture.h"
#include "StreamRecorder.h"

#include <streamclient/StreamClient.h>

#include <atomic>

using ZelvioTest::WaitFor;

namespace {

// Atomic because the message may arrive on a thread other than the test's. It outlives each test,
// so SetUp resets it.
std::atomic<int> g_lost { 0 };

int OnMessage(int, int message, int, int)
{
    if (message == TVXS_MESSAGE_CONNECTION_LOST)
        ++g_lost;
    return 0;
}

class StreamClientTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_MANUAL);
        ASSERT_EQ(InitStreamClientLib(), 0);
        g_lost = 0;
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the client library ends while the simulator it talks to still
        // exists.
        FiniStreamClientLib();
        SimTest::TearDown();
    }

    // The device argument brings its own port, so it adds a colon to the colon-separated fields.
    // Channel 32 with stream 1 puts ":32:1:" between model and user name.
    static std::string Url(const std::string& device, int channel, int stream = 0,
                           const std::string& password = "Demo12345", const std::string& server = "127.0.0.20:554")
    {
        return "rtsp://" + server + "/" + device + ":TVX-ZR5100QB:" + std::to_string(channel) + ":"
            + std::to_string(stream) + ":admin:" + password + "/av_stream";
    }
};

}  // namespace

TEST_F(StreamClientTest, AServerRelaysTheDeviceStream)
{
    StreamRecorder recorder;
    const int player = TVXS_CreatePlayer(0, 0, StreamRecorder::Relayed, OnMessage, 0);
    ASSERT_GE(player, 0);
    ASSERT_EQ(TVXS_OpenURL(player, Url("127.0.0.2:8000", 32, 1).c_str(), &recorder), 0);
    ASSERT_EQ(TVXS_Play(player), 0);
    ASSERT_TRUE(recorder.WaitForCount(1));
    EXPECT_EQ(recorder.At(0).type, TVXS_DATA_HEADER);
    const SimStream::StreamInfo header = recorder.Header(0);
    EXPECT_EQ(header.channel, 33);  // the URL counts channels from 0
    EXPECT_EQ(header.streamType, 1);
    EXPECT_EQ(CorlinkSim_RelayCount("Relay"), 1);
    EXPECT_EQ(CorlinkSim_LiveHandleCount("dvr"), 0);  // the server's connection, not an SDK handle

    CorlinkSim_AdvanceStreamTime("dvr", 200);
    // The header already counts as one, so six means five packets after it, the first of them a
    // key packet.
    ASSERT_TRUE(recorder.WaitForCount(6));
    EXPECT_EQ(recorder.At(1).type, TVXS_DATA_STREAM);
    EXPECT_EQ(recorder.PacketAt(1).type, SimStream::PacketType::Key);
    // A second play on a running player is refused as a state error, not as a bad handle.
    EXPECT_EQ(TVXS_Play(player), -1);
    EXPECT_EQ(TVXS_GetLastError(), TVXS_ERROR_STATE);

    ASSERT_EQ(TVXS_Stop(player), 0);
    // Set only after TVXS_Stop has returned, so the last check can expect that nothing was
    // delivered later.
    recorder.closed = true;
    EXPECT_EQ(CorlinkSim_RelayCount("Relay"), 0);
    EXPECT_EQ(TVXS_Stop(player), -1);  // a stopped player is gone
    EXPECT_EQ(TVXS_GetLastError(), TVXS_ERROR_INVALID_HANDLE);
    EXPECT_EQ(recorder.late, 0);
}

// A malformed URL or an unknown server fails at open. A missing device, a wrong password or a
// missing channel shows only at play, after the open has succeeded.
TEST_F(StreamClientTest, UrlsFailAtOpenOrAtPlayAsTheServerAndDeviceAnswer)
{
    struct Case {
        const char* name;
        std::string url;
        int openError;  // 0: opens
        int playError;  // 0: plays
        // Channel expected in the header, one above the URL's: 3 gives 4. The zero channel
        // differs, as 1000 gives 1 with the zero flag set. Rows that expect an error leave both
        // values unread.
        int32_t channel;
        bool zero;
    } const cases[] = {
        { "IPv4 device", Url("127.0.0.2:8000", 0), 0, 0, 1, false },
        { "server by name", Url("dvr.zelvio.sim:8000", 3, 0, "Demo12345", "relay.zelvio.sim:554"), 0, 0, 4, false },
        { "zero channel", Url("127.0.0.2:8000", 1000, 1), 0, 0, 1, true },
        { "bracketed IPv6 device", Url("[fe80::1]:8000", 0), 0, TVXS_ERROR_NO_DEVICE, 0, false },
        { "unclosed bracket", Url("[fe80::1:8000", 0), TVXS_ERROR_BAD_URL, 0, 0, false },
        { "another model", "rtsp://127.0.0.20:554/127.0.0.2:8000:X:0:0:admin:Demo12345/av_stream",
          TVXS_ERROR_BAD_URL, 0, 0, false },
        { "no stream suffix", "rtsp://127.0.0.20:554/127.0.0.2:8000:TVX-ZR5100QB:0:0:admin:Demo12345",
          TVXS_ERROR_BAD_URL, 0, 0, false },
        { "unknown server", Url("127.0.0.2:8000", 0, 0, "Demo12345", "127.0.0.20:555"), TVXS_ERROR_NO_SERVER, 0, 0,
          false },
        { "wrong password", Url("127.0.0.2:8000", 0, 0, "wrong"), 0, TVXS_ERROR_REFUSED, 0, false },
        { "no such channel", Url("127.0.0.2:8000", 9), 0, TVXS_ERROR_NO_CHANNEL, 0, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StreamRecorder recorder;
        const int player = TVXS_CreatePlayer(0, 0, StreamRecorder::Relayed, OnMessage, 0);
        ASSERT_GE(player, 0);
        const int opened = TVXS_OpenURL(player, test.url.c_str(), &recorder);
        EXPECT_EQ(opened, test.openError ? -1 : 0);
        if (test.openError) {
            // Read straight after the failed open, before TVXS_Destroy comes between.
            EXPECT_EQ(TVXS_GetLastError(), test.openError);
            EXPECT_EQ(TVXS_Destroy(player), 0);
            continue;
        }
        const int played = TVXS_Play(player);
        EXPECT_EQ(played, test.playError ? -1 : 0);
        if (test.playError) {
            EXPECT_EQ(TVXS_GetLastError(), test.playError);
        } else {
            ASSERT_TRUE(recorder.WaitForCount(1));
            EXPECT_EQ(recorder.Header(0).channel, test.channel);
            EXPECT_EQ(recorder.Header(0).zeroChannel, test.zero);
        }
        // Also reached after a failed play: a player that has opened is still there to be stopped,
        // while one that failed to open is destroyed above.
        EXPECT_EQ(TVXS_Stop(player), 0);
    }
    EXPECT_EQ(CorlinkSim_RelayCount("Relay"), 0);
}

TEST_F(StreamClientTest, AServerGoingOffLineEndsThePlayWithAMessage)
{
    StreamRecorder recorder;
    const int player = TVXS_CreatePlayer(0, 0, StreamRecorder::Relayed, OnMessage, 0);
    ASSERT_EQ(TVXS_OpenURL(player, Url("127.0.0.3:8000", 0).c_str(), &recorder), 0);
    ASSERT_EQ(TVXS_Play(player), 0);
    ASSERT_TRUE(recorder.WaitForCount(1));
    ASSERT_TRUE(CorlinkSim_SetStreamServerOnline("Relay", false));
    // The loss is reported asynchronously, so the test waits for the counter instead of reading it
    // once.
    ASSERT_TRUE(WaitFor([] { return g_lost == 1; }));
    // Losing the server does not release the player; it still has to be stopped.
    EXPECT_EQ(TVXS_Stop(player), 0);

    // The server is still off line, so the same URL that opened before now fails at open.
    const int other = TVXS_CreatePlayer(0, 0, StreamRecorder::Relayed, OnMessage, 0);
    EXPECT_EQ(TVXS_OpenURL(other, Url("127.0.0.3:8000", 0).c_str(), &recorder), -1);
    EXPECT_EQ(TVXS_GetLastError(), TVXS_ERROR_NO_SERVER);
    TVXS_Destroy(other);

    // Ends the library early to show that creating a player then fails and that the error can
    // still be read. TearDown calls it a second time.
    FiniStreamClientLib();
    EXPECT_EQ(TVXS_CreatePlayer(0, 0, StreamRecorder::Relayed, OnMessage, 0), -1);
    EXPECT_EQ(TVXS_GetLastError(), TVXS_ERROR_NOT_INITIALISED);
}
