/*
 * Checks the utility helpers with tables of inputs and expected results, and with small folder
 * trees in a temporary directory. The alarm name tests fill zeroed configuration records and look
 * a device up in them. The name lookup test installs resolvers of its own, which hand back address
 * lists or none. Resolver and executable folder belong to the whole process, so the tests that
 * change them end by putting them back.
 */
#include "Public/Utility.h"

#include <zorp/Zorp.h>

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>

using namespace Zelvio;
using ZelvioTest::TempDir;
namespace fs = std::filesystem;

TEST(Utility, TimeTexts)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"23:59:59", true},  {"0:0:0", true},       {"01:02:03", true},    {"24:00:00", false},
        {"12:60:00", false}, {"12:00:60", false},   {"123:00:00", false},  {"12:00", false},
        {"12:00:00:00", false}, {"1a:00:00", false}, {"", false},          {"12::00", false},
        {"12:00:", false},   {":00:00", false},     {"12:000:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsStrTimeValid(c.text), c.valid);
    }
    EXPECT_FALSE(IsStrTimeValid(nullptr));
}

TEST(Utility, AddressTexts)
{
    const struct {
        const char* text;
        bool valid;
        unsigned long value;
    } cases[] = {
        {"192.168.1.1", true, 192ul << 24 | 168ul << 16 | 1ul << 8 | 1ul},
        {"", true, 0},
        {"0.0.0.0", true, 0},
        {"255.255.255.255", true, 0xfffffffful},
        {"256.1.1.1", false, 0},
        {"1.2.3", false, 0},
        {"1.2.3.4.5", false, 0},
        {"1.2.3.x", false, 0},
        {"-1.2.3.4", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The address goes in as writable text; 32 bytes hold the longest case, 15 characters and
        // the terminator.
        char text[32];
        strcpy(text, c.text);
        unsigned long value = 12345;
        EXPECT_EQ(checkIPStr(text, &value), c.valid);
        EXPECT_EQ(value, c.value);
    }
}

TEST(Utility, IPAlarmNamesFollowTheDigitalChannelOfTheirDevice)
{
    auto ipPara = std::make_unique<CORLINK_IPPARACFG_V40>();
    memset(ipPara.get(), 0, sizeof *ipPara);
    ipPara->streamMode[2].data[1] = 5;  // third digital channel, fed by IP device 5
    ipPara->streamMode[4].kind = 2;     // another kind of source: not a device id
    ipPara->streamMode[4].data[1] = 9;

    CORLINK_IPALARMOUTINFO out{};
    out.ipDeviceId = 5;
    out.alarmOut = 2;
    // The channel number is the index of the matching entry plus one: device 5 sits in entry 2,
    // which gives D3. The arrow shows the direction, "->" to an output and "<-" from an input.
    EXPECT_EQ(GetIPAlarmOutName(ipPara.get(), out), "D3->2");
    CORLINK_IPALARMININFO in{};
    in.ipDeviceId = 5;
    in.alarmIn = 1;
    EXPECT_EQ(GetIPAlarmInName(ipPara.get(), in), "D3<-1");

    // Device 9 stands only in the entry of kind 2, so it gives no name. Id 0 equals the data of
    // the zeroed entries and must still match none of them.
    out.ipDeviceId = 9;
    EXPECT_EQ(GetIPAlarmOutName(ipPara.get(), out), "");
    out.ipDeviceId = 0;
    EXPECT_EQ(GetIPAlarmOutName(ipPara.get(), out), "");

    auto older = std::make_unique<CORLINK_IPPARACFG_V31>();
    memset(older.get(), 0, sizeof *older);
    // This overload searches the channel table of the older record, with the same rule: index 6
    // gives D7.
    older->ipChannel[6].ipDeviceId = 5;
    EXPECT_EQ(GetIPAlarmInName(*older, in), "D7<-1");
}

TEST(Utility, PCRecorderAlarmNamesUseTheDeviceIdAsChannel)
{
    CORLINK_IPALARMININFO in{};
    in.alarmIn = 2;
    const struct {
        int id;
        const char* name;
    } cases[] = {{1, "D1<-2"}, {63, "D63<-2"}, {64, ""}, {0, ""}};
    // Without a configuration the id itself becomes the channel number. It has to lie from 1 to
    // 63; 0 and 64 give an empty name.
    for (const auto& c : cases) {
        in.ipDeviceId = uint8_t(c.id);
        EXPECT_EQ(GetLOCRECIPAlarmInName(nullptr, in), c.name) << c.id;
    }
    CORLINK_IPALARMOUTINFO out{};
    out.ipDeviceId = 4;
    out.alarmOut = 1;
    EXPECT_EQ(GetLOCRECIPAlarmOutName(nullptr, out), "D4->1");
}

namespace {
int TwoFamilies(const char* name, ZORP_ADDRINFO** list, void*)
{
    // A nonzero result tells the caller that the lookup failed, so the list is set for the one
    // known name only.
    if (strcmp(name, "nvr.example") != 0)
        return -1;
    const unsigned char v4[4] = {10, 1, 2, 3};
    unsigned char v6[16] = {0x20, 0x01, 0x0d, 0xb8};
    v6[15] = 1;
    *list = ZORP_AllocAddressInfo(ZORP_AF_INET, v4);
    (*list)->next = ZORP_AllocAddressInfo(ZORP_AF_INET6, v6);
    return 0;
}
int NothingResolves(const char*, ZORP_ADDRINFO**, void*)
{
    return 0;  // answers for every name, with no address
}
}  // namespace

TEST(Utility, AddressesByNameInResolverOrder)
{
    ZORP_SetResolver(TwoFamilies, nullptr);
    std::vector<std::string> addresses = GetAddressByName("nvr.example");
    ASSERT_EQ(addresses.size(), 2u);
    EXPECT_EQ(addresses[0], "10.1.2.3");
    // IPv6 text comes as eight full groups of four digits, without the "::" short form.
    EXPECT_EQ(addresses[1], "2001:0db8:0000:0000:0000:0000:0000:0001");

    ZORP_SetResolver(NothingResolves, nullptr);
    EXPECT_TRUE(GetAddressByName("").empty());  // and asks nobody
    EXPECT_TRUE(GetAddressByName("unknown.example").empty());
    ZORP_SetResolver(nullptr, nullptr);
}

TEST(Utility, MakeFullPathDirCreatesTheLevelsBeforeEachSeparator)
{
    TempDir dir;
    // No separator follows z, so it counts as a file name and is not created.
    MakeFullPathDir((dir.Dir() + "x/y/z").c_str());
    EXPECT_TRUE(fs::is_directory(dir.Path() / "x" / "y"));
    EXPECT_FALSE(fs::exists(dir.Path() / "x" / "y" / "z"));
    MakeFullPathDir((dir.Dir() + "log\\corlink/").c_str());
    EXPECT_TRUE(fs::is_directory(dir.Path() / "log\\corlink"));  // "\" is a separator too
    // On a POSIX system a backslash is an ordinary character in a name. The level before it gives
    // the folder log, and the level before the slash gives a second folder beside it, with the
    // backslash in its name.
    EXPECT_TRUE(fs::is_directory(dir.Path() / "log"));
}

TEST(Utility, DeleteDirRemovesTreesAndFilesButNeverFollowsALink)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "tree" / "a" / "b");
    ZelvioTest::WriteFile(dir.Path() / "tree" / "a" / "b" / "f", "1");
    ZelvioTest::WriteFile(dir.Path() / "tree" / "g", "2");
    fs::create_directory(dir.Path() / "outside");
    ZelvioTest::WriteFile(dir.Path() / "outside" / "precious", "3");
    // The link inside the tree points at a folder outside it. Deleting the tree has to remove the
    // link itself, not the contents behind it.
    ASSERT_EQ(symlink((dir.Path() / "outside").c_str(), (dir.Path() / "tree" / "link").c_str()), 0);

    EXPECT_TRUE(DeleteDir((dir.Dir() + "tree").c_str()));
    EXPECT_FALSE(fs::exists(dir.Path() / "tree"));
    EXPECT_TRUE(fs::exists(dir.Path() / "outside" / "precious"));

    ZelvioTest::WriteFile(dir.Path() / "plain", "4");
    EXPECT_TRUE(DeleteDir((dir.Dir() + "plain").c_str()));
    EXPECT_FALSE(fs::exists(dir.Path() / "plain"));
    EXPECT_FALSE(DeleteDir((dir.Dir() + "missing").c_str()));
}

TEST(Utility, ExecutableDirectoryEndsInASeparatorAndIsSettable)
{
    // Earlier tests of this process may have set a folder of their own.
    SetCurExeDir("");
    const std::string dir = GetCurExeDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::exists(dir + "test_module_core"));

    SetCurExeDir("/tmp/elsewhere");
    // The missing separator is added, so callers can append a file name directly. An empty text
    // brings the default folder back.
    EXPECT_EQ(GetCurExeDir(), "/tmp/elsewhere/");
    SetCurExeDir("");
    EXPECT_EQ(GetCurExeDir(), dir);
}

TEST(Utility, DeviceTypeNames)
{
    EXPECT_EQ(DVRTypeToString(0), "Unknown");
    EXPECT_EQ(DVRTypeToString(-1), "Unknown");
    EXPECT_EQ(DVRTypeToString(9999), "Unknown");
    EXPECT_EQ(DVRTypeToString(202), "PC NVR");
    EXPECT_NE(DVRTypeToString(1), "Unknown");
    EXPECT_NE(DVRTypeToString(2201), "Unknown");
    int known = 0;
    // Counts the named types from 0 to 2300. Adding or dropping a name in that range changes the
    // total below.
    for (int type = 0; type <= 2300; ++type)
        known += DVRTypeToString(type) != "Unknown";
    EXPECT_EQ(known, 104);
}

TEST(Utility, PagefileUsageIsZero)
{
    EXPECT_EQ(GetProcessPagefileUsage(), 0u);
}
