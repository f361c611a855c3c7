#pragma once

// Small side looks at database files through connections of the test's own,
// and the fixtures that the database file tests share.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ZelvioTest {

// Runs a text of statements (creating the file when missing); the SQLite error text, empty on success.
inline std::string ExecSQL(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open " + path;
    }
    char* error = nullptr;
    int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string text = result == SQLITE_OK ? "" : (error ? error : "error");
    sqlite3_free(error);
    sqlite3_close(db);
    return text;
}

// The first column of the first row as text: "<none>" without a row,
// "<null>" for NULL, "<error>" when the query fails.
inline std::string ScalarSQL(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string value = "<error>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // The client may be writing beside this read.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            int result = sqlite3_step(stmt);
            if (result == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                value = text ? reinterpret_cast<const char*>(text) : "<null>";
            } else if (result == SQLITE_DONE) {
                value = "<none>";
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

inline std::string VersionOf(const std::string& path)
{
    return ScalarSQL(path, "SELECT DatabaseVersion FROM TCfg_SystemParam WHERE ConfigType = 0");
}

// A copy of the template as an older client would have it: version 1.0.1.0,
// a settings column and a table that came later missing, its own settings
// row, one device row and an operation log of the older numbering.
inline std::string MakeOlderDatabase(
    const std::string& templatePath, const std::string& path, const std::string& deviceName = "Old gate")
{
    std::filesystem::copy_file(templatePath, path, std::filesystem::copy_options::overwrite_existing);
    std::string quoted;
    for (char c : deviceName)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return ExecSQL(path,
        "UPDATE TCfg_SystemParam SET DatabaseVersion = 100010000 WHERE ConfigType = 0;"
        "ALTER TABLE TCfg_SystemParam DROP COLUMN COMJoystick;"
        "INSERT INTO TCfg_SystemParam (ConfigType, LogRetentionTime) VALUES (1, 12);"
        "DROP TABLE TInfo_StreamOnWall;"
        "INSERT INTO TLog_Operation (LogType) VALUES (57);"
        "INSERT INTO TInfo_Device (Name, Address, Port) VALUES ('"
            + quoted + "', '10.0.0.7', 8000);");
}

// A copy of the template as the template was before it held the live view's
// saved state: the same version, without the three TState tables.
inline std::string MakeDatabaseWithoutStateTables(const std::string& templatePath, const std::string& path)
{
    std::filesystem::copy_file(templatePath, path, std::filesystem::copy_options::overwrite_existing);
    return ExecSQL(path, "DROP TABLE TState_Module; DROP TABLE TState_Stream; DROP TABLE TState_Group;");
}

// A copy of the template as a crash during a write leaves it: the file with
// changes of a transaction that never committed and its hot journal.
inline std::string MakeInterruptedDatabase(const std::string& templatePath, const std::string& path)
{
    const std::string source = path + ".writing";
    std::filesystem::copy_file(templatePath, source, std::filesystem::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return "cannot open";
    std::string error;
    char* message = nullptr;
    // A small cache makes the pager write changed pages before the commit.
    if (sqlite3_exec(db,
            "PRAGMA cache_size = 5; BEGIN; "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO TInfo_Device (Name, Address) SELECT 'unfinished', printf('%0300d', i) FROM n;",
            nullptr, nullptr, &message)
        != SQLITE_OK)
        error = message ? message : "error";
    sqlite3_free(message);
    if (error.empty()) {
        std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(
            source + "-journal", path + "-journal", std::filesystem::copy_options::overwrite_existing);
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::filesystem::remove(source);
    return error;
}

// A database that SQLite reports malformed once the table (the device table
// unless named) is read, while its settings row (and so its version) still
// reads.
inline std::string MakeDamagedDatabase(
    const std::string& templatePath, const std::string& path, const std::string& table = "TInfo_Device")
{
    std::filesystem::copy_file(templatePath, path, std::filesystem::copy_options::overwrite_existing);
    std::string error = ExecSQL(path,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO " + table + " (Name) SELECT printf('%0200d', i) FROM n;");
    if (!error.empty())
        return error;
    // The table's root page: overwrite its page header with noise.
    std::string page = ScalarSQL(path, "SELECT rootpage FROM sqlite_master WHERE name = '" + table + "'");
    std::string size = ScalarSQL(path, "PRAGMA page_size");
    long offset = (std::stol(page) - 1) * std::stol(size);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    const std::string noise(64, '\x7f');
    file.write(noise.data(), std::streamsize(noise.size()));
    return file ? "" : "cannot write";
}

} // namespace ZelvioTest
