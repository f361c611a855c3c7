#include "DBToolUpdate.h"

#include "DBToolExit.h"
#include "DBToolFiles.h"

#include "InfoMgr/DataProcess/CDBApp.h"
#include "InfoMgr/DataProcess/CSQLite3Conn.h"
#include "InfoMgr/DataProcess/CSQlite3Error.h"
#include "InfoMgr/DataProcess/CZorIvoParser.h"
#include "Log/LogService.h"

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

} // namespace

int UpdateDatabase(const std::string& source, const std::string& target, std::string& error)
{
    // The transfer empties the target before it reads the source: one file
    // named twice would lose every row.
    if (SameFile(source, target)) {
        error = source + " and " + target + " are the same file";
        return kExitUsage;
    }
    try {
        // Both must be client databases already: the transfer would make an
        // empty file of a missing target.
        if (!Zelvio::CZorIvoParser::GetVersion(source).IsValid()) {
            error = source + ": no valid database version";
            return kExitDatabase;
        }
        if (!Zelvio::CZorIvoParser::GetVersion(target).IsValid()) {
            error = target + ": no valid database version";
            return kExitDatabase;
        }
        ConsoleLog log;
        Zelvio::CDBApp app;
        if (!app.ImportData(source, target, 0)) {
            error = app.GetErrorMsg();
            return kExitDatabase;
        }
        return kExitSuccess;
    } catch (const Zelvio::CSQlite3Error& failure) {
        error = failure.what();
        return kExitDatabase;
    }
}
