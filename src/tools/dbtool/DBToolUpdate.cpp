#include "DBToolUpdate.h"

#include "DBToolExit.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

DatabasePtr OpenDatabase(const std::string& path, int flags)
{
    sqlite3* raw = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    DatabasePtr db(raw);
    if (result != SQLITE_OK)
        throw Failure(path + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result)));
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

StatementPtr Prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        throw Failure(std::string(sqlite3_errmsg(db)) + " in: " + sql);
    return StatementPtr(raw);
}

bool StepRow(sqlite3* db, sqlite3_stmt* stmt)
{
    int result = sqlite3_step(stmt);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        throw Failure(sqlite3_errmsg(db));
    return false;
}

void Run(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw Failure(text + " in: " + sql);
    }
}

// Names come from the files' own schema; quoted so that no name can end the
// identifier.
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

std::string Lower(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::vector<std::string> Tables(sqlite3* db)
{
    std::vector<std::string> names;
    StatementPtr stmt = Prepare(db,
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY name");
    while (StepRow(db, stmt.get()))
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    return names;
}

std::vector<std::string> Columns(sqlite3* db, const std::string& table)
{
    std::vector<std::string> names;
    StatementPtr stmt = Prepare(db, "PRAGMA table_info(" + Quote(table) + ")");
    while (StepRow(db, stmt.get()))
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1)));
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    const std::string key = Lower(name);
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return Lower(n) == key; });
}

int ReadVersion(sqlite3* db)
{
    StatementPtr stmt = Prepare(db, "SELECT DatabaseVersion FROM TCfg_SystemParam WHERE ConfigType = 0");
    return StepRow(db, stmt.get()) ? sqlite3_column_int(stmt.get(), 0) : -1;
}

void CopyTable(sqlite3* source, sqlite3* target, const std::string& table)
{
    std::vector<std::string> targetColumns = Columns(target, table);
    std::vector<std::string> common;
    for (const std::string& column : Columns(source, table)) {
        if (Contains(targetColumns, column))
            common.push_back(column);
    }
    Run(target, "DELETE FROM " + Quote(table));
    if (common.empty())
        return;
    std::string list;
    std::string marks;
    for (const std::string& column : common) {
        list += (list.empty() ? "" : ", ") + Quote(column);
        marks += marks.empty() ? "?" : ", ?";
    }
    StatementPtr select = Prepare(source, "SELECT " + list + " FROM " + Quote(table));
    StatementPtr insert
        = Prepare(target, "INSERT INTO " + Quote(table) + " (" + list + ") VALUES (" + marks + ")");
    const int count = int(common.size());
    while (StepRow(source, select.get())) {
        for (int i = 0; i < count; ++i) {
            if (sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(select.get(), i)) != SQLITE_OK)
                throw Failure(sqlite3_errmsg(target));
        }
        StepRow(target, insert.get());
        sqlite3_reset(insert.get());
        sqlite3_clear_bindings(insert.get());
    }
}

} // namespace

int UpdateDatabase(const std::string& source, const std::string& target, unsigned level, std::string& error)
{
    (void)level; // every shared table is carried at each level for now
    try {
        DatabasePtr from = OpenDatabase(source, SQLITE_OPEN_READONLY);
        DatabasePtr to = OpenDatabase(target, SQLITE_OPEN_READWRITE);
        const int sourceVersion = ReadVersion(from.get());
        const int targetVersion = ReadVersion(to.get());
        if (targetVersion <= 0)
            throw Failure(target + ": no valid database version");
        if (sourceVersion > targetVersion)
            throw Failure(source + ": its version is newer than the target's");
        Run(to.get(), "BEGIN IMMEDIATE");
        try {
            std::vector<std::string> targetTables = Tables(to.get());
            for (const std::string& table : Tables(from.get())) {
                if (Contains(targetTables, table))
                    CopyTable(from.get(), to.get(), table);
            }
            StatementPtr update
                = Prepare(to.get(), "UPDATE TCfg_SystemParam SET DatabaseVersion = ? WHERE ConfigType = 0");
            sqlite3_bind_int(update.get(), 1, targetVersion);
            StepRow(to.get(), update.get());
            if (sqlite3_changes(to.get()) == 0)
                throw Failure(source + ": no settings row to carry the version");
            update.reset();
            Run(to.get(), "COMMIT");
        } catch (...) {
            sqlite3_exec(to.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return kExitSuccess;
    } catch (const Failure& failure) {
        error = failure.what();
        return kExitDatabase;
    }
}
