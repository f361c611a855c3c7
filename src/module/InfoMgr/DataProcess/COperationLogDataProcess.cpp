#include "COperationLogDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"
#include "DataProcessSearch.h"

#include "Public/CError.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <string>

namespace Zelvio {

namespace {

using Log = tagOperationLog;

struct Category {
    Log::LogCategories category;
    const char* name;  // null: not offered by the local log page
    int first;
    int last;
};

const Category kCategories[] = {
    {Log::CategoryDeviceManage, "Device Manage", 0, 34},
    {Log::CategoryGroupManage, "Group Manage", 100, 105},
    {Log::CategoryNetworkPreview, "Network Preview", 200, 206},
    {Log::CategoryPTZ, "PTZ", 300, 300},
    {Log::CategoryVoiceTalk, nullptr, 400, 401},
    {Log::CategorySynchronization, "Synchronization", 500, 500},
    {Log::CategoryChannelParam, "Channel Parameters Settings", 600, 609},
    {Log::CategoryPlayback, "Playback", 800, 806},
    {Log::CategoryPreviewSnapshotFile, "Preview Snapshot File", 900, 900},
    {Log::CategoryLocalPlayback, "Local Playback", 1000, 1001},
    {Log::CategoryLocalFileBackup, "Local File Backup", 1100, 1103},
    {Log::CategoryDeviceParam, "Device Parameters Settings", 1200, 1217},
    {Log::CategoryLogSearch, "Log Search", 1300, 1300},
    {Log::CategoryLogBackup, "Log Backup", 1400, 1400},
    {Log::CategoryEMapManage, "EMap Manage", 1500, 1508},
    {Log::CategorySendEmail, "Send Email", 1600, 1601},
    {Log::CategoryReserved17, nullptr, 1700, 1718},
    {Log::CategoryLocalParam, "Local Parameters Settings", 1800, 1800},
    {Log::CategoryUserManage, "User Manage", 1900, 1902},
    {Log::CategoryBroadcast, nullptr, 2000, 2000},
    {Log::CategoryDeviceSetalarm, "Device Setalarm", 2100, 2107},
};

const Category* FindCategory(Log::LogCategories category)
{
    for (const Category& entry : kCategories)
        if (entry.category == category)
            return &entry;
    return nullptr;
}

// Said in the log with the category asked for.
const char* const kUnknownCategory = "Unknown operation log category";

// The start of a search: the time span, the category's types and the users.
// Throws for a category outside the vocabulary before anything runs.
std::string SearchHead(CSQLite3Params& params, Log::LogCategories category, const std::vector<unsigned int>& users,
                       long begin, long end)
{
    const Category* range = nullptr;
    if (category != Log::CategoryAll) {
        range = FindCategory(category);
        if (!range)
            throw CError(2, kUnknownCategory, 0);
    }
    std::string sql = "SELECT * FROM TLog_Operation WHERE (HappenTime >= ? AND HappenTime <= ?";
    params.emplace_back(StdTimeToString(begin));
    params.emplace_back(StdTimeToString(end));
    if (range) {
        // Every range is contiguous.
        sql += " AND LogType BETWEEN ? AND ?";
        params.emplace_back(range->first);
        params.emplace_back(range->last);
    }
    DataProcessSearch::AppendKeyList(sql, params, "CurrentUserLSH", users);
    return sql;
}

void Read(const CSQLite3Recordset& rs, tagOperationLog& log)
{
    log.LSH = static_cast<uint32_t>(rs.GetInt(0));
    log.DeviceLSH = static_cast<uint32_t>(rs.GetInt(1));
    log.GroupLSH = static_cast<uint32_t>(rs.GetInt(2));
    log.StreamLSH = static_cast<uint32_t>(rs.GetInt(3));
    log.HappenTime = rs.GetDateTime(4);
    log.LogType = static_cast<Log::LogTypeEnum>(rs.GetInt(5));
    CopyText(log.Content, rs.GetText(6));
    log.CurrentUserLSH = static_cast<uint32_t>(rs.GetInt(7));
    log.IsSnapshot = rs.GetInt(8) != 0;
    log.SnapShotFileLSH = static_cast<uint32_t>(rs.GetInt(9));
    log.IsClip = rs.GetInt(10) != 0;
    log.ClipFileLSH = static_cast<uint32_t>(rs.GetInt(11));
}

void Run(std::vector<tagOperationLog>& out, const std::string& sql, const CSQLite3Params& params)
{
    bool done = CBaseProcess::Query(sql, params, [&](const CSQLite3Recordset& rs) {
        tagOperationLog log;
        Read(rs, log);
        out.push_back(log);
    });
    if (!done)
        out.clear();
}

}  // namespace

const std::vector<tagOperationLog::Text>& tagOperationLog::Texts()
{
    static const std::vector<Text> texts = {
        {AddDevice, "Add Device"},
        {ModifyDevice, "Modify Device"},
        {RemoveDevice, "Remove Device"},
        {RemoteSetting, "Remote setting"},
        {AddNVR, "Add NVR"},
        {AddStreamMediaServer, "Add Stream Media Server"},
        {ModifyStreamMediaServer, "Modify Stream Media Server"},
        {RemoveStreamMediaServer, "Remove Stream Media Server"},
        {AddGroup, "Add Group"},
        {ModifyGroup, "Modify Group"},
        {RemoveGroup, "Remove Group"},
        {ImportCamera, "Import Camera"},
        {ModifyCamera, "Modify Camera"},
        {RemoveCamera, "Remove Camera"},
        {StartPreview, "Start Preview"},
        {StopPreview, "Stop Preview"},
        {PreviewSnapshot, "Preview Snapshot"},
        {StartPreviewRecord, "Start Preview Record"},
        {StopPreviewRecord, "Stop Preview Record"},
        {PTZControl, "PTZ Control"},
        {PTZControl, "Start auto turn"},
        {PTZControl, "Stop auto turn"},
        {PTZControl, "PTZ Preset Operation"},
        {PTZControl, "PTZ Cruise Operation"},
        {PTZControl, "PTZ Track Operation"},
        {StartVoiceTalk, "Start Voice Talk"},
        {StopVoiceTalk, "Stop Voice Talk"},
        {SynchronizeTime, "Synchronize Time"},
        {ChannelQualityConfig, "Quality configuration"},
        {ChannelQualityConfig, "Picture Settings: Brightness"},
        {ChannelQualityConfig, "Picture Settings: Contrast"},
        {ChannelQualityConfig, "Picture Settings: Saturation"},
        {ChannelQualityConfig, "Picture Settings: Hue"},
        {ChannelQualityConfig, "Picture Settings: Sharpness"},
        {ChannelQualityConfig, "Picture Settings: Noise Reduction"},
        {ChannelRecordConfig, "Record configuration"},
        {ChannelOSDConfig, "OSD configuration"},
        {ChannelTextDisplayConfig, "Text Display configuration"},
        {ChannelPrivacyZoneConfig, "Privacy Zone configuration"},
        {ChannelMotionDetectionConfig, "Motion Detection configuration"},
        {ChannelTamperingDetectionConfig, "Tampering Detection configuration"},
        {ChannelVideoLossDetectionConfig, "Video Loss Detection configuration"},
        {ChannelPTZConfig, "PTZ configuration"},
        {ChannelNetworkConnectionConfig, "Network Connection configuration"},
        {StartRemotePlayback, "Start Remote Playback"},
        {StartRemotePlayback, "Start Remote Playback Record"},
        {StartRemotePlayback, "Remote Recording Files Query"},
        {StopRemotePlayback, "Stop Remote Playback"},
        {StopRemotePlayback, "Stop Remote Playback Record"},
        {StartPlayback, "Start Playback"},
        {StartPlayback, "Remote Start Recording"},
        {StopPlayback, "Stop Playback"},
        {StopPlayback, "Remote Stop Recording"},
        {StartPlaybackDownload, "Start Playback Download"},
        {StartPlaybackDownload, "Start Remote Files Download"},
        {StopPlaybackDownload, "Stop Playback Download"},
        {StopPlaybackDownload, "Stop Remote Files Download"},
        {PlaybackSnapshot, "Playback Snapshot"},
        {PlaybackSnapshot, "Remote Playback Snapshot"},
        {PlaybackSnapshot, "Remote Capture"},
        {PreviewSnapshotFile, "Preview Snapshot File"},
        {StartLocalPlayback, "Start Local Playback"},
        {StopLocalPlayback, "Stop Local Playback"},
        {ExportClientConfigFile, "Export Client Config File"},
        {ImportClientConfigFile, "Import Client Config File"},
        {GeneralParamConfig, "General Param Configuration"},
        {GeneralParamConfig, "Synchronous Param Configuration"},
        {GeneralParamConfig, "Menu Output Mode Param Configuration"},
        {ScaleParamConfig, "Scale Param Configuration"},
        {ChannelParamConfig, "Channel Param Configuration"},
        {NetParamConfig, "Net Param Configuration"},
        {NetParamConfig, "RTSP Param Configuration"},
        {NTPParamConfig, "NTP Param Configuration"},
        {EmailParamConfig, "Email Param Configuration"},
        {DDNSParamConfig, "DDNS Param Configuration"},
        {WIFIParamConfig, "WIFI Param Configuration"},
        {AlarmInParamConfig, "Alarm In Param Configuration"},
        {AlarmInParamConfig, "Alarm In Holiday Param Configuration"},
        {AlarmOutParamConfig, "Alarm Out Param Configuration"},
        {AlarmOutParamConfig, "Alarm Out Holiday Param Configuration"},
        {UserParamConfig, "User Param Configuration"},
        {HDDParamConfig, "HDD Param Configuration"},
        {HDDParamConfig, "NFS Param Configuration"},
        {HDDParamConfig, "HDD Group Param Configuration"},
        {HDDParamConfig, "HDD Quota Configuration"},
        {ExceptionParamConfig, "Exception Param Configuration"},
        {ZeroChannelParamConfig, "Zero Channel Param Configuration"},
        {OtherParamConfig, "Other Param Configuration"},
        {RemoteFileQuery, "Remote File Query"},
        {RemoteFileQuery, "Remote SnapshotFile Query"},
        {RemoteFileQuery, "Remote File Backup"},
        {RemoteFileQuery, "Remote SnapshotFile Backup"},
        {HolidayParamConfig, "Holiday Param Configuration"},
        {LocalLogSearch, "Local Log Search"},
        {LocalLogBackup, "Local Log Backup"},
        {AddMap, "Add Map"},
        {ModifyMap, "Modify Map"},
        {RemoveMap, "Remove Map"},
        {AddHotspot, "Add hotspot"},
        {ModifyHotspot, "Modify hotspot"},
        {RemoveHotspot, "Remove hotspot"},
        {AddHotZone, "Add HotZone"},
        {ModifyHotZone, "Modify HotZone"},
        {RemoveHotZone, "Remove HotZone"},
        {EmailSendSuccess, "Email send success"},
        {EmailSendFailed, "Email send failed"},
        {LocalParametersSettings, "Local Parameters Settings"},
        {AddUser, "Add User"},
        {DeleteUser, "Delete User"},
        {ModifyUser, "Modify User"},
        {VoiceBroadcast, "Start Broadcast"},
        {VoiceBroadcast, "Stop Broadcast"},
        {SetArmed, "Set Armed"},
        {SetUnarmed, "Set Unarmed"},
    };
    return texts;
}

const char* tagOperationLog::CategoryName(LogCategories category)
{
    if (category == CategoryAll)
        return "All";
    const Category* entry = FindCategory(category);
    return entry ? entry->name : nullptr;
}

bool tagOperationLog::IsValidType(int type)
{
    for (const Category& entry : kCategories)
        if (type >= entry.first && type <= entry.last)
            return true;
    return false;
}

void COperationLogDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TLog_Operation;", {});
}

void COperationLogDataProcess::DeleteBefor(long time)
{
    CBaseProcess::Execute("DELETE FROM TLog_Operation WHERE (HappenTime < ?);", {StdTimeToString(time)});
}

void COperationLogDataProcess::InsertInto(const tagOperationLog& log)
{
    CBaseProcess::Execute("INSERT INTO TLog_Operation (DeviceLSH, GroupLSH, StreamLSH, HappenTime, LogType, Content, "
                          "CurrentUserLSH, IsSnapshot, SnapShotFileLSH, IsClip, ClipFileLSH) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                          {log.DeviceLSH, log.GroupLSH, log.StreamLSH, StdTimeToString(log.HappenTime), log.LogType,
                           log.Content, log.CurrentUserLSH, log.IsSnapshot, log.SnapShotFileLSH, log.IsClip,
                           log.ClipFileLSH});
}

void COperationLogDataProcess::Select(std::vector<tagOperationLog>& out, tagOperationLog::LogCategories category,
                                      std::vector<unsigned int> users, unsigned int groupLSH, unsigned int streamLSH,
                                      long begin, long end, unsigned int limit)
{
    CSQLite3Params params;
    std::string sql = SearchHead(params, category, users, begin, end);
    out.clear();
    const unsigned int none = static_cast<unsigned int>(-1);
    // A stream is filtered only within a group.
    if (groupLSH != none) {
        sql += " AND GroupLSH = ?";
        params.emplace_back(groupLSH);
        if (streamLSH != none) {
            sql += " AND StreamLSH = ?";
            params.emplace_back(streamLSH);
        }
    }
    sql += ") LIMIT ?";
    params.emplace_back(static_cast<long long>(limit));
    Run(out, sql, params);
}

void COperationLogDataProcess::SelectWithoutGroup(std::vector<tagOperationLog>& out,
                                                  tagOperationLog::LogCategories category,
                                                  std::vector<unsigned int> users, long begin, long end,
                                                  unsigned int limit)
{
    CSQLite3Params params;
    std::string sql = SearchHead(params, category, users, begin, end);
    out.clear();
    sql += " AND GroupLSH = -1) LIMIT ?";
    params.emplace_back(static_cast<long long>(limit));
    Run(out, sql, params);
}

}  // namespace Zelvio
