#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Zelvio {

// A forward-only cursor over one compiled statement. After Attach the first
// row is current. Only SQLITE_DONE ends the rows: any other step failure
// throws CSQlite3Error, so a failing query never looks like a short result.
class CSQLite3Recordset {
public:
    CSQLite3Recordset();
    ~CSQLite3Recordset();
    CSQLite3Recordset(const CSQLite3Recordset&) = delete;
    CSQLite3Recordset& operator=(const CSQLite3Recordset&) = delete;

    // Takes the statement (the connection is borrowed) and steps once.
    bool Attach(sqlite3* db, sqlite3_stmt* stmt);
    bool First();
    bool Next();
    void Detach();

    bool IsEOF() const { return m_eof; }
    int GetColumnCount() const { return m_columnCount; }

    int GetFieldIndex(const std::string& name) const;
    bool GetFieldNames(std::vector<std::string>& names) const;

    std::string GetString(int index) const;
    // The same text without a copy, valid until the cursor moves: for rows
    // read into fixed fields.
    std::string_view GetText(int index) const;
    int GetInt(int index) const;
    int64_t GetInt64(int index) const;
    double GetDouble(int index) const;
    int GetFieldType(int index) const;
    std::string GetFieldName(int index) const;
    // A stored "hh:mm:ss" as that time of day on 4 January 1970 (local).
    time_t GetTime(int index) const;
    // A stored "%Y-%m-%d %H:%M:%S" local date and time.
    time_t GetDateTime(int index) const;

    std::string GetString(const std::string& name) const;
    int GetInt(const std::string& name) const;
    int64_t GetInt64(const std::string& name) const;
    double GetDouble(const std::string& name) const;
    time_t GetTime(const std::string& name) const;
    time_t GetDateTime(const std::string& name) const;

private:
    void Step();
    void CheckIndex(int index) const;
    int IndexOf(const std::string& name) const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
    int m_columnCount;
    bool m_eof;
};

}  // namespace Zelvio
