#include "CPermissionDataProcess.h"

#include "CBaseProcess.h"
#include "CDBTransaction.h"
#include "CSQLite3Recordset.h"

#include <string>

namespace Zelvio {

namespace {

bool Counted(const std::string& sql, const CSQLite3Params& params)
{
    int count = 0;
    CBaseProcess::Query(sql, params, [&](const CSQLite3Recordset& rs) { count = rs.GetInt(0); });
    return count != 0;
}

}  // namespace

void CPermissionDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_UserPermission;", {});
}

void CPermissionDataProcess::Delete(unsigned int user)
{
    CBaseProcess::Execute("DELETE FROM TInfo_UserPermission WHERE (UserLSH = ?);", {user});
}

void CPermissionDataProcess::DeletePermis(unsigned int user, Type type)
{
    CBaseProcess::Execute("DELETE FROM TInfo_UserPermission WHERE (UserLSH = ? AND PermissionType = ?);", {user, type});
}

void CPermissionDataProcess::DeletePermisWithDeviceLSH(unsigned int user, Type type, unsigned int device)
{
    CBaseProcess::Execute(
        "DELETE FROM TInfo_UserPermission WHERE (UserLSH = ? AND PermissionType = ? AND DeviceLSH = ?);",
        {user, type, device});
}

void CPermissionDataProcess::DeletePermisWithStreamLSH(unsigned int user, Type type, unsigned int stream)
{
    CBaseProcess::Execute(
        "DELETE FROM TInfo_UserPermission WHERE (UserLSH = ? AND PermissionType = ? AND StreamLSH = ?);",
        {user, type, stream});
}

bool CPermissionDataProcess::HasPermis(unsigned int user, Type type)
{
    return Counted("SELECT COUNT(*) FROM TInfo_UserPermission WHERE (UserLSH = ? AND PermissionType = ?);",
                   {user, type});
}

bool CPermissionDataProcess::HasPermisWithDeviceLSH(unsigned int user, Type type, unsigned int device)
{
    return Counted("SELECT COUNT(*) FROM TInfo_UserPermission WHERE (UserLSH = ? AND PermissionType = ? AND "
                   "DeviceLSH = ?);",
                   {user, type, device});
}

bool CPermissionDataProcess::HasPermisWithStreamLSH(unsigned int user, Type type, unsigned int stream)
{
    return Counted("SELECT COUNT(*) FROM TInfo_UserPermission WHERE (UserLSH = ? AND PermissionType = ? AND "
                   "StreamLSH = ?);",
                   {user, type, stream});
}

bool CPermissionDataProcess::InsertPermis(unsigned int user, Type type)
{
    // The check and the insert are one step, so a right is never stored twice.
    CDBTransaction transaction;
    if (HasPermis(user, type))
        return false;
    bool written = CBaseProcess::Execute("INSERT INTO TInfo_UserPermission (UserLSH, PermissionType) VALUES (?, ?);",
                                         {user, type});
    return transaction.Commit() && written;
}

bool CPermissionDataProcess::InsertPermisWithDeviceLSH(unsigned int user, Type type, unsigned int device)
{
    CDBTransaction transaction;
    if (HasPermisWithDeviceLSH(user, type, device))
        return false;
    bool written = CBaseProcess::Execute(
        "INSERT INTO TInfo_UserPermission (UserLSH, PermissionType, DeviceLSH) VALUES (?, ?, ?);",
        {user, type, device});
    return transaction.Commit() && written;
}

bool CPermissionDataProcess::InsertPermisWithStreamLSH(unsigned int user, Type type, unsigned int stream)
{
    CBaseProcess::Execute("INSERT INTO TInfo_UserPermission (UserLSH, PermissionType, StreamLSH) VALUES (?, ?, ?);",
                          {user, type, stream});
    return true;
}

void CPermissionDataProcess::SelectByUserLSH(std::vector<tagPermissionWrap>& out, unsigned int user)
{
    out.clear();
    tagPermissionWrap current;
    bool done = CBaseProcess::Query(
        "SELECT UserLSH, DeviceLSH, StreamLSH, PermissionType FROM TInfo_UserPermission WHERE (UserLSH = ?) "
        "ORDER BY PermissionType, DeviceLSH, StreamLSH;",
        {user}, [&](const CSQLite3Recordset& rs) {
            auto type = static_cast<tagPermissionData::PermissionType>(rs.GetInt(3));
            if (type != current.PermissionType) {
                if (current.PermissionType != tagPermissionData::NoPermission)
                    out.push_back(current);
                current = tagPermissionWrap();
                current.PermissionType = type;
            }
            if (tagPermissionData::IsDeviceKind(type))
                current.Keys.push_back(static_cast<unsigned int>(rs.GetInt(1)));
            else if (tagPermissionData::IsCameraKind(type))
                current.Keys.push_back(static_cast<unsigned int>(rs.GetInt(2)));
        });
    if (!done) {
        out.clear();
        return;
    }
    if (current.PermissionType != tagPermissionData::NoPermission)
        out.push_back(current);
}

}  // namespace Zelvio
