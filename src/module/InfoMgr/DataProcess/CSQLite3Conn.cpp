#include "CSQLite3Conn.h"

#include "CSQLite3Recordset.h"
#include "CSQlite3Error.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <memory>

namespace Zelvio {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

[[noreturn]] void ThrowLast(sqlite3* db)
{
    throw CSQlite3Error(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

// Statements kept per connection; more distinct texts than this start afresh.
const size_t kKeptLimit = 64;
// How long a statement waits for another connection's lock on the file.
const int kBusyTimeoutMs = 5000;

void Bind(sqlite3* db, sqlite3_stmt* raw, const CSQLite3Params& params);

StatementPtr Prepare(sqlite3* db, const std::string& sql, const CSQLite3Params& params)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        ThrowLast(db);
    StatementPtr stmt(raw);
    if (!stmt)
        return stmt;
    Bind(db, raw, params);
    return stmt;
}

void Bind(sqlite3* db, sqlite3_stmt* raw, const CSQLite3Params& params)
{
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(raw))
        throw CSQlite3Error(SQLITE_RANGE, "statement parameters and values do not match");
    for (size_t i = 0; i < params.size(); ++i) {
        const CSQLite3Value& value = params[i];
        int position = static_cast<int>(i) + 1;
        int result = SQLITE_OK;
        switch (value.GetKind()) {
        case CSQLite3Value::Null:
            result = sqlite3_bind_null(raw, position);
            break;
        case CSQLite3Value::Integer:
            result = sqlite3_bind_int64(raw, position, value.GetInteger());
            break;
        case CSQLite3Value::Real:
            result = sqlite3_bind_double(raw, position, value.GetReal());
            break;
        case CSQLite3Value::Text:
            result = sqlite3_bind_text(raw, position, value.GetText().data(),
                static_cast<int>(value.GetText().size()), SQLITE_TRANSIENT);
            break;
        case CSQLite3Value::Blob:
            result = sqlite3_bind_blob(raw, position, value.GetText().data(),
                static_cast<int>(value.GetText().size()), SQLITE_TRANSIENT);
            break;
        }
        if (result != SQLITE_OK)
            ThrowLast(db);
    }
}

// Leaves a kept statement reset, however its run ended, so that it holds no
// lock and keeps no values.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

} // namespace

CSQLite3Conn::CSQLite3Conn()
    : m_db(nullptr)
{
}

CSQLite3Conn::~CSQLite3Conn()
{
    Close();
}

void CSQLite3Conn::Open(const std::string& path)
{
    OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void CSQLite3Conn::OpenReadOnly(const std::string& path)
{
    OpenWith(path, SQLITE_OPEN_READONLY);
}

void CSQLite3Conn::OpenWith(const std::string& path, int flags)
{
    Close();
    // One connection is shared by every thread: only the serialized mode
    // makes that sound.
    if (sqlite3_threadsafe() != 1)
        throw CSQlite3Error(SQLITE_MISUSE, "SQLite is not built for serialized use");
    // A pipe or device in the database's place would block the first read
    // (or already the open) for ever.
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        throw CSQlite3Error(SQLITE_CANTOPEN, (path + " is not a regular file").c_str());
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (result != SQLITE_OK) {
        int code = db ? sqlite3_extended_errcode(db) : result;
        std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        sqlite3_close(db);
        throw CSQlite3Error(code, text.c_str());
    }
    sqlite3_extended_result_codes(db, 1);
    // Another connection (a second thread's, a backup reading the file) holds
    // its lock only briefly: wait for it rather than fail the write.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A replaced or deleted value (a password in an older form) must leave no
    // copy in the file's free space, whatever the library's built-in default.
    sqlite3_exec(db, "PRAGMA secure_delete = ON;", nullptr, nullptr, nullptr);
    m_db = db;
}

bool CSQLite3Conn::Close()
{
    if (!m_db)
        return true;
    FinalizeKept();
    sqlite3_exec(m_db, "commit", nullptr, nullptr, nullptr);
    if (sqlite3_close(m_db) != SQLITE_OK)
        return false;
    m_db = nullptr;
    return true;
}

bool CSQLite3Conn::Execute(const std::string& sql)
{
    if (!m_db)
        return false;
    char* error = nullptr;
    int result = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        std::string text = error ? error : "";
        sqlite3_free(error);
        throw CSQlite3Error(sqlite3_extended_errcode(m_db), text.c_str());
    }
    return true;
}

sqlite3_stmt* CSQLite3Conn::Kept(const std::string& sql)
{
    auto found = m_kept.find(sql);
    if (found != m_kept.end())
        return found->second;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        ThrowLast(m_db);
    if (!raw)
        return nullptr;
    if (m_kept.size() >= kKeptLimit)
        FinalizeKept();
    m_kept.emplace(sql, raw);
    return raw;
}

void CSQLite3Conn::FinalizeKept()
{
    for (auto& entry : m_kept)
        sqlite3_finalize(entry.second);
    m_kept.clear();
}

bool CSQLite3Conn::Execute(const std::string& sql, const CSQLite3Params& params)
{
    if (!m_db)
        return false;
    sqlite3_stmt* stmt = Kept(sql);
    if (!stmt)
        return true;
    ResetOnExit reset{stmt};
    Bind(m_db, stmt, params);
    int result;
    while ((result = sqlite3_step(stmt)) == SQLITE_ROW) { }
    if (result != SQLITE_DONE)
        ThrowLast(m_db);
    return true;
}

bool CSQLite3Conn::Execute(const std::string& sql, CSQLite3Recordset& rs, const CSQLite3Params& params)
{
    if (!m_db)
        return false;
    StatementPtr stmt = Prepare(m_db, sql, params);
    if (!stmt)
        return true;
    rs.Attach(m_db, stmt.release());
    return true;
}

} // namespace Zelvio
