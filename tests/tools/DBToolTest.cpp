// The maintenance tool as the client starts it: its command lines, its exit
// codes and what it does to the files named.
#include "DBFileSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

int RunTool(const std::vector<std::string>& args)
{
    std::vector<std::string> all { ZELVIO_DBTOOL };
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, ZELVIO_DBTOOL, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DBToolTest : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return m_dir.File(name); }
    std::string Template(const std::string& name)
    {
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, Path(name));
        return Path(name);
    }

    ZelvioTest::TempDir m_dir;
};

// Builds an archive entry by entry; a link entry carries the link mode.
void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, bool>>& entries)
{
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    static const char content[] = "content";
    for (const auto& [name, link] : entries) {
        zip_source_t* source = zip_source_buffer(zip, content, sizeof content - 1, 0);
        zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << name;
        if (link)
            zip_file_set_external_attributes(
                zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

} // namespace

TEST_F(DBToolTest, UpdateCarriesTheOlderRowsIntoTheTemplateAndKeepsItsVersion)
{
    const std::string older = Path("ZorIvo.db");
    ASSERT_EQ(ZelvioTest::MakeOlderDatabase(ZELVIO_TEMPLATE_DB, older, "O'Brien's gate"), "");
    ASSERT_EQ(ZelvioTest::ExecSQL(older, "INSERT INTO TLog_System (LogType) VALUES (3);"), "");
    const std::string before = ZelvioTest::ReadFile(older);
    const std::string target = Template("target.db");

    EXPECT_EQ(RunTool({ "-update", "-level=1", older, target }), 1);

    EXPECT_EQ(ZelvioTest::VersionOf(target), "100020000");
    EXPECT_EQ(ZelvioTest::ScalarSQL(target, "SELECT Name || '|' || Address FROM TInfo_Device"),
        "O'Brien's gate|10.0.0.7");
    // Level 1 leaves the system log behind; operation logs come, renumbered.
    EXPECT_EQ(ZelvioTest::ScalarSQL(target, "SELECT COUNT(*) FROM TLog_System"), "0");
    EXPECT_EQ(ZelvioTest::ScalarSQL(target, "SELECT LogType FROM TLog_Operation"), "1200");
    // Settings: the older row, the new column's default; the target's own
    // row with its version.
    EXPECT_EQ(ZelvioTest::ScalarSQL(target,
                  "SELECT LogRetentionTime || '|' || COMJoystick FROM TCfg_SystemParam "
                  "WHERE ConfigType = 1"),
        "12|0");
    EXPECT_EQ(
        ZelvioTest::ScalarSQL(target, "SELECT COUNT(*) FROM TCfg_SystemParam WHERE ConfigType = 0"), "1");
    EXPECT_EQ(
        ZelvioTest::ScalarSQL(target, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'TInfo_StreamOnWall'"),
        "1");
    EXPECT_EQ(ZelvioTest::ScalarSQL(target, "PRAGMA integrity_check"), "ok");
    // The older file is only read.
    EXPECT_TRUE(ZelvioTest::ReadFile(older) == before) << "the older file was changed";

    // A new device gets a key after the carried ones.
    ASSERT_EQ(ZelvioTest::ExecSQL(target, "INSERT INTO TInfo_Device (Name) VALUES ('new')"), "");
    EXPECT_EQ(ZelvioTest::ScalarSQL(target, "SELECT COUNT(DISTINCT LSH) FROM TInfo_Device"), "2");
}

TEST_F(DBToolTest, UpdateRefusesLeavingTheTargetAsItWas)
{
    const std::string target = Template("target.db");
    const std::string untouched = ZelvioTest::ReadFile(target);
    const std::string newer = Template("newer.db");
    ASSERT_EQ(ZelvioTest::ExecSQL(newer, "UPDATE TCfg_SystemParam SET DatabaseVersion = 100030000"), "");
    ZelvioTest::WriteFile(Path("text.db"), "no database");

    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        { { "-update", "-level=1", newer, target }, 3 },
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
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        EXPECT_EQ(RunTool(c.args), c.code) << line;
    }
    EXPECT_EQ(ZelvioTest::ReadFile(target), untouched);
    EXPECT_FALSE(std::filesystem::exists(Path("missing-target.db")));
}

TEST_F(DBToolTest, CompressAndDecompressRoundTrip)
{
    const std::string db = Template("ZorIvo.db");
    const std::string archive = Path("backup.zip");
    ZelvioTest::WriteFile(archive, "an older archive");
    ASSERT_EQ(RunTool({ "-compress", db, archive }), 1);

    const std::string folder = Path("out");
    ASSERT_EQ(RunTool({ "-decompress", archive, folder }), 1);
    EXPECT_EQ(ZelvioTest::ReadFile(folder + "/ZorIvo.db"), ZelvioTest::ReadFile(db));
    EXPECT_EQ(std::filesystem::status(folder + "/ZorIvo.db").permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    EXPECT_EQ(RunTool({ "-compress", Path("missing.db"), Path("other.zip") }), 4);
    EXPECT_EQ(RunTool({ "-decompress", Path("missing.zip"), folder }), 4);
}

TEST_F(DBToolTest, DecompressRefusesEntriesThatLeaveTheFolder)
{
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
        WriteArchive(archive, { { "good.db", false }, { entry.name, entry.link } });
        const std::string folder = Path("bad-out");
        EXPECT_EQ(RunTool({ "-decompress", archive, folder }), 4) << entry.name;
        // Refused whole: not even the good entry is written.
        EXPECT_FALSE(std::filesystem::exists(folder + "/good.db")) << entry.name;
        std::filesystem::remove_all(folder);
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path().parent_path() / "escape.db"));

    WriteArchive(Path("nested.zip"), { { "sub/inner.db", false }, { "./top.db", false } });
    EXPECT_EQ(RunTool({ "-decompress", Path("nested.zip"), Path("nested") }), 1);
    EXPECT_EQ(ZelvioTest::ReadFile(Path("nested/sub/inner.db")), "content");
    EXPECT_EQ(ZelvioTest::ReadFile(Path("nested/top.db")), "content");
    // An existing file is never overwritten.
    EXPECT_EQ(RunTool({ "-decompress", Path("nested.zip"), Path("nested") }), 4);
}
