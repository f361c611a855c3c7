// Searches of the operation and system logs: by type or category, time span,
// users, group and camera; deletion of old rows.
#include "DBFixture.h"

#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/DataProcess/CSystemLogDataProcess.h"
#include "Public/CError.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <algorithm>
#include <ctime>
#include <set>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// The all-ones value, 4294967295 as an unsigned key, marks "no group" or "no camera" in a row, and
// as a search argument it switches that filter off.
const uint32_t kNone = static_cast<uint32_t>(-1);

// 2013-05-06 07:08:09 local time, plus minutes.
time_t At(int minutes)
{
    return LocalTime(2013, 5, 6, 7, 8, 9) + minutes * 60;
}

// The cast lets a test store numbers that have no enumerator, such as -3 or 35. The default user 1
// is also the default user of Search, so a row built with defaults is found by a search with
// defaults.
tagOperationLog Operation(int type, int minute, uint32_t user = 1, uint32_t group = kNone, uint32_t stream = kNone)
{
    tagOperationLog log;
    log.LogType = static_cast<tagOperationLog::LogTypeEnum>(type);
    log.HappenTime = At(minute);
    log.CurrentUserLSH = user;
    log.GroupLSH = group;
    log.StreamLSH = stream;
    CopyText(log.Content, "op " + std::to_string(type));
    return log;
}

// A multiset makes the comparison independent of row order while still counting duplicates, so a
// row returned twice fails the test.
template <class T> std::multiset<int> Types(const std::vector<T>& rows)
{
    std::multiset<int> types;
    for (const T& row : rows)
        types.insert(row.LogType);
    return types;
}

template <class T> std::multiset<uint32_t> Keys(const std::vector<T>& rows)
{
    std::multiset<uint32_t> keys;
    for (const T& row : rows)
        keys.insert(row.LSH);
    return keys;
}

class OperationLogTable : public DBTest {
public:
    void Insert(const tagOperationLog& log) { COperationLogDataProcess::InsertInto(log); }

    // The default span reaches 1000 minutes to either side of the base time, and the limit of
    // 10000 is far above the rows inserted here, so with defaults only category and user decide
    // what comes back.
    std::multiset<int> Search(tagOperationLog::LogCategories category, std::vector<unsigned int> users = {1},
                              int from = -1000, int to = 1000)
    {
        std::vector<tagOperationLog> rows;
        COperationLogDataProcess::Select(rows, category, users, kNone, kNone, At(from), At(to), 10000);
        return Types(rows);
    }
};

using SystemLogTable = DBTest;

}  // namespace

// Fifteen rows share one time and one user, so the category alone separates them. Category 0 takes
// 0, 5 and 34 but not 35 or 99, and category 13 takes 1300 but not 1301: a range ends at its last
// defined type, not at the next hundred.
TEST_F(OperationLogTable, EachCategoryFindsTheTypesOfItsRangeOnly)
{
    // Range ends, values written and never written, and types of no range.
    for (int type : {0, 5, 34, 35, 99, 100, 105, 300, 1300, 1301, 1718, 2000, 2107, 2108, -3})
        Insert(Operation(type, 0));
    // Category -1 returns every row, even those of no range such as 99 and -3. Category 8 is
    // accepted and finds nothing, unlike the categories of the next test, which throw.
    struct Case {
        int category;
        std::multiset<int> types;
    } cases[] = {
        {-1, {0, 5, 34, 35, 99, 100, 105, 300, 1300, 1301, 1718, 2000, 2107, 2108, -3}},
        {0, {0, 5, 34}},
        {1, {100, 105}},
        {3, {300}},
        {13, {1300}},
        {17, {1718}},
        {20, {2000}},
        {21, {2107}},
        {8, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Search(static_cast<tagOperationLog::LogCategories>(c.category)), c.types) << c.category;
}

// An unknown category is refused with an exception, not answered with an empty result.
TEST_F(OperationLogTable, ACategoryOutsideTheVocabularyThrowsAndKeepsTheList)
{
    // Type 700 is the row that a plain "category times one hundred" rule would find for category
    // 7.
    Insert(Operation(700, 0));
    // Three blank rows go in first, so a search that cleared the list before checking the category
    // would show up as a changed size.
    std::vector<tagOperationLog> rows(3);
    for (int category : {7, 22, -2, 700}) {
        auto cast = static_cast<tagOperationLog::LogCategories>(category);
        try {
            COperationLogDataProcess::Select(rows, cast, {1}, kNone, kNone, At(-1), At(1), 10);
            ADD_FAILURE() << "Select accepted " << category;
        } catch (const CError& error) {
            EXPECT_EQ(error.GetLevel1(), 2);
            EXPECT_EQ(error.GetLevel2(), 0);
            EXPECT_EQ(error.GetMessage(), "Unknown operation log category");
        }
        // The search for rows without a group has to apply the same check to the category.
        EXPECT_THROW(COperationLogDataProcess::SelectWithoutGroup(rows, cast, {1}, At(-1), At(1), 10), CError);
        EXPECT_EQ(rows.size(), 3u);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TLog_Operation"), "1");
}

// Both ends of a search belong to the span, while deletion is strict: a row exactly at the given
// time stays.
TEST_F(OperationLogTable, TimeSpanIncludesItsEndsAndDeletionKeepsARowAtTheTime)
{
    for (int minute : {0, 10, 20, 30})
        Insert(Operation(200, minute));
    // Of the rows at minutes 0, 10, 20 and 30, the span 10 to 20 holds two and the span 10 to 10
    // holds one. A span whose end lies before its start is no error and finds nothing.
    EXPECT_EQ(Search(tagOperationLog::CategoryAll, {1}, 10, 20).size(), 2u);
    EXPECT_EQ(Search(tagOperationLog::CategoryAll, {1}, 10, 10).size(), 1u);
    EXPECT_TRUE(Search(tagOperationLog::CategoryAll, {1}, 20, 10).empty());

    COperationLogDataProcess::DeleteBefor(At(10));
    std::vector<tagOperationLog> rows;
    COperationLogDataProcess::Select(rows, tagOperationLog::CategoryAll, {1}, kNone, kNone, At(-100), At(100), 100);
    // The assertion stops the test on a wrong count, so min_element below never has its result
    // dereferenced on an empty list.
    ASSERT_EQ(rows.size(), 3u);
    // The earliest time is searched for instead of read from the first row, so the check does not
    // depend on the order of the result.
    EXPECT_EQ(
        std::min_element(rows.begin(), rows.end(),
                         [](const tagOperationLog& a, const tagOperationLog& b) { return a.HappenTime < b.HappenTime; })
            ->HappenTime,
        At(10));
    COperationLogDataProcess::DeleteAll();
    EXPECT_TRUE(Search(tagOperationLog::CategoryAll).empty());
}

// Time and type are equal in all five rows, leaving user, group, camera and limit as the only
// differences. The expected keys follow the order of insertion into an empty table.
TEST_F(OperationLogTable, UsersGroupsCamerasAndTheLimit)
{
    Insert(Operation(200, 0, 1, 5, 7));  // key 1
    Insert(Operation(200, 0, 1, 5, 8));  // key 2
    Insert(Operation(200, 0, 2, 6, 7));  // key 3
    Insert(Operation(200, 0, 1, kNone, 7));  // key 4
    Insert(Operation(200, 0, 3));  // key 5
    auto select = [](std::vector<unsigned int> users, uint32_t group, uint32_t stream, unsigned limit = 100) {
        std::vector<tagOperationLog> rows;
        COperationLogDataProcess::Select(rows, tagOperationLog::CategoryNetworkPreview, users, group, stream, At(0),
                                         At(0), limit);
        return Keys(rows);
    };
    // An empty user list means no user, not every user.
    EXPECT_TRUE(select({}, kNone, kNone).empty());
    EXPECT_EQ(select({1, 3}, kNone, kNone), (std::multiset<uint32_t> {1, 2, 4, 5}));
    // Key 3 belongs to group 6 and key 4 to no group, so of the rows of users 1 and 2 only keys 1
    // and 2 remain. Adding camera 8 then leaves key 2.
    EXPECT_EQ(select({1, 2}, 5, kNone), (std::multiset<uint32_t> {1, 2}));
    EXPECT_EQ(select({1, 2}, 5, 8), (std::multiset<uint32_t> {2}));
    // A camera without a group is not filtered.
    EXPECT_EQ(select({1, 2}, kNone, 8), (std::multiset<uint32_t> {1, 2, 3, 4}));
    // Only the number of rows is checked, because which two of the five equal-time rows come back
    // is not fixed here. A limit of 0 means no rows, not unlimited.
    EXPECT_EQ(select({1, 2, 3}, kNone, kNone, 2).size(), 2u);
    EXPECT_TRUE(select({1, 2, 3}, kNone, kNone, 0).empty());

    std::vector<tagOperationLog> rows;
    COperationLogDataProcess::SelectWithoutGroup(rows, tagOperationLog::CategoryAll, {1, 2, 3}, At(0), At(0), 100);
    EXPECT_EQ(Keys(rows), (std::multiset<uint32_t> {4, 5}));
    // The list still holds two rows from the call before. A size of 1 shows both that the limit is
    // applied and that the list is refilled, not appended to.
    COperationLogDataProcess::SelectWithoutGroup(rows, tagOperationLog::CategoryAll, {1, 2, 3}, At(0), At(0), 1);
    EXPECT_EQ(rows.size(), 1u);
}

TEST_F(OperationLogTable, StoresEveryFieldAndQuotedContent)
{
    // Nearly every key gets a different number, so two columns swapped in the insert or in the
    // read would show up.
    tagOperationLog log = Operation(tagOperationLog::StopPreviewRecord, 3, 4, 5, 6);
    log.DeviceLSH = 9;
    log.IsClip = true;
    log.ClipFileLSH = 11;
    log.IsSnapshot = true;
    log.SnapShotFileLSH = 12;
    CopyText(log.Content, QuotedText(256, 'a'));
    Insert(log);
    // A text longer than the field comes back cut to 256 bytes.
    Exec("INSERT INTO TLog_Operation (HappenTime, LogType, Content, CurrentUserLSH) VALUES ('" + StdTimeToString(At(3))
         + "', 1, '" + std::string(300, 'x') + "', 4)");
    std::vector<tagOperationLog> rows;
    COperationLogDataProcess::Select(rows, tagOperationLog::CategoryAll, {4}, kNone, kNone, At(3), At(3), 10);
    // Both rows are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(rows.size(), 2u);
    const tagOperationLog& read = rows[0];
    EXPECT_EQ(read.LSH, 1u);
    EXPECT_EQ(read.DeviceLSH, 9u);
    EXPECT_EQ(read.GroupLSH, 5u);
    EXPECT_EQ(read.StreamLSH, 6u);
    EXPECT_EQ(read.HappenTime, At(3));
    EXPECT_EQ(read.LogType, tagOperationLog::StopPreviewRecord);
    EXPECT_STREQ(read.Content, log.Content);
    EXPECT_EQ(read.CurrentUserLSH, 4u);
    EXPECT_TRUE(read.IsSnapshot);
    EXPECT_EQ(read.SnapShotFileLSH, 12u);
    EXPECT_TRUE(read.IsClip);
    EXPECT_EQ(read.ClipFileLSH, 11u);
    EXPECT_EQ(std::string(rows[1].Content), std::string(256, 'x'));
    // The second row was written without these columns, and their absence reads back as "no key"
    // and false.
    EXPECT_EQ(rows[1].DeviceLSH, kNone);
    EXPECT_FALSE(rows[1].IsClip);
}

TEST(OperationLogVocabulary, RangesTextsAndCategoryNames)
{
    int valid = 0;
    // The loop runs well past both ends of the vocabulary, and each valid type adds one. Adding or
    // removing a log type changes the expected count.
    for (int type = -200; type < 2300; ++type)
        valid += tagOperationLog::IsValidType(type);
    EXPECT_EQ(valid, 139);
    for (const tagOperationLog::Text& text : tagOperationLog::Texts())
        EXPECT_TRUE(tagOperationLog::IsValidType(text.type)) << text.content;
    EXPECT_STREQ(tagOperationLog::CategoryName(tagOperationLog::CategoryAll), "All");
    EXPECT_STREQ(tagOperationLog::CategoryName(tagOperationLog::CategoryDeviceSetalarm), "Device Setalarm");
    // A null result covers two cases: a category that exists but has no name, and a number that is
    // no category. A caller has to test for null before printing.
    EXPECT_EQ(tagOperationLog::CategoryName(tagOperationLog::CategoryVoiceTalk), nullptr);
    EXPECT_EQ(tagOperationLog::CategoryName(static_cast<tagOperationLog::LogCategories>(7)), nullptr);
}

TEST_F(SystemLogTable, SearchByTypeUsersAndTimeAndDeleteBefore)
{
    const tagSystemLog::LogTypeEnum types[]
        = {tagSystemLog::UserLogin, tagSystemLog::UserLogout, tagSystemLog::UserLock, tagSystemLog::UserUnlock};
    // Row i lies at minute i. The first three rows belong to user 1 and the last to user 2, and
    // only the first content carries quotes that the insert must keep intact.
    for (int i = 0; i < 4; ++i) {
        tagSystemLog log;
        log.HappenTime = At(i);
        log.LogType = types[i];
        log.CurrentUserLSH = i < 3 ? 1 : 2;
        CopyText(log.Content,
                 i == 0 ? std::string("O'Neil's ") + tagSystemLog::ContentText(types[i])
                        : tagSystemLog::ContentText(types[i]));
        CSystemLogDataProcess::InsertInto(log);
    }
    std::vector<tagSystemLog> rows;
    CSystemLogDataProcess::Select(rows, tagSystemLog::AllTypes, {1, 2}, At(0), At(3));
    EXPECT_EQ(Types(rows), (std::multiset<int> {0, 1, 2, 3}));
    // The list is still full from the search before, so an empty user list must also clear it.
    CSystemLogDataProcess::Select(rows, tagSystemLog::AllTypes, {}, At(0), At(3));
    EXPECT_TRUE(rows.empty());
    CSystemLogDataProcess::Select(rows, tagSystemLog::UserLock, {1, 2}, At(0), At(3));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].LSH, 3u);
    EXPECT_EQ(rows[0].HappenTime, At(2));
    EXPECT_STREQ(rows[0].Content, "User Lock");
    EXPECT_EQ(rows[0].CurrentUserLSH, 1u);
    // Minute 0 is too early and the row of minute 3 belongs to user 2, which leaves types 1 and 2.
    CSystemLogDataProcess::Select(rows, tagSystemLog::AllTypes, {1}, At(1), At(2));
    EXPECT_EQ(Types(rows), (std::multiset<int> {1, 2}));
    CSystemLogDataProcess::Select(rows, tagSystemLog::UserLogin, {1}, At(0), At(0));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_STREQ(rows[0].Content, "O'Neil's User Login");

    // The row at minute 1 lies exactly at the limit and stays, so only the login of minute 0 goes.
    CSystemLogDataProcess::DeleteBefor(At(1));
    CSystemLogDataProcess::Select(rows, tagSystemLog::AllTypes, {1, 2}, At(-10), At(10));
    EXPECT_EQ(Types(rows), (std::multiset<int> {1, 2, 3}));
    CSystemLogDataProcess::DeleteAll();
    CSystemLogDataProcess::Select(rows, tagSystemLog::AllTypes, {1, 2}, At(-10), At(10));
    EXPECT_TRUE(rows.empty());
    EXPECT_STREQ(tagSystemLog::Name(tagSystemLog::UserUnlock), "UnLock");
}
