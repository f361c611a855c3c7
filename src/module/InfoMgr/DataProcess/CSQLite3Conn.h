#pragma once

#include "CSQLite3Value.h"

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Zelvio {

class CSQLite3Recordset;

// One SQLite connection, serialized mode, extended result codes on. Values
// reach statements only as bound parameters.
class CSQLite3Conn {
public:
    CSQLite3Conn();
    ~CSQLite3Conn();
    CSQLite3Conn(const CSQLite3Conn&) = delete;
    CSQLite3Conn& operator=(const CSQLite3Conn&) = delete;

    // Creates the file when none exists. Throws CSQlite3Error, leaving the
    // connection closed.
    void Open(const std::string& path);
    // Opens an existing file for reading only; never creates one. Throws
    // CSQlite3Error, leaving the connection closed.
    void OpenReadOnly(const std::string& path);
    // Commits what is open, then closes; false (still open) while a
    // statement of this connection is alive.
    bool Close();

    // Runs a text of constant statements (no values). False when closed.
    bool Execute(const std::string& sql);
    // Runs one statement with its values until it is done. The compiled
    // statement is kept for the next run of the same text.
    bool Execute(const std::string& sql, const CSQLite3Params& params);
    // Compiles the first statement, binds its values and hands it to rs with
    // its first row current; an empty text leaves rs as it was.
    bool Execute(const std::string& sql, CSQLite3Recordset& rs, const CSQLite3Params& params = {});

    sqlite3* GetHandle() const { return m_db; }

private:
    void OpenWith(const std::string& path, int flags);
    // The kept statement of a text, compiled at its first use; null for a
    // text without a statement.
    sqlite3_stmt* Kept(const std::string& sql);
    void FinalizeKept();

    sqlite3* m_db;
    // Logs and other rows are written one statement at a time: compiling the
    // same text for every row cost more than running it.
    std::unordered_map<std::string, sqlite3_stmt*> m_kept;
};

} // namespace Zelvio
