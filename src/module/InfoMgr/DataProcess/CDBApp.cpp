#include "CDBApp.h"

#include "CSQLite3Conn.h"
#include "CSQLite3Recordset.h"
#include "CSQlite3Error.h"

namespace Zelvio {

namespace {
const char* const kVersionQuery = "SELECT DatabaseVersion FROM TCfg_SystemParam WHERE ConfigType = 0";
}

void CDBApp::Fail(uint32_t code, const std::string& message)
{
    m_strErrorMsg = message;
    SetLastErrorCode(CErrorMgr::MAIN_DATABASE, CErrorMgr::SUB_OWN, code);
}

int CDBApp::GetDBVersion(CSQLite3Conn& conn)
{
    CSQLite3Recordset rs;
    if (!conn.Execute(kVersionQuery, rs) || rs.IsEOF()) {
        Fail(kNoVersion, "no datas in TCfg_SystemParam table.");
        return -1;
    }
    return rs.GetInt(0);
}

int CDBApp::GetDBVersion(const std::string& path)
{
    try {
        CSQLite3Conn conn;
        conn.OpenReadOnly(path);
        return GetDBVersion(conn);
    } catch (const CSQlite3Error& error) {
        Fail(kNoVersion, error.what());
        return -1;
    }
}

bool CDBApp::Compare(const std::string& first, const std::string& second)
{
    try {
        CSQLite3Conn one;
        CSQLite3Conn two;
        one.OpenReadOnly(first);
        two.OpenReadOnly(second);
        return GetDBVersion(one) == GetDBVersion(two);
    } catch (const CSQlite3Error& error) {
        Fail(kCompareFailed, error.what());
        return false;
    }
}

bool CDBApp::ChangeDefaultSysPath(const std::string& database, const std::string& folder)
{
    CSQLite3Conn conn;
    conn.Open(database);
    return conn.Execute("UPDATE TCfg_SystemParam Set VideoFile = ?, CaptureFile = ?, DeviceConfigFile = ? "
                        "WHERE ConfigType = 0",
        { folder + "video/", folder + "capture/", folder + "config/" });
}

} // namespace Zelvio
