// The database part of start-up over every state the files can be in, the
// upgrade through the maintenance tool, and the repair of a damaged database.
#include "DBFilesTestSupport.h"

#include "CDataBaseLoader.h"
#include "CDataBaseLoaderHost.h"
#include "Public/CBaseProcessThread.h"
#include "Public/DBFiles.h"

#include "InfoMgr/DataProcess/CSQLite3Recordset.h"
#include "Log/LogService.h"
#include "Public/CError.h"
#include "Public/Utility.h"

#include <QStringList>

#include <functional>

namespace {

using namespace ZelvioTest;

// Runs the database part of start-up on files in a temporary directory and checks what it reports
// and what it leaves on disk. TestHost takes the place of the user interface: it notes the
// messages and wait texts, counts the calls, and through onStart lets a test read the database or
// throw while the modules start. A test first lays out the live database, the template, staged
// files and a maintenance tool, then calls DataBaseLoaderTest::Load, which runs one start-up with
// the shared connection closed before and after. The table in RunAll does this for many file
// states, and the tests after it cover the wait dialog, errors, repair and timeouts.
class TestHost : public CDataBaseLoaderHost {
public:
    void ShowMessage(const QString& text) override { messages << text; }
    // Runs the thread to its end before returning, so the loader finds the work done, as it would
    // after a closed dialog.
    void RunBehindWaitDialog(
        CBaseProcessThread& thread, const QString& animation, const QString& text) override
    {
        waitTexts << animation + "|" + text;
        // Connected without a receiver object, so the lambda runs in whichever thread emits the
        // signal. The wait() below keeps the test from reading stops while the thread still runs.
        QObject::connect(&thread, &CBaseProcessThread::SignalStopThread, [this] { ++stops; });
        thread.start();
        thread.wait();
    }
    void StartModules() override
    {
        // Counted before the hook, because the hook may throw. An empty hook is skipped, since
        // calling an empty std::function throws.
        ++starts;
        if (onStart)
            onStart();
    }
    void RegisterErrorHandler() override { ++registrations; }

    QStringList messages;
    QStringList waitTexts;
    int stops = 0;
    int starts = 0;
    int registrations = 0;
    std::function<void()> onStart;
};

// Reads every device row through the shared connection, as the managers do
// when the modules start.
void ReadDevices()
{
    // The rows are thrown away: what counts is that SQLite has to read the table's pages, which is
    // where a damaged file shows.
    Zelvio::CBaseProcess::Query("SELECT Name FROM TInfo_Device", {}, [](const Zelvio::CSQLite3Recordset&) {});
}

class DataBaseLoaderTest : public DBFilesTest {
public:
    // Runs one start-up. The first close drops a connection to the file of an earlier run, and the
    // second lets the checks open or replace the files. When LoadDataBase throws, the second is
    // skipped and TearDown closes the connection.
    bool Load(TestHost& host)
    {
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        CDataBaseLoader loader(host, QString::fromStdString(m_dir.Path().string()));
        bool result = loader.LoadDataBase();
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        return result;
    }
};

// One state of the files: prepare lays it out, result and messages are what the loader must
// answer, and check looks at the files afterwards.
struct StartCase {
    const char* name;
    std::function<void(DataBaseLoaderTest&)> prepare;
    bool result;
    // A function and not a list, because a text may hold a file name that exists only after the
    // run.
    std::function<QStringList(DataBaseLoaderTest&)> messages;
    std::function<void(DataBaseLoaderTest&)> check;
};

} // namespace

// The table runs as a member so that it can hand itself to the lambdas, which need the fixture's
// paths and helpers.
class DataBaseLoaderStates : public DataBaseLoaderTest {
public:
    void RunAll();
};

// Takes the cases one after another, each in an emptied directory with a new host, so none depends
// on the one before.
void DataBaseLoaderStates::RunAll()
{
    // A shell line for the fake tool. Its fourth argument is the work file, and the row it adds
    // there shows later whether that file was installed.
    const std::string upgradeMarker
        = "sqlite3 \"$4\" \"INSERT INTO TInfo_Device (Name) VALUES ('upgraded')\"";
    // Filled by prepare and compared by check, to show that a failed upgrade left the live file
    // unchanged to the byte.
    std::string olderBytes;
    const StartCase cases[] = {
        { "no database: made from the template", [](DataBaseLoaderTest& t) { t.InstallTemplate(); }, true,
            [](DataBaseLoaderTest&) { return QStringList(); },
            [](DataBaseLoaderTest& t) {
                EXPECT_EQ(VersionOf(t.Live()), "100020000");
                // Readable and writable by the owner alone, whatever mode the template has.
                EXPECT_EQ(Mode(t.Live()), 0600u);
                EXPECT_TRUE(std::filesystem::exists(t.Template()));
            } },
        { "no database and no template", [](DataBaseLoaderTest&) {}, false,
            [](DataBaseLoaderTest&) {
                return QStringList {
                    "Failed to copy benchmark database, benchmark database is not existed."
                };
            },
            [](DataBaseLoaderTest& t) { EXPECT_FALSE(std::filesystem::exists(t.Live())); } },
        { "an empty database file is made again",
            [](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                // An empty file holds nothing to lose, so it is replaced without a message and
                // without a copy set aside.
                WriteFile(t.Live(), "");
            },
            true, [](DataBaseLoaderTest&) { return QStringList(); },
            [](DataBaseLoaderTest& t) {
                EXPECT_EQ(VersionOf(t.Live()), "100020000");
                EXPECT_TRUE(t.FilesStartingWith("ZorIvo.db.unreadable").empty());
            } },
        { "an unreadable database with data is set aside",
            [](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                WriteFile(t.Live(), "precious bytes that are no database");
                WriteFile(t.Live() + "-journal", "its journal");
            },
            true,
            [](DataBaseLoaderTest& t) {
                // A directory is listed in no fixed order. Sorted, the database comes before its
                // journal, because the shorter name sorts first.
                std::vector<std::string> aside = t.FilesStartingWith("ZorIvo.db.unreadable-");
                std::sort(aside.begin(), aside.end());
                // The empty name stands in when nothing was set aside, so the comparison fails
                // instead of reading past the list.
                return QStringList { "The database could not be read and is kept as "
                    + QString::fromStdString(aside.empty() ? std::string() : t.m_dir.File(aside[0])) + "." };
            },
            [](DataBaseLoaderTest& t) {
                EXPECT_EQ(VersionOf(t.Live()), "100020000");
                std::vector<std::string> aside = t.FilesStartingWith("ZorIvo.db.unreadable-");
                ASSERT_EQ(aside.size(), 2u);
                std::sort(aside.begin(), aside.end());
                EXPECT_EQ(ReadFile(t.m_dir.File(aside[0])), "precious bytes that are no database");
                EXPECT_EQ(ReadFile(t.m_dir.File(aside[1])), "its journal");
                // A journal left beside the new database could be taken by SQLite for that file's
                // own and rolled back into it.
                EXPECT_FALSE(std::filesystem::exists(t.Live() + "-journal"));
            } },
        { "a write cut short is rolled back, not set aside",
            [](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                ASSERT_EQ(MakeInterruptedDatabase(ZELVIO_TEMPLATE_DB, t.Live()), "");
                ASSERT_EQ(VersionOf(t.Live()), "<error>"); // unreadable as it lies
            },
            true, [](DataBaseLoaderTest&) { return QStringList(); },
            [](DataBaseLoaderTest& t) {
                EXPECT_TRUE(t.FilesStartingWith("ZorIvo.db.unreadable").empty());
                EXPECT_FALSE(std::filesystem::exists(t.Live() + "-journal"));
                // The rows of the unfinished write are gone, which shows that the journal was
                // applied and not just deleted.
                EXPECT_EQ(ScalarSQL(t.Live(), "SELECT COUNT(*) FROM TInfo_Device"), "0");
                EXPECT_EQ(ScalarSQL(t.Live(), "PRAGMA integrity_check"), "ok");
            } },
        { "a read-only database",
            [](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                t.MakeMarked(t.Live(), "kept");
                chmod(t.Live().c_str(), 0444);
            },
            false,
            [](DataBaseLoaderTest& t) {
                return QStringList { "Database is not existed or read only."
                    + QString::fromStdString(t.Live()) };
            },
            [](DataBaseLoaderTest& t) {
                // The refusal must leave the data alone: the marked row is still there.
                EXPECT_EQ(t.DeviceNames(t.Live()), "kept");
                chmod(t.Live().c_str(), 0600);
            } },
        { "a staged copy of the template's version is installed",
            [](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                t.MakeMarked(t.Live(), "live");
                t.MakeMarked(t.Staged(), "staged");
            },
            true, [](DataBaseLoaderTest&) { return QStringList(); },
            [](DataBaseLoaderTest& t) {
                // At equal versions the staged copy wins over a healthy live database. It is gone
                // from the folder afterwards, so the next start does not install it again.
                EXPECT_EQ(t.DeviceNames(t.Live()), "staged");
                EXPECT_EQ(Mode(t.Live()), 0600u);
                EXPECT_FALSE(std::filesystem::exists(t.Staged()));
            } },
        { "a staged copy of another version waits",
            [](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                t.MakeMarked(t.Live(), "live");
                t.MakeMarked(t.Staged(), "staged");
                // 100010000 against the template's 100020000: the staged file is neither installed
                // nor deleted.
                ExecSQL(t.Staged(), "UPDATE TCfg_SystemParam SET DatabaseVersion = 100010000");
            },
            true, [](DataBaseLoaderTest&) { return QStringList(); },
            [](DataBaseLoaderTest& t) {
                EXPECT_EQ(t.DeviceNames(t.Live()), "live");
                EXPECT_EQ(t.DeviceNames(t.Staged()), "staged");
            } },
        { "a staged file without a version is removed",
            [](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                t.MakeMarked(t.Live(), "live");
                // No version can be read from this text, so unlike a staged copy of another
                // version it is not kept.
                WriteFile(t.Staged(), "garbage");
            },
            true, [](DataBaseLoaderTest&) { return QStringList(); },
            [](DataBaseLoaderTest& t) {
                EXPECT_EQ(t.DeviceNames(t.Live()), "live");
                EXPECT_FALSE(std::filesystem::exists(t.Staged()));
            } },
        { "no database: a staged one is installed",
            [](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                t.MakeMarked(t.Staged(), "staged");
            },
            true, [](DataBaseLoaderTest&) { return QStringList(); },
            [](DataBaseLoaderTest& t) { EXPECT_EQ(t.DeviceNames(t.Live()), "staged"); } },
        { "an older database: the tool's result is installed",
            [&](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                ASSERT_EQ(MakeOlderDatabase(ZELVIO_TEMPLATE_DB, t.Live()), "");
                // Exit code 1 is the tool's success; 3 in the next case is a failure.
                t.FakeTool(1, upgradeMarker);
            },
            true, [](DataBaseLoaderTest&) { return QStringList(); },
            [](DataBaseLoaderTest& t) {
                // The tool gets the live database as its source and a separate work file as its
                // target, so the live file stays whole while it runs.
                EXPECT_EQ(t.ToolArgs(), "-update\n-level=1\n" + t.Live() + "\n" + t.Staged() + ".work\n");
                EXPECT_EQ(t.DeviceNames(t.Live()), "upgraded");
                // The fake tool adds a row and sets no version, so the current version was already
                // in the work file when the tool started.
                EXPECT_EQ(VersionOf(t.Live()), "100020000");
                EXPECT_EQ(Mode(t.Live()), 0600u);
                EXPECT_FALSE(std::filesystem::exists(t.Staged() + ".work"));
            } },
        { "an older database: the tool fails with 3",
            [&](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                ASSERT_EQ(MakeOlderDatabase(ZELVIO_TEMPLATE_DB, t.Live()), "");
                olderBytes = ReadFile(t.Live());
                t.FakeTool(3, upgradeMarker);
            },
            false,
            [](DataBaseLoaderTest&) { return QStringList { "Failed to upgrade database, error code: 3" }; },
            [&](DataBaseLoaderTest& t) {
                // Compared inside EXPECT_TRUE so that a failure prints the short text and not the
                // bytes of two databases.
                EXPECT_TRUE(ReadFile(t.Live()) == olderBytes) << "ZorIvo.db was changed";
                EXPECT_FALSE(std::filesystem::exists(t.Staged()));
                EXPECT_FALSE(std::filesystem::exists(t.Staged() + ".work"));
            } },
        { "an older database: no tool",
            [&](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                ASSERT_EQ(MakeOlderDatabase(ZELVIO_TEMPLATE_DB, t.Live()), "");
                olderBytes = ReadFile(t.Live());
            },
            false,
            [](DataBaseLoaderTest&) { return QStringList { "Failed to upgrade database, error code: 0" }; },
            [&](DataBaseLoaderTest& t) {
                EXPECT_TRUE(ReadFile(t.Live()) == olderBytes) << "ZorIvo.db was changed";
            } },
        { "an older database: the real tool carries its rows",
            [](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                ASSERT_EQ(MakeOlderDatabase(ZELVIO_TEMPLATE_DB, t.Live(), "gate"), "");
                t.RealTool();
            },
            true, [](DataBaseLoaderTest&) { return QStringList(); },
            [](DataBaseLoaderTest& t) {
                // The device name was put into the older database by prepare, so it can be here
                // only if the real tool copied the rows.
                EXPECT_EQ(t.DeviceNames(t.Live()), "gate");
                EXPECT_EQ(VersionOf(t.Live()), "100020000");
                EXPECT_EQ(
                    ScalarSQL(t.Live(), "SELECT LogRetentionTime FROM TCfg_SystemParam WHERE ConfigType = 1"),
                    "12");
                // Converted on the way: the older numbering of operation logs.
                EXPECT_EQ(ScalarSQL(t.Live(), "SELECT LogType FROM TLog_Operation"), "1200");
            } },
        { "a staged resource database is installed",
            [](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                const std::string back = t.m_dir.File("maintain/ResourceSys_Back.db");
                ASSERT_EQ(
                    ExecSQL(back, "CREATE TABLE TMatrix (A INTEGER); INSERT INTO TMatrix VALUES (7);"), "");
            },
            true, [](DataBaseLoaderTest&) { return QStringList(); },
            [](DataBaseLoaderTest& t) {
                // The name loses its _Back on the way from the maintain folder to the application
                // directory.
                EXPECT_EQ(ScalarSQL(t.m_dir.File("ResourceSys.db"), "SELECT A FROM TMatrix"), "7");
                // Neither the staged file nor the checked copy is left.
                EXPECT_FALSE(std::filesystem::exists(t.m_dir.File("maintain/ResourceSys_Back.db")));
                EXPECT_FALSE(std::filesystem::exists(t.m_dir.File("maintain/ResourceSys_Temp.db")));
                EXPECT_TRUE(t.FilesStartingWith("maintain\\").empty());
            } },
        { "a staged resource file that is none is removed",
            [](DataBaseLoaderTest& t) {
                t.InstallTemplate();
                WriteFile(t.m_dir.File("maintain/ResourceSys_Back.db"), "garbage");
            },
            true, [](DataBaseLoaderTest&) { return QStringList(); },
            [](DataBaseLoaderTest& t) {
                // The staged file is checked before it is installed: garbage leads to no resource
                // database at all, and the start still succeeds.
                EXPECT_FALSE(std::filesystem::exists(t.m_dir.File("ResourceSys.db")));
                EXPECT_FALSE(std::filesystem::exists(t.m_dir.File("maintain/ResourceSys_Back.db")));
                EXPECT_FALSE(std::filesystem::exists(t.m_dir.File("maintain/ResourceSys_Temp.db")));
            } },
    };

    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the last case left, staged files and tools included. The maintain folder
        // has to be made again, since prepare writes into it.
        std::filesystem::remove_all(m_dir.Path());
        std::filesystem::create_directories(m_dir.Path() / "maintain");
        c.prepare(*this);
        TestHost host;
        EXPECT_EQ(Load(host), c.result);
        // Asked for after the load, when the names of files set aside can be looked up.
        EXPECT_EQ(host.messages, c.messages(*this));
        // A failed start must not reach the modules or the error handler, and a good one reaches
        // each exactly once.
        EXPECT_EQ(host.starts, c.result ? 1 : 0);
        EXPECT_EQ(host.registrations, c.result ? 1 : 0);
        if (c.result) {
            // Every start names the default folders under the application directory.
            EXPECT_EQ(ScalarSQL(Live(), "SELECT VideoFile FROM TCfg_SystemParam WHERE ConfigType = 0"),
                m_dir.Dir() + "Share/video/");
        }
        c.check(*this);
    }
}

TEST_F(DataBaseLoaderStates, EveryStateOfTheFiles)
{
    RunAll();
}

TEST_F(DataBaseLoaderTest, TheUpgradeRunsBehindTheWaitDialog)
{
    InstallTemplate();
    ASSERT_EQ(MakeOlderDatabase(ZELVIO_TEMPLATE_DB, Live()), "");
    // This tool does nothing but exit with 1, the success code, so the work file is installed as
    // it was handed over.
    FakeTool(1);
    TestHost host;
    EXPECT_TRUE(Load(host));
    EXPECT_EQ(host.waitTexts, QStringList { ":/images/Loading.gif|Database is being upgraded." });
    EXPECT_EQ(host.stops, 1);

    // A current database needs no upgrade.
    TestHost again;
    EXPECT_TRUE(Load(again));
    // The second start finds the database installed by the first at the current version and shows
    // no wait dialog.
    EXPECT_TRUE(again.waitTexts.isEmpty());
}

TEST_F(DataBaseLoaderTest, TheStringResourceAndDirectoryAreSet)
{
    InstallTemplate();
    // Both globals are given wrong values first, so the checks below can pass only if the loader
    // sets them itself.
    Zelvio::CopyText(Zelvio::g_struStrResource.szSensorAlarm, "stale");
    Zelvio::g_struStrResource.strAppDir = "/elsewhere/";
    TestHost host;
    EXPECT_TRUE(Load(host));
    EXPECT_STREQ(Zelvio::g_struStrResource.szSensorAlarm, "Sensor Alarm");
    EXPECT_STREQ(Zelvio::g_struStrResource.szNotSameTable, "Not the same table: ");
    EXPECT_EQ(Zelvio::g_struStrResource.strAppDir, m_dir.Dir());
}

TEST_F(DataBaseLoaderTest, DatabaseErrorsAreShownAndLoggedInUtf8OthersGoOn)
{
    InstallTemplate();
    TempDir logs;
    EnableTarget(LOG_FILE, logs.Dir().c_str(), 0, 0);
    TestHost host;
    // Thrown out of StartModules. The last argument, 5, is the code in the message, and the text
    // goes to the log and not to the user.
    host.onStart = [] { throw Zelvio::CError(4, std::string(Zelvio::kDataAbnormal) + "!hGroup.Empty()", 5); };
    EXPECT_FALSE(Load(host));
    // Logging to the file ends before the file is read.
    DisableTarget(LOG_FILE);
    EXPECT_EQ(
        host.messages, QStringList { "Database exception occurs, please reinstall the database. code: 5" });
    // The handler is registered after the modules have started, so an error in between leaves the
    // count at 0.
    EXPECT_EQ(host.registrations, 0);
    // The model's text reaches the log as it is, in English like every line.
    const std::string line = "[ERR] [ov][main]CError[Database data abnormal, !hGroup.Empty()]\r\n";
    const std::string log = ReadFile(logs.Path() / "ClientLog_1_W.log");
    EXPECT_NE(log.find(line), std::string::npos) << log;

    TestHost other;
    other.onStart = [] { throw Zelvio::CError(1, "invariant", 2); };
    // An error whose first argument is 1 is not turned into a message: it passes through the
    // loader to the caller.
    EXPECT_THROW(Load(other), Zelvio::CError);
}

TEST_F(DataBaseLoaderTest, ADamagedDatabaseIsRepairedAndInstalledAtTheNextStart)
{
    InstallTemplate();
    ASSERT_EQ(MakeDamagedDatabase(ZELVIO_TEMPLATE_DB, Live()), "");
    // Left over from an earlier attempt: must not end up in the result.
    WriteFile(m_dir.File("ZorIvo.db.repair.bak"), "stale");
    WriteFile(m_dir.File("ZorIvo.db.repair.sql"), "stale");

    TestHost first;
    // The damage shows when the table is read, so without this hook the start would not come upon
    // it there.
    first.onStart = ReadDevices;
    // The repair does not rescue the running start: it returns false and the result waits for the
    // next one.
    EXPECT_FALSE(Load(first));
    EXPECT_EQ(first.messages,
        (QStringList { "Database disk image is malformed, try to repair.", "Take effect after reboot." }));
    // The stale text is gone as well, since it would not pass as a database.
    EXPECT_EQ(ScalarSQL(m_dir.File("ZorIvo.db.repair.bak"), "PRAGMA integrity_check"), "ok");
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("ZorIvo.db.repair.sql")));
    // The repair leaves the live file alone.
    EXPECT_NE(ScalarSQL(Live(), "PRAGMA integrity_check"), "ok");
    // Taken between the two starts, to compare with the copy that the second one sets aside.
    const std::string damaged = ReadFile(Live());

    TestHost second;
    second.onStart = ReadDevices;
    EXPECT_TRUE(Load(second));
    EXPECT_TRUE(second.messages.isEmpty()) << second.messages.join("|").toStdString();
    EXPECT_EQ(ScalarSQL(Live(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(VersionOf(Live()), "100020000");
    EXPECT_EQ(Mode(Live()), 0600u);
    // The repaired file was moved into place, so a third start would not install it over newer
    // data.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("ZorIvo.db.repair.bak")));
    const std::vector<std::string> kept = FilesStartingWith("ZorIvo.db.damaged-");
    // Exactly one copy of the damaged file is kept, so its data can still be looked at.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(ReadFile(m_dir.File(kept[0])) == damaged) << "the damaged file is not kept as it was";
}

TEST_F(DataBaseLoaderTest, WithoutTheSqliteProgramTheRepairIsRefused)
{
    InstallTemplate();
    ASSERT_EQ(MakeDamagedDatabase(ZELVIO_TEMPLATE_DB, Live()), "");
    const QByteArray path = qgetenv("PATH");
    std::filesystem::create_directory(m_dir.Path() / "empty-bin");
    // An existing but empty folder as the whole PATH means that no program can be found by name.
    qputenv("PATH", QByteArray::fromStdString(m_dir.File("empty-bin")));
    TestHost host;
    host.onStart = ReadDevices;
    const bool result = Load(host);
    // PATH belongs to the process, so it is put back right after the run, before the checks.
    qputenv("PATH", path);
    EXPECT_FALSE(result);
    EXPECT_EQ(host.messages,
        (QStringList { "Database disk image is malformed, try to repair.",
            "Requires the application to repair a database." }));
    // A refused repair leaves no result file, which the next start would otherwise take for a
    // repaired database.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("ZorIvo.db.repair.bak")));
}

TEST_F(DataBaseLoaderTest, AToolThatDoesNotEndInTimeFailsTheUpgrade)
{
    InstallTemplate();
    ASSERT_EQ(MakeOlderDatabase(ZELVIO_TEMPLATE_DB, Live()), "");
    const std::string older = ReadFile(Live());
    // With exec the sleep takes the place of the shell, so the process being waited for is the
    // sleep itself and not a parent of it.
    FakeTool(1, "exec sleep 60");
    // 300 ms against a sleep of 60 seconds makes the timeout certain and keeps the test short. The
    // limit is shared, so it is set back to 30000 after the run.
    DBFiles::SetProcessWaitMs(300);
    TestHost host;
    const bool result = Load(host);
    DBFiles::SetProcessWaitMs(30000);
    EXPECT_FALSE(result);
    EXPECT_EQ(host.messages, QStringList { "Failed to upgrade database, error code: 0" });
    EXPECT_TRUE(ReadFile(Live()) == older) << "ZorIvo.db was changed";
    // The half-finished work file is removed, so a later start cannot mistake it for a result.
    EXPECT_FALSE(std::filesystem::exists(Staged() + ".work"));
}
