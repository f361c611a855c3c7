// Database versions: the stored integer, the dotted text, order, reading from
// files and connections, and the default folders of the settings row.
#include "DBFixture.h"

#include "InfoMgr/DataProcess/CDBApp.h"
#include "InfoMgr/DataProcess/CSQLite3Conn.h"
#include "InfoMgr/DataProcess/CSQlite3Error.h"
#include "InfoMgr/DataProcess/CZorIvoParser.h"
#include "InfoMgr/DataProcess/CZorIvoVersion.h"
#include "InfoMgr/DataProcess/StringToArray.h"
#include "Public/CErrorMgr.h"

#include <filesystem>

using Zelvio::CZorIvoVersion;

namespace {

std::string Text(const CZorIvoVersion& version)
{
    return version.ToString();
}

} // namespace

TEST(Version, StoredIntegers)
{
    const struct {
        int number;
        const char* expected;
    } cases[] = {
        { 100019999, "1.0.1.9999" },
        { 100000000 + 2000000 + 3000 + 4, "1.2.3.4" },
        { 100010000, "1.0.1.0" },
        { 100020000, "1.0.2.0" },
        { 200000000 + 1000000 + 3000 + 4, "2.1.3.4" },
        { -5, "0.0.0.0" },
        { 0, "0.0.0.0" },
    };
    for (const auto& c : cases) {
        CZorIvoVersion version(c.number);
        EXPECT_EQ(Text(version), c.expected) << c.number;
        if (version.IsValid()) {
            EXPECT_EQ(version.ToNumber(), c.number) << c.number;
        }
    }
    EXPECT_FALSE(CZorIvoVersion(0).IsValid());
    EXPECT_EQ(
        CZorIvoVersion(std::string("1.2.3.4")).Pack(), 1ull + (2ull << 16) + (3ull << 32) + (4ull << 48));
}

TEST(Version, DottedTexts)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        { "1.2.3.4", "1.2.3.4" }, { "21.0.0.0", "0.0.0.0" }, // major above 20
        { "1.0.100.0", "0.0.0.0" }, // third above 99 without a minor number
        { "1.1.100.0", "1.1.100.0" }, { "1.0.99.9999", "1.0.99.9999" },
        { "1.0.1.10000", "0.0.0.0" }, // fourth above 9999
        { "1.1.1.1000", "0.0.0.0" }, // fourth above 999 with a minor number
        { "1.100.0.0", "0.0.0.0" }, { "1.2.3", "0.0.0.0" }, { "1.2.3.4.5", "1.2.3.4" },
        { "1..2.3.4", "1.2.3.4" }, // empty parts are skipped
        { "", "0.0.0.0" }, { "1.x.3.4", "0.0.0.0" }, // not a number
        { "1.2.-3.4", "0.0.0.0" }, { "1.0.1.70000", "0.0.0.0" }, // does not fit 16 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(CZorIvoVersion(std::string(c.text))), c.expected) << c.text;
}

TEST(Version, OrderIsFieldByFieldAndMatchesTheStoredIntegers)
{
    const int ascending[] = { 100009999, 100010000, 100019999, 100020000, 101000000, 101001000, 200000000 };
    for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
        CZorIvoVersion low(ascending[i]);
        CZorIvoVersion high(ascending[i + 1]);
        EXPECT_LT(low, high) << ascending[i];
        EXPECT_GT(high, low);
        EXPECT_NE(low, high);
    }
    EXPECT_EQ(CZorIvoVersion(100020000), CZorIvoVersion(std::string("1.0.2.0")));
}

TEST(Version, SplittingKeepsNonEmptyFirstWords)
{
    std::vector<std::string> parts { "stale" };
    Zelvio::StringToArray<std::string>(parts, "1.0.2.0", '.');
    EXPECT_EQ(parts, (std::vector<std::string> { "1", "0", "2", "0" }));
    Zelvio::StringToArray<std::string>(parts, ".1..2.", '.');
    EXPECT_EQ(parts, (std::vector<std::string> { "1", "2" }));
    Zelvio::StringToArray<std::string>(parts, " a b.c", '.');
    EXPECT_EQ(parts, (std::vector<std::string> { "a", "c" }));
    EXPECT_EQ(Zelvio::ConvertFromString<std::string>("   "), "");
}

class VersionFileTest : public ZelvioTest::DBTest { };

TEST_F(VersionFileTest, ReadsTheTemplateVersionAndNeverCreatesFiles)
{
    EXPECT_EQ(Text(Zelvio::CZorIvoParser::GetVersion(DBPath())), "1.0.2.0");
    Zelvio::CDBApp app;
    EXPECT_EQ(app.GetDBVersion(DBPath()), 100020000);

    const std::string missing = m_dir.File("missing.db");
    EXPECT_FALSE(Zelvio::CZorIvoParser::GetVersion(missing).IsValid());
    EXPECT_EQ(app.GetDBVersion(missing), -1);
    EXPECT_EQ(app.GetLastErrorCode(),
        Zelvio::CErrorMgr::CreateErrorCode(
            Zelvio::CErrorMgr::MAIN_DATABASE, Zelvio::CErrorMgr::SUB_OWN, 0x10004));
    EXPECT_FALSE(std::filesystem::exists(missing));

    ZelvioTest::WriteFile(m_dir.File("text.db"), "not a database at all, but long enough to be read");
    EXPECT_FALSE(Zelvio::CZorIvoParser::GetVersion(m_dir.File("text.db")).IsValid());
    ZelvioTest::WriteFile(m_dir.File("empty.db"), "");
    EXPECT_FALSE(Zelvio::CZorIvoParser::GetVersion(m_dir.File("empty.db")).IsValid());
    EXPECT_EQ(std::filesystem::file_size(m_dir.File("empty.db")), 0u);
}

TEST_F(VersionFileTest, NoSettingsRowIsInvalidAndCodedInDBApp)
{
    Exec("DELETE FROM TCfg_SystemParam WHERE ConfigType = 0");
    EXPECT_FALSE(Zelvio::CZorIvoParser::GetVersion(DBPath()).IsValid());
    Zelvio::CDBApp app;
    EXPECT_EQ(app.GetDBVersion(DBPath()), -1);
    EXPECT_EQ(app.GetErrorMsg(), "no datas in TCfg_SystemParam table.");
    EXPECT_EQ(app.GetLastErrorCode() & 0xffffffffu, 0x10004u);

    Zelvio::CSQLite3Conn conn;
    conn.Open(DBPath());
    EXPECT_FALSE(Zelvio::CZorIvoParser::GetVersion(conn).IsValid());
    conn.Close();
    // A failure on an open connection is the caller's to see.
    Exec("DROP TABLE TCfg_SystemParam");
    conn.Open(DBPath());
    EXPECT_THROW(Zelvio::CZorIvoParser::GetVersion(conn), Zelvio::CSQlite3Error);
    EXPECT_THROW(app.GetDBVersion(conn), Zelvio::CSQlite3Error);
}

TEST_F(VersionFileTest, CompareByStoredInteger)
{
    std::filesystem::copy_file(DBPath(), m_dir.File("other.db"));
    Zelvio::CDBApp app;
    EXPECT_TRUE(app.Compare(DBPath(), m_dir.File("other.db")));
    Exec("UPDATE TCfg_SystemParam SET DatabaseVersion = 100010000 WHERE ConfigType = 0");
    EXPECT_FALSE(app.Compare(DBPath(), m_dir.File("other.db")));
    EXPECT_FALSE(app.Compare(DBPath(), m_dir.File("missing.db")));
    EXPECT_EQ(app.GetLastErrorCode() & 0xffffffffu, 0x10003u);
}

TEST_F(VersionFileTest, DefaultFoldersAreWrittenAsValues)
{
    Zelvio::CDBApp app;
    const std::string folder = m_dir.Dir() + "Share/";
    EXPECT_TRUE(app.ChangeDefaultSysPath(DBPath(), folder));
    EXPECT_EQ(Scalar("SELECT VideoFile FROM TCfg_SystemParam WHERE ConfigType = 0"), folder + "video/");
    EXPECT_EQ(Scalar("SELECT CaptureFile FROM TCfg_SystemParam WHERE ConfigType = 0"), folder + "capture/");
    EXPECT_EQ(
        Scalar("SELECT DeviceConfigFile FROM TCfg_SystemParam WHERE ConfigType = 0"), folder + "config/");
    // A folder with a quote in its name is stored as it is.
    EXPECT_TRUE(app.ChangeDefaultSysPath(DBPath(), "/Sha're/"));
    EXPECT_EQ(Scalar("SELECT VideoFile FROM TCfg_SystemParam WHERE ConfigType = 0"), "/Sha're/video/");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TCfg_SystemParam WHERE VideoFile = '/Sha''re/video/'"), "1");
}
