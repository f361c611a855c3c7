// What the client writes to a simulated device stays on it across a restart
// of the client, through the simulation's state file.
#include "SimFixture.h"
#include "TestSupport.h"

#include <corlink/CorlinkUsers.h>

#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using ZelvioTest::TempDir;

namespace {

// "New camera" of the demo, on its factory password.
constexpr const char* kCamera = "127.0.0.6";
constexpr const char* kFactory = "418305";

// Sets an environment variable for one scope, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = getenv(name)) {
            m_had = true;
            m_old = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

bool ChangePassword(int32_t userId, const char* password)
{
    CORLINK_SINGLE_USER user {};
    user.size = sizeof user;
    strcpy(user.userName, "admin");
    CORLINK_SINGLE_PASSWORD secret {};
    secret.size = sizeof secret;
    strncpy(secret.password, password, sizeof secret.password);
    return CORLINK_SetSingleUserPWD(userId, &user, &secret) == 1;
}

std::string ChannelName(int32_t userId)
{
    CORLINK_PICCFG picture {};
    uint32_t returned = 0;
    if (!CORLINK_GetDVRConfig(userId, CORLINK_GET_PICCFG, 1, &picture, sizeof picture, &returned))
        return "(not read)";
    return std::string(picture.channelName, strnlen(picture.channelName, sizeof picture.channelName));
}

bool RenameChannel(int32_t userId, const char* name)
{
    CORLINK_PICCFG picture {};
    uint32_t returned = 0;
    if (!CORLINK_GetDVRConfig(userId, CORLINK_GET_PICCFG, 1, &picture, sizeof picture, &returned))
        return false;
    memset(picture.channelName, 0, sizeof picture.channelName);
    strncpy(picture.channelName, name, sizeof picture.channelName);
    return CORLINK_SetDVRConfig(userId, CORLINK_SET_PICCFG, 1, &picture, sizeof picture) == 1;
}

// The client's restart as the stand-in sees it: the SDK ends, the world is
// read again from its file by the next start.
void Restart()
{
    CORLINK_Cleanup();
    CorlinkSim_Reset();
    ASSERT_EQ(CORLINK_Init(), 1);
}

}  // namespace

TEST_F(SimTest, TheWorldOfTheStartKeepsWhatTheClientWroteInItsStateFile)
{
    TempDir dir;
    const std::string state = dir.File("SimState.xml");
    ScopedEnv world("ZELVIO_SIM", ZELVIO_DEMO_WORLD);
    ScopedEnv kept("ZELVIO_SIM_STATE", state);
    ASSERT_NO_FATAL_FAILURE(Restart());
    const std::string defaultName = ChannelName(Login(kCamera, 8000, nullptr, kFactory));

    int32_t userId = Login(kCamera, 8000, nullptr, kFactory);
    ASSERT_GE(userId, 0);
    ASSERT_TRUE(ChangePassword(userId, "Changed-1"));
    ASSERT_TRUE(RenameChannel(userId, "Front door"));
    struct stat info;
    ASSERT_EQ(stat(state.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // it holds passwords

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_LT(Login(kCamera, 8000, nullptr, kFactory), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 1u);
    userId = Login(kCamera, 8000, nullptr, "Changed-1");
    ASSERT_GE(userId, 0);
    EXPECT_EQ(ChannelName(userId), "Front door");

    // A restore of the configuration is kept too; the password stays.
    ASSERT_TRUE(CORLINK_RestoreConfig(userId));
    ASSERT_NO_FATAL_FAILURE(Restart());
    userId = Login(kCamera, 8000, nullptr, "Changed-1");
    ASSERT_GE(userId, 0);
    EXPECT_EQ(ChannelName(userId), defaultName);

    // Without a state file the world starts as its file says.
    {
        ScopedEnv none("ZELVIO_SIM_STATE", "");
        ASSERT_NO_FATAL_FAILURE(Restart());
        EXPECT_GE(Login(kCamera, 8000, nullptr, kFactory), 0);
    }
    CORLINK_Cleanup();
    CorlinkSim_Reset();
}

// The firmware an online upgrade brought stays, and the update is not
// offered again by the next start.
TEST_F(SimTest, AnOnlineUpgradeIsStillDoneAfterARestart)
{
    TempDir dir;
    ScopedEnv world("ZELVIO_SIM", ZELVIO_DEMO_WORLD);
    ScopedEnv kept("ZELVIO_SIM_STATE", dir.File("SimState.xml"));
    ASSERT_NO_FATAL_FAILURE(Restart());
    int32_t userId = Login("127.0.0.2", 8000);
    ASSERT_GE(userId, 0);
    CORLINK_DEVICECFG_V40 parameters {};
    ASSERT_EQ(
        CORLINK_GetDVRConfig(userId, CORLINK_GET_DEVICECFG_V40, -1, &parameters, sizeof parameters, nullptr), 1);
    ASSERT_EQ(parameters.updateFlags[0], 1);
    const uint32_t newer = parameters.device.softwareVersion + 1;
    parameters.updateFlags[3] = 1;
    ASSERT_EQ(CORLINK_SetDVRConfig(userId, CORLINK_SET_DEVICECFG_V40, -1, &parameters, sizeof parameters), 1);

    ASSERT_NO_FATAL_FAILURE(Restart());
    userId = Login("127.0.0.2", 8000);
    ASSERT_GE(userId, 0);
    CORLINK_DEVICECFG_V40 after {};
    ASSERT_EQ(CORLINK_GetDVRConfig(userId, CORLINK_GET_DEVICECFG_V40, -1, &after, sizeof after, nullptr), 1);
    EXPECT_EQ(after.device.softwareVersion, newer);
    EXPECT_EQ(after.updateFlags[0], 0);
    EXPECT_EQ(after.updateFlags[3], 0);
    CORLINK_Cleanup();
    CorlinkSim_Reset();
}

// The Picture page sends the colour levels by either call; the device keeps
// them as it keeps every other record, and a restore drops them.
TEST_F(SimTest, ThePictureLevelsAreKeptAcrossARestartWhicheverCallSetThem)
{
    using Levels = std::array<uint32_t, 4>;
    const auto levels = [](int32_t userId, int32_t channel) {
        Levels read {};
        EXPECT_EQ(CORLINK_GetVideoEffect(userId, channel, &read[0], &read[1], &read[2], &read[3]), 1)
            << CORLINK_GetLastError();
        return read;
    };
    // The picture-effect record's saturation, as a device value.
    const auto reported = [](int32_t userId) {
        CORLINK_VIDEO_INPUT_EFFECT effect {};
        effect.size = sizeof effect;
        uint32_t returned = 0;
        EXPECT_EQ(CORLINK_GetDVRConfig(userId, CORLINK_GET_VIDEO_INPUT_EFFECT, 1, &effect, sizeof effect, &returned), 1)
            << CORLINK_GetLastError();
        return effect.saturation;
    };
    const struct {
        const char* call;
        std::function<bool(int32_t userId)> set;
        Levels kept;
        uint32_t saturation;  // the record's after the call
    } cases[] = {
        { "all four at once",
            [](int32_t userId) { return CORLINK_SetVideoEffect(userId, 1, 9, 3, 7, 2) == 1; }, { 9, 3, 7, 2 }, 0 },
        { "one value by remote control",
            [](int32_t userId) {
                CORLINK_VIDEOPARA_V40 record {};
                record.channel = 1;
                record.which = 2;  // saturation, as a device value
                record.value = 224;
                return CORLINK_RemoteControl(userId, CORLINK_REMOTE_VIDEO_EFFECT, &record, sizeof record) == 1;
            },
            { 6, 6, 9, 6 }, 224 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        TempDir dir;
        ScopedEnv world("ZELVIO_SIM", ZELVIO_DEMO_WORLD);
        ScopedEnv kept("ZELVIO_SIM_STATE", dir.File("SimState.xml"));
        ASSERT_NO_FATAL_FAILURE(Restart());
        int32_t userId = Login(kCamera, 8000, nullptr, kFactory);
        ASSERT_GE(userId, 0);
        EXPECT_EQ(levels(userId, 1), (Levels { 6, 6, 6, 6 }));
        ASSERT_TRUE(c.set(userId)) << CORLINK_GetLastError();

        ASSERT_NO_FATAL_FAILURE(Restart());
        userId = Login(kCamera, 8000, nullptr, kFactory);
        ASSERT_GE(userId, 0);
        EXPECT_EQ(levels(userId, 1), c.kept);
        EXPECT_EQ(reported(userId), c.saturation);
        // A level outside 1-10 is refused and changes nothing kept.
        EXPECT_EQ(CORLINK_SetVideoEffect(userId, 1, 11, 1, 1, 1), 0);
        EXPECT_EQ(CORLINK_GetLastError(), 17u);
        EXPECT_EQ(levels(userId, 1), c.kept);

        ASSERT_TRUE(CORLINK_RestoreConfig(userId));
        ASSERT_NO_FATAL_FAILURE(Restart());
        userId = Login(kCamera, 8000, nullptr, kFactory);
        EXPECT_EQ(levels(userId, 1), (Levels { 6, 6, 6, 6 }));
    }
    CORLINK_Cleanup();
    CorlinkSim_Reset();
}

TEST_F(SimTest, ARaidTheClientBuiltIsStillThereAfterARestart)
{
    TempDir dir;
    ScopedEnv world("ZELVIO_SIM", ZELVIO_DEMO_WORLD);
    ScopedEnv kept("ZELVIO_SIM_STATE", dir.File("SimState.xml"));
    ASSERT_NO_FATAL_FAILURE(Restart());
    // The Lobby DVR: a mirror of its two free disks, its old array's spare made global.
    int32_t userId = Login("127.0.0.2", 8000, nullptr, "Demo12345");
    ASSERT_GE(userId, 0);
    CORLINK_OPERATE_ARRAY_PARAM mirror {};
    mirror.raidType = 2;
    mirror.diskCount = 2;
    mirror.disks[0] = 4;
    mirror.disks[1] = 5;
    memcpy(mirror.name, "Mirror", 6);
    ASSERT_NE(CORLINK_CreateArray(userId, &mirror), 0);
    CORLINK_SPARE_DISK_PARAM spare {};
    spare.number = 3;
    ASSERT_NE(CORLINK_SetSpareDisk(userId, &spare), 0);
    spare.type = 1;
    ASSERT_NE(CORLINK_SetSpareDisk(userId, &spare), 0);
    auto disks = std::make_unique<CORLINK_PHY_DISK_LIST>();
    disks->size = sizeof *disks;
    ASSERT_NE(CORLINK_GetPDList(userId, disks.get()), 0);
    auto before = std::make_unique<CORLINK_ARRAY_LIST>();
    before->size = sizeof *before;
    ASSERT_NE(CORLINK_GetArrayList(userId, before.get()), 0);

    ASSERT_NO_FATAL_FAILURE(Restart());
    userId = Login("127.0.0.2", 8000, nullptr, "Demo12345");
    ASSERT_GE(userId, 0);
    auto after = std::make_unique<CORLINK_ARRAY_LIST>();
    after->size = sizeof *after;
    ASSERT_NE(CORLINK_GetArrayList(userId, after.get()), 0);
    ASSERT_EQ(after->count, 2u);
    EXPECT_EQ(memcmp(before.get(), after.get(), sizeof *after), 0);
    auto disksAfter = std::make_unique<CORLINK_PHY_DISK_LIST>();
    disksAfter->size = sizeof *disksAfter;
    ASSERT_NE(CORLINK_GetPDList(userId, disksAfter.get()), 0);
    EXPECT_EQ(memcmp(disks.get(), disksAfter.get(), sizeof *disks), 0);
    EXPECT_EQ(disksAfter->disk[3].type, 1);
    CORLINK_Cleanup();
    CorlinkSim_Reset();
}

// A rebuild and a migration run on in the device while the client restarts:
// the next start sees each where the device clock has it.
TEST_F(SimTest, ARunningRebuildAndMigrationGoOnAcrossARestart)
{
    TempDir dir;
    ScopedEnv world("ZELVIO_SIM", ZELVIO_DEMO_WORLD);
    ScopedEnv kept("ZELVIO_SIM_STATE", dir.File("SimState.xml"));
    const time_t start = 1767261600;  // 2026-01-01 10:00 UTC
    CorlinkSim_SetNow(start);
    ASSERT_NO_FATAL_FAILURE(Restart());
    CorlinkSim_SetNow(start);
    int32_t userId = Login("127.0.0.2", 8000, nullptr, "Demo12345");
    ASSERT_GE(userId, 0);
    // The old array's spare taken off and rebuilt onto; a disk of its own
    // grown by the last free one: one task each.
    CORLINK_SPARE_DISK_PARAM spare {};
    spare.number = 3;
    ASSERT_NE(CORLINK_SetSpareDisk(userId, &spare), 0) << CORLINK_GetLastError();
    CORLINK_OPERATE_ARRAY_PARAM rebuild {};
    rebuild.id = 0;
    rebuild.diskCount = 1;
    rebuild.disks[0] = 3;
    ASSERT_NE(CORLINK_RebuildArray(userId, &rebuild), 0) << CORLINK_GetLastError();
    CORLINK_OPERATE_ARRAY_PARAM single {};
    single.raidType = 8;
    single.diskCount = 1;
    single.disks[0] = 4;
    memcpy(single.name, "Single", 6);
    ASSERT_NE(CORLINK_CreateArray(userId, &single), 0) << CORLINK_GetLastError();
    auto arrays = [&] {
        auto list = std::make_unique<CORLINK_ARRAY_LIST>();
        list->size = sizeof *list;
        EXPECT_NE(CORLINK_GetArrayList(userId, list.get()), 0);
        return list;
    };
    CORLINK_OPERATE_ARRAY_PARAM grow {};
    grow.id = arrays()->array[1].id;
    grow.diskCount = 1;
    grow.disks[0] = 5;
    CorlinkSim_SetNow(start + 2);
    ASSERT_NE(CORLINK_MigrateArray(userId, &grow), 0) << CORLINK_GetLastError();
    CorlinkSim_SetNow(start + 3);
    auto before = arrays();
    ASSERT_EQ(before->count, 2u);
    EXPECT_EQ(before->array[0].bga.progress, 30);
    EXPECT_EQ(before->array[1].bga.progress, 10);

    ASSERT_NO_FATAL_FAILURE(Restart());
    CorlinkSim_SetNow(start + 5);
    userId = Login("127.0.0.2", 8000, nullptr, "Demo12345");
    ASSERT_GE(userId, 0);
    auto after = arrays();
    ASSERT_EQ(after->count, 2u);
    struct Expected {
        uint8_t activity;
        uint16_t progress;
    };
    const Expected expected[] = { { 1, 50 }, { 32, 30 } };
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after->array[i].bga.activity, expected[i].activity);
        EXPECT_EQ(after->array[i].bga.state, 1);
        EXPECT_EQ(after->array[i].bga.progress, expected[i].progress);
    }
    // Done at 100 %: the next restart finds no task.
    CorlinkSim_SetNow(start + 20);
    ASSERT_NO_FATAL_FAILURE(Restart());
    CorlinkSim_SetNow(start + 20);
    userId = Login("127.0.0.2", 8000, nullptr, "Demo12345");
    ASSERT_GE(userId, 0);
    EXPECT_EQ(arrays()->array[0].bga.progress, 0xFFFF);
    CorlinkSim_SetNow(0);
    CORLINK_Cleanup();
    CorlinkSim_Reset();
}

TEST_F(SimTest, ATestWorldStartsCleanAndADamagedStateIsLeftAlone)
{
    TempDir dir;
    const std::string state = dir.File("SimState.xml");
    int32_t userId = Login(kCamera, 8000, nullptr, kFactory);
    ASSERT_TRUE(ChangePassword(userId, "Changed-1"));
    EXPECT_FALSE(std::filesystem::exists(state));

    // Asked for, a state file keeps what follows; the next load starts clean.
    std::string error;
    ASSERT_TRUE(CorlinkSim_UseStateFile(state, &error)) << error;
    ASSERT_TRUE(RenameChannel(userId, "Front door"));
    ASSERT_TRUE(CorlinkSim_LoadWorldFile(ZELVIO_DEMO_WORLD, &error)) << error;
    EXPECT_GE(Login(kCamera, 8000, nullptr, kFactory), 0);
    ASSERT_TRUE(CorlinkSim_UseStateFile(state, &error)) << error;
    userId = Login(kCamera, 8000, nullptr, "Changed-1");
    ASSERT_GE(userId, 0);
    EXPECT_EQ(ChannelName(userId), "Front door");

    // What is not a state, or does not fit the device any more, changes
    // nothing and is not written over.
    const char* damaged[] = {
        "<simulationState><device id=\"fresh\"",
        "<world/>",
    };
    for (const char* text : damaged) {
        ASSERT_TRUE(CorlinkSim_LoadWorldFile(ZELVIO_DEMO_WORLD, &error)) << error;
        ZelvioTest::WriteFile(state, text);
        EXPECT_FALSE(CorlinkSim_UseStateFile(state, &error)) << text;
        EXPECT_NE(error.find(state), std::string::npos) << error;
        userId = Login(kCamera, 8000, nullptr, kFactory);
        ASSERT_GE(userId, 0) << text;
        ASSERT_TRUE(RenameChannel(userId, "Back door"));
        EXPECT_EQ(ZelvioTest::ReadFile(state), text);
    }
    const std::string otherDevice = "<simulationState>"
                                    "<device id=\"fresh\" serial=\"ZV-OTHER\"><users><user name=\"admin\" "
                                    "password=\"x\"/></users></device>"
                                    "<device id=\"fresh\" serial=\"ZV-IPC0100-2026A0007\">"
                                    "<block key=\"1002\" channel=\"1\" bytes=\"AAAA\"/>"
                                    "<block key=\"1002\" channel=\"9\" bytes=\"AAAA\"/>"
                                    "<block key=\"4242\" channel=\"1\" bytes=\"AAAA\"/>"
                                    "<network address=\"127.0.0.1\" port=\"0\"/></device>"
                                    "</simulationState>";
    ASSERT_TRUE(CorlinkSim_LoadWorldFile(ZELVIO_DEMO_WORLD, &error)) << error;
    ZelvioTest::WriteFile(state, otherDevice);
    ASSERT_TRUE(CorlinkSim_UseStateFile(state, &error)) << error;
    userId = Login(kCamera, 8000, nullptr, kFactory);
    ASSERT_GE(userId, 0);
    EXPECT_NE(ChannelName(userId), "(not read)");
}

namespace {

// A recorder with a tag in every hour file and an NVR holding a copy of its
// channel as its channel 3.
const char* kTagWorld = R"(<world>
  <device id="dvr" serial="ZV-TAG-1" address="127.0.0.40" password="pw" analog="1">
    <recordings channels="1" start="2026-03-01 10:00:00" end="2026-03-01 14:00:00" tagEvery="1"/>
  </device>
  <nvr id="nvr" serial="ZV-TAG-2" address="127.0.0.41" password="pw" ip="4" firstChannel="1" firstIpChannel="1">
    <holds device="dvr" channel="1" as="3"/>
  </nvr>
</world>)";

struct SeenTag {
    std::string name;
    time_t time = 0;
    bool operator==(const SeenTag& other) const { return name == other.name && time == other.time; }
};

void PrintTo(const SeenTag& tag, std::ostream* out)
{
    *out << '"' << tag.name << "\"@" << tag.time;
}

std::vector<SeenTag> TagsOf(const char* device, int32_t channel, std::vector<CorlinkSim_RecordTag>* raw = nullptr)
{
    std::vector<CorlinkSim_RecordTag> tags;
    if (!CorlinkSim_RecordTags(device, channel, 0, std::numeric_limits<int32_t>::max(), &tags))
        ADD_FAILURE() << device << " has no channel " << channel;
    std::vector<SeenTag> seen;
    for (const auto& tag : tags)
        seen.push_back({ tag.name, tag.time });
    if (raw)
        *raw = tags;
    return seen;
}

// Inserts a tag into what a playback of the login's channel plays.
bool InsertTag(int32_t userId, int32_t channel, time_t from, time_t when, const char* name)
{
    const CORLINK_TIME begin = ZelvioTest::SdkTime(from), end = ZelvioTest::SdkTime(from + 3600);
    const int32_t handle = CORLINK_PlayBackByTime(userId, channel, &begin, &end, nullptr);
    if (handle < 0)
        return false;
    CORLINK_RECORD_LABEL label {};
    label.size = sizeof(label);
    label.time = ZelvioTest::SdkTime(when);
    strncpy(label.labelName, name, sizeof(label.labelName));
    CORLINK_LABEL_IDENTIFY id {};
    const bool inserted = CORLINK_InsertRecordLabel(handle, &label, &id) == 1;
    return CORLINK_StopPlayBack(handle) == 1 && inserted;
}

}  // namespace

// A recorder keeps its tags on its disks: those the client inserted, renamed
// and deleted are so after a restart, on its own channels and on a copy it
// holds, and the next inserted tag is one more, not one put in their place.
TEST_F(SimTest, TagsTheClientChangedAreSoAfterARestart)
{
    TempDir dir;
    const std::string worldFile = dir.File("tags.xml");
    ZelvioTest::WriteFile(worldFile, kTagWorld);
    const std::string state = dir.File("SimState.xml");
    ScopedEnv world("ZELVIO_SIM", worldFile);
    ScopedEnv kept("ZELVIO_SIM_STATE", state);
    ASSERT_NO_FATAL_FAILURE(Restart());
    const time_t ten = ZelvioTest::LocalTime(2026, 3, 1, 10, 0, 0);
    const auto login = [](const char* address) {
        CORLINK_DEVICEINFO_V30 info {};
        return CORLINK_Login_V30(address, 8000, "admin", "pw", &info);
    };

    int32_t dvr = login("127.0.0.40");
    int32_t nvr = login("127.0.0.41");
    ASSERT_GE(dvr, 0);
    ASSERT_GE(nvr, 0);
    // Odd characters in a name come back as they went in, a character cut
    // short by the field among them.
    const std::string odd = "Gate \"&<\x01\tx\n\xF0\x9F\x98\x80 \xC3";
    ASSERT_TRUE(InsertTag(dvr, 1, ten, ten + 600, "Door"));
    ASSERT_TRUE(InsertTag(nvr, 3, ten, ten + 1200, "Copy"));
    std::vector<CorlinkSim_RecordTag> generated;
    ASSERT_EQ(TagsOf("dvr", 1, &generated).size(), 5u);
    CORLINK_MODIFY_LABEL rename {};
    memcpy(rename.labelId.id, generated[2].id, sizeof(rename.labelId.id));  // "Tag 1"
    memcpy(rename.labelName, odd.data(), odd.size());
    ASSERT_EQ(CORLINK_ModifyRecordLabel(dvr, &rename), 1);
    CORLINK_DEL_LABEL_PARAM remove {};
    remove.size = sizeof(remove);
    remove.mode = 1;
    remove.count = 1;
    memcpy(remove.labelId[0].id, generated[3].id, sizeof(remove.labelId[0].id));  // "Tag 2"
    ASSERT_EQ(CORLINK_DelRecordLabel(dvr, &remove), 1);
    const std::vector<SeenTag> own {
        { "Door", ten + 600 }, { "Tag 0", ten + 1800 }, { odd, ten + 5400 }, { "Tag 3", ten + 12600 },
    };
    const std::vector<SeenTag> copy {
        { "Copy", ten + 1200 }, { "Tag 0", ten + 1800 }, { "Tag 1", ten + 5400 }, { "Tag 2", ten + 9000 },
        { "Tag 3", ten + 12600 },
    };
    ASSERT_EQ(TagsOf("dvr", 1), own);
    ASSERT_EQ(TagsOf("nvr", 3), copy);

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(TagsOf("dvr", 1), own);
    EXPECT_EQ(TagsOf("nvr", 3), copy);
    dvr = login("127.0.0.40");
    ASSERT_GE(dvr, 0);
    ASSERT_TRUE(InsertTag(dvr, 1, ten, ten + 600, "Second"));
    std::vector<SeenTag> more = own;
    more.insert(more.begin() + 1, { "Second", ten + 600 });
    EXPECT_EQ(TagsOf("dvr", 1), more);

    // A restore of the configuration leaves the recordings alone.
    ASSERT_TRUE(CORLINK_RestoreConfig(dvr));
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(TagsOf("dvr", 1), more);
    CORLINK_Cleanup();
    CorlinkSim_Reset();
}

// A state written before tags were kept loads as before; kept tags that do
// not fit the world any more are dropped, the rest of the state still read.
TEST_F(SimTest, KeptTagsThatNoLongerFitAreDroppedAndTheRestIsRead)
{
    TempDir dir;
    const std::string worldFile = dir.File("tags.xml");
    ZelvioTest::WriteFile(worldFile, kTagWorld);
    const std::string state = dir.File("SimState.xml");
    std::string error;
    ASSERT_TRUE(CorlinkSim_LoadWorldFile(worldFile, &error)) << error;
    const std::vector<SeenTag> before = TagsOf("dvr", 1);
    ASSERT_EQ(before.size(), 4u);
    const time_t ten = ZelvioTest::LocalTime(2026, 3, 1, 10, 0, 0);

    // Ids as the state writes them: "ZVT-1-1" is that of "Tag 1", "ZVT-1-9"
    // that of a slot outside the catalogue.
    const auto id = [](const std::string& text) {
        std::vector<uint8_t> bytes(64, 0);
        memcpy(bytes.data(), text.data(), text.size());
        std::string out(((bytes.size() + 2) / 3) * 4 + 1, '\0');
        out.resize(size_t(Encrypt_Base64(bytes.data(), int(bytes.size()), out.data())));
        return out;
    };
    const struct {
        const char* name;
        std::string tags;
        std::vector<SeenTag> expected;
    } cases[] = {
        { "none kept", "", before },
        { "a rename of a tag of no slot",
          "<tags channel=\"1\"><renamed id=\"" + id("ZVT-1-9") + "\" name=\"x\"/></tags>", before },
        { "an id that is not one", "<tags channel=\"1\"><deleted id=\"AAAA\"/><renamed id=\"" + id("ZVT-1-1")
              + "\" name=\"Kept\"/></tags>",
          { before[0], { "Kept", ten + 5400 }, before[2], before[3] } },
        { "a channel the device lacks", "<tags channel=\"7\"><deleted id=\"" + id("ZVT-1-1") + "\"/></tags>", before },
        { "a copy it does not hold", "<tags source=\"nobody\" sourceChannel=\"1\"><tag id=\"" + id("ZVI-1-1-0")
              + "\" time=\"0\" name=\"x\"/></tags>",
          before },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CorlinkSim_LoadWorldFile(worldFile, &error)) << error;
        ZelvioTest::WriteFile(state, "<simulationState><device id=\"dvr\" serial=\"ZV-TAG-1\">"
                                     "<users><user name=\"admin\" password=\"New-1\"/></users>"
                + c.tags + "</device></simulationState>");
        ASSERT_TRUE(CorlinkSim_UseStateFile(state, &error)) << error;
        EXPECT_EQ(TagsOf("dvr", 1), c.expected);
        CORLINK_DEVICEINFO_V30 info {};
        EXPECT_GE(CORLINK_Login_V30("127.0.0.40", 8000, "admin", "New-1", &info), 0);
    }
}

// A camera keeps its presets across a power cycle: where each was set, so
// that a call after the restart takes the head there; a cleared one stays
// cleared.
TEST_F(SimTest, PresetsAreKeptAcrossARestartWithWhereTheyWereSet)
{
    TempDir dir;
    ScopedEnv world("ZELVIO_SIM", ZELVIO_DEMO_WORLD);
    ScopedEnv kept("ZELVIO_SIM_STATE", dir.File("SimState.xml"));
    ASSERT_NO_FATAL_FAILURE(Restart());
    int32_t userId = Login("127.0.0.2", 8000);
    ASSERT_GE(userId, 0);
    const auto head = [] {
        CorlinkSimPtzState state;
        EXPECT_TRUE(CorlinkSim_GetPtzState("dvr", 1, &state));
        return state;
    };
    ASSERT_EQ(CORLINK_PTZControlWithSpeed_Other(userId, 1, CORLINK_PTZ_UP_RIGHT, 0, 7), 1);
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return head().position.tilt >= 6; }));
    ASSERT_EQ(CORLINK_PTZControlWithSpeed_Other(userId, 1, CORLINK_PTZ_UP_RIGHT, 1, 7), 1);
    const CorlinkSimPtzPosition set = head().position;
    ASSERT_EQ(CORLINK_PTZPreset_Other(userId, 1, CORLINK_PTZ_PRESET_SET, 2), 1);
    ASSERT_EQ(CORLINK_PTZPreset_Other(userId, 1, CORLINK_PTZ_PRESET_SET, 5), 1);
    ASSERT_EQ(CORLINK_PTZPreset_Other(userId, 1, CORLINK_PTZ_PRESET_CLEAR, 5), 1);

    ASSERT_NO_FATAL_FAILURE(Restart());
    userId = Login("127.0.0.2", 8000);
    ASSERT_GE(userId, 0);
    EXPECT_EQ(head().position.tilt, 0.0) << "the head itself starts at home";
    EXPECT_EQ(head().presets, std::vector<uint32_t> { 2 });
    ASSERT_EQ(CORLINK_PTZPreset_Other(userId, 1, CORLINK_PTZ_PRESET_GOTO, 2), 1) << CORLINK_GetLastError();
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return head().preset == 2; }));
    EXPECT_DOUBLE_EQ(head().position.pan, set.pan);
    EXPECT_DOUBLE_EQ(head().position.tilt, set.tilt);
    EXPECT_EQ(CORLINK_PTZPreset_Other(userId, 1, CORLINK_PTZ_PRESET_GOTO, 5), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 29u);
    CORLINK_Cleanup();
    CorlinkSim_Reset();
}
