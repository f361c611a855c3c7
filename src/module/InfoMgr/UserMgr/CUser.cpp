/*
 * Represents one user account: its row is kept in memory, while its rights are looked up in the
 * permission table each time they are asked for. Methods work on a snapshot of the row taken under
 * the user manager's shared mutex, so the database work that follows does not hold it. Changes to
 * name, password, level and rights first ask the manager whether the logged-in user may make them;
 * stamping a login does not. Changes to the row itself end in one writer, which makes sure a hash
 * is stored and updates the table before the copy in memory.
 */
#include "CUser.h"

#include "CUserMgr.h"
#include "UserPermises.h"

#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "Log/LogService.h"
#include "Public/CPasswordHash.h"
#include "Public/Utility.h"

#include <cstring>
#include <iterator>

namespace Zelvio {

namespace {

using P = tagPermissionData;
using Guard = std::lock_guard<std::recursive_mutex>;

// What a new operator loses: the administrator's global rights beyond
// device management.
const P::PermissionType kAdminOnly[] = {
    P::GroupManagement, P::CloseSoftware, P::LocalParametersSettings, P::EmapParameterConfiguration,
    P::ImportExportConfigurationFile,
};

std::string Cut64(const std::string& text)
{
    // Room for 64 characters and the terminating zero.
    char field[65];
    CopyText(field, text);
    return field;
}

template <size_t N>
std::vector<P::PermissionType> ListOf(const P::PermissionType (&list)[N])
{
    return std::vector<P::PermissionType>(std::begin(list), std::end(list));
}

// Camera rights are stored per stream, device rights per device and global
// rights once.
void InsertPermisOfKind(unsigned int userLSH, P::PermissionType type, unsigned int resource)
{
    if (P::IsCameraKind(type))
        CPermissionDataProcess::InsertPermisWithStreamLSH(userLSH, type, resource);
    else if (P::IsDeviceKind(type))
        CPermissionDataProcess::InsertPermisWithDeviceLSH(userLSH, type, resource);
    else if (P::IsGlobalKind(type))
        CPermissionDataProcess::InsertPermis(userLSH, type);
}

}  // namespace

CUser::CUser(const tagUserData& user) : m_struUser(user) {}

std::vector<P::PermissionType> CUser::DefaultPermisTypes(UserLevel level)
{
    switch (level) {
    case tagUserData::SuperAdmin:
        return ListOf(enumSuperAdminDefaultPermis);
    case tagUserData::Admin:
        return ListOf(enumAdminPermis);
    case tagUserData::Operator:
        return ListOf(enumOperatorPermis);
    }
    // A level outside the enumeration has no rights.
    return {};
}

std::vector<P::PermissionType> CUser::DefaultGivenPermisTypes(UserLevel level)
{
    // An operator starts with nothing and is given rights one by one; the other levels start with
    // their full list.
    if (level == tagUserData::Operator)
        return {};
    return DefaultPermisTypes(level);
}

tagUserData CUser::Snapshot() const
{
    // The whole row is copied under one lock, so its fields belong together even if another thread
    // replaces it meanwhile.
    Guard guard(CUserMgr::Mutex());
    return m_struUser;
}

tagUserData CUser::GetUserData() const
{
    tagUserData user = Snapshot();
    // Only the copy handed out loses its password; the stored row keeps it.
    memset(user.Password, 0, sizeof(user.Password));
    return user;
}

uint32_t CUser::GetLSH() const
{
    Guard guard(CUserMgr::Mutex());
    return m_struUser.LSH;
}

tagUserData::UserLevel CUser::GetLevel() const
{
    Guard guard(CUserMgr::Mutex());
    return m_struUser.Type;
}

std::string CUser::GetName() const
{
    Guard guard(CUserMgr::Mutex());
    return m_struUser.Name;
}

bool CUser::MayChange(Change change) const
{
    CUserMgr::Action action = CUserMgr::Action::Permissions;
    switch (change) {
    case Change::Password:
        action = CUserMgr::Action::Password;
        break;
    case Change::Name:
        action = CUserMgr::Action::Name;
        break;
    case Change::Level:
        action = CUserMgr::Action::Level;
        break;
    case Change::Permissions:
        break;
    }
    // The outcome is also left as the last error: the privilege error on refusal, 0 on success,
    // which wipes any earlier code.
    if (!CUserMgr::Instance()->MayCurUserManage(Snapshot(), action)) {
        SetLastErrorCode(CUserMgr::NoPrivilegeError());
        return false;
    }
    SetLastErrorCode(0);
    return true;
}

bool CUser::GrantsOnlyHeld(const std::vector<tagPermissionWrap>& permises) const
{
    tagUserData current;
    CUserMgr* users = CUserMgr::Instance();
    // The limit concerns administrators only; for other levels the preceding privilege check
    // decides alone.
    if (!users->GetCurrentUserData(current) || current.Type != tagUserData::Admin)
        return true;
    const CUser* self = users->FindUserByLSH(current.LSH);
    if (!self)
        return false;
    // What the user holds already stays his; only new grants must be the
    // administrator's own.
    for (const tagPermissionWrap& wrap : permises) {
        const P::PermissionType type = wrap.PermissionType;
        if (P::IsGlobalKind(type)) {
            // A global right has no resource and is checked once. If neither this user nor the
            // administrator holds it, the entire request is refused, not just this entry.
            if (!VerifyPermis(type, s_uNoneParam) && !self->VerifyPermis(type, s_uNoneParam))
                return false;
            continue;
        }
        for (unsigned int key : wrap.Keys) {
            if (key != s_uNoneParam && !VerifyPermis(type, key) && !self->VerifyPermis(type, key))
                return false;
        }
    }
    return true;
}

bool CUser::WriteRow(tagUserData row)
{
    // A row still carrying a plain password is converted on its next write, whatever the reason
    // for that write. An empty hash means failure and nothing is stored.
    if (!CPasswordHash::IsHash(row.Password)) {
        std::string hash = CPasswordHash::Hash(row.Password);
        if (hash.empty())
            return false;
        CopyText(row.Password, hash);
    }
    CUserDataProcess::Update(row);
    // The lock covers only the replacement in memory, after the table has accepted the row.
    Guard guard(CUserMgr::Mutex());
    m_struUser = row;
    return true;
}

bool CUser::VerifyPermis(PermissionType type, unsigned int resource) const
{
    tagUserData user = Snapshot();
    // Super administrators pass without any rows in the permission table.
    if (user.Type == tagUserData::SuperAdmin)
        return true;
    // The level bounds what rows can grant: a row for a right outside the level's list has no
    // effect.
    if (!HasDefaultPermises(user.Type, type))
        return false;
    if (P::IsCameraKind(type))
        return CPermissionDataProcess::HasPermisWithStreamLSH(user.LSH, type, resource);
    if (P::IsDeviceKind(type))
        return CPermissionDataProcess::HasPermisWithDeviceLSH(user.LSH, type, resource);
    if (P::IsGlobalKind(type))
        return CPermissionDataProcess::HasPermis(user.LSH, type);
    return false;
}

int CUser::SetAssignedPermises(const std::vector<tagPermissionWrap>& permises)
{
    if (!MayChange(Change::Permissions))
        return -1;
    // Must run before the old rights are deleted, since it compares the request with what the user
    // holds now.
    if (!GrantsOnlyHeld(permises)) {
        SetLastErrorCode(CUserMgr::NoPrivilegeError());
        return -1;
    }
    const tagUserData user = Snapshot();
    const unsigned int none = s_uNoneParam;
    // Deletion and insertion belong to one transaction, so a failure on the way does not leave the
    // user with half of the new list.
    CDBTransaction transaction;
    CPermissionDataProcess::Delete(user.LSH);
    for (const tagPermissionWrap& wrap : permises) {
        const P::PermissionType type = wrap.PermissionType;
        // Rights the level cannot have are dropped silently and do not make the call fail.
        if (user.Type == tagUserData::SuperAdmin || !HasDefaultPermises(user.Type, type))
            continue;
        // A right without keys is stored once, for no particular resource.
        const std::vector<unsigned int> keys = wrap.Keys.empty() ? std::vector<unsigned int>{none} : wrap.Keys;
        for (unsigned int key : keys)
            InsertPermisOfKind(user.LSH, type, key);
    }
    return transaction.Commit() ? 0 : -1;
}

void CUser::GetAssignedPermises(std::vector<tagPermissionWrap>& permises) const
{
    permises.clear();
    const tagUserData user = Snapshot();
    if (user.Type == tagUserData::SuperAdmin)
        return;
    CPermissionDataProcess::SelectByUserLSH(permises, user.LSH);
}

bool CUser::SetPermis(PermissionType type, unsigned int resource)
{
    const tagUserData user = Snapshot();
    // The privilege check comes last, so a refusal because of the level leaves the last error code
    // unchanged.
    if (user.Type == tagUserData::SuperAdmin || !HasDefaultPermises(user.Type, type) || !MayChange(Change::Permissions))
        return false;
    InsertPermisOfKind(user.LSH, type, resource);
    return true;
}

bool CUser::DelPermis(PermissionType type, unsigned int resource)
{
    const tagUserData user = Snapshot();
    if (user.Type == tagUserData::SuperAdmin || !HasDefaultPermises(user.Type, type) || !MayChange(Change::Permissions))
        return false;
    if (P::IsCameraKind(type))
        CPermissionDataProcess::DeletePermisWithStreamLSH(user.LSH, type, resource);
    else if (P::IsDeviceKind(type))
        CPermissionDataProcess::DeletePermisWithDeviceLSH(user.LSH, type, resource);
    else if (P::IsGlobalKind(type))
        CPermissionDataProcess::DeletePermis(user.LSH, type);
    return true;
}

void CUser::DelAllPermises()
{
    if (!MayChange(Change::Permissions))
        return;
    CPermissionDataProcess::Delete(GetLSH());
}

void CUser::SetDefaultPermises()
{
    if (!MayChange(Change::Permissions))
        return;
    const tagUserData user = Snapshot();
    std::vector<PermissionType> types = DefaultGivenPermisTypes(user.Type);
    CDBTransaction transaction;
    // For an operator the list is empty, so this call takes away every right.
    CPermissionDataProcess::Delete(user.LSH);
    SetPermises(types, user.LSH);
    transaction.Commit();
}

void CUser::SetAllPermises()
{
    if (!MayChange(Change::Permissions))
        return;
    const tagUserData user = Snapshot();
    // Gives the level's full list, for operators too, and removes nothing beforehand.
    SetPermises(DefaultPermisTypes(user.Type), user.LSH);
}

bool CUser::SetUserLevel(UserLevel level)
{
    tagUserData user = Snapshot();
    // No one can be raised to super administrator here, and a super administrator cannot be
    // changed to another level.
    if (user.Type == tagUserData::SuperAdmin || (level != tagUserData::Admin && level != tagUserData::Operator))
        return false;
    if (!MayChange(Change::Level))
        return false;
    // Keeping the level succeeds without a write, but only after the privilege check.
    if (level == user.Type)
        return true;
    user.Type = level;
    CDBTransaction transaction;
    if (!WriteRow(user))
        return false;
    // Demotion removes the rights an operator may not hold, in the same transaction as the level.
    // Promotion adds none by itself.
    if (level == tagUserData::Operator)
        for (P::PermissionType type : kAdminOnly)
            CPermissionDataProcess::DeletePermis(user.LSH, type);
    transaction.Commit();
    return true;
}

void CUser::SetLastLoginTime(long now, bool countLogin)
{
    StampLogin(now, countLogin, std::string());
}

void CUser::StampLogin(long now, bool countLogin, const std::string& newHash)
{
    tagUserData user = Snapshot();
    bool changed = false;
    if (!newHash.empty()) {
        CopyText(user.Password, newHash);
        changed = true;
    }
    // A clock set back must not move the last login backwards. With 1000 stored and 900 given, the
    // time and the counter stay as they are, but a new hash is still written; an equal time is
    // accepted.
    if (now < user.LastLoginTime) {
        ZLOG(ERR,
             "[ov][CUser::SetLastLoginTime]Login time error, current time is earlier than the last login time! [%d] "
             "[%d]",
             static_cast<int>(now), static_cast<int>(user.LastLoginTime));
    } else {
        user.LastLoginTime = now;
        if (countLogin)
            ++user.LoginTimes;
        changed = true;
    }
    if (changed)
        WriteRow(user);
}

bool CUser::CheckPassword(const std::string& password) const
{
    // Every result other than a mismatch counts as the right password.
    return CPasswordHash::Verify(Snapshot().Password, password) != CPasswordHash::Mismatch;
}

bool CUser::SetPassword(const std::string& password)
{
    if (password.empty() || !MayChange(Change::Password))
        return false;
    tagUserData user = Snapshot();
    // The present password is refused as a new one. It has to go through Verify because the stored
    // text is normally a hash.
    if (CPasswordHash::Verify(user.Password, password) != CPasswordHash::Mismatch)
        return false;
    // Hashed here and not left to WriteRow, which would store a password that itself looks like a
    // hash unchanged.
    std::string hash = CPasswordHash::Hash(password);
    if (hash.empty())
        return false;
    CopyText(user.Password, hash);
    return WriteRow(user);
}

bool CUser::SetName(const std::string& name)
{
    // Names are cut first so that the comparisons see what would be stored: a name of 70
    // characters clashes with a user whose name equals its first 64.
    const std::string cut = Cut64(name);
    tagUserData user = Snapshot();
    // The user's own name is ruled out before the lookup, so a match there belongs to another
    // account.
    if (name.empty() || cut == user.Name || CUserMgr::Instance()->FindUserByName(cut) || !MayChange(Change::Name))
        return false;
    CopyText(user.Name, cut);
    return WriteRow(user);
}

}  // namespace Zelvio
