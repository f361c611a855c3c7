// The table-by-table transfer of CDBApp.
#include "CDBApp.h"

#include "CSQLite3Conn.h"
#include "CSQLite3Recordset.h"
#include "CSQlite3Error.h"

#include <sqlite3.h>

#include <algorithm>

namespace Zelvio {

namespace {

const int kScheduleThreshold = 100009999;
const int kLogThreshold = 100010000;
const int kSettingsThreshold = 100019999;

const char* const kSpecialTables[] = { "TCfg_SystemParam", "TCfg_RecordSchedule", "TCfg_RecordingTime",
    "TInfo_SnapshotFile", "TInfo_ClipFile", "TLog_Operation", "TInfo_UserPermission" };
const char* const kLevelOneTables[] = { "TLog_Alarm", "TLog_Operation", "TLog_System" };
const int kDefaultTemplates[] = { 1, 2, 3, 12, 13, 23, 24, 34, 35, 45, 46 };

bool Crosses(int sourceVersion, int targetVersion, int threshold)
{
    return sourceVersion <= threshold && targetVersion > threshold;
}

// Table names come from the source file's own schema: quoted, so that no
// name can end the identifier.
std::string Quote(const std::string& name)
{
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

void Begin(CSQLite3Conn& conn)
{
    sqlite3_exec(conn.GetHandle(), "begin immediate;", nullptr, nullptr, nullptr);
}

int Commit(CSQLite3Conn& conn)
{
    return sqlite3_exec(conn.GetHandle(), "commit", nullptr, nullptr, nullptr);
}

// One table emptied and refilled from the same table of the source.
void Refill(
    CSQLite3Conn& source, CSQLite3Conn& target, const std::string& table, const std::string& where = "")
{
    target.Execute("DELETE FROM " + table + where);
    CDBApp::ImportDataOfSingle(source, target, table, "SELECT * FROM " + table + where);
}

} // namespace

bool CDBApp::ImportData(const std::string& source, const std::string& target, unsigned level)
{
    CSQLite3Conn from;
    CSQLite3Conn to;
    from.OpenReadOnly(source);
    to.Open(target);
    const int sourceVersion = GetDBVersion(from);
    const int targetVersion = GetDBVersion(to);
    if (targetVersion < sourceVersion) {
        from.Close();
        to.Close();
        Fail(kSourceNewer,
            "The version of source DB  is higher than tagert DB.Source DB version: "
                + std::to_string(sourceVersion) + ", target DB version: " + std::to_string(targetVersion));
        return false;
    }

    std::vector<std::string> names;
    GetTableNames(names, from);
    std::vector<std::string> excluded;
    ExcludedByLevel(excluded, level);
    excluded.insert(excluded.end(), std::begin(kSpecialTables), std::end(kSpecialTables));
    names.erase(std::remove_if(names.begin(), names.end(),
                    [&](const std::string& name) {
                        // SQLite keeps its own tables itself.
                        return name.rfind("sqlite_", 0) == 0
                            || std::find(excluded.begin(), excluded.end(), name) != excluded.end();
                    }),
        names.end());
    ClearDataOfTables(to, names);
    ImportDataOfTables(from, to, names);

    ImportSystemParam(from, to, sourceVersion, targetVersion);
    ImportRecordSchedule(from, to, sourceVersion, targetVersion);
    ImportSnapshotFiles(from, to, sourceVersion, targetVersion);
    ImportClipFiles(from, to, sourceVersion, targetVersion);
    ImportLogOperation(from, to, sourceVersion, targetVersion);
    ImportUserPermission(from, to, sourceVersion, targetVersion);
    return true;
}

void CDBApp::GetTableNames(std::vector<std::string>& names, CSQLite3Conn& conn)
{
    names.clear();
    CSQLite3Recordset rs;
    conn.Execute("SELECT name FROM sqlite_master WHERE type = 'table'", rs);
    for (; !rs.IsEOF(); rs.Next())
        names.push_back(rs.GetString(0));
}

void CDBApp::ExcludedByLevel(std::vector<std::string>& names, unsigned level)
{
    if (level == 1)
        names.assign(std::begin(kLevelOneTables), std::end(kLevelOneTables));
    else if (level == 0)
        names.clear();
}

int CDBApp::ClearDataOfTables(CSQLite3Conn& conn, const std::vector<std::string>& names)
{
    Begin(conn);
    for (const std::string& name : names)
        conn.Execute("DELETE FROM " + Quote(name));
    return Commit(conn);
}

int CDBApp::ImportDataOfTables(
    CSQLite3Conn& source, CSQLite3Conn& target, const std::vector<std::string>& names)
{
    Begin(target);
    for (const std::string& name : names)
        ImportDataOfSingle(source, target, Quote(name), "SELECT * FROM " + Quote(name));
    return Commit(target);
}

void CDBApp::ImportDataOfSingle(
    CSQLite3Conn& source, CSQLite3Conn& target, const std::string& table, const std::string& select)
{
    CSQLite3Recordset rs;
    source.Execute(select, rs);
    if (rs.IsEOF())
        return;
    std::vector<std::string> columns;
    rs.GetFieldNames(columns);
    std::vector<int> kinds;
    std::string list;
    std::string marks;
    for (size_t i = 0; i < columns.size(); ++i) {
        kinds.push_back(rs.GetFieldType(int(i)));
        list += (i ? ", " : "") + Quote(columns[i]);
        marks += i ? ", ?" : "?";
    }
    const std::string insert = "INSERT INTO " + table + " (" + list + ") VALUES (" + marks + ")";
    for (; !rs.IsEOF(); rs.Next()) {
        CSQLite3Params values;
        for (size_t i = 0; i < columns.size(); ++i) {
            const int index = int(i);
            if (kinds[i] == SQLITE_INTEGER)
                values.emplace_back(static_cast<long long>(rs.GetInt64(index)));
            else if (kinds[i] == SQLITE_FLOAT)
                values.emplace_back(rs.GetDouble(index));
            else
                values.emplace_back(rs.GetString(index)); // NULL becomes the empty text
        }
        target.Execute(insert, values);
    }
}

bool CDBApp::ImportSystemParam(
    CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion)
{
    Begin(target);
    Refill(source, target, "TCfg_SystemParam", " WHERE ConfigType != 0");
    if (Crosses(sourceVersion, targetVersion, kSettingsThreshold))
        target.Execute(
            "UPDATE TCfg_SystemParam SET NetworkPerformance = 0, PlayPerformance = 0, DisplayScale = 0, "
            "IsAutoSyncTime = 0, SyncTime = '00:00:00' WHERE ConfigType != 0");
    Commit(target);
    return true;
}

bool CDBApp::ImportRecordSchedule(
    CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion)
{
    Begin(target);
    if (!Crosses(sourceVersion, targetVersion, kScheduleThreshold)) {
        target.Execute("DELETE FROM TCfg_RecordSchedule");
        target.Execute("DELETE FROM TCfg_RecordingTime");
        ImportDataOfSingle(source, target, "TCfg_RecordSchedule", "SELECT * FROM TCfg_RecordSchedule");
        ImportDataOfSingle(source, target, "TCfg_RecordingTime", "SELECT * FROM TCfg_RecordingTime");
        Commit(target);
        return true;
    }

    int count = 0;
    {
        CSQLite3Recordset rs;
        source.Execute("SELECT COUNT(DISTINCT(TemplateNo)) FROM TCfg_RecordSchedule", rs);
        if (rs.IsEOF() || (count = rs.GetInt(0)) % 11 != 0) {
            // Nothing was written: the open transaction is ended empty.
            Commit(target);
            return false;
        }
    }
    for (int m = 1; m <= count; ++m) {
        if (std::find(std::begin(kDefaultTemplates), std::end(kDefaultTemplates), m)
            != std::end(kDefaultTemplates))
            continue;
        int type = -1; // the source row's own
        if (m >= 12 && m <= 22)
            type = 3;
        else if (m >= 23 && m <= 33)
            type = 4;
        else if (m >= 34 && m <= 44)
            type = 5;
        else if (m >= 45 && m <= 55)
            type = 6;
        target.Execute("DELETE FROM TCfg_RecordingTime WHERE RecordScheduleLSH IN ( SELECT LSH FROM "
                       "TCfg_RecordSchedule WHERE TemplateNo = ?)",
            CSQLite3Params { m });
        for (int d = 0; d <= 6; ++d) {
            CSQLite3Recordset rs;
            source.Execute(
                "SELECT BeginTime, EndTime, RecordType FROM TCfg_RecordingTime WHERE RecordScheduleLSH IN "
                "( SELECT LSH FROM TCfg_RecordSchedule WHERE DayOfWeek = ? AND TemplateNo = ?) ORDER BY "
                "BeginTime",
                rs, { d, m });
            for (; !rs.IsEOF(); rs.Next()) {
                target.Execute(
                    "INSERT INTO TCfg_RecordingTime (BeginTime, EndTime, RecordType, RecordScheduleLSH) "
                    "VALUES (?, ?, ?, ?)",
                    { rs.GetString(0), rs.GetString(1), type < 0 ? rs.GetInt(2) : type,
                        8 * (m - 1) + d + 1 });
            }
        }
    }
    Commit(target);
    return true;
}

bool CDBApp::ImportSnapshotFiles(
    CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion)
{
    Begin(target);
    Refill(source, target, "TInfo_SnapshotFile");
    if (Crosses(sourceVersion, targetVersion, kSettingsThreshold))
        target.Execute("UPDATE TInfo_SnapshotFile SET FileSize = 0 WHERE FileSize is null");
    Commit(target);
    return true;
}

bool CDBApp::ImportClipFiles(CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion)
{
    Begin(target);
    Refill(source, target, "TInfo_ClipFile");
    if (Crosses(sourceVersion, targetVersion, kSettingsThreshold))
        target.Execute("UPDATE TInfo_ClipFile SET FileSize = 0 WHERE FileSize is null");
    Commit(target);
    return true;
}

bool CDBApp::ImportLogOperation(
    CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion)
{
    // The old sequential types: first, last, and what is added.
    static const int kRenumbering[][3] = {
        { 15, 20, 85 },
        { 21, 27, 179 },
        { 28, 28, 272 },
        { 29, 30, 371 },
        { 31, 31, 469 },
        { 32, 41, 568 },
        { 42, 42, 658 },
        { 43, 43, 757 },
        { 50, 50, 850 },
        { 51, 52, 949 },
        { 53, 56, 1047 },
        { 57, 72, 1143 },
        { 73, 73, 1227 },
        { 74, 74, 1326 },
        { 75, 80, 1425 },
        { 81, 82, 1519 },
        { 83, 92, 1617 },
        { 93, 93, 1707 },
        { 94, 96, 1806 },
    };
    Begin(target);
    Refill(source, target, "TLog_Operation");
    if (Crosses(sourceVersion, targetVersion, kLogThreshold)) {
        for (const auto& row : kRenumbering)
            target.Execute(
                "UPDATE TLog_Operation SET LogType = LogType + ? WHERE (LogType >= ? AND LogType <= ?)",
                { row[2], row[0], row[1] });
    }
    Commit(target);
    return true;
}

bool CDBApp::ImportUserPermission(
    CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion)
{
    Begin(target);
    Refill(source, target, "TInfo_UserPermission");
    if (Crosses(sourceVersion, targetVersion, kSettingsThreshold)) {
        target.Execute("UPDATE TInfo_UserPermission SET PermissionType = 101, DeviceLSH = (SELECT "
                       "Tinfo_Channel.DeviceLSH FROM Tinfo_Channel WHERE Tinfo_Channel.LSH = (SELECT "
                       "Tinfo_Stream.ChannelLSH FROM Tinfo_Stream WHERE Tinfo_stream.LSH = "
                       "TInfo_UserPermission.Streamlsh and PermissionType = 11)) WHERE PermissionType = 11;");
        target.Execute("DELETE FROM TInfo_UserPermission WHERE StreamLSH NOT IN (SELECT MIN(StreamLSH) FROM "
                       "TInfo_UserPermission WHERE PermissionType = 101 GROUP BY DeviceLSH);");
    }
    Commit(target);
    return true;
}

} // namespace Zelvio
