// The maintenance tool as the client starts it: its command lines, its exit
// codes and what it does to the files named.
#include "DBFileSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The child started by posix_spawn gets this environment, which is how a limit set by UnpackLimit
// reaches the tool.
extern char** environ;

namespace {

// Starts the tool with its own path as argv[0] and args after it, waits for it and gives its exit
// code. -1 stands for a tool that could not be started or that a signal ended, so a crash never
// matches a code the tests expect. No shell reads the arguments: blanks and quotes in them arrive
// as they are.
int RunTool(const std::vector<std::string>& args)
{
    std::vector<std::string> all { ZELVIO_DBTOOL };
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of all, so all must be complete before this loop and outlive
    // the spawn. The loop variable is a reference, as a pointer into a copy would dangle after
    // each round.
    for (std::string& arg : all)
        argv.push_back(arg.data());
    // The null pointer is how the spawn finds the end of the arguments.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, ZELVIO_DBTOOL, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// googletest makes a new fixture object for each test, so every test has its own empty folder,
// which goes with its files when the test ends.
class DBToolTest : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return m_dir.File(name); }
    // Gives a test its own copy of the template database to write to, and returns the path.
    // copy_file throws when the name is taken, so a test can use each name once.
    std::string Template(const std::string& name)
    {
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, Path(name));
        return Path(name);
    }

    ZelvioTest::TempDir m_dir;
};

// One member of an archive for WriteArchive. Fields left out keep their defaults, so { "a.db" } is
// a plain file that holds "content". noise counts only when zeros is not 0.
struct Entry {
    std::string name;
    bool link = false;
    size_t zeros = 0; // that many zero bytes in place of "content"
    bool noise = false; // those bytes barely compress: no ratio refuses them
};

// Bytes that deflate cannot shrink, the same for every run.
std::string Noise(size_t size)
{
    std::string bytes(size, '\0');
    // The state must not start at zero: shifts and exclusive-ors turn zero into zero, and the
    // result would be a run of zero bytes, which deflate shrinks very well.
    uint32_t state = 2463534242u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state);
    }
    return bytes;
}

// Builds an archive entry by entry; a link entry carries the link mode.
void WriteArchive(const std::string& path, const std::vector<Entry>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops what the file held, so a loop can write one path again in every round.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failed ASSERT leaves only this function, not the test that called it; it also needs a
    // function that returns void.
    ASSERT_NE(zip, nullptr);
    // libzip keeps a pointer to the data and reads it only in zip_close, so neither this text nor
    // the strings in zeros may go away before that call.
    static const std::string content = "content";
    std::vector<std::string> zeros; // alive until the archive is written
    // Without the reserve a growing vector would move its strings. The sources made earlier point
    // at their bytes, and a short string keeps its bytes inside the object that moves.
    zeros.reserve(entries.size());
    for (const Entry& entry : entries) {
        // emplace_back returns a reference to the new element, so data names a string that stays
        // in zeros, not a temporary one.
        const std::string& data = !entry.zeros ? content
            : entry.noise                      ? zeros.emplace_back(Noise(entry.zeros))
                                               : zeros.emplace_back(entry.zeros, '\0');
        // The last argument, 0, tells libzip not to free the buffer, which the strings own.
        zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
        // An entry of the very same name would be replaced, not added. Names are compared as text:
        // "a.db" and "./a.db" both stay in the archive, which the unpack limit test relies on.
        zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << entry.name;
        // The small ones are stored: an archive of many is written at once.
        if (!entry.zeros)
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
        // For an entry made under Unix the upper 16 bits of the attributes hold the file mode,
        // hence the shift. The entry's data then stands for the target of the link.
        if (entry.link)
            zip_file_set_external_attributes(
                zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    // The data is read, compressed and written to the file only here, so most failures of the
    // archive show at this call.
    ASSERT_EQ(zip_close(zip), 0);
}

// Every entry's header and directory record claim it unpacks to 2 bytes.
void DeclareTwoBytes(const std::string& path)
{
    std::string archive = ZelvioTest::ReadFile(path);
    // Overwrites four bytes, sizeAt bytes after the start of each signature. Four bytes replace
    // four, so the archive keeps its length and the offsets in its directory still fit.
    const auto patch = [&](const std::string& signature, size_t sizeAt) {
        for (size_t at = archive.find(signature); at != std::string::npos;
             at = archive.find(signature, at + 1)) {
            // The number 2 in four bytes, lowest byte first, as the zip format stores its numbers.
            const char declared[4] = { 2, 0, 0, 0 };
            archive.replace(at + sizeAt, 4, declared, 4);
        }
    };
    // The unpacked size stands at byte 22 of a local header and at byte 24 of a directory record.
    // Both are changed, so that a reader finds the same claim wherever it looks.
    patch(std::string("PK\3\4", 4), 22);
    patch(std::string("PK\1\2", 4), 24);
    ZelvioTest::WriteFile(path, archive);
}

// The tool's unpack limit for the life of the object.
class UnpackLimit {
public:
    // Sets the variable in the test's own process, from which RunTool passes it on, so the object
    // must be alive when RunTool is called. The text goes through unchecked, which lets a test
    // hand over one that is no number.
    explicit UnpackLimit(const char* mebibytes) { setenv("ZELVIO_UNPACK_LIMIT_MIB", mebibytes, 1); }
    ~UnpackLimit() { unsetenv("ZELVIO_UNPACK_LIMIT_MIB"); }
};

// The names of everything below folder, relative to it, subfolders as items of their own:
// "sub/b.db" gives "sub" and "sub/b.db". Sorted, because the iterator promises no order. A missing
// folder gives an empty list, the same as an empty folder.
std::vector<std::string> FolderContent(const std::string& folder)
{
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder))
        return names;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(item.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

namespace {

// A database of version 1.0.1.0 as that client wrote it: fewer columns and
// tables than the template, a retired table and column, camera rights of
// the old kind 11 and operation logs of the old numbering.
const char* const kOlderDatabase = R"sql(
CREATE TABLE TCfg_SystemParam (LogRetentionTime INTEGER, VideoFile VARCHAR(256), ConfigType INTEGER,
    NetworkPerformance INTEGER, IsAutoSyncTime INTEGER, SyncTime VARCHAR(8), DatabaseVersion INTEGER);
INSERT INTO TCfg_SystemParam VALUES (30, 'old/', 0, 1, 0, '00:00:00', 100010000);
INSERT INTO TCfg_SystemParam VALUES (12, 'mine/', 1, 2, 1, '10:30:00', 0);
CREATE TABLE TInfo_Device (LSH INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(64), Address VARCHAR(64),
    UserName VARCHAR(64), UserPwd VARCHAR(64), Port INTEGER, RetiredFlag INTEGER);
INSERT INTO TInfo_Device VALUES (3, 'O''Brien''s gate', '10.0.0.7', 'admin', 'secret', 8000, 1);
INSERT INTO TInfo_Device VALUES (7, 'Yard', '10.0.0.8', 'admin', NULL, 8001, 0);
CREATE TABLE TInfo_Channel (LSH INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(64), DeviceLSH INTEGER,
    ChannelType INTEGER, ChannelNo INTEGER);
INSERT INTO TInfo_Channel VALUES (1, 'Door', 3, 0, 1);
INSERT INTO TInfo_Channel VALUES (2, 'Hall', 3, 0, 2);
INSERT INTO TInfo_Channel VALUES (4, 'Yard 1', 7, 1, 33);
CREATE TABLE TInfo_Group (LSH INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(64), GroupIndex VARCHAR(64));
INSERT INTO TInfo_Group VALUES (1, 'Front', 'g1');
CREATE TABLE TInfo_Stream (LSH INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(128), GroupLSH INTEGER,
    ChannelLSH INTEGER, StreamType INTEGER);
INSERT INTO TInfo_Stream VALUES (10, 'Door', 1, 1, 1);
INSERT INTO TInfo_Stream VALUES (11, 'Hall', 1, 2, 1);
INSERT INTO TInfo_Stream VALUES (12, 'Yard 1', 1, 4, 2);
CREATE TABLE TInfo_Emap (LSH INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(64), GroupLSH INTEGER,
    Scale REAL);
INSERT INTO TInfo_Emap VALUES (1, 'Plan', 1, 0.123456789012345);
CREATE TABLE TInfo_User (LSH INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(64), Password VARCHAR(64),
    Type INTEGER);
INSERT INTO TInfo_User VALUES (1, 'root', 'stored', 0);
INSERT INTO TInfo_User VALUES (2, 'guard', 'stored', 2);
CREATE TABLE TInfo_UserPermission (UserLSH INTEGER, PermissionType INTEGER, DeviceLSH INTEGER,
    StreamLSH INTEGER);
INSERT INTO TInfo_UserPermission VALUES (2, 11, -1, 10);
INSERT INTO TInfo_UserPermission VALUES (2, 11, -1, 11);
INSERT INTO TInfo_UserPermission VALUES (2, 11, -1, 12);
INSERT INTO TInfo_UserPermission VALUES (2, 1, -1, 10);
INSERT INTO TInfo_UserPermission VALUES (2, 200, -1, -1);
CREATE TABLE TLog_Alarm (LSH INTEGER PRIMARY KEY AUTOINCREMENT, DeviceLSH INTEGER, HappenTime VARCHAR(19),
    LogType INTEGER, Content TEXT);
INSERT INTO TLog_Alarm VALUES (1, 3, '2013-05-01 08:00:00', 2, 'motion');
INSERT INTO TLog_Alarm VALUES (2, 7, '2013-05-01 09:00:00', 4, 'video loss');
CREATE TABLE TLog_Operation (LSH INTEGER PRIMARY KEY AUTOINCREMENT, HappenTime VARCHAR(19), LogType INTEGER,
    Content TEXT);
INSERT INTO TLog_Operation VALUES (1, '2013-05-01 08:00:00', 57, 'a');
INSERT INTO TLog_Operation VALUES (2, '2013-05-01 08:01:00', 45, 'b');
INSERT INTO TLog_Operation VALUES (3, '2013-05-01 08:02:00', 15, 'c');
INSERT INTO TLog_Operation VALUES (4, '2013-05-01 08:03:00', 96, 'd');
INSERT INTO TLog_Operation VALUES (5, '2013-05-01 08:04:00', 5, 'e');
CREATE TABLE TLog_System (LSH INTEGER PRIMARY KEY AUTOINCREMENT, HappenTime VARCHAR(19), LogType INTEGER,
    Content TEXT);
INSERT INTO TLog_System VALUES (1, '2013-05-01 07:00:00', 3, 'start');
CREATE TABLE TInfo_SnapshotFile (LSH INTEGER PRIMARY KEY AUTOINCREMENT, StreamLSH INTEGER,
    FileName VARCHAR(256), FileSize INTEGER);
INSERT INTO TInfo_SnapshotFile VALUES (1, 10, 'a.jpg', NULL);
CREATE TABLE TInfo_ClipFile (LSH INTEGER PRIMARY KEY AUTOINCREMENT, StreamLSH INTEGER,
    FileName VARCHAR(256), FileSize INTEGER);
INSERT INTO TInfo_ClipFile VALUES (1, 11, 'b.mp4', 123456789012);
CREATE TABLE TCfg_RecordSchedule (LSH INTEGER PRIMARY KEY AUTOINCREMENT, DayOfWeek INTEGER,
    TemplateNo INTEGER);
INSERT INTO TCfg_RecordSchedule VALUES (1, 0, 1);
CREATE TABLE TCfg_RecordingTime (LSH INTEGER PRIMARY KEY AUTOINCREMENT, BeginTime VARCHAR(8),
    EndTime VARCHAR(8), RecordType INTEGER, RecordScheduleLSH INTEGER);
INSERT INTO TCfg_RecordingTime VALUES (1, '06:00:00', '07:00:00', 0, 1);
CREATE TABLE TRetired (A INTEGER);
INSERT INTO TRetired VALUES (1);
)sql";

// Rows of one table in key order, one text per row.
std::string Rows(const std::string& path, const std::string& table, const std::string& columns)
{
    // columns is one SQL expression that builds the text of a row, such as "1|Front". In SQL, ||
    // with a NULL gives NULL, and group_concat skips NULLs, so a row with a NULL in one of its
    // columns is missing from the result altogether.
    return ZelvioTest::ScalarSQL(path,
        "SELECT group_concat(Row, ' ') FROM (SELECT " + columns + " AS Row FROM " + table
            + " ORDER BY rowid)");
}

} // namespace

// Fills a database from kOlderDatabase, updates a copy of the template from it and compares table
// by table; the tool's code for success is 1, not 0. The rights show a merge: streams 10 and 11
// belong to channels 1 and 2, both of device 3, so user 2's two rights of kind 11 on them become
// the one right 2:101:3:10. Stream 12 lies on channel 4 of device 7 and gives 2:101:7:12. Rights
// of other kinds come over as they are.
TEST_F(DBToolTest, UpdateCarriesEveryRowOfAnOlderDatabaseIntoTheTemplate)
{
    const std::string older = Path("ZorIvo.db");
    ASSERT_EQ(ZelvioTest::ExecSQL(older, kOlderDatabase), "");
    // The bytes before the run, for the comparison at the end that shows the older file was not
    // written to.
    const std::string before = ZelvioTest::ReadFile(older);
    const std::string target = Template("target.db");

    // The client asks for level 1; the logs come all the same.
    EXPECT_EQ(RunTool({ "-update", "-level=1", older, target }), 1);

    // The older settings say 100010000; that number must not come over with the rows.
    EXPECT_EQ(ZelvioTest::VersionOf(target), "100020000");
    // Device 7 has a NULL password, which must arrive as empty text: as a NULL it would take the
    // whole row out of the result. The doubled quotes of the SQL text are single ones in the
    // stored name.
    EXPECT_EQ(Rows(target, "TInfo_Device", "LSH || '|' || Name || '|' || Address || '|' || UserPwd || '|' || Port"),
        "3|O'Brien's gate|10.0.0.7|secret|8000 7|Yard|10.0.0.8||8001");
    // The older table has no NVRLSH column, so every carried row must get -1 there; the same holds
    // for Sequence of the groups below.
    EXPECT_EQ(Rows(target, "TInfo_Channel", "LSH || '|' || DeviceLSH || '|' || ChannelNo || '|' || NVRLSH"),
        "1|3|1|-1 2|3|2|-1 4|7|33|-1");
    EXPECT_EQ(Rows(target, "TInfo_Group", "LSH || '|' || Name || '|' || Sequence"), "1|Front|-1");
    EXPECT_EQ(Rows(target, "TInfo_Stream", "LSH || '|' || ChannelLSH || '|' || StreamType"),
        "10|1|1 11|2|1 12|4|2");
    // Compared as a number inside SQLite: a transfer that rounds the value, say to 0.123457, would
    // give 0 here.
    EXPECT_EQ(ZelvioTest::ScalarSQL(target, "SELECT Scale = 0.123456789012345 FROM TInfo_Emap"), "1");
    EXPECT_EQ(Rows(target, "TInfo_User", "Name || '|' || Type"), "root|0 guard|2");
    // Logs: all of them, operation types renumbered.
    EXPECT_EQ(Rows(target, "TLog_Alarm", "DeviceLSH || '|' || LogType || '|' || Content"),
        "3|2|motion 7|4|video loss");
    // The old types 57, 15 and 96 become 1200, 100 and 1902, while 45 and 5 keep their numbers.
    EXPECT_EQ(Rows(target, "TLog_Operation", "LogType || '|' || Content"), "1200|a 45|b 100|c 1902|d 5|e");
    EXPECT_EQ(Rows(target, "TLog_System", "HappenTime || '|' || Content"), "2013-05-01 07:00:00|start");
    // Camera rights of kind 11 become one device right per user and device.
    EXPECT_EQ(Rows(target, "TInfo_UserPermission",
                  "UserLSH || ':' || PermissionType || ':' || DeviceLSH || ':' || StreamLSH"),
        "2:101:3:10 2:101:7:12 2:1:-1:10 2:200:-1:-1");
    // The older row has NULL as its size; the carried one must have 0, or the row would be missing
    // from this text.
    EXPECT_EQ(Rows(target, "TInfo_SnapshotFile", "FileName || '|' || FileSize"), "a.jpg|0");
    // This size does not fit in 32 bits, so a transfer through a 32-bit integer would change it.
    EXPECT_EQ(Rows(target, "TInfo_ClipFile", "FileName || '|' || FileSize"), "b.mp4|123456789012");
    EXPECT_EQ(Rows(target, "TCfg_RecordingTime", "BeginTime || '-' || EndTime || '/' || RecordScheduleLSH"),
        "06:00:00-07:00:00/1");
    // Settings: the older row with the performance settings reset and the
    // new columns' defaults; the target's own row with its version.
    EXPECT_EQ(ZelvioTest::ScalarSQL(target,
                  "SELECT LogRetentionTime || '|' || VideoFile || '|' || NetworkPerformance || '|' || "
                  "IsAutoSyncTime || '|' || SyncTime || '|' || COMJoystick FROM TCfg_SystemParam "
                  "WHERE ConfigType = 1"),
        "12|mine/|0|0|00:00:00|0");
    // A count of 2 would mean that the older file's row of this type, the one with 'old/', was
    // added beside the target's own.
    EXPECT_EQ(
        ZelvioTest::ScalarSQL(target, "SELECT COUNT(*) FROM TCfg_SystemParam WHERE ConfigType = 0"), "1");
    // The retired table stays behind; the template's tables stay.
    EXPECT_EQ(ZelvioTest::ScalarSQL(target, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'TRetired'"), "0");
    // The older file knows no such table, so it can only come from the template.
    EXPECT_EQ(
        ZelvioTest::ScalarSQL(target, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'TInfo_StreamOnWall'"),
        "1");
    EXPECT_EQ(ZelvioTest::ScalarSQL(target, "PRAGMA integrity_check"), "ok");
    // The older file is only read.
    EXPECT_TRUE(ZelvioTest::ReadFile(older) == before) << "the older file was changed";

    // A new device gets a key after the carried ones.
    ASSERT_EQ(ZelvioTest::ExecSQL(target, "INSERT INTO TInfo_Device (Name) VALUES ('new')"), "");
    // The carried devices keep their keys 3 and 7, since channels refer to them by number; the
    // next key is therefore 8.
    EXPECT_EQ(ZelvioTest::ScalarSQL(target, "SELECT MAX(LSH) FROM TInfo_Device"), "8");
}

// Tables and columns of the older file may bear any name, even one that holds SQL. Put into a
// statement with its quotes not doubled, such a name would end early and the rest of it would run
// as commands on the target.
TEST_F(DBToolTest, UpdateNeverRunsNamesFromTheOlderFile)
{
    const std::string older = Path("ZorIvo.db");
    // A quote inside a quoted SQL name is written twice. The added table's name thus begins with
    // x, one quote and a semicolon, and the added column's with y, one quote and a closing
    // bracket, each followed by a DROP TABLE.
    ASSERT_EQ(ZelvioTest::ExecSQL(older,
                  std::string(kOlderDatabase)
                      + "CREATE TABLE \"x\"\"; DROP TABLE TInfo_User; --\" (A INTEGER);"
                        "INSERT INTO \"x\"\"; DROP TABLE TInfo_User; --\" VALUES (1);"
                        "ALTER TABLE TInfo_Group ADD COLUMN \"y\"\") VALUES (1); DROP TABLE TInfo_Channel; --\";"
                        "UPDATE TInfo_Group SET \"y\"\") VALUES (1); DROP TABLE TInfo_Channel; --\" = 5;"),
        "");
    const std::string target = Template("target.db");

    // The strange names are no reason to refuse the file: the update succeeds and leaves them out.
    EXPECT_EQ(RunTool({ "-update", "-level=1", older, target }), 1);

    // These are the two tables that the DROP commands in the names would remove.
    EXPECT_EQ(ZelvioTest::ScalarSQL(target,
                  "SELECT COUNT(*) FROM sqlite_master WHERE name IN ('TInfo_User', 'TInfo_Channel')"),
        "2");
    EXPECT_EQ(ZelvioTest::ScalarSQL(target, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'x%'"), "0");
    // The group's row must still come over, without the 5 from the column that the template does
    // not have.
    EXPECT_EQ(Rows(target, "TInfo_Group", "LSH || '|' || Name"), "1|Front");
    EXPECT_EQ(Rows(target, "TInfo_User", "Name"), "root guard");
    EXPECT_EQ(ZelvioTest::ScalarSQL(target, "SELECT COUNT(*) FROM TInfo_Channel"), "3");
    EXPECT_EQ(ZelvioTest::ScalarSQL(target, "PRAGMA integrity_check"), "ok");
}

// Runs the tool with command lines it must refuse or fail on, all against one target, and checks
// at the end that the target kept its bytes and that no file was added to the folder.
TEST_F(DBToolTest, UpdateRefusesLeavingTheTargetAsItWas)
{
    const std::string target = Template("target.db");
    // Rows of its own set the target apart from a fresh template, so a target that was emptied or
    // replaced by a new copy would show.
    ASSERT_EQ(ZelvioTest::ExecSQL(target,
                  "INSERT INTO TInfo_User (Name, Type) VALUES ('root', 0);"
                  "INSERT INTO TLog_System (Content) VALUES ('kept');"),
        "");
    // Both new names lead to the target's file, so a comparison of the paths as text would not
    // notice that source and target are one.
    std::filesystem::create_symlink(target, Path("symbolic.db"));
    std::filesystem::create_hard_link(target, Path("hard.db"));
    // Opening a FIFO for reading normally waits for a writer. None comes here, so a tool that just
    // opened it would hang and the test with it.
    ASSERT_EQ(mkfifo(Path("fifo.db").c_str(), 0600), 0);
    // Readable up to its logs, damaged in them: the transfer fails half way.
    const std::string damaged = Template("damaged.db");
    // Each of the 20000 rows holds 50 random bytes as 100 hex digits. That makes some 2 MB of
    // logs, far more than the part overwritten next.
    ASSERT_EQ(ZelvioTest::ExecSQL(damaged,
                  "INSERT INTO TInfo_User (Name) VALUES ('other');"
                  "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000) "
                  "INSERT INTO TLog_System (Content) SELECT hex(randomblob(50)) FROM n;"),
        "");
    std::string pages = ZelvioTest::ReadFile(damaged);
    // Fills 40960 bytes with 0xff, starting 81920 bytes before the end. The front of the file
    // stays intact, so the file still opens as a database and the damage is met only when the logs
    // are read.
    pages.replace(pages.size() - 20 * 4096, 10 * 4096, 10 * 4096, '\xff');
    ZelvioTest::WriteFile(damaged, pages);
    // Taken after the target got its rows and before the first run. The one comparison after the
    // loop then covers all cases.
    const std::string untouched = ZelvioTest::ReadFile(target);
    const std::string newer = Template("newer.db");
    // A version above the 100020000 that an updated target has, which makes this a database from a
    // later client.
    ASSERT_EQ(ZelvioTest::ExecSQL(newer, "UPDATE TCfg_SystemParam SET DatabaseVersion = 100030000"), "");
    ZelvioTest::WriteFile(Path("text.db"), "no database");

    // Code 2 is for a command line or a pair of files the tool does not accept, 3 for an update
    // that fails, 5 for -from4k. With "-level=x", or with no level, the newer database gives 2,
    // not the 3 of the first case: the command line is judged before the database.
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        { { "-update", "-level=1", newer, target }, 3 },
        // One file under two names: emptied before it would be read.
        { { "-update", "-level=1", target, target }, 2 },
        { { "-update", "-level=1", m_dir.Dir() + "./target.db", target }, 2 },
        { { "-update", "-level=1", Path("symbolic.db"), target }, 2 },
        { { "-update", "-level=1", target, Path("hard.db") }, 2 },
        { { "-update", "-level=1", damaged, target }, 3 },
        { { "-update", "-level=1", Path("fifo.db"), target }, 3 },
        { { "-update", "-level=1", Path("text.db"), target }, 3 },
        { { "-update", "-level=1", Path("missing.db"), target }, 3 },
        { { "-update", "-level=1", newer, Path("missing-target.db") }, 3 },
        { { "-update", "-level=x", newer, target }, 2 },
        { { "-update", newer, target }, 2 },
        { { "-unknown" }, 2 },
        { {}, 2 },
        { { "-from4k", Path("old.mdb"), target }, 5 },
    };
    for (const auto& c : cases) {
        // The arguments as one line, to tell in a failure message which case it was.
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        EXPECT_EQ(RunTool(c.args), c.code) << line;
    }
    EXPECT_TRUE(ZelvioTest::ReadFile(target) == untouched) << "the target was changed";
    EXPECT_EQ(Rows(target, "TInfo_User", "Name"), "root");
    // The full list also shows that no journal and no half-written copy of a database stays
    // behind.
    EXPECT_EQ(FolderContent(m_dir.Path().string()),
        (std::vector<std::string> {
            "damaged.db", "fifo.db", "hard.db", "newer.db", "symbolic.db", "target.db", "text.db" }));
    // SQLite creates a missing database when it is opened with the default flags, so a target that
    // is not there must be noticed before that.
    EXPECT_FALSE(std::filesystem::exists(Path("missing-target.db")));
}

TEST_F(DBToolTest, CompressAndDecompressRoundTrip)
{
    const std::string db = Template("ZorIvo.db");
    const std::string archive = Path("backup.zip");
    // What stands at the archive's path is no zip file. The compression must replace it, not open
    // it to add to it.
    ZelvioTest::WriteFile(archive, "an older archive");
    ASSERT_EQ(RunTool({ "-compress", db, archive }), 1);

    const std::string folder = Path("out");
    ASSERT_EQ(RunTool({ "-decompress", archive, folder }), 1);
    // The entry bears the file's name without its folders, so it lands directly in the folder
    // given.
    EXPECT_EQ(ZelvioTest::ReadFile(folder + "/ZorIvo.db"), ZelvioTest::ReadFile(db));
    // Only the owner may read and write the unpacked database, mode 0600; a file created with the
    // usual 0666 under the umask 022 would have 0644.
    EXPECT_EQ(std::filesystem::status(folder + "/ZorIvo.db").permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // 4 is the code for a failed -compress or -decompress, here because the file to read is
    // missing.
    EXPECT_EQ(RunTool({ "-compress", Path("missing.db"), Path("other.zip") }), 4);
    EXPECT_EQ(RunTool({ "-decompress", Path("missing.zip"), folder }), 4);
    // A file that the archive would replace, or hide behind another of its
    // name, is refused.
    const std::string content = ZelvioTest::ReadFile(db);
    // Source and archive are the same file, so writing the archive would destroy the database it
    // is to hold.
    EXPECT_EQ(RunTool({ "-compress", db, db }), 2);
    // The last argument is the archive, those before it are the files to pack. These two lie in
    // different folders, but both would be called ZorIvo.db in the archive.
    EXPECT_EQ(RunTool({ "-compress", db, folder + "/ZorIvo.db", Path("other.zip") }), 2);
    EXPECT_TRUE(ZelvioTest::ReadFile(db) == content) << "the database was changed";
    // The refusal must come before the archive is created.
    EXPECT_FALSE(std::filesystem::exists(Path("other.zip")));
}

// Names that would lead out of the folder, and link entries, make the tool refuse the whole
// archive, while subfolders and a leading "./" are accepted.
TEST_F(DBToolTest, DecompressRefusesEntriesThatLeaveTheFolder)
{
    // In "a/../../escape.db" the first ".." only takes back the "a" and the second one leaves the
    // folder, so a look at the start of the name is not enough. Backslashes and a drive letter are
    // refused too, though on a POSIX system they are ordinary characters. The last name is
    // harmless; the entry is refused for being a link.
    const struct {
        const char* name;
        bool link;
    } refused[] = {
        { "../escape.db", false },
        { "a/../../escape.db", false },
        { "/tmp/absolute.db", false },
        { "..\\escape.db", false },
        { "C:/escape.db", false },
        { "link.db", true },
    };
    for (const auto& entry : refused) {
        const std::string archive = Path("bad.zip");
        // The good entry comes first: a tool that checked each name only just before writing it
        // would already have unpacked good.db when it met the bad one.
        WriteArchive(archive, { { "good.db", false }, { entry.name, entry.link } });
        const std::string folder = Path("bad-out");
        EXPECT_EQ(RunTool({ "-decompress", archive, folder }), 4) << entry.name;
        // Refused whole: not even the good entry is written.
        EXPECT_FALSE(std::filesystem::exists(folder + "/good.db")) << entry.name;
        // Each round must start without the folder, so that nothing from one name counts for the
        // next.
        std::filesystem::remove_all(folder);
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path().parent_path() / "escape.db"));

    WriteArchive(Path("nested.zip"), { { "sub/inner.db", false }, { "./top.db", false } });
    EXPECT_EQ(RunTool({ "-decompress", Path("nested.zip"), Path("nested") }), 1);
    EXPECT_EQ(ZelvioTest::ReadFile(Path("nested/sub/inner.db")), "content");
    EXPECT_EQ(ZelvioTest::ReadFile(Path("nested/top.db")), "content");
    // An existing file is never overwritten, nor removed by the failure.
    EXPECT_EQ(RunTool({ "-decompress", Path("nested.zip"), Path("nested") }), 4);
    EXPECT_EQ(ZelvioTest::ReadFile(Path("nested/sub/inner.db")), "content");
}

// Checks the limit at its exact edge and over several entries, and what stays on the disk after a
// failure, both in a folder the tool made and in one that was there before.
TEST_F(DBToolTest, DecompressStopsAtTheUnpackLimitLeavingNothingBehind)
{
    const size_t mebibyte = 1 << 20;
    const std::string folder = Path("out");
    std::filesystem::create_directory(Path("kept"));
    ZelvioTest::WriteFile(Path("kept/own.db"), "own");
    // With the limit at 1 MiB, 1048576 bytes pass and 1048577 fail. Two entries of 786432 bytes
    // would each fit but make 1572864 together, so the sum counts. "./a.db" names the same file as
    // "a.db", and own.db is already in the kept folder: both fail on a file that exists, after
    // a.db was given to unpack.
    const struct {
        std::vector<Entry> entries;
        std::string folder;
        int code;
    } cases[] = {
        { { { "exact.db", false, mebibyte, true } }, folder, 1 },
        { { { "big.db", false, mebibyte + 1, true } }, folder, 4 },
        { { { "a.db", false, 3 * mebibyte / 4, true }, { "sub/b.db", false, 3 * mebibyte / 4, true } }, folder, 4 },
        // Written before the failure: removed again, the folder made too.
        { { { "a.db" }, { "sub/b.db" }, { "./a.db" } }, folder, 4 },
        // A folder that was there keeps what it held.
        { { { "a.db" }, { "own.db" } }, Path("kept"), 4 },
    };
    // Lives through the whole loop, so every run of the tool below has the same limit.
    UnpackLimit limit("1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries.front().name + " into " + c.folder);
        WriteArchive(Path("in.zip"), c.entries);
        EXPECT_EQ(RunTool({ "-decompress", Path("in.zip"), c.folder }), c.code);
        // What the folder must hold afterwards: the unpacked file after a success, the user's own
        // file in the kept folder, otherwise nothing.
        std::vector<std::string> left;
        if (c.code == 1)
            left = { "exact.db" };
        else if (c.folder != folder)
            left = { "own.db" };
        EXPECT_EQ(FolderContent(c.folder), left);
        // Clears what the first case unpacked. The kept folder stays, as its file is checked after
        // the loop.
        std::filesystem::remove_all(folder);
    }
    // The archive's own.db holds "content", so "own" proves that the file was neither overwritten
    // nor removed and made again.
    EXPECT_EQ(ZelvioTest::ReadFile(Path("kept/own.db")), "own");
}

TEST_F(DBToolTest, DecompressCountsWhatAnEntryReallyUnpacksTo)
{
    // The sizes that the archive declares say 2 bytes; the entry holds 2 MiB.
    WriteArchive(Path("in.zip"), { { "big.db", false, 2 << 20, true } });
    // Without this the declared 2 MiB would be enough to refuse the entry. Now only counting the
    // bytes while they are unpacked can find that they pass the limit of 1 MiB. The entry is
    // noise, so its compression ratio gives no reason to refuse it.
    DeclareTwoBytes(Path("in.zip"));

    UnpackLimit limit("1");
    EXPECT_EQ(RunTool({ "-decompress", Path("in.zip"), Path("out") }), 4);
    EXPECT_FALSE(std::filesystem::exists(Path("out")));
}

TEST_F(DBToolTest, DecompressRefusesBombsOfManyEntriesOrDenseOnesLeavingNothingBehind)
{
    const std::string folder = Path("out");
    // One more than 100000. Each entry needs a name of its own, because WriteArchive replaces an
    // entry whose name is already there and the archive would shrink to a single one.
    std::vector<Entry> many(100001, Entry{});
    for (size_t i = 0; i < many.size(); ++i)
        many[i].name = std::to_string(i);
    // In the second case 5 MiB come out of a little over 1 MiB, about five times as much for the
    // archive as a whole, so only a look at each entry finds the dense one. The last two cases
    // show what must pass: 64 KiB of zeros, which compress very well but are small, and 3 MiB that
    // barely compress.
    const struct {
        const char* label;
        std::vector<Entry> entries;
        int code;
        size_t left; // entries unpacked
    } cases[] = {
        { "one entry too many", many, 4, 0 },
        // 4 MiB of zeros are stored in some 4 KiB: a thousand times.
        { "dense after a plain one", { { "plain.db", false, 1 << 20, true }, { "dense.db", false, 4 << 20 } }, 4, 0 },
        { "small entries may compress better", { { "small.db", false, 64 << 10 } }, 1, 1 },
        { "a database", { { "ZorIvo.db", false, 3 << 20, true } }, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteArchive(Path("in.zip"), c.entries);
        EXPECT_EQ(RunTool({ "-decompress", Path("in.zip"), folder }), c.code);
        // A count is enough: no case that succeeds has an entry in a subfolder, which would count
        // as an item too.
        EXPECT_EQ(FolderContent(folder).size(), c.left);
        std::filesystem::remove_all(folder);
    }
}

TEST_F(DBToolTest, DecompressCountsHowMuchAnEntryReallyExpands)
{
    // The declared size says 2 bytes; the entry holds 4 MiB of zeros, under the size cap.
    WriteArchive(Path("in.zip"), { { "dense.db", false, 4 << 20 } });
    // Judged by the declared 2 bytes the entry would not expand at all, so the ratio has to be
    // taken from the bytes that really come out. No UnpackLimit is set, which leaves the expansion
    // as the reason for the refusal.
    DeclareTwoBytes(Path("in.zip"));
    EXPECT_EQ(RunTool({ "-decompress", Path("in.zip"), Path("out") }), 4);
    EXPECT_FALSE(std::filesystem::exists(Path("out")));
}

TEST_F(DBToolTest, DecompressRefusesAnUnpackLimitThatIsNoNumber)
{
    // One small plain entry, so that nothing but the setting can make the tool refuse.
    WriteArchive(Path("in.zip"), { { "a.db" } });
    // An empty text counts as a setting and is refused, unlike a variable that is not set. 1048577
    // is 2^20 + 1, a plain number but too large, and 99999999999 does not even fit in 32 bits.
    for (const char* setting : { "", "0", "x1", "-1", "1048577", "99999999999" }) {
        UnpackLimit limit(setting);
        // 2, as for a wrong command line, and not the 4 of an archive that fails: the setting is
        // refused before anything is unpacked.
        EXPECT_EQ(RunTool({ "-decompress", Path("in.zip"), Path("out") }), 2) << setting;
        EXPECT_FALSE(std::filesystem::exists(Path("out"))) << setting;
    }
}
