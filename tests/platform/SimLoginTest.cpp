#include "SimFixture.h"
#include "TestSupport.h"

#include <tunnel/OsnClient.h>
#include <zorp/Zorp.h>

#include <thread>

namespace {

std::string FirstAddress(const char* name)
{
    ZORP_ADDRINFO* list = nullptr;
    if (ZORP_GetAddressInfo(name, nullptr, nullptr, &list) != 0)
        return std::string();
    char text[16];
    snprintf(text, sizeof(text), "%d.%d.%d.%d", list->addr[0], list->addr[1], list->addr[2], list->addr[3]);
    ZORP_FreeAddressInfo(list);
    return text;
}

}  // namespace

TEST_F(SimTest, LoginByAddressFillsTheDeviceInformation)
{
    CORLINK_DEVICEINFO_V30 info;
    memset(&info, 0xAB, sizeof(info));
    int32_t user = Login("127.0.0.2", 8000, &info);
    ASSERT_GE(user, 0);
    EXPECT_EQ(CORLINK_GetLastError(), 0u);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&info);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 20), kDvrSerial);
    EXPECT_EQ(bytes[20], 0);  // the rest of the serial field is cleared
    EXPECT_EQ(bytes[52], 4);  // analog channels
    EXPECT_EQ(bytes[53], 1);  // first channel
    EXPECT_EQ(bytes[55], 4);  // IP channels
    EXPECT_EQ(bytes[56], 1);  // zero channels
    EXPECT_EQ(bytes[59], 1);  // support flags
    EXPECT_EQ(bytes[62] | bytes[63] << 8, 186);  // device type: a recorder with tags
    EXPECT_EQ(CorlinkSim_LoginCount("dvr"), 1);
    EXPECT_EQ(CORLINK_Logout_V30(user), 1);
    EXPECT_EQ(CorlinkSim_LoginCount("dvr"), 0);
}

TEST_F(SimTest, LoginByDomainNameResolutionServerAndTunnel)
{
    CORLINK_DEVICEINFO_V30 info {};

    // domain name
    std::string address = FirstAddress("dvr.zelvio.sim");
    ASSERT_EQ(address, "127.0.0.2");
    ASSERT_GE(Login(address.c_str(), 8000, &info), 0);
    EXPECT_EQ(Serial(info), kDvrSerial);

    // resolution server, by serial, with the port
    char resolved[65];
    uint32_t port = 0;
    const char serial[] = "ZV-DVR0800-2026A0005";
    ASSERT_EQ(
        CORLINK_GetDVRIPByResolveSvr_EX("127.0.0.60", 80, "", 0, serial, sizeof(serial) - 1, resolved, &port),
        1);
    EXPECT_STREQ(resolved, "127.0.0.5");
    EXPECT_EQ(port, 8010u);
    ASSERT_GE(Login(resolved, uint16_t(port), &info), 0);
    EXPECT_EQ(Serial(info), serial);

    // resolution server, by name (the server itself named by its domain)
    const char name[] = "central-nvr";
    ASSERT_EQ(
        CORLINK_GetDVRIPByResolveSvr("ipserver.zelvio.sim", 7071, name, sizeof(name) - 1, "", 0, resolved),
        1);
    EXPECT_STREQ(resolved, "127.0.0.10");
    ASSERT_GE(Login(resolved, 8000, &info), 0);
    EXPECT_EQ(info.deviceType, 202);

    // device ID through the tunnel kit
    ASSERT_EQ(fnOsnClient_startup("/nonexistent/"), 0);
    OSN_TUNNEL_INFO tunnel {};
    ASSERT_EQ(fnOsnClient_createTunnel("ZV-IPC0100-2026T0004", 8000, 0, &tunnel), OSN_TUNNEL_CONNECTED);
    ASSERT_NE(tunnel.localPort, 0u);
    int32_t user = Login("127.0.0.1", uint16_t(tunnel.localPort), &info);
    ASSERT_GE(user, 0);
    EXPECT_EQ(Serial(info), "ZV-IPC0100-2026T0004");
    EXPECT_EQ(CORLINK_Logout_V30(user), 1);
    fnOsnClient_destroyTunnel(&tunnel);
    fnOsnClient_shutdown();
}

TEST_F(SimTest, LoginFailuresGiveTheirNumbersOnTheCallingThread)
{
    ASSERT_TRUE(CorlinkSim_SetOnline("encoder", false));
    ASSERT_TRUE(CorlinkSim_FailNextLogin("resolved", 52));
    struct Case {
        const char* address;
        uint16_t port;
        const char* password;
        uint32_t error;
    };
    const Case cases[] = {
        { "127.0.0.2", 8000, "wrong", 1 },  // wrong password
        { "127.0.0.3", 8000, "Demo12345", 7 },  // off line
        { "127.0.0.5", 8010, "Demo12345", 52 },  // forced, once
        { "127.0.0.99", 8000, "Demo12345", 7 },  // nobody there
        { "127.0.0.2", 8001, "Demo12345", 7 },  // wrong port
        { "192.0.2.1", 8000, "Demo12345", 7 },  // never a real connection
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Login(c.address, c.port, nullptr, c.password), -1) << c.address;
        EXPECT_EQ(CORLINK_GetLastError(), c.error) << c.address;
    }
    EXPECT_GE(Login("127.0.0.5", 8010), 0);  // the forced error was used up
    EXPECT_STREQ(
        CORLINK_GetErrorMsg(1), "Username and password error. Please check the username or password.");
    EXPECT_STREQ(CORLINK_GetErrorMsg(23), "Device doesn't support this function.");

    // Another thread's failure leaves this thread's last error alone.
    uint32_t otherError = 0;
    std::thread other([&] {
        Login("127.0.0.2", 8000, nullptr, "wrong");
        otherError = CORLINK_GetLastError();
    });
    other.join();
    EXPECT_EQ(otherError, 1u);
    EXPECT_EQ(CORLINK_GetLastError(), 0u);
}

TEST_F(SimTest, ResolutionServerRefusals)
{
    char resolved[65];
    uint32_t port;
    const char nvrSerial[] = "ZV-NVR0016-2026A0006";
    // the NVR is registered by name only
    EXPECT_EQ(CORLINK_GetDVRIPByResolveSvr_EX(
                  "127.0.0.60", 7071, "", 0, nvrSerial, sizeof(nvrSerial) - 1, resolved, &port),
        0);
    EXPECT_EQ(CORLINK_GetLastError(), 29u);
    EXPECT_EQ(CORLINK_GetDVRIPByResolveSvr("127.0.0.60", 9999, "central-nvr", 11, "", 0, resolved), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 7u);
    EXPECT_EQ(CORLINK_GetDVRIPByResolveSvr("127.0.0.60", 7071, "", 0, "", 0, resolved), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
}

TEST_F(SimTest, SlowDeviceAndSdkStateErrors)
{
    CORLINK_SetConnectTime(20, 0);
    ASSERT_TRUE(CorlinkSim_SetLatency("dvr", 25));
    EXPECT_EQ(Login("127.0.0.2", 8000), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 7u);
    CorlinkSim_SetLatency("dvr", 0);
    // A slow login alone counts against the connect time as well.
    ASSERT_TRUE(CorlinkSim_SetLoginLatency("dvr", 25));
    EXPECT_EQ(Login("127.0.0.2", 8000), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 7u);
    CorlinkSim_SetLoginLatency("dvr", 0);

    EXPECT_EQ(CORLINK_Logout_V30(12345), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 47u);
    int32_t user = Login("127.0.0.2", 8000);
    ASSERT_GE(user, 0);
    CORLINK_Cleanup();  // ends the login
    EXPECT_EQ(Login("127.0.0.2", 8000), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 3u);
    ASSERT_EQ(CORLINK_Init(), 1);
    EXPECT_EQ(CORLINK_Logout_V30(user), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 47u);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_Login_V30"), 4u);
}
