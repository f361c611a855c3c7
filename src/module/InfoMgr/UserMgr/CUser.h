#pragma once

#include "InfoMgr/DataProcess/CPermissionDataProcess.h"
#include "InfoMgr/DataProcess/CUserDataProcess.h"
#include "Public/CBaseErrorCode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// One local account, and the answers to its permission questions, read from
// the permission table at each question.
//
// The record is guarded by the user manager's lock, which is never held
// while the database is written or a password is hashed. Changes come from
// one thread (the interface's); checks from any.
//
// The changes of the user pages (name, password, level, permissions) are
// allowed only to the logged-in user who may make them there: the super user
// on every other user, an administrator on operators, everyone on his own
// name and password; levels only by the super user. A refusal changes
// nothing and returns false.
class CUser : public CBaseErrorCode {
public:
    using PermissionType = tagPermissionData::PermissionType;
    using UserLevel = tagUserData::UserLevel;

    // The resource of a check that concerns no camera or device.
    static constexpr unsigned int s_uNoneParam = 0xFFFFFFFFu;

    explicit CUser(const tagUserData& user);

    // What a user of the level may hold, and what a new one is given.
    // Throw CError(2) for an unknown level.
    static std::vector<PermissionType> DefaultPermisTypes(UserLevel level);
    static std::vector<PermissionType> DefaultGivenPermisTypes(UserLevel level);

    bool VerifyPermis(PermissionType type, unsigned int resource) const;

    // Replaces every permission row of the user in one transaction; types
    // outside the level's list are dropped. An administrator may add only
    // rights he holds. 0 when written, -1 when refused
    // or rolled back.
    int SetAssignedPermises(const std::vector<tagPermissionWrap>& permises);
    // Grouped by type; empty for the super user.
    void GetAssignedPermises(std::vector<tagPermissionWrap>& permises) const;
    bool SetPermis(PermissionType type, unsigned int resource);
    bool DelPermis(PermissionType type, unsigned int resource);
    void DelAllPermises();
    void SetDefaultPermises();
    void SetAllPermises();

    // Administrator and operator only; a new operator loses the global
    // rights an administrator has beyond device management.
    bool SetUserLevel(UserLevel level);
    // A time earlier than the last login is logged and changes nothing.
    void SetLastLoginTime(long now, bool countLogin);
    bool SetPassword(const std::string& password);
    bool SetName(const std::string& name);

    // Whether the password (its first 64 characters) is the user's.
    bool CheckPassword(const std::string& password) const;

    // The record without its password field: the stored form stays here.
    tagUserData GetUserData() const;
    uint32_t GetLSH() const;
    UserLevel GetLevel() const;
    std::string GetName() const;

private:
    friend class CUserMgr;

    enum class Change { Password, Name, Level, Permissions };

    // Sets the last error to "No privilege." on a refusal.
    bool MayChange(Change change) const;
    // An administrator grants only rights he holds himself.
    bool GrantsOnlyHeld(const std::vector<tagPermissionWrap>& permises) const;
    tagUserData Snapshot() const;
    // Writes the row and takes it as the record; the password is stored as
    // a hash even when the record came with a plain one.
    bool WriteRow(tagUserData row);
    // The login stamp, with the hash that replaces an outdated stored form.
    void StampLogin(long now, bool countLogin, const std::string& newHash);

    tagUserData m_struUser;
};

}  // namespace Zelvio
