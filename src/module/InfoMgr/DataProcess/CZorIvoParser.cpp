#include "CZorIvoParser.h"

#include "CSQLite3Conn.h"
#include "CSQLite3Recordset.h"
#include "CSQlite3Error.h"

#include <filesystem>
#include <system_error>

namespace Zelvio {

namespace {
const char* const kVersionQuery = "SELECT DatabaseVersion FROM TCfg_SystemParam WHERE ConfigType = 0";
}

CZorIvoVersion CZorIvoParser::GetVersion(CSQLite3Conn& conn)
{
    CSQLite3Recordset rs;
    if (!conn.Execute(kVersionQuery, rs) || rs.IsEOF())
        return CZorIvoVersion();
    return CZorIvoVersion(rs.GetInt(0));
}

CZorIvoVersion CZorIvoParser::GetVersion(const std::string& path)
{
    // No file, no version: opening it would only report a failure.
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return CZorIvoVersion();
    try {
        CSQLite3Conn conn;
        conn.OpenReadOnly(path);
        return GetVersion(conn);
    } catch (const CSQlite3Error&) {
        return CZorIvoVersion();
    }
}

} // namespace Zelvio
