#include "CUserDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Log/LogService.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <string>

namespace Zelvio {

namespace {

// The password as it is to be stored; empty when it cannot be hashed.
std::string StoredForm(const char* password)
{
    if (CPasswordHash::IsHash(password))
        return password;
    std::string hash = CPasswordHash::Hash(password);
    if (hash.empty())
        ZLOG(ERR, "[ov][CUserDataProcess]Cannot hash a password, the user is not written");
    return hash;
}

}  // namespace

void CUserDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_User;", {});
}

void CUserDataProcess::DeleteByLSH(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_User WHERE (LSH = ?);", {lsh});
}

void CUserDataProcess::Update(const tagUserData& user)
{
    std::string password = StoredForm(user.Password);
    if (password.empty())
        return;
    CBaseProcess::Execute(
        "UPDATE TInfo_User SET Name = ?, Password = ?, Type = ?, LoginTimes = ?, "
        "LastLoginTime = ? WHERE (LSH = ?);",
        {user.Name, password, user.Type, user.LoginTimes, StdTimeToString(user.LastLoginTime), user.LSH});
}

void CUserDataProcess::InsertInto(tagUserData& user)
{
    user.LSH = static_cast<uint32_t>(-1);
    std::string password = StoredForm(user.Password);
    if (password.empty())
        return;
    CopyText(user.Password, password);
    CBaseProcess::InsertReturningKey(
        "INSERT INTO TInfo_User (Name, Password, Type, LoginTimes, LastLoginTime) VALUES (?, ?, ?, ?, ?) "
        "RETURNING LSH;",
        {user.Name, password, user.Type, user.LoginTimes, StdTimeToString(user.LastLoginTime)}, user.LSH);
}

void CUserDataProcess::SelectAll(std::vector<tagUserData>& users)
{
    users.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_User ORDER BY LSH;", {}, [&](const CSQLite3Recordset& rs) {
        tagUserData user;
        user.LSH = static_cast<uint32_t>(rs.GetInt(0));
        CopyText(user.Name, rs.GetText(1));
        CopyText(user.Password, rs.GetText(2));
        user.Type = static_cast<tagUserData::UserLevel>(rs.GetInt(3));
        user.LoginTimes = static_cast<uint32_t>(rs.GetInt(4));
        user.LastLoginTime = rs.GetDateTime(5);
        users.push_back(user);
    });
    if (!done)
        users.clear();
}

}  // namespace Zelvio
