#pragma once

// A temporary application directory with the template, a maintenance tool of
// the test's choice and a way to look at the files.
#include "DBFileSupport.h"
#include "UiTestSupport.h"

#include "InfoMgr/DataProcess/CBaseProcess.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace ZelvioTest {

// Public, so that the cases of a table can use it.
class DBFilesTest : public AppDirTest {
public:
    using AppDirTest::m_dir;

    void SetUp() override
    {
        AppDirTest::SetUp();
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        std::filesystem::create_directory(m_dir.Path() / "maintain");
    }
    void TearDown() override
    {
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        AppDirTest::TearDown();
    }

    std::string Live() const { return m_dir.File("ZorIvo.db"); }
    std::string Template() const { return m_dir.File("maintain/ZorIvo.db.benchmark"); }
    std::string Staged() const { return m_dir.File("maintain/ZorIvo.db"); }

    void InstallTemplate() { std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, Template()); }
    // A copy of the template at path carrying one marked device row.
    void MakeMarked(const std::string& path, const std::string& marker)
    {
        std::filesystem::copy_file(
            ZELVIO_TEMPLATE_DB, path, std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(ExecSQL(path, "INSERT INTO TInfo_Device (Name) VALUES ('" + marker + "')"), "");
    }
    std::string DeviceNames(const std::string& path)
    {
        return ScalarSQL(
            path, "SELECT group_concat(Name, ',') FROM (SELECT Name FROM TInfo_Device ORDER BY LSH)");
    }

    // A tool that writes its arguments, one a line, to tool-args.txt, runs
    // the extra shell lines and exits with code.
    void FakeTool(int code, const std::string& extra = "")
    {
        const std::string path = m_dir.File("Quorvel");
        std::filesystem::remove(path); // never write through a link to the built tool
        WriteFile(path,
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/tool-args.txt\"\n" + extra + "\nexit "
                + std::to_string(code) + "\n");
        chmod(path.c_str(), 0755);
    }
    // The built tool, linked so that it finds its libraries beside itself.
    void RealTool()
    {
        std::filesystem::remove(m_dir.File("Quorvel"));
        std::filesystem::create_symlink(ZELVIO_DBTOOL, m_dir.File("Quorvel"));
    }
    std::string ToolArgs() { return ReadFile(m_dir.Path() / "tool-args.txt"); }
    bool ToolRan() { return std::filesystem::exists(m_dir.Path() / "tool-args.txt"); }

    static unsigned Mode(const std::string& path)
    {
        struct stat info;
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
    }
    // The names in the application directory that start with prefix.
    std::vector<std::string> FilesStartingWith(const std::string& prefix)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0)
                names.push_back(name);
        }
        return names;
    }
};

} // namespace ZelvioTest
