// The table-by-table transfer of CDBApp.
#include "CDBApp.h"

#include "CSQLite3Conn.h"
#include "CSQLite3Recordset.h"
#include "CSQlite3Error.h"

#include "Log/LogService.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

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

// Names in statements are always the target's own, quoted.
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

// A name of the source file as a log shows it: control characters could
// forge or break lines.
std::string Shown(const std::string& name)
{
    std::string shown = name;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return shown;
}

// SQLite names compare without regard to ASCII case.
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool Listed(const std::vector<std::string>& names, const std::string& name)
{
    return std::any_of(
        names.begin(), names.end(), [&](const std::string& listed) { return SameName(listed, name); });
}

// The file's own spelling of a table it has; empty when it has none.
std::string KnownTable(CSQLite3Conn& conn, const std::string& name)
{
    CSQLite3Recordset rs;
    conn.Execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", rs, { name });
    return rs.IsEOF() ? std::string() : rs.GetString(0);
}

struct TargetColumn {
    std::string name;
    bool notNull;
    bool hasDefault;
};

std::vector<TargetColumn> TargetColumns(CSQLite3Conn& conn, const std::string& table)
{
    std::vector<TargetColumn> columns;
    CSQLite3Recordset rs;
    conn.Execute("SELECT name, \"notnull\", dflt_value IS NOT NULL FROM pragma_table_info(?)", rs, { table });
    for (; !rs.IsEOF(); rs.Next())
        columns.push_back({ rs.GetString(0), rs.GetInt(1) != 0, rs.GetInt(2) != 0 });
    return columns;
}

void Begin(CSQLite3Conn& conn)
{
    sqlite3_exec(conn.GetHandle(), "begin immediate;", nullptr, nullptr, nullptr);
}

int Commit(CSQLite3Conn& conn)
{
    return sqlite3_exec(conn.GetHandle(), "commit", nullptr, nullptr, nullptr);
}

// A fixed table that one of the two files lacks is left as the target has
// it, so that a table that came or went between versions does not stop the
// rest of the transfer.
bool BothHave(CSQLite3Conn& source, CSQLite3Conn& target, const std::string& table)
{
    if (KnownTable(target, table).empty()) {
        ZLOG(INF, "[CDBApp][ImportData] target has no table %s, skipped", Shown(table).c_str());
        return false;
    }
    if (KnownTable(source, table).empty()) {
        ZLOG(INF, "[CDBApp][ImportData] source has no table %s, target rows kept", Shown(table).c_str());
        return false;
    }
    return true;
}

// One table emptied and refilled from the same table of the source; false
// when one of the files lacks it.
bool Refill(
    CSQLite3Conn& source, CSQLite3Conn& target, const std::string& table, const std::string& where = "")
{
    if (!BothHave(source, target, table))
        return false;
    target.Execute("DELETE FROM " + table + where);
    CDBApp::ImportDataOfSingle(source, target, table, "SELECT * FROM " + table + where);
    return true;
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

    std::vector<std::string> sourceNames;
    GetTableNames(sourceNames, from);
    std::vector<std::string> excluded;
    ExcludedByLevel(excluded, level);
    excluded.insert(excluded.end(), std::begin(kSpecialTables), std::end(kSpecialTables));
    // Only tables that the target knows take part, under the target's own
    // names: nothing read from the source's schema reaches a statement.
    std::vector<std::string> names;
    for (const std::string& name : sourceNames) {
        // SQLite keeps its own tables itself.
        if (name.rfind("sqlite_", 0) == 0 || Listed(excluded, name))
            continue;
        const std::string known = KnownTable(to, name);
        if (known.empty()) {
            ZLOG(INF, "[CDBApp][ImportData] target has no table %s, skipped", Shown(name).c_str());
            continue;
        }
        if (!Listed(names, known))
            names.push_back(known);
    }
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
    for (const std::string& name : names) {
        const std::string known = KnownTable(conn, name);
        if (known.empty())
            ZLOG(INF, "[CDBApp][ClearDataOfTables] no table %s, skipped", Shown(name).c_str());
        else
            conn.Execute("DELETE FROM " + Quote(known));
    }
    return Commit(conn);
}

int CDBApp::ImportDataOfTables(
    CSQLite3Conn& source, CSQLite3Conn& target, const std::vector<std::string>& names)
{
    Begin(target);
    for (const std::string& name : names) {
        const std::string known = KnownTable(target, name);
        if (known.empty()) {
            ZLOG(INF, "[CDBApp][ImportDataOfTables] target has no table %s, skipped", Shown(name).c_str());
            continue;
        }
        // The source is asked under the target's name (SQLite finds it
        // whatever its case there).
        if (KnownTable(source, known).empty()) {
            ZLOG(INF, "[CDBApp][ImportDataOfTables] source has no table %s, skipped", Shown(known).c_str());
            continue;
        }
        ImportDataOfSingle(source, target, known, "SELECT * FROM " + Quote(known));
    }
    return Commit(target);
}

void CDBApp::ImportDataOfSingle(
    CSQLite3Conn& source, CSQLite3Conn& target, const std::string& table, const std::string& select)
{
    const std::string known = KnownTable(target, table);
    if (known.empty()) {
        ZLOG(INF, "[CDBApp][ImportDataOfSingle] target has no table %s, skipped", Shown(table).c_str());
        return;
    }
    const std::vector<TargetColumn> targetColumns = TargetColumns(target, known);

    CSQLite3Recordset rs;
    source.Execute(select, rs);
    if (rs.IsEOF())
        return;
    std::vector<std::string> sourceColumns;
    rs.GetFieldNames(sourceColumns);
    // Each source column that the target has, with the target's column.
    std::vector<std::pair<int, const TargetColumn*>> copied;
    for (size_t i = 0; i < sourceColumns.size(); ++i) {
        auto column = std::find_if(targetColumns.begin(), targetColumns.end(),
            [&](const TargetColumn& c) { return SameName(c.name, sourceColumns[i]); });
        if (column == targetColumns.end()) {
            ZLOG(INF, "[CDBApp][ImportDataOfSingle] target table %s has no column %s, skipped",
                known.c_str(), Shown(sourceColumns[i]).c_str());
            continue;
        }
        copied.emplace_back(int(i), &*column);
    }
    if (copied.empty())
        return;

    // The target keeps its compiled inserts, so a table of many rows (the
    // logs) compiles each statement text once.
    for (; !rs.IsEOF(); rs.Next()) {
        std::string list;
        std::string marks;
        CSQLite3Params values;
        for (const auto& [index, column] : copied) {
            CSQLite3Value value;
            switch (rs.GetFieldType(index)) {
            case SQLITE_INTEGER:
                value = static_cast<long long>(rs.GetInt64(index));
                break;
            case SQLITE_FLOAT:
                value = rs.GetDouble(index);
                break;
            case SQLITE_BLOB:
                value = CSQLite3Value::MakeBlob(rs.GetString(index));
                break;
            case SQLITE_NULL:
                if (!column->notNull)
                    break; // stays NULL
                if (column->hasDefault)
                    continue; // left out: the column takes its default
                value = std::string(); // a column that has neither NULL nor a default
                break;
            default:
                value = rs.GetString(index);
                break;
            }
            list += (list.empty() ? "" : ", ") + Quote(column->name);
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(std::move(value));
        }
        if (values.empty())
            target.Execute("INSERT INTO " + Quote(known) + " DEFAULT VALUES", values);
        else
            target.Execute("INSERT INTO " + Quote(known) + " (" + list + ") VALUES (" + marks + ")", values);
    }
}

bool CDBApp::ImportSystemParam(
    CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion)
{
    Begin(target);
    if (Refill(source, target, "TCfg_SystemParam", " WHERE ConfigType != 0")
        && Crosses(sourceVersion, targetVersion, kSettingsThreshold))
        target.Execute(
            "UPDATE TCfg_SystemParam SET NetworkPerformance = 0, PlayPerformance = 0, DisplayScale = 0, "
            "IsAutoSyncTime = 0, SyncTime = '00:00:00' WHERE ConfigType != 0");
    Commit(target);
    return true;
}

bool CDBApp::ImportRecordSchedule(
    CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion)
{
    if (!BothHave(source, target, "TCfg_RecordSchedule") || !BothHave(source, target, "TCfg_RecordingTime"))
        return false;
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
    if (Refill(source, target, "TInfo_SnapshotFile") && Crosses(sourceVersion, targetVersion, kSettingsThreshold))
        target.Execute("UPDATE TInfo_SnapshotFile SET FileSize = 0 WHERE FileSize is null");
    Commit(target);
    return true;
}

bool CDBApp::ImportClipFiles(CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion)
{
    Begin(target);
    if (Refill(source, target, "TInfo_ClipFile") && Crosses(sourceVersion, targetVersion, kSettingsThreshold))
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
    if (Refill(source, target, "TLog_Operation") && Crosses(sourceVersion, targetVersion, kLogThreshold)) {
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
    if (Refill(source, target, "TInfo_UserPermission")
        && Crosses(sourceVersion, targetVersion, kSettingsThreshold)) {
        // A right on a camera becomes the right on its device. A camera that
        // no longer leads to a device keeps its old row, which grants
        // nothing, rather than failing the transfer.
        target.Execute("UPDATE TInfo_UserPermission SET PermissionType = 101, DeviceLSH = (SELECT "
                       "TInfo_Channel.DeviceLSH FROM TInfo_Channel, TInfo_Stream WHERE TInfo_Channel.LSH = "
                       "TInfo_Stream.ChannelLSH AND TInfo_Stream.LSH = TInfo_UserPermission.StreamLSH) "
                       "WHERE PermissionType = 11 AND EXISTS (SELECT 1 FROM TInfo_Channel, TInfo_Stream "
                       "WHERE TInfo_Channel.LSH = TInfo_Stream.ChannelLSH AND TInfo_Stream.LSH = "
                       "TInfo_UserPermission.StreamLSH);");
        // Several cameras of one device gave one user the same device right
        // several times: one row per user and device is kept. Rows of other
        // kinds are not touched.
        target.Execute("DELETE FROM TInfo_UserPermission WHERE PermissionType = 101 AND rowid NOT IN (SELECT "
                       "MIN(rowid) FROM TInfo_UserPermission WHERE PermissionType = 101 GROUP BY UserLSH, "
                       "DeviceLSH);");
    }
    Commit(target);
    return true;
}

} // namespace Zelvio
