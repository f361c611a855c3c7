/*
 * Walks the rows of a compiled SQLite statement and converts the current row's columns to C++
 * types. Attach takes over the statement and steps to the first row, Next steps on, and Detach or
 * the destructor finalizes it. Step alone sets m_eof from a step's result, while the getters check
 * their index and read whatever row is current. The getters by name look up the index and then
 * call their counterparts by index.
 */
#include "CSQLite3Recordset.h"

#include "CSQlite3Error.h"

#include "Public/TimeString.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace Zelvio {

CSQLite3Recordset::CSQLite3Recordset() : m_db(nullptr), m_stmt(nullptr), m_columnCount(0), m_eof(true) {}

CSQLite3Recordset::~CSQLite3Recordset()
{
    Detach();
}

bool CSQLite3Recordset::Attach(sqlite3* db, sqlite3_stmt* stmt)
{
    // On this path ownership is not taken: the caller still has to finalize stmt, and a statement
    // attached earlier stays in place.
    if (!db || !stmt)
        return false;
    Detach();
    m_db = db;
    m_stmt = stmt;
    m_columnCount = sqlite3_column_count(stmt);
    // Runs after the members are set, so if the first step throws, the destructor still finalizes
    // the statement.
    Step();
    return true;
}

void CSQLite3Recordset::Step()
{
    int result = sqlite3_step(m_stmt);
    if (result == SQLITE_ROW) {
        m_eof = false;
        return;
    }
    // Set before the throw, so the cursor also reads as ended after an error.
    m_eof = true;
    if (result != SQLITE_DONE)
        throw CSQlite3Error(sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db));
}

bool CSQLite3Recordset::First()
{
    if (!m_db || !m_stmt)
        return false;
    // A reset keeps the bound values, so the query runs again with the same parameters.
    sqlite3_reset(m_stmt);
    Step();
    return !m_eof;
}

bool CSQLite3Recordset::Next()
{
    if (!m_db || !m_stmt)
        return false;
    Step();
    return !m_eof;
}

void CSQLite3Recordset::Detach()
{
    if (!m_db || !m_stmt)
        return;
    sqlite3_finalize(m_stmt);
    m_db = nullptr;
    m_stmt = nullptr;
    m_columnCount = 0;
    m_eof = true;
}

int CSQLite3Recordset::GetFieldIndex(const std::string& name) const
{
    if (!m_db || !m_stmt || name.empty())
        return -1;
    for (int i = 0; i < m_columnCount; ++i) {
        const char* column = sqlite3_column_name(m_stmt, i);
        // The comparison is case-sensitive, and the first of several equal names wins.
        if (column && name == column)
            return i;
    }
    return -1;
}

bool CSQLite3Recordset::GetFieldNames(std::vector<std::string>& names) const
{
    if (!m_db || !m_stmt)
        return false;
    names.clear();
    for (int i = 0; i < m_columnCount; ++i) {
        const char* column = sqlite3_column_name(m_stmt, i);
        // An unnamed column still gets an entry, which keeps positions in names equal to column
        // indexes.
        names.emplace_back(column ? column : "");
    }
    return true;
}

void CSQLite3Recordset::CheckIndex(int index) const
{
    // Without a statement m_columnCount is 0, so every index is refused before a null statement
    // reaches SQLite.
    if (index < 0 || index >= m_columnCount)
        throw std::out_of_range("CSQLite3Recordset, iIndex out of range");
}

int CSQLite3Recordset::IndexOf(const std::string& name) const
{
    int index = GetFieldIndex(name);
    if (index < 0)
        throw std::invalid_argument("Invalid filed name");
    return index;
}

std::string CSQLite3Recordset::GetString(int index) const
{
    return std::string(GetText(index));
}

std::string_view CSQLite3Recordset::GetText(int index) const
{
    CheckIndex(index);
    const unsigned char* text = sqlite3_column_text(m_stmt, index);
    if (!text)
        return std::string_view();
    // The length is asked for after sqlite3_column_text, so it counts the bytes of the converted
    // text; a NUL byte inside the value does not cut it.
    return std::string_view(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(m_stmt, index)));
}

int CSQLite3Recordset::GetInt(int index) const
{
    CheckIndex(index);
    // An SQL NULL reads as 0, so it cannot be told from a stored zero here; GetFieldType can tell
    // them apart.
    return sqlite3_column_int(m_stmt, index);
}

int64_t CSQLite3Recordset::GetInt64(int index) const
{
    CheckIndex(index);
    return sqlite3_column_int64(m_stmt, index);
}

double CSQLite3Recordset::GetDouble(int index) const
{
    CheckIndex(index);
    return sqlite3_column_double(m_stmt, index);
}

int CSQLite3Recordset::GetFieldType(int index) const
{
    CheckIndex(index);
    // Ask before reading the column as another type: SQLite leaves the type undefined after a
    // conversion.
    return sqlite3_column_type(m_stmt, index);
}

std::string CSQLite3Recordset::GetFieldName(int index) const
{
    CheckIndex(index);
    const char* name = sqlite3_column_name(m_stmt, index);
    return name ? name : "";
}

time_t CSQLite3Recordset::GetTime(int index) const
{
    CheckIndex(index);
    const unsigned char* raw = sqlite3_column_text(m_stmt, index);
    // "hh:mm:ss" has exactly 8 bytes; NULL or text of another length gives 0.
    if (sqlite3_column_bytes(m_stmt, index) != 8 || !raw)
        return 0;
    int hour = 0, minute = 0, second = 0;
    // One parsed field is enough: "12:xx:00" yields 12:00:00, and -1 is returned only when not
    // even the hour can be read.
    if (sscanf(reinterpret_cast<const char*>(raw), "%02d:%02d:%02d", &hour, &minute, &second) < 1)
        return -1;
    struct tm local;
    memset(&local, 0, sizeof local);
    local.tm_year = 70;
    local.tm_mon = 0;
    // Day 4 keeps the result positive in every time zone. At UTC+8, midnight is 259200 - 28800 =
    // 230400, whereas on 1 January it would be -28800, and negative times are written back as
    // "00:00:00".
    local.tm_mday = 4;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime decide whether daylight saving time applies.
    local.tm_isdst = -1;
    return mktime(&local);
}

time_t CSQLite3Recordset::GetDateTime(int index) const
{
    CheckIndex(index);
    const unsigned char* raw = sqlite3_column_text(m_stmt, index);
    // "2024-05-06 07:08:09" has 19 bytes; anything else gives 0, as in GetTime.
    if (sqlite3_column_bytes(m_stmt, index) != 19 || !raw)
        return 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (sscanf(reinterpret_cast<const char*>(raw), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute,
               &second) < 1)
        return -1;
    // The year and month are passed as written in the text, without the offsets that struct tm
    // needs.
    return time_t(LocalCalendarTime(year, month, day, hour, minute, second));
}

// Each call by name searches the columns again and throws std::invalid_argument for an unknown
// name; in long loops, fetch the index once.
std::string CSQLite3Recordset::GetString(const std::string& name) const { return GetString(IndexOf(name)); }
int CSQLite3Recordset::GetInt(const std::string& name) const { return GetInt(IndexOf(name)); }
int64_t CSQLite3Recordset::GetInt64(const std::string& name) const { return GetInt64(IndexOf(name)); }
double CSQLite3Recordset::GetDouble(const std::string& name) const { return GetDouble(IndexOf(name)); }
time_t CSQLite3Recordset::GetTime(const std::string& name) const { return GetTime(IndexOf(name)); }
time_t CSQLite3Recordset::GetDateTime(const std::string& name) const { return GetDateTime(IndexOf(name)); }

}  // namespace Zelvio
