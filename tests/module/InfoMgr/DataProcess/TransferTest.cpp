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

class TransferTest : public testing::Test {
protected:
    // Source and target as copies of the template at the given versions.
    void Make(int sourceVersion, int targetVersion)
    {
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, m_source);
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, m_target);
        SetVersion(m_source, sourceVersion);
        SetVersion(m_target, targetVersion);
    }
    static void SetVersion(const std::string& path, int version)
    {
        ASSERT_EQ(ExecSQL(path,
                      "UPDATE TCfg_SystemParam SET DatabaseVersion = " + std::to_string(version)
                          + " WHERE ConfigType = 0"),
            "");
    }
    void Source(const std::string& sql) { ASSERT_EQ(ExecSQL(m_source, sql), ""); }
    void Target(const std::string& sql) { ASSERT_EQ(ExecSQL(m_target, sql), ""); }
    std::string InTarget(const std::string& sql) { return ScalarSQL(m_target, sql); }

    ZelvioTest::TempDir m_dir;
    std::string m_source = m_dir.File("source.db");
    std::string m_target = m_dir.File("target.db");
};

} // namespace

TEST_F(TransferTest, SameVersionCopiesEveryTableAndKeepsTheTargetsVersionRow)
{
    Make(100020000, 100020000);
    Source(
        "INSERT INTO TInfo_Device (Name) VALUES ('O''Neil''s gate');"
        "INSERT INTO TCfg_SystemParam (ConfigType, LogRetentionTime, NetworkPerformance) VALUES (1, 44, 2);"
        "INSERT INTO TLog_Operation (LogType, Content) VALUES (57, 'kept as it is');"
        "INSERT INTO TLog_System (LogType) VALUES (5);"
        "UPDATE TCfg_SystemParam SET LogRetentionTime = 99 WHERE ConfigType = 0;");
    Target("INSERT INTO TInfo_Device (Name) VALUES ('replaced');");
    Zelvio::CDBApp app;
    ASSERT_TRUE(app.ImportData(m_source, m_target, 0));
    EXPECT_EQ(InTarget("SELECT group_concat(Name) FROM TInfo_Device"), "O'Neil's gate");
    EXPECT_EQ(InTarget("SELECT LogRetentionTime || '|' || NetworkPerformance FROM TCfg_SystemParam "
                       "WHERE ConfigType = 1"),
        "44|2");
    EXPECT_EQ(InTarget("SELECT LogRetentionTime FROM TCfg_SystemParam WHERE ConfigType = 0"), "30");
    EXPECT_EQ(InTarget("SELECT LogType FROM TLog_Operation"), "57");
    EXPECT_EQ(InTarget("SELECT COUNT(*) FROM TLog_System"), "1");
    EXPECT_EQ(InTarget("SELECT COUNT(*) FROM TCfg_RecordingTime"),
        ScalarSQL(ZELVIO_TEMPLATE_DB, "SELECT COUNT(*) FROM TCfg_RecordingTime"));
    EXPECT_EQ(InTarget("PRAGMA integrity_check"), "ok");
}

TEST_F(TransferTest, LevelOneKeepsTheTargetsAlarmAndSystemLogs)
{
    Make(100020000, 100020000);
    Source("INSERT INTO TLog_Alarm (LogType) VALUES (1); INSERT INTO TLog_System (LogType) VALUES (1);"
           "INSERT INTO TLog_Operation (LogType) VALUES (3);");
    Target("INSERT INTO TLog_Alarm (LogType) VALUES (8); INSERT INTO TLog_Alarm (LogType) VALUES (9);"
           "INSERT INTO TLog_System (LogType) VALUES (8); INSERT INTO TLog_Operation (LogType) VALUES (8);");
    Zelvio::CDBApp app;
    ASSERT_TRUE(app.ImportData(m_source, m_target, 1));
    EXPECT_EQ(InTarget("SELECT group_concat(LogType) FROM TLog_Alarm"), "8,9");
    EXPECT_EQ(InTarget("SELECT group_concat(LogType) FROM TLog_System"), "8");
    EXPECT_EQ(InTarget("SELECT group_concat(LogType) FROM TLog_Operation"), "3");
}

TEST_F(TransferTest, OlderSourcesAreConverted)
{
    Make(100010000, 100020000);
    Source(
        "INSERT INTO TLog_Operation (LogType) VALUES (57); INSERT INTO TLog_Operation (LogType) VALUES (45);"
        "INSERT INTO TLog_Operation (LogType) VALUES (15); INSERT INTO TLog_Operation (LogType) VALUES (96);"
        "INSERT INTO TCfg_SystemParam (ConfigType, NetworkPerformance, SyncTime) VALUES (1, 2, '10:00:00');"
        "INSERT INTO TInfo_SnapshotFile (FileName, FileSize) VALUES ('a.jpg', NULL);"
        "INSERT INTO TInfo_Device (LSH, Name) VALUES (4, 'd');"
        "INSERT INTO TInfo_Channel (LSH, DeviceLSH) VALUES (6, 4);"
        "INSERT INTO TInfo_Stream (LSH, ChannelLSH) VALUES (8, 6);"
        "INSERT INTO TInfo_UserPermission (UserLSH, PermissionType, StreamLSH) VALUES (2, 11, 8);");
    Zelvio::CDBApp app;
    ASSERT_TRUE(app.ImportData(m_source, m_target, 0));
    EXPECT_EQ(InTarget("SELECT group_concat(LogType) FROM (SELECT LogType FROM TLog_Operation ORDER BY LSH)"),
        "1200,45,100,1902");
    EXPECT_EQ(
        InTarget("SELECT NetworkPerformance || '|' || SyncTime FROM TCfg_SystemParam WHERE ConfigType = 1"),
        "0|00:00:00");
    // A NULL arrives as the empty text, never as NULL.
    EXPECT_EQ(InTarget("SELECT COUNT(*) FROM TInfo_SnapshotFile WHERE FileSize IS NULL"), "0");
    EXPECT_EQ(InTarget("SELECT PermissionType || '|' || DeviceLSH FROM TInfo_UserPermission"), "101|4");
}

TEST_F(TransferTest, RowsKeepTheKindOfTheirFirstRow)
{
    Make(100020000, 100020000);
    Source("INSERT INTO TSpecial1 VALUES (NULL, NULL, 'x', 1); INSERT INTO TSpecial1 VALUES ('a', 7, 'y', "
           "2.5);");
    Zelvio::CDBApp app;
    ASSERT_TRUE(app.ImportData(m_source, m_target, 0));
    EXPECT_EQ(InTarget("SELECT COUNT(*) FROM TSpecial1 WHERE Symbol1 = '' AND typeof(Size1) = 'text'"), "1");
    EXPECT_EQ(InTarget("SELECT Symbol1 || '|' || Size1 || '|' || Size2 FROM TSpecial1 WHERE Symbol2 = 'y'"),
        "a|7|2");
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
    const std::string times4 = "SELECT group_concat(BeginTime || '-' || EndTime || '/' || RecordType) FROM "
                               "TCfg_RecordingTime WHERE RecordScheduleLSH = 25";
    const std::string times14 = "SELECT group_concat(BeginTime || '-' || EndTime || '/' || RecordType) FROM "
                                "TCfg_RecordingTime WHERE RecordScheduleLSH = 107";
    const std::string template2
        = "SELECT group_concat(DISTINCT BeginTime) FROM TCfg_RecordingTime WHERE "
          "RecordScheduleLSH IN (SELECT LSH FROM TCfg_RecordSchedule WHERE TemplateNo = 2)";
    {
        Make(100009000, 100020000);
        Source(times + "DELETE FROM TCfg_RecordSchedule WHERE TemplateNo > 22;");
        Zelvio::CDBApp app;
        ASSERT_TRUE(app.ImportData(m_source, m_target, 0));
        EXPECT_EQ(InTarget(times4), "01:00:00-02:00:00/7");
        EXPECT_EQ(InTarget(times14), "03:00:00-04:00:00/3");
        EXPECT_EQ(InTarget(template2), "08:00:00");
        EXPECT_EQ(InTarget("SELECT COUNT(*) FROM TCfg_RecordSchedule"), "528"); // the target's rows stay
    }
    std::filesystem::remove(m_source);
    std::filesystem::remove(m_target);
    {
        Make(100009000, 100020000);
        Source(times + "DELETE FROM TCfg_RecordSchedule WHERE TemplateNo > 20;");
        Zelvio::CDBApp app;
        ASSERT_TRUE(app.ImportData(m_source, m_target, 0));
        EXPECT_EQ(InTarget(times4), "<null>");
        EXPECT_EQ(InTarget(times14), "<null>");
    }
}

TEST_F(TransferTest, RefusalsAndForeignNames)
{
    Make(100030000, 100020000);
    Zelvio::CDBApp app;
    EXPECT_FALSE(app.ImportData(m_source, m_target, 0));
    EXPECT_EQ(app.GetErrorMsg(),
        "The version of source DB  is higher than tagert DB.Source DB version: 100030000, "
        "target DB version: 100020000");
    EXPECT_EQ(app.GetLastErrorCode() & 0xffffffffu, 0x10002u);

    // A table name from the source file is only ever a name.
    SetVersion(m_source, 100020000);
    Source("CREATE TABLE \"x\"\"; DROP TABLE TInfo_User; --\" (A INTEGER);");
    EXPECT_THROW(app.ImportData(m_source, m_target, 0), Zelvio::CSQlite3Error);
    EXPECT_EQ(InTarget("SELECT COUNT(*) FROM sqlite_master WHERE name = 'TInfo_User'"), "1");
}
