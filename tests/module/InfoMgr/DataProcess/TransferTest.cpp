// The table-by-table transfer between two client databases.
#include "DBFileSupport.h"
#include "TestSupport.h"

#include "InfoMgr/DataProcess/CDBApp.h"
#include "InfoMgr/DataProcess/CSQlite3Error.h"

#include <gtest/gtest.h>

#include <filesystem>

using ZelvioTest::ExecSQL;
using ZelvioTest::ScalarSQL;

namespace {

// Gives each test two database files in a temporary directory, filled by Make and then changed
// with plain SQL before ImportData runs.
class TransferTest : public testing::Test {
protected:
    // Source and target as copies of the template at the given versions.
    void Make(int sourceVersion, int targetVersion)
    {
        // copy_file throws if the destination exists, so Make can run a second time in one test
        // only after both files have been removed.
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, m_source);
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, m_target);
        SetVersion(m_source, sourceVersion);
        SetVersion(m_target, targetVersion);
    }
    static void SetVersion(const std::string& path, int version)
    {
        // Only the default row, ConfigType 0, carries the version. ExecSQL returns the error text,
        // so an empty string means success.
        ASSERT_EQ(ExecSQL(path,
                      "UPDATE TCfg_SystemParam SET DatabaseVersion = " + std::to_string(version)
                          + " WHERE ConfigType = 0"),
            "");
    }
    void Source(const std::string& sql) { ASSERT_EQ(ExecSQL(m_source, sql), ""); }
    void Target(const std::string& sql) { ASSERT_EQ(ExecSQL(m_target, sql), ""); }
    std::string InTarget(const std::string& sql) { return ScalarSQL(m_target, sql); }

    // Must stay declared before the two paths: members are initialised in order of declaration,
    // and both paths are built from it.
    ZelvioTest::TempDir m_dir;
    std::string m_source = m_dir.File("source.db");
    std::string m_target = m_dir.File("target.db");
};

} // namespace

TEST_F(TransferTest, SameVersionCopiesEveryTableAndKeepsTheTargetsVersionRow)
{
    Make(100020000, 100020000);
    // The customised settings row, with 44, is to be transferred. The 99 goes into the default
    // row, which is not.
    Source(
        "INSERT INTO TInfo_Device (Name) VALUES ('O''Neil''s gate');"
        "INSERT INTO TCfg_SystemParam (ConfigType, LogRetentionTime, NetworkPerformance) VALUES (1, 44, 2);"
        "INSERT INTO TLog_Operation (LogType, Content) VALUES (57, 'kept as it is');"
        "INSERT INTO TLog_System (LogType) VALUES (5);"
        "UPDATE TCfg_SystemParam SET LogRetentionTime = 99 WHERE ConfigType = 0;");
    // This row has to disappear, which shows that a table's old contents are replaced and not
    // merged.
    Target("INSERT INTO TInfo_Device (Name) VALUES ('replaced');");
    Zelvio::CDBApp app;
    ASSERT_TRUE(app.ImportData(m_source, m_target, 0));
    EXPECT_EQ(InTarget("SELECT group_concat(Name) FROM TInfo_Device"), "O'Neil's gate");
    EXPECT_EQ(InTarget("SELECT LogRetentionTime || '|' || NetworkPerformance FROM TCfg_SystemParam "
                       "WHERE ConfigType = 1"),
        "44|2");
    // 30 is the target's own value, still as the template has it; the source's 99 was not copied.
    EXPECT_EQ(InTarget("SELECT LogRetentionTime FROM TCfg_SystemParam WHERE ConfigType = 0"), "30");
    // With equal versions the code stays 57. The test with an older source below expects the same
    // code to become 1200.
    EXPECT_EQ(InTarget("SELECT LogType FROM TLog_Operation"), "57");
    EXPECT_EQ(InTarget("SELECT COUNT(*) FROM TLog_System"), "1");
    // Both files started with the template's periods, so the same number afterwards means that
    // none were doubled or lost.
    EXPECT_EQ(InTarget("SELECT COUNT(*) FROM TCfg_RecordingTime"),
        ScalarSQL(ZELVIO_TEMPLATE_DB, "SELECT COUNT(*) FROM TCfg_RecordingTime"));
    EXPECT_EQ(InTarget("PRAGMA integrity_check"), "ok");
}

TEST_F(TransferTest, LevelOneKeepsTheTargetsAlarmAndSystemLogs)
{
    Make(100020000, 100020000);
    Source("INSERT INTO TLog_Alarm (LogType) VALUES (1); INSERT INTO TLog_System (LogType) VALUES (1);"
           "INSERT INTO TLog_Operation (LogType) VALUES (3);");
    // The types 8 and 9 mark the target's rows, 1 and 3 those of the source, so the lists below
    // tell where each row came from.
    Target("INSERT INTO TLog_Alarm (LogType) VALUES (8); INSERT INTO TLog_Alarm (LogType) VALUES (9);"
           "INSERT INTO TLog_System (LogType) VALUES (8); INSERT INTO TLog_Operation (LogType) VALUES (8);");
    Zelvio::CDBApp app;
    ASSERT_TRUE(app.ImportData(m_source, m_target, 1));
    EXPECT_EQ(InTarget("SELECT group_concat(LogType) FROM TLog_Alarm"), "8,9");
    EXPECT_EQ(InTarget("SELECT group_concat(LogType) FROM TLog_System"), "8");
    // The operation log is not held back at this level: the source's 3 has replaced the target's
    // 8.
    EXPECT_EQ(InTarget("SELECT group_concat(LogType) FROM TLog_Operation"), "3");
}

TEST_F(TransferTest, OlderSourcesAreConverted)
{
    // Only the version number makes the source older; its tables are those of the current
    // template.
    Make(100010000, 100020000);
    Source(
        "INSERT INTO TLog_Operation (LogType) VALUES (57); INSERT INTO TLog_Operation (LogType) VALUES (45);"
        "INSERT INTO TLog_Operation (LogType) VALUES (15); INSERT INTO TLog_Operation (LogType) VALUES (96);"
        "INSERT INTO TCfg_SystemParam (ConfigType, NetworkPerformance, SyncTime) VALUES (1, 2, '10:00:00');"
        "INSERT INTO TInfo_SnapshotFile (FileName, FileSize) VALUES ('a.jpg', NULL);"
        "INSERT INTO TInfo_Device (LSH, Name) VALUES (4, 'd');"
        "INSERT INTO TInfo_Device (LSH, Name) VALUES (5, 'e');"
        "INSERT INTO TInfo_Channel (LSH, DeviceLSH) VALUES (6, 4);"
        "INSERT INTO TInfo_Channel (LSH, DeviceLSH) VALUES (7, 4);"
        "INSERT INTO TInfo_Channel (LSH, DeviceLSH) VALUES (9, 5);"
        "INSERT INTO TInfo_Stream (LSH, ChannelLSH) VALUES (8, 6);"
        "INSERT INTO TInfo_Stream (LSH, ChannelLSH) VALUES (10, 7);"
        "INSERT INTO TInfo_Stream (LSH, ChannelLSH) VALUES (11, 9);"
        // User 2: two cameras of device 4, one of device 5, one camera gone.
        "INSERT INTO TInfo_UserPermission (UserLSH, PermissionType, StreamLSH) VALUES (2, 11, 8);"
        "INSERT INTO TInfo_UserPermission (UserLSH, PermissionType, StreamLSH) VALUES (2, 11, 10);"
        "INSERT INTO TInfo_UserPermission (UserLSH, PermissionType, StreamLSH) VALUES (2, 11, 11);"
        "INSERT INTO TInfo_UserPermission (UserLSH, PermissionType, StreamLSH) VALUES (2, 11, 99);"
        // Rows the thinning must leave: another user's, other kinds.
        "INSERT INTO TInfo_UserPermission (UserLSH, PermissionType, StreamLSH) VALUES (3, 11, 10);"
        "INSERT INTO TInfo_UserPermission (UserLSH, PermissionType, StreamLSH) VALUES (2, 1, 8);"
        "INSERT INTO TInfo_UserPermission (UserLSH, PermissionType, StreamLSH) VALUES (2, 1, 10);"
        "INSERT INTO TInfo_UserPermission (UserLSH, PermissionType, DeviceLSH) VALUES (2, 100, 4);"
        "INSERT INTO TInfo_UserPermission (UserLSH, PermissionType) VALUES (2, 200);"
        "INSERT INTO TInfo_UserPermission (UserLSH, PermissionType) VALUES (3, 300);");
    Zelvio::CDBApp app;
    ASSERT_TRUE(app.ImportData(m_source, m_target, 0));
    // Sorted by key, the rows keep the order of insertion: 57 becomes 1200, 45 stays as it is, 15
    // becomes 100 and 96 becomes 1902.
    EXPECT_EQ(InTarget("SELECT group_concat(LogType) FROM (SELECT LogType FROM TLog_Operation ORDER BY LSH)"),
        "1200,45,100,1902");
    // The 2 and the 10:00:00 are not taken from a source this old; both settings arrive reset.
    EXPECT_EQ(
        InTarget("SELECT NetworkPerformance || '|' || SyncTime FROM TCfg_SystemParam WHERE ConfigType = 1"),
        "0|00:00:00");
    // A missing size arrives as NULL and becomes 0.
    EXPECT_EQ(InTarget("SELECT FileSize || '|' || typeof(FileSize) FROM TInfo_SnapshotFile"), "0|integer");
    // Kind 11 becomes kind 101 with the device found through stream and channel. User 2's streams
    // 8 and 10 both lead to device 4, so one row remains, with stream 8; stream 11 leads to device
    // 5. Stream 99 has no row to follow and keeps kind 11. User 3 keeps a row for device 4, as the
    // thinning goes by user. Columns that were not set read as -1.
    EXPECT_EQ(InTarget("SELECT group_concat(Row, ' ') FROM (SELECT UserLSH || ':' || PermissionType || ':' || "
                       "DeviceLSH || ':' || StreamLSH AS Row FROM TInfo_UserPermission ORDER BY UserLSH, "
                       "PermissionType, DeviceLSH, StreamLSH)"),
        "2:1:-1:8 2:1:-1:10 2:11:-1:99 2:100:4:-1 2:101:4:8 2:101:5:11 2:200:-1:-1 "
        "3:101:4:10 3:300:-1:-1");
}

TEST_F(TransferTest, ValuesKeepTheirKindAndPrecision)
{
    Make(100020000, 100020000);
    // The older group table allowed NULL where the template has defaults.
    Source("INSERT INTO TSpecial1 VALUES (NULL, NULL, 'x', 1);"
           "INSERT INTO TSpecial1 VALUES ('a', 7, x'00ff', 2.5);"
           "INSERT INTO TInfo_Emap (Name, Scale) VALUES ('m', 0.123456789012345);"
           "INSERT INTO TInfo_ClipFile (FileName, FileSize) VALUES ('big', 123456789012);"
           "DROP TABLE TInfo_Group;"
           "CREATE TABLE TInfo_Group (LSH INTEGER PRIMARY KEY, Name VARCHAR(64), GroupIndex VARCHAR(64), "
           "Sequence INTEGER);"
           "INSERT INTO TInfo_Group VALUES (5, NULL, 'g', NULL);");
    Zelvio::CDBApp app;
    ASSERT_TRUE(app.ImportData(m_source, m_target, 0));
    // These columns accept NULL, so it must arrive as NULL and not as an empty text or 0.
    EXPECT_EQ(InTarget("SELECT typeof(Symbol1) || '|' || typeof(Size1) FROM TSpecial1 WHERE Symbol2 = 'x'"),
        "null|null");
    // One row holds text, integer, blob and real. The blob contains a zero byte, so handling it as
    // a C string would lose its contents, hence hex.
    EXPECT_EQ(InTarget("SELECT Symbol1 || '|' || Size1 || '|' || hex(Symbol2) || '|' || typeof(Symbol2) || '|' "
                       "|| Size2 FROM TSpecial1 WHERE Size1 = 7"),
        "a|7|00FF|blob|2.5");
    // The comparison is made inside SQLite, so no conversion to text can hide or cause a
    // difference in the last digits.
    EXPECT_EQ(InTarget("SELECT Scale = 0.123456789012345 FROM TInfo_Emap"), "1");
    // The size is beyond 32 bits and must not be cut.
    EXPECT_EQ(InTarget("SELECT FileSize FROM TInfo_ClipFile"), "123456789012");
    // NOT NULL columns take their defaults.
    EXPECT_EQ(InTarget("SELECT LSH || '|' || typeof(Name) || Name || '|' || GroupIndex || '|' || Sequence FROM "
                       "TInfo_Group"),
        "5|text|g|-1");
}

TEST_F(TransferTest, RecordScheduleTimesMoveOnlyForWholeTemplateSets)
{
    // Template 4, day 0; template 14, day 2; template 2 is a default one.
    const std::string times
        = "INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH) SELECT "
          "'01:00:00', "
          "'02:00:00', 7, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 4 AND DayOfWeek = 0;"
          "INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH) SELECT "
          "'03:00:00', "
          "'04:00:00', 0, LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 14 AND DayOfWeek = 2;"
          "UPDATE TCfg_RecordingTime SET BeginTime = '09:00:00' WHERE RecordScheduleLSH IN (SELECT LSH FROM "
          "TCfg_RecordSchedule WHERE TemplateNo = 2);";
    // The template numbers its schedule rows in blocks of eight days: template 4, day 0 has key 3
    // * 8 + 0 + 1 = 25.
    const std::string times4 = "SELECT group_concat(BeginTime || '-' || EndTime || '/' || RecordType) FROM "
                               "TCfg_RecordingTime WHERE RecordScheduleLSH = 25";
    // By the same count, template 14, day 2 has key 13 * 8 + 2 + 1 = 107.
    const std::string times14 = "SELECT group_concat(BeginTime || '-' || EndTime || '/' || RecordType) FROM "
                                "TCfg_RecordingTime WHERE RecordScheduleLSH = 107";
    const std::string template2
        = "SELECT group_concat(DISTINCT BeginTime) FROM TCfg_RecordingTime WHERE "
          "RecordScheduleLSH IN (SELECT LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 2)";
    {
        Make(100009000, 100020000);
        // Leaves the source with templates 1 to 22, a set that the transfer accepts as whole.
        Source(times + "DELETE FROM TCfg_RecordSchedule WHERE TemplateNo > 22;");
        Zelvio::CDBApp app;
        ASSERT_TRUE(app.ImportData(m_source, m_target, 0));
        EXPECT_EQ(InTarget(times4), "01:00:00-02:00:00/7");
        // The period of template 14 was stored with record type 0 and arrives with 3, while the 7
        // of template 4 is unchanged.
        EXPECT_EQ(InTarget(times14), "03:00:00-04:00:00/3");
        // The source had 09:00:00 here. A default template keeps the target's times.
        EXPECT_EQ(InTarget(template2), "08:00:00");
        // 66 templates with eight days each, although the source had only 22 templates.
        EXPECT_EQ(InTarget("SELECT COUNT(*) FROM TCfg_RecordSchedule"), "528"); // the target's rows stay
    }
    // Make copies the template again below and would throw if these files were still there.
    std::filesystem::remove(m_source);
    std::filesystem::remove(m_target);
    {
        Make(100009000, 100020000);
        // With only 20 templates the set is not whole, so no periods are moved although the import
        // itself succeeds.
        Source(times + "DELETE FROM TCfg_RecordSchedule WHERE TemplateNo > 20;");
        Zelvio::CDBApp app;
        ASSERT_TRUE(app.ImportData(m_source, m_target, 0));
        // group_concat over no rows is NULL, which ScalarSQL shows as this text: the template has
        // no periods for this day and none arrived.
        EXPECT_EQ(InTarget(times4), "<null>");
        EXPECT_EQ(InTarget(times14), "<null>");
    }
}

TEST_F(TransferTest, RefusalsAndForeignNames)
{
    Make(100030000, 100020000);
    Zelvio::CDBApp app;
    // A source newer than the target is refused; the versions are the only difference between the
    // two files.
    EXPECT_FALSE(app.ImportData(m_source, m_target, 0));
    EXPECT_EQ(app.GetErrorMsg(),
        "The version of source DB  is higher than tagert DB.Source DB version: 100030000, "
        "target DB version: 100020000");
    // Only the low 32 bits are compared, so the check does not depend on what the upper bits hold.
    EXPECT_EQ(app.GetLastErrorCode() & 0xffffffffu, 0x10002u);

    // Names from the source file never reach a statement: a table or
    // column that the target lacks is skipped and the rest still arrives.
    SetVersion(m_source, 100020000);
    // A doubled quote inside a quoted name stands for one quote, so these names really contain a
    // quote followed by a DROP. Copied into a statement without doubling, they would end the name
    // early and remove the table.
    Source("CREATE TABLE \"x\"\"; DROP TABLE TInfo_User; --\" (A INTEGER);"
           "INSERT INTO \"x\"\"; DROP TABLE TInfo_User; --\" VALUES (1);"
           "ALTER TABLE TInfo_Device ADD COLUMN \"y\"\"); DROP TABLE TInfo_Channel; --\" INTEGER;"
           "INSERT INTO TInfo_Device (Name, \"y\"\"); DROP TABLE TInfo_Channel; --\") VALUES ('kept', 3);"
           "INSERT INTO TInfo_User (Name) VALUES ('u');"
           "DROP TABLE TInfo_ClipFile;");
    Target("INSERT INTO TInfo_ClipFile (FileName) VALUES ('the target''s');");
    // The same object is used again after the refusal, so an earlier error must not block a later
    // import.
    ASSERT_TRUE(app.ImportData(m_source, m_target, 0));
    // Both tables named in the DROP texts must still be there.
    EXPECT_EQ(InTarget("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('TInfo_User', 'TInfo_Channel')"), "2");
    EXPECT_EQ(InTarget("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'x%'"), "0");
    // The row arrives although one of its columns has no counterpart; only that column's value is
    // left behind.
    EXPECT_EQ(InTarget("SELECT Name FROM TInfo_Device"), "kept");
    EXPECT_EQ(InTarget("SELECT Name FROM TInfo_User"), "u");
    // A fixed table that the source lacks keeps the target's rows.
    EXPECT_EQ(InTarget("SELECT FileName FROM TInfo_ClipFile"), "the target's");
}
