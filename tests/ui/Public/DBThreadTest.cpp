// Staging imported databases, and the export and import threads with the
// maintenance tool.
#include "DBFilesTestSupport.h"

#include "Public/CDBExportThread.h"
#include "Public/CDBImportThread.h"
#include "Public/DBProcess.h"
#include "Public/ResourceProcess.h"

#include "InfoMgr/DataProcess/CDBTransaction.h"

#include <QProcess>

#include <atomic>
#include <thread>

namespace {

using namespace ZelvioTest;

class DBThreadTest : public DBFilesTest {
public:
    void SetUp() override
    {
        DBFilesTest::SetUp();
        InstallTemplate();
    }

    // Runs a worker as the wait dialog would: until its last signal.
    void Run(CBaseProcessThread& thread)
    {
        std::atomic<int> stops { 0 };
        QObject::connect(&thread, &CBaseProcessThread::SignalStopThread, [&] { ++stops; });
        thread.start();
        ASSERT_TRUE(thread.wait(60000));
        EXPECT_EQ(stops.load(), 1);
    }
    QString Q(const std::string& path) const { return QString::fromStdString(path); }
    std::string MakeResource(const std::string& name)
    {
        const std::string path = m_dir.File(name);
        EXPECT_EQ(ExecSQL(path, "CREATE TABLE TMatrix (A INTEGER); INSERT INTO TMatrix VALUES (9);"), "");
        return path;
    }
    // The folders beside target that an export or import made.
    std::vector<std::string> WorkFolders(const std::string& prefix) { return FilesStartingWith(prefix); }
};

} // namespace

TEST_F(DBThreadTest, ImportStagesByVersion)
{
    const struct {
        const char* name;
        int version; // 0: not a database
        int tool; // exit code of the fake tool, -1: none
        bool result;
        const char* message; // %1: the path
        bool staged;
    } cases[] = {
        { "equal", 100020000, -1, true, "", true },
        { "higher", 100030000, 1, false,
            "Failed to import database, the database version is higher than the benchmark database.", false },
        { "invalid", 0, 1, false,
            "Failed to import database, the database version is NOT valid. The database pathe: %1.", false },
        { "lower, the tool succeeds", 100010000, 1, true, "", true },
        { "lower, the tool fails", 100010000, 2, false, "Failed to import database, error code: 2", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Staged());
        std::filesystem::remove(m_dir.File("tool-args.txt"));
        std::filesystem::remove(m_dir.File("Quorvel"));
        const std::string path = m_dir.File("import me.db");
        if (c.version) {
            MakeMarked(path, "imported");
            ExecSQL(path, "UPDATE TCfg_SystemParam SET DatabaseVersion = " + std::to_string(c.version));
        } else {
            WriteFile(path, "no database here");
        }
        if (c.tool >= 0)
            FakeTool(c.tool);
        QString message;
        EXPECT_EQ(ZorIvoProcess::Import(message, Q(path)), c.result);
        EXPECT_EQ(message, QString::fromLatin1(c.message).replace("%1", Q(path)));
        EXPECT_EQ(std::filesystem::exists(Staged()), c.staged);
        EXPECT_FALSE(std::filesystem::exists(Staged() + ".work"));
        if (c.version == 100020000) {
            EXPECT_EQ(DeviceNames(Staged()), "imported");
            EXPECT_EQ(Mode(Staged()), 0600u);
            EXPECT_FALSE(ToolRan());
        } else if (c.version == 100010000) {
            EXPECT_EQ(ToolArgs(), "-update\n-level=1\n" + path + "\n" + Staged() + ".work\n");
        } else {
            EXPECT_FALSE(ToolRan());
        }
    }
}

TEST_F(DBThreadTest, ImportingAListTakesTheFirstOfEachKind)
{
    MakeMarked(m_dir.File("a.db"), "first");
    MakeMarked(m_dir.File("b.db"), "second");
    WriteFile(m_dir.File("notes.db"), "not a database");
    const std::string resource = MakeResource("res.db");
    RealTool();
    CDBImportThread none { QVector<QString>() };
    const struct {
        const char* name;
        QVector<QString> files;
        bool result;
        QString message;
        const char* stagedNames; // null: nothing staged
        bool resourceStaged;
    } cases[] = {
        { "two client databases", { Q(m_dir.File("a.db")), Q(m_dir.File("b.db")) }, true, "", "first",
            false },
        { "a client database and a stranger", { Q(m_dir.File("a.db")), Q(m_dir.File("notes.db")) }, false,
            "Unrecognized database: " + Q(m_dir.File("notes.db")) + ". ", "first", false },
        { "a resource database and a client database", { Q(resource), Q(m_dir.File("b.db")) }, true, "",
            "second", true },
        { "an older desktop file", { Q(m_dir.File("old.mdb")) }, false,
            "Failed to import database, error code: 5", nullptr, false },
        { "nothing", {}, false, "No files can be imported.", nullptr, false },
    };
    const std::string back = m_dir.File("maintain/ResourceSys_Back.db");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Staged());
        std::filesystem::remove(back);
        QString message = "stale";
        EXPECT_EQ(none.ImportDatabaseFromFiles(message, c.files), c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(std::filesystem::exists(Staged()), c.stagedNames != nullptr);
        if (c.stagedNames) {
            EXPECT_EQ(DeviceNames(Staged()), c.stagedNames);
        }
        EXPECT_EQ(std::filesystem::exists(back), c.resourceStaged);
    }

    Run(none);
    EXPECT_FALSE(none.GetResult());
    EXPECT_EQ(none.GetMessage(), "No imported database. ");

    CDBImportThread list { QVector<QString> { Q(m_dir.File("b.db")) } };
    Run(list);
    EXPECT_TRUE(list.GetResult());
    EXPECT_EQ(list.GetMessage(), "");
    EXPECT_EQ(DeviceNames(Staged()), "second");
}

TEST_F(DBThreadTest, ResourceDatabasesAreRecognisedByTheirTable)
{
    EXPECT_TRUE(TransportResource::ResourceProcess::IsDB(MakeResource("res.db")));
    EXPECT_FALSE(TransportResource::ResourceProcess::IsDB(Template()));
    WriteFile(m_dir.File("text.db"), "text");
    EXPECT_FALSE(TransportResource::ResourceProcess::IsDB(Q(m_dir.File("text.db"))));
    EXPECT_FALSE(TransportResource::ResourceProcess::IsDB(m_dir.File("missing.db")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("missing.db")));
}

TEST_F(DBThreadTest, ArchivesThatCannotBeImported)
{
    const std::string upper = m_dir.File("backup.ZIP");
    CDBImportThread wrongName(Q(upper));
    Run(wrongName);
    EXPECT_EQ(wrongName.GetMessage(), "Invalid parameters: " + Q(upper));

    // An archive without databases: its unpacked folder goes afterwards.
    RealTool();
    WriteFile(m_dir.File("notes.txt"), "notes");
    const std::string archive = m_dir.File("notes.zip");
    ASSERT_EQ(
        QProcess::execute(Q(m_dir.File("Quorvel")), { "-compress", Q(m_dir.File("notes.txt")), Q(archive) }),
        1);
    CDBImportThread empty(Q(archive));
    Run(empty);
    EXPECT_FALSE(empty.GetResult());
    EXPECT_EQ(empty.GetMessage(), "No files can be imported.");
    EXPECT_TRUE(WorkFolders("notes.zip.").empty());

    FakeTool(4);
    CDBImportThread broken(Q(archive));
    Run(broken);
    EXPECT_EQ(broken.GetMessage(),
        "Failed to import the database, failed to decompress database files. Error Code: 4");
    EXPECT_EQ(ToolArgs().substr(0, 12), "-decompress\n");
}

TEST_F(DBThreadTest, ExportFailures)
{
    const std::string target = m_dir.File("out.zip");
    CDBExportThread missing(Q(target));
    Run(missing);
    EXPECT_FALSE(missing.GetResult());
    EXPECT_EQ(missing.GetMessage(),
        "Failed to export the database, database file does not exist. " + Q(m_dir.File("ZorIvo.db")));
    EXPECT_EQ(WorkFolders("out.zip.").size(), 1u); // left as it was
    std::filesystem::remove_all(m_dir.File(WorkFolders("out.zip.")[0]));

    MakeMarked(Live(), "live");
    FakeTool(2);
    CDBExportThread failing(Q(target));
    Run(failing);
    EXPECT_EQ(failing.GetMessage(),
        "Failed to export the database, failed to compress database files. Error code: 2");
    EXPECT_TRUE(WorkFolders("out.zip.").empty());
    const std::string args = ToolArgs();
    EXPECT_EQ(args.substr(0, 10), "-compress\n");
    EXPECT_NE(args.find("/ZorIvo.db\n" + target + "\n"), std::string::npos) << args;
}

TEST_F(DBThreadTest, ExportUnderConcurrentWritesImportsIntact)
{
    MakeMarked(Live(), "live");
    RealTool();
    const std::string target = m_dir.File("out.zip");
    WriteFile(target, "an older archive");

    std::atomic<bool> stop { false };
    std::atomic<int> written { 0 };
    std::thread writer([&] {
        while (!stop) {
            Zelvio::CDBTransaction transaction;
            for (int i = 0; i < 20; ++i)
                Zelvio::CBaseProcess::Execute(
                    "INSERT INTO TLog_System (LogType, Content) VALUES (?, ?)", { i, std::string(300, 'x') });
            if (transaction.Commit())
                written += 20;
        }
    });
    ASSERT_TRUE(WaitFor([&] { return written > 100; }));
    CDBExportThread exporter(Q(target));
    Run(exporter);
    ASSERT_TRUE(WaitFor([&] { return written > 400; }));
    stop = true;
    writer.join();
    ASSERT_TRUE(exporter.GetResult()) << exporter.GetMessage().toStdString();
    EXPECT_TRUE(WorkFolders("out.zip.").empty());

    CDBImportThread importer(Q(target));
    Run(importer);
    ASSERT_TRUE(importer.GetResult()) << importer.GetMessage().toStdString();
    EXPECT_EQ(ScalarSQL(Staged(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(DeviceNames(Staged()), "live");
    // Whole transactions only.
    const int rows = std::stoi(ScalarSQL(Staged(), "SELECT COUNT(*) FROM TLog_System"));
    EXPECT_GE(rows, 100);
    EXPECT_EQ(rows % 20, 0);
    EXPECT_TRUE(WorkFolders("out.zip.").empty());
}

TEST_F(DBThreadTest, ThePasswordKeyTravelsWithTheArchiveAndGoesInWithItsDatabase)
{
    MakeMarked(Live(), "exported");
    RealTool();
    const std::string key(32, '\x5a');
    WriteFile(m_dir.File("Zelvio.key"), key);
    const std::string target = m_dir.File("out.zip");
    CDBExportThread exporter(Q(target));
    Run(exporter);
    ASSERT_TRUE(exporter.GetResult()) << exporter.GetMessage().toStdString();

    WriteFile(m_dir.File("Zelvio.key"), std::string(32, '\x01'));
    CDBImportThread importer(Q(target));
    Run(importer);
    ASSERT_TRUE(importer.GetResult()) << importer.GetMessage().toStdString();
    EXPECT_EQ(ReadFile(m_dir.File("maintain/Zelvio.key")), key);
    EXPECT_EQ(Mode(m_dir.File("maintain/Zelvio.key")), 0600u);

    QString message;
    ASSERT_TRUE(ZorIvoProcess::IsNeedToReplace());
    ASSERT_TRUE(ZorIvoProcess::Replace(message));
    EXPECT_EQ(DeviceNames(Live()), "exported");
    EXPECT_EQ(ReadFile(m_dir.File("Zelvio.key")), key);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("maintain/Zelvio.key")));

    // A later import of a bare file stages no key of another database.
    ASSERT_TRUE(ZorIvoProcess::StageKey(Q(m_dir.File("Zelvio.key"))));
    MakeMarked(m_dir.File("bare.db"), "bare");
    CDBImportThread bare { QVector<QString> { Q(m_dir.File("bare.db")) } };
    Run(bare);
    ASSERT_TRUE(bare.GetResult());
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("maintain/Zelvio.key")));
}
