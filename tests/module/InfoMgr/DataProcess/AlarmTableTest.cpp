// The alarm log searched by type, time, users, devices and channels, its
// comments and expiry, and the armed list.
#include "DBFixture.h"

#include "InfoMgr/DataProcess/CAlarmGuardDataProcess.h"
#include "InfoMgr/DataProcess/CAlarmLogDataProcess.h"
#include "Public/Utility.h"

#include <ctime>
#include <set>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// The unset key, all 32 bits set. Alarm() puts it in the decoder by default, and the tests pass it
// for a device or channel that takes no part.
const uint32_t kNone = static_cast<uint32_t>(-1);

// 2013-05-06 07:08:09 local time, plus minutes.
time_t At(int minutes)
{
    // Whole minutes are added as seconds and may be negative: At(-100) is 05:28:09 on the same
    // day.
    return LocalTime(2013, 5, 6, 7, 8, 9) + minutes * 60;
}

// A multiset drops the order of the rows but counts repeats, so a search that returns one row
// twice fails the comparison.
std::multiset<uint32_t> Keys(const std::vector<tagALarmLog>& rows)
{
    std::multiset<uint32_t> keys;
    for (const tagALarmLog& row : rows)
        keys.insert(row.LSH);
    return keys;
}

// The type comes in as a plain number and is cast to the enum; 3 is the one the tests find again
// as MotionDetection. NVRLSH is left at the struct's own default.
tagALarmLog Alarm(uint32_t device, uint32_t channel, int type, int minute, uint32_t user = 1, uint32_t decoder = kNone)
{
    tagALarmLog log;
    log.DeviceLSH = device;
    log.ChannelLSH = channel;
    log.DecoderLSH = decoder;
    log.LogType = static_cast<tagALarmLog::LogTypeEnum>(type);
    log.HappenTime = At(minute);
    log.CurrentUserLSH = user;
    CopyText(log.Content, "alarm");
    CopyText(log.Details, "details");
    return log;
}

class AlarmLogTable : public DBTest {
public:
    // Runs Select into a fresh vector and returns only the keys. The default span, 100 minutes
    // either side of At(0), covers the alarms these tests store, so time matters only where a test
    // passes its own from and to.
    std::multiset<uint32_t> Search(tagALarmLog::LogTypeEnum type, std::vector<unsigned int> users,
                                   std::vector<unsigned int> devices, std::vector<unsigned int> channels,
                                   unsigned int limit = 100, int from = -100, int to = 100)
    {
        std::vector<tagALarmLog> rows;
        CAlarmLogDataProcess::Select(rows, type, users, devices, channels, At(from), At(to), limit);
        return Keys(rows);
    }
};

using AlarmGuardTable = DBTest;

}  // namespace

TEST_F(AlarmLogTable, SearchByDevicesChannelsTypesUsersTimeAndLimit)
{
    CAlarmLogDataProcess::InsertInto(Alarm(1, 10, 3, 0));  // key 1
    CAlarmLogDataProcess::InsertInto(Alarm(1, 11, 2, 1));  // key 2
    CAlarmLogDataProcess::InsertInto(Alarm(1, 12, 3, 2));  // key 3
    CAlarmLogDataProcess::InsertInto(Alarm(1, kNone, 1, 3));  // key 4
    CAlarmLogDataProcess::InsertInto(Alarm(2, 10, 3, 4));  // key 5
    CAlarmLogDataProcess::InsertInto(Alarm(1, 10, 3, 5, 2));  // key 6
    using Keys = std::multiset<uint32_t>;
    const auto all = tagALarmLog::AllTypes;
    // Key 3 drops out by channel 12, key 5 by device 2 and key 6 by user 2. Key 4 has no channel
    // and still comes back, although the channel list does not name it.
    EXPECT_EQ(Search(all, {1}, {1}, {10, 11}), (Keys {1, 2, 4}));
    EXPECT_EQ(Search(all, {1, 2}, {1, 2}, {10}), (Keys {1, 4, 5, 6}));
    // The type removes key 2 (type 2) and key 4 (type 1), the user removes key 6.
    EXPECT_EQ(Search(tagALarmLog::MotionDetection, {1}, {1, 2}, {10, 11, 12}), (Keys {1, 3, 5}));
    // An empty list matches nothing; it does not mean "no filter". With no channels even key 4 is
    // gone.
    EXPECT_TRUE(Search(all, {}, {1}, {10}).empty());
    EXPECT_TRUE(Search(all, {1}, {}, {10}).empty());
    EXPECT_TRUE(Search(all, {1}, {1}, {}).empty());
    // Four rows match and the limit cuts them to two. Only the count is checked, not which two are
    // kept.
    EXPECT_EQ(Search(all, {1}, {1}, {10, 11, 12}, 2).size(), 2u);
    EXPECT_TRUE(Search(all, {1}, {1}, {10, 11, 12}, 0).empty());
    // Both ends of the span are included.
    EXPECT_EQ(Search(all, {1}, {1}, {10, 11, 12}, 100, 1, 3), (Keys {2, 3, 4}));
    // A span whose start lies after its end gives no rows.
    EXPECT_TRUE(Search(all, {1}, {1}, {10, 11, 12}, 100, 3, 1).empty());

    // The bound itself is kept: keys 1 and 2, at minutes 0 and 1, go, while key 3 at exactly
    // minute 2 stays.
    CAlarmLogDataProcess::DeleteBefor(At(2));
    EXPECT_EQ(Search(all, {1}, {1}, {10, 11, 12}), (Keys {3, 4}));
    CAlarmLogDataProcess::DeleteAll();
    EXPECT_TRUE(Search(all, {1}, {1}, {10, 11, 12}).empty());
}

TEST_F(AlarmLogTable, DecoderAlarmsAreAppendedForTheirTypesOnly)
{
    CAlarmLogDataProcess::InsertInto(Alarm(1, 10, 3, 0));  // key 1
    CAlarmLogDataProcess::InsertInto(Alarm(kNone, kNone, 8, 1, 1, 4));  // key 2
    CAlarmLogDataProcess::InsertInto(Alarm(kNone, kNone, 3, 2, 1, 5));  // key 3
    CAlarmLogDataProcess::InsertInto(Alarm(kNone, kNone, 8, 3, 2, 4));  // key 4
    std::vector<tagALarmLog> rows;
    CAlarmLogDataProcess::Select(rows, tagALarmLog::AllTypes, {1}, {1}, {10}, At(0), At(10), 100);
    ASSERT_EQ(rows.size(), 1u);
    // SelectDecoderLog adds to the vector instead of replacing it. The requested type decides
    // whether decoder rows are added at all: MotionDetection adds none, although key 3 is a
    // decoder row of type 3.
    CAlarmLogDataProcess::SelectDecoderLog(rows, tagALarmLog::MotionDetection, {1}, At(0), At(10));
    EXPECT_EQ(rows.size(), 1u);
    // This type brings in the decoder rows of user 1 whatever their own type, so key 3 comes along
    // with key 2. Key 4 belongs to user 2.
    CAlarmLogDataProcess::SelectDecoderLog(rows, tagALarmLog::IllegalAccess, {1}, At(0), At(10));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].LSH, 1u);  // the others first
    EXPECT_EQ(Keys(rows), (std::multiset<uint32_t> {1, 2, 3}));
    // Minute 2 is the end of the span, so keys 2 and 3 are added a second time and key 4 at minute
    // 3 is not: 3 + 2 = 5 rows.
    CAlarmLogDataProcess::SelectDecoderLog(rows, tagALarmLog::AllTypes, {1, 2}, At(0), At(2));
    EXPECT_EQ(rows.size(), 5u);
    CAlarmLogDataProcess::SelectDecoderLog(rows, tagALarmLog::AllTypes, {}, At(0), At(10));
    EXPECT_EQ(rows.size(), 5u);
}

TEST_F(AlarmLogTable, CommentsGoToEveryEqualRowAndTextsKeepTheirQuotes)
{
    tagALarmLog log = Alarm(1, 10, 3, 0);
    CopyText(log.Content, QuotedText(256, 'c'));
    CopyText(log.Details, QuotedText(256, 'd'));
    log.NVRLSH = 7;
    CAlarmLogDataProcess::InsertInto(log);
    CAlarmLogDataProcess::InsertInto(log);
    CAlarmLogDataProcess::InsertInto(Alarm(1, 10, 3, 0));  // other details
    const std::string comment = QuotedText(300, 'k');
    // Update takes no key. It finds its rows by device, channel, NVR, decoder, time, type, details
    // and user, so both equal rows get the comment.
    CAlarmLogDataProcess::Update(comment, 1, 10, 7, kNone, At(0), tagALarmLog::MotionDetection, log.Details, 1);
    // Values that match no row change nothing.
    CAlarmLogDataProcess::Update("lost", 1, 10, 7, kNone, At(1), tagALarmLog::MotionDetection, log.Details, 1);
    std::vector<tagALarmLog> rows;
    // Start and end are the same second, which still finds the rows because both ends count.
    CAlarmLogDataProcess::Select(rows, tagALarmLog::AllTypes, {1}, {1}, {10}, At(0), At(0), 100);
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        // The field receives only the first 256 of the 300 bytes.
        EXPECT_EQ(std::string(rows[i].Comment), comment.substr(0, 256));
        EXPECT_STREQ(rows[i].Content, log.Content);
        EXPECT_STREQ(rows[i].Details, log.Details);
        EXPECT_EQ(rows[i].NVRLSH, 7u);
        EXPECT_EQ(rows[i].DecoderLSH, kNone);
        EXPECT_EQ(rows[i].HappenTime, At(0));
        EXPECT_EQ(rows[i].LogType, tagALarmLog::MotionDetection);
        EXPECT_EQ(rows[i].CurrentUserLSH, 1u);
    }
    EXPECT_STREQ(rows[2].Comment, "");
    // The comment is stored whole.
    EXPECT_EQ(Scalar("SELECT length(Comment) FROM TLog_Alarm WHERE LSH = 1"), "300");
}

TEST_F(AlarmGuardTable, RowsRepeatAndDeleteRemovesEveryEqualOne)
{
    // Two entries are put in beforehand to show that Select empties the vector even when the table
    // has no rows.
    std::vector<tagAlarmGuardData> guards(2);
    CAlarmGuardDataProcess::Select(guards);
    EXPECT_TRUE(guards.empty());
    tagAlarmGuardData device;
    device.DeviceLSH = 3;
    tagAlarmGuardData nvr;
    nvr.NVRLSH = 3;
    CAlarmGuardDataProcess::InsertInto(device);
    CAlarmGuardDataProcess::InsertInto(nvr);
    CAlarmGuardDataProcess::InsertInto(device);
    CAlarmGuardDataProcess::Select(guards);
    ASSERT_EQ(guards.size(), 3u);
    EXPECT_EQ(guards[1].DeviceLSH, kNone);
    EXPECT_EQ(guards[1].NVRLSH, 3u);
    EXPECT_EQ(guards[1].DecoderLSH, kNone);
    // Delete compares the values, so one call removes both device rows. The other row also holds a
    // 3, but as its NVR key, and stays.
    CAlarmGuardDataProcess::Delete(device);
    CAlarmGuardDataProcess::Select(guards);
    ASSERT_EQ(guards.size(), 1u);
    EXPECT_EQ(guards[0].NVRLSH, 3u);
    // The unset key is stored as -1, not as 4294967295.
    EXPECT_EQ(Scalar("SELECT DeviceLSH FROM TInfo_AlarmGuard"), "-1");
}
