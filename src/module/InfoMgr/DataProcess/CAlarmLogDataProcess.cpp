#include "CAlarmLogDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"
#include "DataProcessSearch.h"

#include "Log/LogService.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <new>
#include <stdexcept>

namespace Zelvio {

namespace {

void Read(const CSQLite3Recordset& rs, tagALarmLog& log)
{
    log.LSH = static_cast<uint32_t>(rs.GetInt(0));
    log.DeviceLSH = static_cast<uint32_t>(rs.GetInt(1));
    log.ChannelLSH = static_cast<uint32_t>(rs.GetInt(2));
    log.NVRLSH = static_cast<uint32_t>(rs.GetInt(3));
    log.DecoderLSH = static_cast<uint32_t>(rs.GetInt(4));
    log.HappenTime = rs.GetDateTime(5);
    log.LogType = static_cast<tagALarmLog::LogTypeEnum>(rs.GetInt(6));
    CopyText(log.Content, rs.GetText(7));
    CopyText(log.Details, rs.GetText(8));
    log.CurrentUserLSH = static_cast<uint32_t>(rs.GetInt(9));
    CopyText(log.Comment, rs.GetText(10));
}

// Appends the rows to out. A list that cannot grow any further keeps what it
// holds; a failed statement adds nothing.
void AppendRows(std::vector<tagALarmLog>& out, const std::string& sql, const CSQLite3Params& params)
{
    size_t before = out.size();
    bool done = false;
    bool exhausted = false;
    try {
        done = CBaseProcess::Query(sql, params, [&](const CSQLite3Recordset& rs) {
            tagALarmLog log;
            Read(rs, log);
            out.push_back(log);
        });
    } catch (const std::bad_alloc&) {
        exhausted = true;
    } catch (const std::length_error&) {
        exhausted = true;
    }
    if (exhausted) {
        ZLOG(ERR, "[ov]CAlarmLogDataProcess::Select, vector exceeds the maximum limit, max size: %zu, real size: %zu",
             out.max_size(), out.size());
        return;
    }
    if (!done)
        out.resize(before);
}

}  // namespace

void CAlarmLogDataProcess::InsertInto(const tagALarmLog& log)
{
    CBaseProcess::Execute("INSERT INTO TLog_Alarm (DeviceLSH, ChannelLSH, NVRLSH, DecoderLSH, HappenTime, LogType, "
                          "Content, Details, CurrentUserLSH, Comment) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                          {log.DeviceLSH, log.ChannelLSH, log.NVRLSH, log.DecoderLSH, StdTimeToString(log.HappenTime),
                           log.LogType, log.Content, log.Details, log.CurrentUserLSH, log.Comment});
}

void CAlarmLogDataProcess::Update(const std::string& comment, unsigned int deviceLSH, unsigned int channelLSH,
                                  unsigned int nvrLSH, unsigned int decoderLSH, long happenTime,
                                  tagALarmLog::LogTypeEnum type, const std::string& details, unsigned int userLSH)
{
    CBaseProcess::Execute(
        "UPDATE TLog_Alarm SET Comment = ? WHERE (DeviceLSH = ? AND ChannelLSH = ? AND NVRLSH = ? "
        "AND DecoderLSH = ? AND HappenTime = ? AND LogType = ? AND Details = ? AND "
        "CurrentUserLSH = ?);",
        {comment, deviceLSH, channelLSH, nvrLSH, decoderLSH, StdTimeToString(happenTime), type, details, userLSH});
}

void CAlarmLogDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TLog_Alarm;", {});
}

void CAlarmLogDataProcess::DeleteBefor(long time)
{
    CBaseProcess::Execute("DELETE FROM TLog_Alarm WHERE (HappenTime < ?);", {StdTimeToString(time)});
}

void CAlarmLogDataProcess::Select(std::vector<tagALarmLog>& out, tagALarmLog::LogTypeEnum type,
                                  std::vector<unsigned int> users, const std::vector<unsigned int>& devices,
                                  std::vector<unsigned int> channels, long begin, long end, unsigned int limit)
{
    out.clear();
    if (devices.empty() || channels.empty())
        return;
    CSQLite3Params params {StdTimeToString(begin), StdTimeToString(end)};
    std::string sql = "SELECT * FROM TLog_Alarm WHERE (HappenTime >= ? AND HappenTime <= ?";
    if (type != tagALarmLog::AllTypes) {
        sql += " AND LogType = ?";
        params.emplace_back(type);
    }
    DataProcessSearch::AppendKeyList(sql, params, "CurrentUserLSH", users);
    DataProcessSearch::AppendKeyList(sql, params, "DeviceLSH", devices);
    // Alarms that concern no channel belong to every listed device.
    sql += " AND (ChannelLSH = -1 OR ChannelLSH IN (";
    for (size_t i = 0; i < channels.size(); ++i) {
        sql += i ? ", ?" : "?";
        params.emplace_back(channels[i]);
    }
    sql += "))) LIMIT ?;";
    params.emplace_back(static_cast<long long>(limit));
    AppendRows(out, sql, params);
}

void CAlarmLogDataProcess::SelectDecoderLog(std::vector<tagALarmLog>& out, tagALarmLog::LogTypeEnum type,
                                            std::vector<unsigned int> users, long begin, long end)
{
    if (type != tagALarmLog::AllTypes && type != tagALarmLog::IllegalAccess)
        return;
    CSQLite3Params params {StdTimeToString(begin), StdTimeToString(end)};
    std::string sql = "SELECT * FROM TLog_Alarm WHERE (HappenTime >= ? AND HappenTime <= ? AND DecoderLSH <> -1";
    DataProcessSearch::AppendKeyList(sql, params, "CurrentUserLSH", users);
    sql += ");";
    AppendRows(out, sql, params);
}

}  // namespace Zelvio
