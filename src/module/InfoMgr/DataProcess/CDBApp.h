#pragma once

#include "Public/CBaseErrorCode.h"

#include <string>
#include <vector>

namespace Zelvio {

class CSQLite3Conn;

// Operations on whole client database files. Failures are kept in the last
// error code and m_strErrorMsg.
class CDBApp : public CBaseErrorCode {
public:
    static const uint32_t kSourceNewer = 0x10002;
    static const uint32_t kCompareFailed = 0x10003;
    static const uint32_t kNoVersion = 0x10004;

    // The stored version integer; -1 (code 0x10004) without the settings row.
    // SQLite failures leave as CSQlite3Error.
    int GetDBVersion(CSQLite3Conn& conn);
    // The same on a read-only connection of its own; -1 on any failure.
    int GetDBVersion(const std::string& path);
    // True when both files carry the same stored version (two unreadable
    // ones count as equal).
    bool Compare(const std::string& first, const std::string& second);
    // Names folder + "video/", "capture/" and "config/" in the settings row.
    // SQLite failures leave as CSQlite3Error.
    bool ChangeDefaultSysPath(const std::string& database, const std::string& folder);

    // Copies the content of the source database into the target (same or
    // newer schema), table by table, converting rows where the transfer
    // crosses certain versions; level 1 leaves the alarm and system logs
    // out. Only the target's own tables and columns are written: a table or
    // column that the target lacks is skipped with a log line. False (code
    // 0x10002) when the source is newer; SQLite failures leave as
    // CSQlite3Error.
    bool ImportData(const std::string& source, const std::string& target, unsigned level);

    // Every table of the file, in schema order.
    static void GetTableNames(std::vector<std::string>& names, CSQLite3Conn& conn);
    static void ExcludedByLevel(std::vector<std::string>& names, unsigned level);
    // Both return the commit's SQLite result (0 on success).
    static int ClearDataOfTables(CSQLite3Conn& conn, const std::vector<std::string>& names);
    static int ImportDataOfTables(
        CSQLite3Conn& source, CSQLite3Conn& target, const std::vector<std::string>& names);
    // Copies the rows of one query on the source into one target table, by
    // column name, each value bound as it is stored (a NULL stays NULL where
    // the column allows it, else the column takes its default).
    static void ImportDataOfSingle(
        CSQLite3Conn& source, CSQLite3Conn& target, const std::string& table, const std::string& select);

    static bool ImportSystemParam(
        CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion);
    // False, writing nothing, when the source's template count is missing or
    // not a multiple of 11.
    static bool ImportRecordSchedule(
        CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion);
    static bool ImportSnapshotFiles(
        CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion);
    static bool ImportClipFiles(
        CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion);
    static bool ImportLogOperation(
        CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion);
    static bool ImportUserPermission(
        CSQLite3Conn& source, CSQLite3Conn& target, int sourceVersion, int targetVersion);

    const std::string& GetErrorMsg() const { return m_strErrorMsg; }

private:
    void Fail(uint32_t code, const std::string& message);

    std::string m_strErrorMsg;
};

} // namespace Zelvio
