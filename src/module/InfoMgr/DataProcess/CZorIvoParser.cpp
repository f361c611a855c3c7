#include "CZorIvoParser.h"

#include "CSQLite3Conn.h"
#include "CSQLite3Recordset.h"
#include "CSQlite3Error.h"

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
    try {
        CSQLite3Conn conn;
        conn.OpenReadOnly(path);
        return GetVersion(conn);
    } catch (const CSQlite3Error&) {
        return CZorIvoVersion();
    }
}

} // namespace Zelvio
