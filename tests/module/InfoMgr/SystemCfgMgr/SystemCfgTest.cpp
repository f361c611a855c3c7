// The client and e-mail settings: loading, change tracking, saving only what
// changed, the shipped defaults and the refusal of values out of range.
#include "../DataProcess/DBFixture.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/CError.h"

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// Starts the settings for each test on a database that counts its own writes. Cfg and Email fetch
// the objects at each call and don't keep them, because UninitSystemMgr drops them and the manager
// then returns null.
class SystemCfg : public DBTest {
public:
    void SetUp() override
    {
        DBTest::SetUp();
        // Counts every statement that writes a settings row.
        Exec("CREATE TABLE Writes (n INTEGER);"
             "CREATE TRIGGER W1 AFTER INSERT ON TCfg_SystemParam BEGIN INSERT INTO Writes VALUES (1); END;"
             "CREATE TRIGGER W2 AFTER UPDATE ON TCfg_SystemParam BEGIN INSERT INTO Writes VALUES (1); END;"
             "CREATE TRIGGER W3 AFTER DELETE ON TCfg_SystemParam BEGIN INSERT INTO Writes VALUES (1); END;"
             "CREATE TRIGGER W4 AFTER INSERT ON TCfg_Email BEGIN INSERT INTO Writes VALUES (1); END;"
             "CREATE TRIGGER W5 AFTER UPDATE ON TCfg_Email BEGIN INSERT INTO Writes VALUES (1); END;"
             "CREATE TRIGGER W6 AFTER DELETE ON TCfg_Email BEGIN INSERT INTO Writes VALUES (1); END;");
        // Starts after the triggers exist, so a write made while loading would show up in the
        // count too.
        Mgr()->InitSystemMgr();
    }
    void TearDown() override
    {
        // Must come before the base fixture closes down, since pending changes are written here.
        // Some tests have already made this call themselves, so a second one has to be harmless.
        Mgr()->UninitSystemMgr();
        DBTest::TearDown();
    }

    static CSystemCfgMgr* Mgr() { return CSingleton<CSystemCfgMgr>::Instance(); }
    static CSystemCfg& Cfg() { return *Mgr()->GetSystemCfg(); }
    static CEmailCfg& Email() { return *Mgr()->GetEmailCfg(); }
    // SQLite triggers fire once per affected row, so a statement that touches no row adds nothing.
    std::string Writes() { return Scalar("SELECT COUNT(*) FROM Writes"); }
    // ConfigType 0 is the shipped row and 1 the user's own, so this gives "0" or "1".
    std::string Customised() { return Scalar("SELECT COUNT(*) FROM TCfg_SystemParam WHERE ConfigType = 1"); }
};

}  // namespace

TEST_F(SystemCfg, ChangesGoToTheCustomisedRowAndDefaultsComeBackFromTheShippedRow)
{
    ASSERT_NE(Mgr()->GetSystemCfg(), nullptr);
    EXPECT_TRUE(Cfg().IsDefault());
    EXPECT_FALSE(Cfg().IsModified());
    // Taken before any change, to pin down the shipped values that the reset below has to bring
    // back.
    const tagSystemParamData shipped = Cfg().GetSystemParamData();
    EXPECT_EQ(shipped.LogRetentionTime, 30u);
    EXPECT_STREQ(shipped.VideoFile, "Share/video/");

    Cfg().Save();
    EXPECT_EQ(Writes(), "0");  // nothing changed, nothing written

    Cfg().SetLogRetentionTime(30);  // the same value
    EXPECT_FALSE(Cfg().IsModified());
    Cfg().SetLogRetentionTime(7);
    EXPECT_TRUE(Cfg().SetCaptureFile("/tmp/capture'd/"));
    EXPECT_TRUE(Cfg().IsModified());
    Cfg().Save();
    EXPECT_FALSE(Cfg().IsModified());
    EXPECT_FALSE(Cfg().IsDefault());
    EXPECT_EQ(Customised(), "1");
    // The two columns are joined into one text, 30 followed by the path. Saving must leave the
    // shipped row alone, or there would be nothing to reset to.
    EXPECT_EQ(Scalar("SELECT LogRetentionTime || CaptureFile FROM TCfg_SystemParam WHERE ConfigType = 0"),
              "30Share/capture/");
    const std::string writes = Writes();
    Cfg().Save();
    EXPECT_EQ(Writes(), writes);

    // A new start reads the customised row.
    Mgr()->UninitSystemMgr();
    Mgr()->InitSystemMgr();
    EXPECT_FALSE(Cfg().IsDefault());
    EXPECT_EQ(Cfg().GetSystemParamData().LogRetentionTime, 7u);
    EXPECT_STREQ(Cfg().GetSystemParamData().CaptureFile, "/tmp/capture'd/");

    // Left unsaved, so the reset has to discard a pending change as well as the saved ones.
    Cfg().SetIsAutoLogin(true);
    Cfg().ResetDefault();
    EXPECT_TRUE(Cfg().IsDefault());
    EXPECT_FALSE(Cfg().IsModified());
    EXPECT_EQ(Customised(), "0");
    EXPECT_EQ(Cfg().GetSystemParamData().LogRetentionTime, 30u);
    EXPECT_STREQ(Cfg().GetSystemParamData().CaptureFile, "Share/capture/");
    EXPECT_FALSE(Cfg().GetSystemParamData().IsAutoLogin);
    // Removing the customised row counts as a write itself, so the count is taken after the reset.
    const std::string afterReset = Writes();
    Cfg().Save();
    EXPECT_EQ(Writes(), afterReset);
}

TEST_F(SystemCfg, ChangeFlagsLastUntilSave)
{
    // The result tells whether a value is acceptable, not whether it changed: the current value
    // gives true but sets no flag.
    EXPECT_TRUE(Cfg().SetNetworkPerformance(Cfg().GetSystemParamData().NetworkPerformance));
    EXPECT_FALSE(Cfg().IsNetworkPerformanceChanged());
    EXPECT_FALSE(Cfg().IsModified());
    EXPECT_TRUE(Cfg().SetNetworkPerformance(tagSystemParamData::Low));
    EXPECT_TRUE(Cfg().IsNetworkPerformanceChanged());
    EXPECT_FALSE(Cfg().IsPlayPerformanceChanged());
    EXPECT_TRUE(Cfg().SetPlayPerformance(tagSystemParamData::Low));
    EXPECT_TRUE(Cfg().IsPlayPerformanceChanged());
    EXPECT_FALSE(Cfg().SetVideoFile(""));
    EXPECT_FALSE(Cfg().IsVideoFileChanged());
    EXPECT_STREQ(Cfg().GetSystemParamData().VideoFile, "Share/video/");
    EXPECT_TRUE(Cfg().SetVideoFile("/srv/video/"));
    EXPECT_TRUE(Cfg().IsVideoFileChanged());
    Cfg().Save();
    EXPECT_FALSE(Cfg().IsNetworkPerformanceChanged());
    EXPECT_FALSE(Cfg().IsPlayPerformanceChanged());
    EXPECT_FALSE(Cfg().IsVideoFileChanged());
    // Low is stored as 2, and the path follows it in the joined text.
    EXPECT_EQ(Scalar("SELECT NetworkPerformance || VideoFile FROM TCfg_SystemParam WHERE ConfigType = 1"),
              "2/srv/video/");
}

TEST_F(SystemCfg, ValuesOutOfRangeAreRefusedAndChangeNothing)
{
    // Fields may have one digit, as in "8:3:0", but there must be exactly three of them, in range
    // and with nothing after them, not even a space.
    struct SyncCase {
        const char* text;
        bool valid;
    } syncCases[] = {
        {"08:30:00", true},  {"8:3:0", true},     {"23:59:59", true},     {"24:00:00", false},
        {"12:60:00", false}, {"12:00:60", false}, {"08:30", false},       {"", false},
        {"-1:00:00", false}, {"a8:30:00", false}, {"08:30:00:00", false}, {"08:30:00 ", false},
    };
    for (const SyncCase& c : syncCases) {
        // Copied into a string, so that the old value is still there for comparison after the
        // setter has run.
        const std::string before = Cfg().GetSystemParamData().SyncTime;
        EXPECT_EQ(Cfg().SetSyncTime(c.text), c.valid) << c.text;
        // Accepted text is kept as typed: "8:3:0" is not padded to "08:03:00".
        EXPECT_EQ(Cfg().GetSystemParamData().SyncTime, c.valid ? std::string(c.text) : before) << c.text;
    }
    // Stores the last accepted time and clears the change flags, so that what follows can show
    // that refused values neither mark nor write anything.
    Cfg().Save();
    const std::string writes = Writes();

    // Makes enum values that have no name. Low is 2, so 3 lies just above the range and -1 just
    // below it.
    auto quality = [](int value) { return static_cast<tagSystemParamData::PicQualityType>(value); };
    EXPECT_FALSE(Cfg().SetNetworkPerformance(quality(3)));
    EXPECT_FALSE(Cfg().SetPlayPerformance(quality(-1)));
    EXPECT_FALSE(Cfg().SetPicQuality(quality(7)));
    EXPECT_FALSE(Cfg().SetDisplayScale(static_cast<tagSystemParamData::DisplayScaleEnum>(3)));
    EXPECT_FALSE(Cfg().SetPlaybackPriority(static_cast<tagSystemParamData::PlaybackPriorityEnum>(2)));
    // The path setters share one signature, so a single loop can check that each refuses an empty
    // path.
    for (auto set : {&CSystemCfg::SetCaptureFile, &CSystemCfg::SetDeviceConfigFile, &CSystemCfg::SetMotionSoundFile,
                     &CSystemCfg::SetVideoAbnormalSoundFile, &CSystemCfg::SetAlarmInputSoundFile,
                     &CSystemCfg::SetDeviceAbnormalSoundFile})
        EXPECT_FALSE((Cfg().*set)(""));
    EXPECT_FALSE(Cfg().IsModified());
    EXPECT_FALSE(Cfg().IsNetworkPerformanceChanged());
    Cfg().Save();
    EXPECT_EQ(Writes(), writes);
    // "23:59:59" is the last valid entry of the table; the refused ones after it left no trace.
    EXPECT_EQ(Scalar("SELECT SyncTime FROM TCfg_SystemParam WHERE ConfigType = 1"), "23:59:59");
}

TEST_F(SystemCfg, PendingChangesAreWrittenWhenTheSettingsGo)
{
    Cfg().SetTVWallCycleTime(120);
    Email().SetSMTPAddr("smtp.example.org");
    // Save is never called here, so it is the shutdown that has to write both changes. The objects
    // are gone afterwards, and only the tables can be checked.
    Mgr()->UninitSystemMgr();
    EXPECT_EQ(Mgr()->GetSystemCfg(), nullptr);
    EXPECT_EQ(Mgr()->GetEmailCfg(), nullptr);
    EXPECT_EQ(Scalar("SELECT TVWallCycleTime FROM TCfg_SystemParam WHERE ConfigType = 1"), "120");
    EXPECT_EQ(Scalar("SELECT SMTPAddr FROM TCfg_Email"), "smtp.example.org");
}

TEST_F(SystemCfg, WithoutAnySettingsRowTheStartFails)
{
    // SetUp has already started the settings, so they are stopped before the rows go and the next
    // start has to read an empty table.
    Mgr()->UninitSystemMgr();
    Exec("DELETE FROM TCfg_SystemParam");
    try {
        Mgr()->InitSystemMgr();
        ADD_FAILURE() << "started without settings";
    } catch (const CError& error) {
        EXPECT_EQ(error.GetLevel1(), 4);
        EXPECT_EQ(error.GetLevel2(), 0);
        EXPECT_EQ(error.GetMessage(),
                  "Database data abnormal, "
                  "CSystemParamDataProcess::Select(struSysParamData, SYSTEM_PARAM_DATA::Default)");
    }
    // A failed start must not leave a half-loaded object behind.
    EXPECT_EQ(Mgr()->GetSystemCfg(), nullptr);
}

TEST_F(SystemCfg, AResetWithoutTheDefaultRowLeavesZeros)
{
    // Only the shipped row goes, while the settings are already loaded. Unlike a start without
    // rows, the reset doesn't throw: it ends with 0 and empty text in place of 30 and
    // "Share/video/", and still counts as default.
    Exec("DELETE FROM TCfg_SystemParam WHERE ConfigType = 0");
    Cfg().SetLogRetentionTime(15);
    Cfg().ResetDefault();
    EXPECT_EQ(Cfg().GetSystemParamData().LogRetentionTime, 0u);
    EXPECT_STREQ(Cfg().GetSystemParamData().VideoFile, "");
    EXPECT_TRUE(Cfg().IsDefault());
}

TEST_F(SystemCfg, EmailSettingsSaveOnlyChangesAndClearToThePort25Defaults)
{
    const tagEmailData& data = Email().GetEmailData();
    EXPECT_EQ(data.SMTPPort, 25);
    EXPECT_STREQ(data.SMTPAddr, "");
    EXPECT_FALSE(data.IsSSL);
    Email().Save();
    EXPECT_EQ(Writes(), "0");

    Email().SetSMTPAddr("mail.example.org");
    Email().SetSMTPUserName("sender");
    Email().SetSMTPPwd("Smtp'Secret-42");
    Email().SetEmailFrom("a@example.org");
    Email().SetEmailTo("b@example.org; c@example.org");
    Email().SetSMTPPort(465);
    Email().SetSSL(true);
    EXPECT_TRUE(Email().IsModified());
    Email().Save();
    EXPECT_FALSE(Email().IsModified());
    // Reads as port 465, then 1 for SSL, then the recipients.
    EXPECT_EQ(Scalar("SELECT SMTPPort || IsSSL || EmailTo FROM TCfg_Email"), "4651b@example.org; c@example.org");
    // The password is stored in another form, marked by this prefix, while the getter gives back
    // the plain text.
    EXPECT_EQ(Scalar("SELECT substr(SMTPPwd, 1, 5) FROM TCfg_Email"), "enc1:");
    const std::string writes = Writes();
    // The same values again are no change. For the password this means comparing plain text, not
    // the stored form.
    Email().SetSMTPPort(465);
    Email().SetSMTPPwd("Smtp'Secret-42");
    EXPECT_FALSE(Email().IsModified());
    Email().Save();
    EXPECT_EQ(Writes(), writes);

    // A new start reads the password back.
    Mgr()->UninitSystemMgr();
    Mgr()->InitSystemMgr();
    EXPECT_STREQ(Email().GetEmailData().SMTPPwd, "Smtp'Secret-42");
    EXPECT_EQ(Email().GetEmailData().SMTPPort, 465);

    // Works at once, without Save: the row is deleted, the fields return to their defaults and
    // nothing is left pending.
    Email().Clear();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TCfg_Email"), "0");
    EXPECT_EQ(Email().GetEmailData().SMTPPort, 25);
    EXPECT_STREQ(Email().GetEmailData().SMTPPwd, "");
    EXPECT_FALSE(Email().GetEmailData().IsSSL);
    EXPECT_FALSE(Email().IsModified());
    // The row is gone, so this save has to create one. An empty password is stored as empty text,
    // without the prefix.
    Email().SetSMTPAddr("other.example.org");
    Email().Save();
    EXPECT_EQ(Scalar("SELECT SMTPAddr || ':' || SMTPPort || ':' || SMTPPwd FROM TCfg_Email"), "other.example.org:25:");

    // The connection is closed before the raw file is read. The search covers the whole file
    // because SQLite can leave the content of deleted rows in its pages, so plain text would show
    // up even after Clear.
    CBaseProcess::CloseSQLite3Conn();
    EXPECT_EQ(ReadFile(DBPath()).find("Smtp'Secret"), std::string::npos);
}
