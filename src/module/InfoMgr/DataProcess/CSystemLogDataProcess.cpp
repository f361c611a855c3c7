#include "CSystemLogDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"
#include "DataProcessSearch.h"

#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <string>

namespace Zelvio {

const char* tagSystemLog::ContentText(LogTypeEnum type)
{
    switch (type) {
    case UserLogin:
        return "User Login";
    case UserLogout:
        return "User Logout";
    case UserLock:
        return "User Lock";
    case UserUnlock:
        return "User Unlock";
    default:
        return nullptr;
    }
}

const char* tagSystemLog::Name(LogTypeEnum type)
{
    switch (type) {
    case AllTypes:
        return "All";
    case UserLogin:
        return "User Login";
    case UserLogout:
        return "User Logout";
    case UserLock:
        return "Lock";
    case UserUnlock:
        return "UnLock";
    default:
        return nullptr;
    }
}

void CSystemLogDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TLog_System;", {});
}

void CSystemLogDataProcess::DeleteBefor(long time)
{
    CBaseProcess::Execute("DELETE FROM TLog_System WHERE (HappenTime < ?);", {StdTimeToString(time)});
}

void CSystemLogDataProcess::InsertInto(const tagSystemLog& log)
{
    CBaseProcess::Execute("INSERT INTO TLog_System (HappenTime, LogType, Content, CurrentUserLSH) VALUES (?, ?, ?, ?);",
                          {StdTimeToString(log.HappenTime), log.LogType, log.Content, log.CurrentUserLSH});
}

void CSystemLogDataProcess::Select(std::vector<tagSystemLog>& out, tagSystemLog::LogTypeEnum type,
                                   std::vector<unsigned int> users, long begin, long end)
{
    out.clear();
    CSQLite3Params params {StdTimeToString(begin), StdTimeToString(end)};
    std::string sql = "SELECT * FROM TLog_System WHERE (HappenTime >= ? AND HappenTime <= ?";
    if (type != tagSystemLog::AllTypes) {
        sql += " AND LogType = ?";
        params.emplace_back(type);
    }
    DataProcessSearch::AppendKeyList(sql, params, "CurrentUserLSH", users);
    sql += ");";
    bool done = CBaseProcess::Query(sql, params, [&](const CSQLite3Recordset& rs) {
        tagSystemLog log;
        log.LSH = static_cast<uint32_t>(rs.GetInt(0));
        log.HappenTime = rs.GetDateTime(1);
        log.LogType = static_cast<tagSystemLog::LogTypeEnum>(rs.GetInt(2));
        CopyText(log.Content, rs.GetText(3));
        log.CurrentUserLSH = static_cast<uint32_t>(rs.GetInt(4));
        out.push_back(log);
    });
    if (!done)
        out.clear();
}

}  // namespace Zelvio
