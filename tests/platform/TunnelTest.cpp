/*
 * Checks that a tunnel turns a device id into a local port that a login can use, and which status
 * and port different devices yield. SetUp adds three devices whose tunnel attribute picks the
 * outcome and then starts the tunnel client; TearDown stops the client before the base fixture
 * goes. The first test also shuts the client down itself, so there the shutdown runs twice.
 */
#include "SimFixture.h"

#include <tunnel/OsnClient.h>

namespace {

class TunnelTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        std::string error;
        for (const char* device :
            {
                R"(<device id="p2p" serial="ZV-T-P2P" analog="1" password="Demo12345" tunnel="p2p"/>)",
                R"(<device id="noport" serial="ZV-T-NOPORT" analog="1" password="Demo12345" tunnel="noport"/>)",
                R"(<device id="refuse" serial="ZV-T-REFUSE" analog="1" password="Demo12345" tunnel="refuse"/>)",
            })
            ASSERT_TRUE(CorlinkSim_AddDevice(device, &error)) << error;
        // The directory does not exist, and the start is expected to succeed all the same.
        ASSERT_EQ(fnOsnClient_startup("/nonexistent/"), 0);
    }
    void TearDown() override
    {
        fnOsnClient_shutdown();
        SimTest::TearDown();
    }
};

}  // namespace

TEST_F(TunnelTest, TunnelMapsADeviceIdToALocalPortUntilDestroyed)
{
    OSN_TUNNEL_INFO service {}, rtsp {};
    ASSERT_EQ(fnOsnClient_createTunnel("ZV-IPC0100-2026T0004", 8000, 0, &service), 0);
    ASSERT_EQ(fnOsnClient_createTunnel("ZV-IPC0100-2026T0004", 554, 0, &rtsp), 0);
    EXPECT_EQ(service.remotePort, 8000u);
    EXPECT_EQ(rtsp.remotePort, 554u);
    EXPECT_NE(service.localPort, 0u);
    EXPECT_NE(rtsp.localPort, service.localPort);
    EXPECT_STREQ(service.deviceId, "ZV-IPC0100-2026T0004");

    int32_t user = Login("127.0.0.1", uint16_t(service.localPort));
    ASSERT_GE(user, 0);
    CORLINK_RTSPCFG config {};
    ASSERT_EQ(CORLINK_GetRtspConfig(user, 0, &config, sizeof(config)), 1);
    EXPECT_EQ(config.rtspPort, 554);
    EXPECT_EQ(Login("127.0.0.1", uint16_t(rtsp.localPort)), -1);  // the RTSP end speaks no SDK
    EXPECT_EQ(CORLINK_GetLastError(), 7u);

    // Copied out first, so that the login after the destroy tries the old port whatever the call
    // does to the struct.
    uint16_t port = uint16_t(service.localPort);
    EXPECT_EQ(fnOsnClient_destroyTunnel(&service), 0);
    EXPECT_EQ(Login("127.0.0.1", port), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 7u);
    // A zeroed record that no createTunnel has filled is accepted as well.
    OSN_TUNNEL_INFO empty {};
    EXPECT_EQ(fnOsnClient_destroyTunnel(&empty), 0);
    // The login made through the tunnel can still be closed after the tunnel is gone.
    EXPECT_EQ(CORLINK_Logout_V30(user), 1);

    // Shutting down closes what is left.
    port = uint16_t(rtsp.localPort);
    fnOsnClient_shutdown();
    OSN_TUNNEL_INFO again {};
    EXPECT_EQ(fnOsnClient_createTunnel("ZV-IPC0100-2026T0004", 8000, 0, &again), OSN_TUNNEL_FAILED);
}

TEST_F(TunnelTest, StatusAndLocalPortByDevice)
{
    struct Case {
        const char* deviceId;
        uint32_t remotePort;
        uint32_t status;
        // Whether a nonzero local port is expected; ZV-T-NOPORT shows that a connected status
        // alone does not promise one.
        bool localPort;
    };
    const Case cases[] = {
        { "ZV-T-P2P", 8000, OSN_TUNNEL_PEER_TO_PEER, true },
        { "ZV-T-NOPORT", 8000, OSN_TUNNEL_CONNECTED, false },  // connected, but no port to give
        { "ZV-T-REFUSE", 8000, OSN_TUNNEL_FAILED, false }, { "ZV-UNKNOWN", 8000, OSN_TUNNEL_FAILED, false },
        { "ZV-DVR0404-2026A0001", 8000, OSN_TUNNEL_FAILED, false },  // a device the kit does not reach
    };
    for (const Case& c : cases) {
        OSN_TUNNEL_INFO info {};
        // The status comes back twice, as the return value and in the record, and both have to
        // agree with the row.
        int status = fnOsnClient_createTunnel(c.deviceId, c.remotePort, 0, &info);
        EXPECT_EQ(uint32_t(status), c.status) << c.deviceId;
        EXPECT_EQ(info.status, c.status) << c.deviceId;
        EXPECT_EQ(info.localPort != 0, c.localPort) << c.deviceId;
        fnOsnClient_destroyTunnel(&info);
    }
    ASSERT_TRUE(CorlinkSim_SetOnline("tunnelcam", false));
    OSN_TUNNEL_INFO info {};
    // OSN_TUNNEL_FAILED is the lower bound here, so the exact status of an offline device is left
    // open; what is fixed is that it gets no port.
    EXPECT_GE(fnOsnClient_createTunnel("ZV-IPC0100-2026T0004", 8000, 0, &info), OSN_TUNNEL_FAILED);
    EXPECT_EQ(info.localPort, 0u);
}
