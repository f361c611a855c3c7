#include "DBToolUpdate.h"

#include "DBToolExit.h"
#include "DBToolFiles.h"

#include "InfoMgr/DataProcess/CDBApp.h"
#include "InfoMgr/DataProcess/CSQLite3Conn.h"
#include "InfoMgr/DataProcess/CSQlite3Error.h"
#include "InfoMgr/DataProcess/CZorIvoParser.h"
#include "Log/LogService.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Tables and columns that the target lacks are logged as skipped, on the
// tool's output; every line is written before the tool ends.
struct ConsoleLog {
    ConsoleLog()
    {
        StartLogService();
        EnableTarget(LOG_CONSOLE, nullptr, 0, 0);
    }
    ~ConsoleLog() { StopLogService(true); }
};

// A copy of the target beside it, which takes the target's place only when
// the transfer completes; otherwise it is removed.
class WorkCopy {
public:
    WorkCopy(const WorkCopy&) = delete;
    WorkCopy& operator=(const WorkCopy&) = delete;
    // target names a regular file; a link to it leads to the file itself.
    explicit WorkCopy(const std::string& target)
    {
        std::error_code failure;
        m_target = std::filesystem::canonical(target, failure).string();
        if (failure)
            return;
        m_path = m_target + ".update-XXXXXX";
        const int file = mkstemp(m_path.data());
        if (file < 0) {
            m_path.clear();
            return;
        }
        close(file);
        struct stat info;
        if (stat(m_target.c_str(), &info) != 0
            || !std::filesystem::copy_file(
                m_target, m_path, std::filesystem::copy_options::overwrite_existing, failure)
            || chmod(m_path.c_str(), info.st_mode & 07777) != 0) {
            Remove();
        }
    }
    ~WorkCopy() { Remove(); }

    // Empty when no copy could be made.
    const std::string& Path() const { return m_path; }
    bool Replace()
    {
        if (rename(m_path.c_str(), m_target.c_str()) != 0)
            return false;
        m_path.clear();
        return true;
    }

private:
    void Remove()
    {
        if (!m_path.empty())
            unlink(m_path.c_str());
        m_path.clear();
    }

    std::string m_target;
    std::string m_path;
};

} // namespace

int UpdateDatabase(const std::string& source, const std::string& target, std::string& error)
{
    // Only files: a pipe or a device would hold the tool for ever.
    for (const std::string* file : { &source, &target }) {
        if (!IsRegularFile(*file)) {
            error = *file + ": no such file";
            return kExitDatabase;
        }
    }
    // The transfer empties the target before it reads the source: one file
    // named twice would lose every row.
    if (SameFile(source, target)) {
        error = source + " and " + target + " are the same file";
        return kExitUsage;
    }
    try {
        // Both must be client databases already.
        if (!Zelvio::CZorIvoParser::GetVersion(source).IsValid()) {
            error = source + ": no valid database version";
            return kExitDatabase;
        }
        if (!Zelvio::CZorIvoParser::GetVersion(target).IsValid()) {
            error = target + ": no valid database version";
            return kExitDatabase;
        }
        // A source that fails half way (a damaged page) would leave the
        // target half carried: the rows go into a copy first.
        WorkCopy work(target);
        if (work.Path().empty()) {
            error = target + ": no copy can be made beside it";
            return kExitDatabase;
        }
        {
            ConsoleLog log;
            Zelvio::CDBApp app;
            if (!app.ImportData(source, work.Path(), 0)) {
                error = app.GetErrorMsg();
                return kExitDatabase;
            }
        }
        if (!work.Replace()) {
            error = target + ": " + std::strerror(errno);
            return kExitDatabase;
        }
        return kExitSuccess;
    } catch (const Zelvio::CSQlite3Error& failure) {
        error = failure.what();
        return kExitDatabase;
    }
}
