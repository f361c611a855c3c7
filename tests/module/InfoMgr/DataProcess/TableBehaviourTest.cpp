/*
 * Checks what the table classes promise beyond plain storage: load order, search spans, default
 * values, text limits, behaviour on database errors and the encryption of stored passwords. Most
 * tests write rows through a table class and read them back through it, comparing keys that follow
 * from the order of insertion. Where the stored form itself matters, Scalar and Exec go to the
 * column directly, past the conversions of those classes. The password test runs the same steps on
 * three tables, each described by a pair of functions for writing and reading.
 */
#include "DBFixture.h"

#include "InfoMgr/DataProcess/CChannelDataProcess.h"
#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "InfoMgr/DataProcess/CEmailDataProcess.h"
#include "InfoMgr/DataProcess/CGroupDataProcess.h"
#include "InfoMgr/DataProcess/CNVRDataProcess.h"
#include "InfoMgr/DataProcess/CPresetDataProcess.h"
#include "InfoMgr/DataProcess/CSnapshotFileDataProcess.h"
#include "InfoMgr/DataProcess/CStreamDataProcess.h"
#include "InfoMgr/DataProcess/CSystemParamDataProcess.h"
#include "Public/CSecretStore.h"
#include "Public/Utility.h"

#include <ctime>
#include <functional>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

const uint32_t kNone = static_cast<uint32_t>(-1);

// Gives a time on the current local date with seconds at 0, so spans can be written as hours and
// minutes.
time_t Today(int hour, int minute)
{
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // A negative value makes mktime work out whether daylight saving applies at the new hour. The
    // flag copied from the present moment could be wrong for it and shift the result by an hour.
    local.tm_isdst = -1;
    return mktime(&local);
}

// Unlike a set, the vector keeps the order of the rows, so comparing it checks the load order as
// well as the content.
template <class T, class F>
std::vector<uint32_t> Keys(const std::vector<T>& rows, F key)
{
    std::vector<uint32_t> keys;
    for (const T& row : rows)
        keys.push_back(key(row));
    return keys;
}

using Behaviour = DBTest;

}  // namespace

TEST_F(Behaviour, GroupsLoadInStoredOrderWithUnplacedOnesLast)
{
    // Inserting fills in the key of each group, which the deletions and updates below rely on.
    std::vector<tagGroupData> groups(7);
    for (tagGroupData& group : groups)
        CGroupDataProcess::InsertInto(group);
    // Removing keys 1 to 3 makes the remaining keys differ from their places in the list, so the
    // two can't be confused unnoticed.
    for (int i = 0; i < 3; ++i)
        CGroupDataProcess::DeleteByLSH(groups[i].LSH);
    // Keys 4 to 7 with positions 2, 0, none, 1.
    const int sequences[] = {2, 0, -1, 1};
    // Position -1, cast to unsigned, stands for "not placed". Keys 4, 5, 6 and 7 get 2, 0, none
    // and 1, which loads as 5, 7, 4, 6: the unplaced key 6 comes last, not first as a plain sort
    // by -1 would put it.
    for (int i = 0; i < 4; ++i)
        CGroupDataProcess::UpdateSequence(static_cast<unsigned>(sequences[i]), groups[3 + i].LSH);
    std::vector<tagGroupData> loaded;
    CGroupDataProcess::SelectAll(loaded);
    EXPECT_EQ(Keys(loaded, [](const tagGroupData& g) { return g.LSH; }), (std::vector<uint32_t>{5, 7, 4, 6}));

    // Equal positions load in key order; a new group has no position.
    CGroupDataProcess::UpdateSequence(0, 7);
    tagGroupData fresh;
    CGroupDataProcess::InsertInto(fresh);
    CGroupDataProcess::SelectAll(loaded);
    EXPECT_EQ(Keys(loaded, [](const tagGroupData& g) { return g.LSH; }), (std::vector<uint32_t>{5, 7, 4, 6, 8}));
}

TEST_F(Behaviour, CamerasOfAGroupLoadInStoredOrderWithUnplacedOnesLast)
{
    // These cameras get keys 1 to 4. Key 5 then goes to another group, and key 6 joins group 1 at
    // position 0, which key 3 already has.
    const int sequences[] = {2, -1, 0, -1};
    for (int sequence : sequences) {
        tagStreamData stream;
        stream.GroupLSH = 1;
        stream.Sequence = sequence;
        CStreamDataProcess::InsertInto(stream);
    }
    tagStreamData elsewhere;
    elsewhere.GroupLSH = 2;
    CStreamDataProcess::InsertInto(elsewhere);
    tagStreamData placedLater;
    placedLater.GroupLSH = 1;
    placedLater.Sequence = 0;
    CStreamDataProcess::InsertInto(placedLater);
    const auto keys = [](const std::vector<tagStreamData>& rows) {
        return Keys(rows, [](const tagStreamData& s) { return s.LSH; });
    };
    std::vector<tagStreamData> loaded;
    CStreamDataProcess::SelectByGroupLSH(loaded, 1);
    // Position 0 gives 3 and 6, position 2 gives 1, and the unplaced cameras 2 and 4 follow by
    // key.
    EXPECT_EQ(keys(loaded), (std::vector<uint32_t>{3, 6, 1, 2, 4}));
    // A group without cameras must clear the list, which still holds the five rows of the search
    // before.
    CStreamDataProcess::SelectByGroupLSH(loaded, 9);
    EXPECT_TRUE(loaded.empty());

    // The start path's one read gives every group the same order.
    CStreamDataProcess::StreamsByGroup all;
    ASSERT_TRUE(CStreamDataProcess::SelectAllByGroup(all));
    // Only the two groups that have cameras get an entry.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(keys(all[1]), (std::vector<uint32_t>{3, 6, 1, 2, 4}));
    EXPECT_EQ(keys(all[2]), (std::vector<uint32_t>{5}));
}

TEST_F(Behaviour, AllChannelsLoadByDeviceThenKey)
{
    // Keys 1 to 4 go alternately to devices 2 and 1. Device 1 comes first with keys 2 and 4, then
    // device 2 with 1 and 3.
    for (uint32_t device : {2u, 1u, 2u, 1u}) {
        tagChannelData channel;
        channel.DeviceLSH = device;
        CChannelDataProcess::InsertInto(channel);
    }
    std::vector<tagChannelData> loaded;
    ASSERT_TRUE(CChannelDataProcess::SelectAll(loaded));
    EXPECT_EQ(Keys(loaded, [](const tagChannelData& c) { return c.LSH; }), (std::vector<uint32_t>{2, 4, 1, 3}));
}

TEST_F(Behaviour, PresetsComeInPresetNumberOrder)
{
    for (int number : {7, 2, 5}) {
        tagPresetData preset;
        preset.ChannelLSH = 1;
        preset.PresetNo = number;
        CPresetDataProcess::InsertInto(preset);
    }
    std::vector<tagPresetData> presets;
    CPresetDataProcess::SeletByChannelLSH(presets, 1);
    ASSERT_EQ(presets.size(), 3u);
    // With three rows and the numbers 2, 5 and 7, checking the first and the last is enough to fix
    // the order.
    EXPECT_EQ(presets[0].PresetNo, 2);
    EXPECT_EQ(presets[2].PresetNo, 7);
}

TEST_F(Behaviour, KeysOfNoneAndFullPortsAreStoredAsTheirNumbers)
{
    // Two channels of type 0, four of type 1 and one of type 2 give three different counts, so
    // swapped outputs would be noticed.
    const int types[] = {0, 0, 1, 1, 1, 1, 2};
    for (int type : types) {
        tagChannelData channel;
        channel.DeviceLSH = 3;
        channel.ChannelType = type;
        CChannelDataProcess::InsertInto(channel);
    }
    // Starting at 9 shows that each count is written. The call for device 4, which has no
    // channels, must set all three back to 0 and not leave the counts of device 3.
    unsigned analog = 9, ip = 9, zero = 9;
    CChannelDataProcess::SelectChannelCount(analog, ip, zero, 3);
    EXPECT_EQ(analog, 2u);
    EXPECT_EQ(ip, 4u);
    EXPECT_EQ(zero, 1u);
    CChannelDataProcess::SelectChannelCount(analog, ip, zero, 4);
    EXPECT_EQ(analog + ip + zero, 0u);
    // DISTINCT over seven rows still gives one value: an unset key is stored as -1 and not as its
    // unsigned form 4294967295.
    EXPECT_EQ(Scalar("SELECT DISTINCT NVRLSH FROM TInfo_Channel"), "-1");

    tagDeviceData device;
    // The highest port does not fit in a signed 16-bit number, and must be neither negative nor
    // cut in the column.
    device.Port = 65535;
    CDeviceDataProcess::InsertInto(device);
    EXPECT_EQ(Scalar("SELECT Port FROM TInfo_Device"), "65535");
    EXPECT_EQ(Scalar("SELECT DVRType FROM TInfo_Device"), "-1");
}

TEST_F(Behaviour, ClipSpansOverlapTheSearchedSpan)
{
    struct Clip {
        int fromHour, fromMinute, toHour, toMinute;
        bool found;
    } clips[] = {
        {9, 30, 10, 5, true}, {10, 59, 12, 0, true}, {11, 1, 11, 30, false}, {9, 0, 10, 0, true}, {8, 0, 9, 59, false},
    };
    // The time of making equals the start of the clip, so the same five rows serve both searches
    // below.
    for (const Clip& c : clips) {
        tagClipFileData clip;
        clip.StreamLSH = 4;
        clip.CreateTime = Today(c.fromHour, c.fromMinute);
        clip.FileStartTime = Today(c.fromHour, c.fromMinute);
        clip.FileStopTime = Today(c.toHour, c.toMinute);
        CClipFileDataProcess::InsertInto(clip);
    }
    std::vector<tagClipFileData> found;
    // A clip counts when it starts by 11:00 and stops at 10:00 or later. Clip 1 (9:30 to 10:05)
    // reaches into the span and clip 4 ends exactly at 10:00, so both are found; clip 3 starts a
    // minute late and clip 5 ends a minute early.
    CClipFileDataProcess::SelectByStreamLSH(found, Today(10, 0), Today(11, 0), 4);
    EXPECT_EQ(Keys(found, [](const tagClipFileData& c) { return c.LSH; }), (std::vector<uint32_t>{1, 2, 4}));

    // By the time of making, both ends included; an empty camera list finds nothing.
    CClipFileDataProcess::SelectByStreamLSHs(found, Today(9, 30), Today(10, 59), {4});
    EXPECT_EQ(Keys(found, [](const tagClipFileData& c) { return c.LSH; }), (std::vector<uint32_t>{1, 2}));
    CClipFileDataProcess::SelectByStreamLSHs(found, Today(0, 0), Today(23, 0), {});
    EXPECT_TRUE(found.empty());
}

TEST_F(Behaviour, SnapshotsOfASpanIncludeBothEnds)
{
    const time_t begin = Today(10, 0), end = Today(11, 0);
    struct Shot {
        // Shots 1 and 2 lie on the ends of the span and 3 and 4 one second outside. Shot 5 is
        // inside but belongs to camera 3, which the list search does not ask for.
        uint32_t stream;
        time_t at;
    } shots[] = {{1, begin}, {2, end}, {1, begin - 1}, {2, end + 1}, {3, begin + 5}};
    for (const Shot& s : shots) {
        tagSnapshotFileData file;
        file.StreamLSH = s.stream;
        file.CreateTime = s.at;
        CSnapshotFileDataProcess::InsertInto(file);
    }
    std::vector<tagSnapshotFileData> found;
    std::vector<unsigned int> streams{1, 2};
    CSnapshotFileDataProcess::SelectByStreamLSHs(found, begin, end, streams);
    EXPECT_EQ(Keys(found, [](const tagSnapshotFileData& f) { return f.LSH; }), (std::vector<uint32_t>{1, 2}));
    std::vector<unsigned int> none;
    CSnapshotFileDataProcess::SelectByStreamLSHs(found, begin, end, none);
    EXPECT_TRUE(found.empty());
    CSnapshotFileDataProcess::SelectByStreamLSH(found, begin, end, 3);
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(Behaviour, TheSettingsRowsKeepTheDefaultApart)
{
    tagSystemParamData param;
    // A new database has no customized row: the call returns false, and the cycle time is 0
    // afterwards. The default row is there from the start.
    EXPECT_FALSE(CSystemParamDataProcess::Select(param, tagSystemParamData::Customize));
    EXPECT_EQ(param.TVWallCycleTime, 0u);
    ASSERT_TRUE(CSystemParamDataProcess::Select(param, tagSystemParamData::Default));
    EXPECT_EQ(param.ConfigType, tagSystemParamData::Default);
    EXPECT_STREQ(param.SyncTime, "00:00:00");
    EXPECT_EQ(param.InstantPlaybackTime, 300u);

    CopyText(param.VideoFile, "Share/other/");
    // The structure was read from the default row and still carries that type. The update must not
    // write the changed path into the default row, which the read below confirms.
    CSystemParamDataProcess::UpdateCustomize(param);
    CSystemParamDataProcess::DeleteCustomize();
    tagSystemParamData again;
    ASSERT_TRUE(CSystemParamDataProcess::Select(again, tagSystemParamData::Default));
    EXPECT_STREQ(again.VideoFile, "Share/video/");
    EXPECT_EQ(Scalar("SELECT DatabaseVersion FROM TCfg_SystemParam WHERE ConfigType = 0"), "100020000");
}

TEST_F(Behaviour, LongerTextsFromOtherWritersComeBackCut)
{
    Exec("INSERT INTO TInfo_Device (Name, Identifier) VALUES ('" + std::string(100, 'n') + "', '" +
         std::string(300, 'i') + "');");
    // No column list is given, so the values must match the table's columns in number and order.
    Exec("INSERT INTO TCfg_Email VALUES ('" + std::string(300, 'a') + "', 2525, 'u', 'p', 'f', 't', 2);");
    std::vector<tagDeviceData> devices;
    CDeviceDataProcess::SelectAll(devices);
    ASSERT_EQ(devices.size(), 1u);
    // Each field has its own limit, 64 bytes for the name and 256 for the identifier. The overlong
    // text is cut to that length, and the row still loads.
    EXPECT_EQ(std::string(devices[0].Name), std::string(64, 'n'));
    EXPECT_EQ(std::string(devices[0].Identifier), std::string(256, 'i'));
    tagEmailData email;
    ASSERT_TRUE(CEmailDataProcess::Select(email));
    EXPECT_EQ(std::string(email.SMTPAddr), std::string(256, 'a'));
    EXPECT_TRUE(email.IsSSL);  // any value but 0
}

TEST_F(Behaviour, AHandledFailureLeavesListsEmpty)
{
    tagGroupData group;
    CGroupDataProcess::InsertInto(group);
    // With the table gone, both calls below run into a database error, whatever arguments they
    // get.
    Exec("DROP TABLE TInfo_Group;");
    RecordingHandler handler;
    // Three blank entries show that a failed load empties the list and does not leave old rows
    // that look like a result.
    std::vector<tagGroupData> groups(3);
    CGroupDataProcess::SelectAll(groups);
    EXPECT_TRUE(groups.empty());
    EXPECT_FALSE(CGroupDataProcess::IsGroupIndexExist(""));
    // Each of the two failed calls is reported to the handler once, and neither throws out to the
    // caller.
    EXPECT_EQ(handler.received, 2);
}

// Replayed passwords: encrypted in the column, plain in memory, and a plain
// value of an older file is read as it is and encrypted at the next write.
struct PasswordTable {
    // Also used as the table name in the UPDATE statement and as the suffix of the test name, so
    // it may hold only letters, digits and underscores.
    const char* name;
    const char* column;  // a query of the stored text
    // Must work on an empty table and on one that has a row, because the test writes twice.
    std::function<void(const std::string&)> write;
    std::function<std::string()> read;
};

// GoogleTest finds this function by the type of its argument and uses it in failure messages.
// Without it, the parameter would be printed as raw bytes.
void PrintTo(const PasswordTable& table, std::ostream* os)
{
    *os << table.name;
}

// DBTest is already a test fixture, so only the parameter interface is added. TestWithParam would
// bring in a second Test base.
class ReplayedPasswords : public DBTest, public ::testing::WithParamInterface<PasswordTable> {};

TEST_P(ReplayedPasswords, AreEncryptedAtRest)
{
    const PasswordTable& table = GetParam();
    // The quote in the password checks that it survives the way into SQL and back, besides the
    // encryption.
    const std::string secret = "pa'ss word";
    table.write(secret);
    // The column is read directly, since reading through the table class would give the decrypted
    // text.
    std::string stored = Scalar(table.column);
    EXPECT_TRUE(CSecretStore::IsEncrypted(stored)) << stored;
    EXPECT_EQ(stored.find(secret), std::string::npos);
    EXPECT_EQ(table.read(), secret);

    // An older file holds the plain form.
    Exec(std::string("UPDATE ") + table.name + " SET " + (std::string(table.name) == "TCfg_Email" ? "SMTPPwd" : "UserPwd") +
         " = 'old''plain';");
    EXPECT_EQ(table.read(), "old'plain");
    // Reading alone does not convert the old value. Writing it back stores it encrypted, and the
    // text read afterwards is the same.
    table.write(table.read());
    EXPECT_TRUE(CSecretStore::IsEncrypted(Scalar(table.column)));
    EXPECT_EQ(table.read(), "old'plain");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ReplayedPasswords,
    ::testing::Values(
        PasswordTable{"TInfo_Device", "SELECT UserPwd FROM TInfo_Device",
                      [](const std::string& password) {
                          // The first write finds no row and inserts one; the second finds that
                          // row and updates it. A second insert would leave the old plain row
                          // first, where the read looks.
                          std::vector<tagDeviceData> rows;
                          CDeviceDataProcess::SelectAll(rows);
                          // Starting from the stored row keeps its key and other fields, so the
                          // update hits the same row and changes only the password.
                          tagDeviceData device = rows.empty() ? tagDeviceData() : rows[0];
                          CopyText(device.UserPwd, password);
                          if (rows.empty())
                              CDeviceDataProcess::InsertInto(device);
                          else
                              CDeviceDataProcess::Update(device);
                      },
                      [] {
                          std::vector<tagDeviceData> rows;
                          CDeviceDataProcess::SelectAll(rows);
                          // The marker differs from both passwords used, so a missing row fails
                          // the comparison instead of indexing an empty list.
                          return rows.empty() ? std::string("<none>") : std::string(rows[0].UserPwd);
                      }},
        PasswordTable{"TInfo_NVR", "SELECT UserPwd FROM TInfo_NVR",
                      [](const std::string& password) {
                          // Same pattern as for devices: insert into an empty table, otherwise
                          // change the first row and keep its key.
                          std::vector<tagNVRData> rows;
                          CNVRDataProcess::SelectAll(rows);
                          tagNVRData nvr = rows.empty() ? tagNVRData() : rows[0];
                          CopyText(nvr.UserPwd, password);
                          if (rows.empty())
                              CNVRDataProcess::InsertInto(nvr);
                          else
                              CNVRDataProcess::Update(nvr);
                      },
                      [] {
                          std::vector<tagNVRData> rows;
                          CNVRDataProcess::SelectAll(rows);
                          return rows.empty() ? std::string("<none>") : std::string(rows[0].UserPwd);
                      }},
        PasswordTable{"TCfg_Email", "SELECT SMTPPwd FROM TCfg_Email",
                      [](const std::string& password) {
                          tagEmailData email;
                          // The result is ignored on purpose of the flow: with no row the defaults
                          // are used, and Update is called either way, so it has to leave a
                          // readable row in both cases.
                          CEmailDataProcess::Select(email);
                          CopyText(email.SMTPPwd, password);
                          CEmailDataProcess::Update(email);
                      },
                      [] {
                          tagEmailData email;
                          return CEmailDataProcess::Select(email) ? std::string(email.SMTPPwd) : std::string("<none>");
                      }}),
    [](const ::testing::TestParamInfo<PasswordTable>& info) { return std::string(info.param.name); });
