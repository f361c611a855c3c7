#pragma once

#include "CUser.h"

#include "Public/CSingleton.h"

#include <mutex>
#include <string>
#include <vector>

namespace Zelvio {

// Every local account in load and creation order, and the one logged in.
// Pointers handed out point into the list and stay valid until the next
// registration, removal or UninitUserMgr.
//
// One lock guards the list, the current index and every user's record;
// worker threads check permissions while the interface edits users. It is
// never held across a database write or a password hash.
//
// A refusal of the rule below sets the last error to NoPrivilegeError.
class CUserMgr : public CSingleton<CUserMgr>, public CBaseErrorCode {
public:
    using UserList = std::vector<CUser>;
    using UserLevel = tagUserData::UserLevel;
    enum class Action { Password, Name, Level, Permissions, Remove };

    // "No privilege.": the logged-in user may not make that change.
    static uint64_t NoPrivilegeError();

    // Throws CError(4) when the first stored user is not the super user.
    void InitUserMgr();
    // Nobody logged in, no users.
    void UninitUserMgr();

    // The first user, logged in; null when users exist.
    CUser* RegisterSuperAdmin(const std::string& name, const std::string& password);
    // An administrator or operator, with no permission; null unless the
    // logged-in user may add that level (the super user any, an
    // administrator operators).
    CUser* RegisterUser(const std::string& name, const std::string& password, UserLevel level);
    // Neither the logged-in user nor the super user, and only by a user who
    // may remove that one. The user's permission rows stay; ids are never
    // given again.
    bool UnregisterUser(const std::string& name);

    bool Login(const std::string& name, const std::string& password);
    // Logs in, without a password, the remembered user: the one the
    // remembered-login store names, else the one who logged in last. Only
    // while the automatic-login setting is on.
    bool LoginRememberedUser();

    CUser* FindLastLogin();
    CUser* FindUserByLSH(unsigned int lsh);
    // The first 64 characters compare; null for an empty name.
    CUser* FindUserByName(const std::string& name);
    void GetAllUsers(std::vector<CUser*>& users);
    // The record without its password field.
    bool GetCurrentUserData(tagUserData& user) const;
    bool SetCurUserPassword(const std::string& password);
    bool SetCurUserName(const std::string& name);
    bool VerifyCurUserPermis(tagPermissionData::PermissionType type, unsigned int resource) const;

    // The one rule of who may do what to whom: the super user everything on
    // every other user, an administrator all but the level on operators,
    // everyone his own password and name; nobody anything on the super user
    // but himself. The user pages offer exactly what it allows.
    bool MayCurUserManage(const tagUserData& target, Action action) const;
    // The super user adds administrators and operators, an administrator
    // operators.
    bool MayCurUserRegister(UserLevel level) const;

    // The caller holds Mutex() while it uses the position.
    UserList::iterator FindItor(const std::string& name);
    UserList::iterator FindItor(unsigned int lsh);

    // The lock of users and manager; re-entrant.
    static std::recursive_mutex& Mutex();

private:
    friend class CUser;

    // Inserts the row and appends the user; null when the name is empty or
    // taken or the row could not be written.
    CUser* CreateUser(const std::string& name, const std::string& password, UserLevel level);
    // Makes the user of that id current and stamps the login.
    bool MakeCurrent(unsigned int lsh, const std::string& newHash);
    CUser* Current();
    const CUser* Current() const;

    UserList m_users;
    long m_current = -1;
};

}  // namespace Zelvio
