#include "SimFixture.h"
#include "TestSupport.h"

#include <corlink/CorlinkWorld.h>
#include <utilo/Utilo.h>
#include <zorp/Zorp.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

using ZelvioTest::TempDir;

namespace {

const char* kSmallWorld = R"(<world>
  <device id="cam" serial="ZV-TEST-1" address="127.0.0.40" password="pw" analog="1"/>
</world>)";

}  // namespace

TEST_F(SimTest, DemoWorldHoldsEveryKindOfDevice)
{
    for (const char* id : { "dvr", "encoder", "nojpeg", "tunnelcam", "resolved", "nvr", "fresh" })
        EXPECT_EQ(CorlinkSim_LoginCount(id), 0) << id;
    CORLINK_DEVICEINFO_V30 info {};
    EXPECT_GE(Login("127.0.0.10", 8000, &info), 0);
    EXPECT_EQ(info.deviceType, 202);
    EXPECT_GE(Login("127.0.0.3", 8000, &info), 0);
    EXPECT_EQ(info.deviceType, 11);
}

// The lobby recorder's cameras record all day, every day, up to the present;
// its network disk is a share of recordings.
TEST_F(SimTest, DemoRecorderRecordsToThePresentAndItsNetworkDiskHoldsRecordings)
{
    const time_t real = time(nullptr);
    struct tm today;
    localtime_r(&real, &today);
    today.tm_hour = 0;
    today.tm_min = 5;
    today.tm_sec = 0;
    const time_t fiveAfterMidnight = mktime(&today);
    for (const time_t now : { fiveAfterMidnight, fiveAfterMidnight + 23 * 3600 + 50 * 60 }) {
        CorlinkSim_SetNow(now);
        for (int32_t channel : { 1, 2, 3, 33, 34, 35 }) {
            std::vector<std::pair<time_t, time_t>> spans;
            ASSERT_TRUE(CorlinkSim_RecordedSpans("dvr", channel, now - 900, now, &spans)) << channel;
            EXPECT_EQ(spans, (std::vector<std::pair<time_t, time_t>>{ { now - 900, now } })) << channel << " " << now;
        }
    }
    CorlinkSim_SetNow(0);

    TempDir mapped;
    const std::string folder = mapped.Dir() + "Z/";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(MapNetworkDriveToLocal(10, "127.0.0.70", "export/recordings", folder.c_str(), "nas_guet", "nas_guet"), 0);
    char directory[4096] = {};
    ASSERT_EQ(CorlinkWorld_ResolveShare(folder.c_str(), directory, sizeof directory), 0u);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory) / "hd01_entrance_0800.rec")) << directory;
    EXPECT_EQ(MapCancelLocalTarget(folder.c_str(), 1), 0);

    // A world file's share goes with it; a faulty one names its line.
    std::string error;
    ASSERT_TRUE(CorlinkSim_LoadWorld(kSmallWorld, &error)) << error;
    EXPECT_NE(MapNetworkDriveToLocal(10, "127.0.0.70", "export/recordings", folder.c_str(), "nas_guet", "nas_guet"), 0);
    EXPECT_FALSE(CorlinkSim_LoadWorld("<world>\n<share host=\"nas\" path=\"/rec\"/>\n</world>", &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("'directory'"), std::string::npos) << error;
}

TEST_F(SimTest, InitLoadsTheWorldBesideTheExecutableOrTheOneNamedByTheEnvironment)
{
    CORLINK_Cleanup();
    CorlinkSim_Reset();
    unsetenv("ZELVIO_SIM");
    ASSERT_EQ(CORLINK_Init(), 1);  // the copy of the demo in sim/ beside the test program
    EXPECT_GE(Login("127.0.0.2", 8000), 0);
    EXPECT_EQ(ZelvioTest::ReadFile(ZelvioTest::DemoWorldPath()), ZelvioTest::ReadFile(ZELVIO_DEMO_WORLD));

    TempDir dir;
    ZelvioTest::WriteFile(dir.File("world.xml"), kSmallWorld);
    CORLINK_Cleanup();
    CorlinkSim_Reset();
    setenv("ZELVIO_SIM", dir.File("world.xml").c_str(), 1);
    EXPECT_EQ(CORLINK_Init(), 1);
    unsetenv("ZELVIO_SIM");
    EXPECT_LT(Login("127.0.0.2", 8000), 0);
    EXPECT_GE(CORLINK_Login_V30("127.0.0.40", 8000, "admin", "pw", nullptr), 0);
}

TEST_F(SimTest, MalformedWorldNamesTheLineAndKeepsTheOldWorld)
{
    struct Case {
        const char* text;
        const char* where;
        const char* what;
    };
    const Case cases[] = {
        { "<world>\n  <device id=\"a\"\n  address=127.0.0.40/>\n</world>", "line 3", "" },
        { "<world>\n<device id=\"a\" address=\"127.0.0.40\" port=\"eighty\"/>\n</world>", "line 2",
            "'port'" },
        { "<world>\n<device id=\"a\" address=\"127.0.0.40\"/>\n<device id=\"a\" "
          "address=\"127.0.0.41\"/>\n</world>",
            "line 3", "'a' exists already" },
        { "<world>\n\n<device id=\"a\" address=\"10.0.0.7\"/>\n</world>", "line 3", "loopback" },
        { "<world>\n<camera id=\"a\"/>\n</world>", "line 2", "<camera>" },
        { "<world>\n<device id=\"a\" address=\"127.0.0.40\" analog=\"2\">\n<channel "
          "index=\"3\"/>\n</device>\n</world>",
            "line 3", "outside" },
        { "<world>\n<device id=\"a\" analog=\"1\"/>\n</world>", "line 2", "nothing reaches it" },
        { "<world>\n<device id=\"a\" address=\"127.0.0.40\">\n<set command=\"4242\" offset=\"0\" u8=\"1\"/>\n"
          "</device>\n</world>",
            "line 3", "4242" },
        { "", "line 1", "" },
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CorlinkSim_LoadWorld(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }
    EXPECT_GE(Login("127.0.0.2", 8000), 0);  // the demo still answers
}

TEST_F(SimTest, MalformedWorldFileNamesTheFileAndFailsInit)
{
    TempDir dir;
    std::string path = dir.File("broken.xml");
    ZelvioTest::WriteFile(path, "<world>\n<device id=\"x\" port=\"8000\"\n</world>\n");
    std::string error;
    EXPECT_FALSE(CorlinkSim_LoadWorldFile(path, &error));
    EXPECT_EQ(error.rfind(path + " line 3: ", 0), 0u) << error;

    CORLINK_Cleanup();
    CorlinkSim_Reset();
    setenv("ZELVIO_SIM", path.c_str(), 1);
    EXPECT_EQ(CORLINK_Init(), 0);
    // The failure's text is the parser's, for the caller to show.
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
    EXPECT_EQ(std::string(CORLINK_GetErrorMsg(17)).rfind(path + " line 3: ", 0), 0u) << CORLINK_GetErrorMsg(17);
    EXPECT_STREQ(CORLINK_GetErrorMsg(7), "Failed to connect to the device.");

    // A pipe in the file's place fails at once instead of waiting for a writer.
    const std::string pipe = dir.File("pipe.xml");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    setenv("ZELVIO_SIM", pipe.c_str(), 1);
    EXPECT_EQ(CORLINK_Init(), 0);
    EXPECT_EQ(std::string(CORLINK_GetErrorMsg(CORLINK_GetLastError())), pipe + ": not a regular file");
    unsetenv("ZELVIO_SIM");
}

// A singleton's destructor may call the SDK after the thread's own objects
// went: the thread's error text must still be there (or cost nothing).
TEST_F(SimTest, ACallWhileTheThreadEndsFindsItsErrorText)
{
    TempDir dir;
    CORLINK_Cleanup();
    CorlinkSim_Reset();
    // A folder in the world file's place: a failure with a long text of its own.
    const std::string folder = dir.File("a-folder-named-like-a-world-file.xml");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    setenv("ZELVIO_SIM", folder.c_str(), 1);
    struct AtThreadEnd {
        bool armed = false;
        uint32_t* seen = nullptr;
        ~AtThreadEnd()
        {
            if (!armed)
                return;
            CORLINK_SetKeyboardMessageCallBack(nullptr, nullptr);
            *seen = CORLINK_GetLastError();
        }
    };
    uint32_t seen = 99;
    std::string text;
    std::thread([&] {
        // Made before the SDK's per-thread state, so destroyed after it.
        static thread_local AtThreadEnd atEnd;
        atEnd.seen = &seen;
        atEnd.armed = true;
        EXPECT_EQ(CORLINK_Init(), 0);
        text = CORLINK_GetErrorMsg(CORLINK_GetLastError());
    }).join();
    unsetenv("ZELVIO_SIM");
    EXPECT_EQ(text, folder + ": not a regular file");
    EXPECT_EQ(seen, 0u);
}

TEST_F(SimTest, SimulatedNamesResolveInsideTheSimulationOnly)
{
    auto resolve = [](const char* name) {
        ZORP_ADDRINFO* list = nullptr;
        std::string text;
        if (ZORP_GetAddressInfo(name, nullptr, nullptr, &list) != 0)
            return text;
        text = std::to_string(list->addr[0]) + "." + std::to_string(list->addr[1]) + "."
            + std::to_string(list->addr[2]) + "." + std::to_string(list->addr[3]);
        ZORP_FreeAddressInfo(list);
        return text;
    };
    EXPECT_EQ(resolve("dvr.zelvio.sim"), "127.0.0.2");
    EXPECT_EQ(resolve("NVR.zelvio.sim"), "127.0.0.10");
    EXPECT_EQ(resolve("ipserver.zelvio.sim"), "127.0.0.60");
    EXPECT_EQ(resolve("relay.zelvio.sim"), "127.0.0.20");
    EXPECT_EQ(resolve("nowhere.zelvio.sim"), "");  // under the simulation's domain, so never asked outside
}

TEST_F(SimTest, DevicesAreAddedAndRemovedAtRunTime)
{
    std::string error;
    ASSERT_TRUE(CorlinkSim_AddDevice(R"(<device id="extra" serial="ZV-EXTRA" address="127.0.0.41" password="x"
                                         analog="2"/>)",
        &error))
        << error;
    EXPECT_FALSE(CorlinkSim_AddDevice(
        R"(<device id="extra2" serial="ZV-DVR0404-2026A0001" address="127.0.0.42"/>)", &error));
    EXPECT_NE(error.find("serial"), std::string::npos) << error;
    int32_t user = CORLINK_Login_V30("127.0.0.41", 8000, "admin", "x", nullptr);
    EXPECT_GE(user, 0);
    EXPECT_TRUE(CorlinkSim_RemoveDevice("extra"));
    EXPECT_LT(CORLINK_Login_V30("127.0.0.41", 8000, "admin", "x", nullptr), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 7u);
    EXPECT_EQ(CORLINK_Logout_V30(user), 1);
}

TEST_F(SimTest, ProfilesUsersAndBlockEditsShapeADevice)
{
    const char* world = R"(<world>
  <profile name="plain" base="encoder" without="1040">
    <ability number="7"><Doc kind="shared"/></ability>
    <set command="1002" offset="40" u8="9"/>
  </profile>
  <resolveServer address="127.0.0.60" ports="7071"/>
  <device id="a" profile="plain" serial="ZV-A" address="127.0.0.40" password="one" analog="2" alarmIn="2">
    <user name="operator" password="two"/>
    <set command="1002" channel="2" offset="4" text="Gate"/>
    <set command="1024" offset="36" u8="1"/>
    <ability number="7"><![CDATA[<Doc kind="own"/>]]></ability>
    <register server="127.0.0.60" serial="ZV-A"/>
  </device>
  <device id="b" profile="plain" serial="ZV-B" address="127.0.0.41" analog="1"/>
</world>)";
    std::string error;
    ASSERT_TRUE(CorlinkSim_LoadWorld(world, &error)) << error;
    EXPECT_LT(CORLINK_Login_V30("127.0.0.40", 8000, "admin", "two", nullptr), 0);
    int32_t a = CORLINK_Login_V30("127.0.0.40", 8000, "operator", "two", nullptr);
    int32_t b = CORLINK_Login_V30("127.0.0.41", 8000, "admin", "", nullptr);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);

    CORLINK_PICCFG picture{};
    ASSERT_EQ(CORLINK_GetDVRConfig(a, 1002, 2, &picture, sizeof(picture), nullptr), 1);
    EXPECT_EQ(std::string(picture.channelName, 4), "Gate");
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&picture)[40], 9);  // the profile's edit, on every channel
    ASSERT_EQ(CORLINK_GetDVRConfig(a, 1002, 1, &picture, sizeof(picture), nullptr), 1);
    EXPECT_EQ(std::string(picture.channelName, 8), "Camera 1");
    CORLINK_ALARMINCFG alarm{};
    ASSERT_EQ(CORLINK_GetDVRConfig(a, 1024, 1, &alarm, sizeof(alarm), nullptr), 1);
    EXPECT_EQ(alarm.sensorType, 1);
    CORLINK_COMPRESSIONCFG compression{};
    EXPECT_EQ(CORLINK_GetDVRConfig(a, 1040, 1, &compression, sizeof(compression), nullptr), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);

    char document[64];
    ASSERT_EQ(CORLINK_GetDeviceAbility(a, 7, nullptr, 0, document, sizeof(document)), 1);
    EXPECT_STREQ(document, "<Doc kind=\"own\"/>");
    ASSERT_EQ(CORLINK_GetDeviceAbility(b, 7, nullptr, 0, document, sizeof(document)), 1);
    EXPECT_STREQ(document, "<Doc kind=\"shared\"/>");

    EXPECT_FALSE(CorlinkSim_AddDevice(
        "<device id=\"c\" serial=\"ZV-C\" address=\"127.0.0.42\">\n<register server=\"127.0.0.61\" name=\"c\"/>"
        "</device>",
        &error));
    EXPECT_NE(error.find("line 2: no <resolveServer>"), std::string::npos) << error;
    EXPECT_EQ(CorlinkSim_LoginCount("c"), -1);  // not half added
}

TEST_F(SimTest, TruncatedWorldsAreRefusedWithoutHarm)
{
    std::string demo = ZelvioTest::ReadFile(ZELVIO_DEMO_WORLD);
    ASSERT_GT(demo.size(), 1000u);
    for (size_t length = 0; length < demo.size(); length += 37) {
        std::string error;
        if (!CorlinkSim_LoadWorld(demo.substr(0, length), &error)) {
            EXPECT_NE(error.find(" line "), std::string::npos) << length << ": " << error;
        }
    }
    std::string error;
    ASSERT_TRUE(CorlinkSim_LoadWorld(demo, &error)) << error;
    EXPECT_GE(Login("127.0.0.2", 8000), 0);
}

TEST_F(SimTest, TenThousandDevicesLoadAndEachIsFound)
{
    const int count = 10000;
    auto address
        = [](int i) { return "127.1." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1); };
    std::string world = "<world>\n";
    for (int i = 0; i < count; ++i)
        world += "<device id=\"d" + std::to_string(i) + "\" address=\"" + address(i) + "\" domain=\"d"
            + std::to_string(i) + ".zelvio.sim\"/>\n";
    std::string error;
    ASSERT_TRUE(CorlinkSim_LoadWorld(world + "</world>", &error)) << error;
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(CorlinkSim_LoginCount("d" + std::to_string(i)), 0) << i;
    // By address, by simulated name and by serial, across the list.
    for (int i = 0; i < count; i += 997) {
        SCOPED_TRACE(i);
        CORLINK_DEVICEINFO_V30 info {};
        int32_t user = CORLINK_Login_V30(address(i).c_str(), 8000, "admin", "", &info);
        ASSERT_GE(user, 0);
        EXPECT_EQ(Serial(info), "ZVSIMd" + std::to_string(i));
        EXPECT_EQ(CORLINK_Logout_V30(user), 1);
        const std::string name = "D" + std::to_string(i) + ".zelvio.sim";
        user = CORLINK_Login_V30(name.c_str(), 8000, "admin", "", nullptr);
        ASSERT_GE(user, 0);
        EXPECT_EQ(CORLINK_Logout_V30(user), 1);
    }
    EXPECT_FALSE(
        CorlinkSim_AddDevice("<device id=\"other\" serial=\"ZVSIMd9999\" address=\"127.0.0.40\"/>", &error));
    EXPECT_FALSE(CorlinkSim_AddDevice("<device id=\"other\" address=\"127.1.0.1\"/>", &error));
    EXPECT_NE(error.find("another device answers at 127.1.0.1:8000"), std::string::npos) << error;

    // A removed device leaves its address, name and id free.
    ASSERT_TRUE(CorlinkSim_RemoveDevice("d0"));
    EXPECT_LT(CORLINK_Login_V30("d0.zelvio.sim", 8000, "admin", "", nullptr), 0);
    ASSERT_TRUE(CorlinkSim_AddDevice("<device id=\"d0\" serial=\"ZV-NEW\" address=\"127.1.0.1\"/>", &error))
        << error;
    EXPECT_EQ(CorlinkSim_LoginCount("d0"), 0);

    // A duplicate at the end is refused on its own line; the old world stays.
    world += "<device id=\"d0\" address=\"127.0.0.40\"/>\n</world>";
    EXPECT_FALSE(CorlinkSim_LoadWorld(world, &error));
    EXPECT_NE(error.find("line " + std::to_string(count + 2) + ": a device with id 'd0' exists already"),
        std::string::npos)
        << error;
    EXPECT_EQ(CorlinkSim_LoginCount("d9999"), 0);
}
