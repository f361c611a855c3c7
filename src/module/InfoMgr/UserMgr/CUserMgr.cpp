/*
 * Keeps the local accounts in one in-memory list, filled from the user table, and marks the
 * logged-in one by its index in that list. Questions about users are answered from the list under
 * the lock, while a registration or removal goes to the database first and reaches the list only
 * afterwards. Slow work runs on a copy or an id taken under the lock, and the user is then looked
 * up again. Both ways of logging in, and the registration of the first user, end in MakeCurrent,
 * which moves the index and has the login stamped.
 */
#include "CUserMgr.h"

#include "UserPermises.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Public/CError.h"
#include "Public/CPasswordHash.h"
#include "Public/CPasswordStorageMgr.h"
#include "Public/Utility.h"

#include <sodium.h>

#include <cstring>
#include <ctime>

namespace Zelvio {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Said in the log: the broken rule.
const char* const kFirstNotSuperUser = "Database data abnormal, "
                                       "enumLevel == USER_DATA::SuperAdmin";

// The array holds 64 characters and the terminator, so a 70-character name comes back as its first
// 64, and two names that differ only after that count as the same.
std::string Cut64(const std::string& text)
{
    char field[65];
    CopyText(field, text);
    return field;
}

}  // namespace

uint64_t CUserMgr::NoPrivilegeError()
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, 0x80108);
}

std::recursive_mutex& CUserMgr::Mutex()
{
    // Built on the first call, which the language makes thread-safe. It must be recursive:
    // FindUserByName, for one, holds it while FindItor takes it again, and a plain mutex would
    // deadlock there.
    static std::recursive_mutex mutex;
    return mutex;
}

void CUserMgr::InitUserMgr()
{
    std::vector<tagUserData> rows;
    CUserDataProcess::SelectAll(rows);
    // Checked before the list is touched, so a throw leaves the earlier users and login as they
    // were. An empty table passes, and RegisterSuperAdmin can then add the first user.
    if (!rows.empty() && rows.front().Type != tagUserData::SuperAdmin)
        throw CError(4, kFirstNotSuperUser, 0);
    Guard guard(Mutex());
    m_current = -1;
    m_users.clear();
    for (const tagUserData& row : rows) {
        // Kept and listed, so that the super user can remove it or give it a
        // level; until then it holds no rights.
        if (!IsKnownUserLevel(row.Type))
            WriteLog(ERR, __FILE__, __LINE__, "[ov][CUserMgr::InitUserMgr]User %u has the unknown level %d: no rights",
                     row.LSH, int(row.Type));
        m_users.emplace_back(row);
    }
}

void CUserMgr::UninitUserMgr()
{
    Guard guard(Mutex());
    m_current = -1;
    m_users.clear();
}

CUser* CUserMgr::Current()
{
    // An index survives the reallocation that appending a user may cause, where a stored pointer
    // would dangle. The value -1 means nobody is logged in and gives null.
    return m_current >= 0 && size_t(m_current) < m_users.size() ? &m_users[size_t(m_current)] : nullptr;
}

const CUser* CUserMgr::Current() const
{
    return m_current >= 0 && size_t(m_current) < m_users.size() ? &m_users[size_t(m_current)] : nullptr;
}

CUserMgr::UserList::iterator CUserMgr::FindItor(const std::string& name)
{
    Guard guard(Mutex());
    const std::string cut = Cut64(name);
    for (auto it = m_users.begin(); it != m_users.end(); ++it)
        if (cut == it->m_struUser.Name)
            return it;
    return m_users.end();
}

CUserMgr::UserList::iterator CUserMgr::FindItor(unsigned int lsh)
{
    Guard guard(Mutex());
    for (auto it = m_users.begin(); it != m_users.end(); ++it)
        if (it->m_struUser.LSH == lsh)
            return it;
    return m_users.end();
}

CUser* CUserMgr::FindUserByName(const std::string& name)
{
    // LoginRememberedUser relies on this null for an empty stored name, to fall back to the last
    // login.
    if (name.empty())
        return nullptr;
    Guard guard(Mutex());
    auto it = FindItor(name);
    return it == m_users.end() ? nullptr : &*it;
}

CUser* CUserMgr::FindUserByLSH(unsigned int lsh)
{
    Guard guard(Mutex());
    auto it = FindItor(lsh);
    return it == m_users.end() ? nullptr : &*it;
}

CUser* CUserMgr::FindLastLogin()
{
    Guard guard(Mutex());
    CUser* last = nullptr;
    for (CUser& user : m_users) {
        const time_t time = user.m_struUser.LastLoginTime;
        // Negative times are passed over, and the strict comparison keeps the earlier user on a
        // tie: times of -1, 50 and 50 give the second user. If all are negative the result is
        // null.
        if (time >= 0 && (!last || time > last->m_struUser.LastLoginTime))
            last = &user;
    }
    return last;
}

void CUserMgr::GetAllUsers(std::vector<CUser*>& users)
{
    Guard guard(Mutex());
    users.clear();
    for (CUser& user : m_users)
        users.push_back(&user);
}

bool CUserMgr::GetCurrentUserData(tagUserData& user) const
{
    Guard guard(Mutex());
    const CUser* current = Current();
    if (!current)
        return false;
    user = current->GetUserData();
    return true;
}

bool CUserMgr::SetCurUserPassword(const std::string& password)
{
    CUser* current = nullptr;
    {
        // The lock covers only the lookup, because SetPassword hashes and writes. The pointer is
        // used after it is released, which relies on the list being changed by the calling thread
        // alone.
        Guard guard(Mutex());
        current = Current();
    }
    return current && current->SetPassword(password);
}

bool CUserMgr::SetCurUserName(const std::string& name)
{
    CUser* current = nullptr;
    {
        Guard guard(Mutex());
        current = Current();
    }
    return current && current->SetName(name);
}

bool CUserMgr::VerifyCurUserPermis(tagPermissionData::PermissionType type, unsigned int resource) const
{
    // A copy, so the question needs no lock while the database answers it.
    std::vector<CUser> current;
    {
        Guard guard(Mutex());
        const CUser* user = Current();
        if (!user)
            return false;
        // The vector serves as a slot that can start empty, since CUser has no default
        // constructor.
        current.push_back(*user);
    }
    return current.front().VerifyPermis(type, resource);
}

bool CUserMgr::MayCurUserRegister(UserLevel level) const
{
    Guard guard(Mutex());
    const CUser* current = Current();
    if (!current)
        return false;
    switch (current->m_struUser.Type) {
    // SuperAdmin is missing from the levels accepted here, so RegisterUser can never add a second
    // super user.
    case tagUserData::SuperAdmin:
        return level == tagUserData::Admin || level == tagUserData::Operator;
    case tagUserData::Admin:
        return level == tagUserData::Operator;
    default:
        return false;
    }
}

bool CUserMgr::MayCurUserManage(const tagUserData& target, Action action) const
{
    Guard guard(Mutex());
    const CUser* current = Current();
    if (!current)
        return false;
    const tagUserData& self = current->m_struUser;
    // Must come before the test for a super user as target, or the super user could not change his
    // own name or password. It also keeps everyone from removing himself or changing his own
    // level.
    if (self.LSH == target.LSH)
        return action == Action::Password || action == Action::Name;
    if (target.Type == tagUserData::SuperAdmin)
        return false;
    if (self.Type == tagUserData::SuperAdmin)
        return true;
    // A user of unknown level counts as an operator here: an administrator may remove him but not
    // give him a level.
    if (self.Type == tagUserData::Admin)
        return (target.Type == tagUserData::Operator || !IsKnownUserLevel(target.Type)) && action != Action::Level;
    return false;
}

CUser* CUserMgr::CreateUser(const std::string& name, const std::string& password, UserLevel level)
{
    if (name.empty() || FindUserByName(name))
        return nullptr;
    tagUserData row;
    CopyText(row.Name, name);
    // Hashed here, before any lock.
    std::string hash = CPasswordHash::Hash(password);
    if (hash.empty())
        return nullptr;
    CopyText(row.Password, hash);
    row.Type = level;
    CUserDataProcess::InsertInto(row);
    // The insert reports through the row: this id means that nothing was written, so the list
    // stays unchanged too.
    if (row.LSH == static_cast<uint32_t>(-1))
        return nullptr;
    Guard guard(Mutex());
    // Appending at the end leaves the index of the logged-in user valid.
    m_users.emplace_back(row);
    return &m_users.back();
}

CUser* CUserMgr::RegisterSuperAdmin(const std::string& name, const std::string& password)
{
    {
        Guard guard(Mutex());
        if (!m_users.empty())
            return nullptr;
    }
    CUser* user = CreateUser(name, password, tagUserData::SuperAdmin);
    if (!user)
        return nullptr;
    const unsigned int lsh = user->GetLSH();
    // The hash was made a moment ago, so none is passed to replace it.
    MakeCurrent(lsh, std::string());
    return FindUserByLSH(lsh);
}

CUser* CUserMgr::RegisterUser(const std::string& name, const std::string& password, UserLevel level)
{
    if (!MayCurUserRegister(level)) {
        SetLastErrorCode(NoPrivilegeError());
        return nullptr;
    }
    // Clears an earlier refusal, so null with error 0 means that CreateUser failed, not that the
    // right was missing.
    SetLastErrorCode(0);
    return CreateUser(name, password, level);
}

bool CUserMgr::UnregisterUser(const std::string& name)
{
    tagUserData target;
    {
        Guard guard(Mutex());
        const CUser* current = Current();
        auto it = FindItor(name);
        if (!current || it == m_users.end() || &*it == current || it->m_struUser.Type == tagUserData::SuperAdmin) {
            // An unknown name gives error 0, even when nobody is logged in; the other cases of
            // this test are refusals.
            SetLastErrorCode(it == m_users.end() ? 0 : NoPrivilegeError());
            return false;
        }
        target = it->m_struUser;
    }
    if (!MayCurUserManage(target, Action::Remove)) {
        SetLastErrorCode(NoPrivilegeError());
        return false;
    }
    SetLastErrorCode(0);
    CUserDataProcess::DeleteByLSH(target.LSH);
    Guard guard(Mutex());
    // Searched again by id, because the lock was free during the delete and the old position may
    // no longer hold.
    auto it = FindItor(target.LSH);
    if (it == m_users.end())
        return false;
    const long index = long(it - m_users.begin());
    // Entries behind the removed one move down by one. With the current user at 3, removing 1
    // makes him 2, while removing 4 changes nothing. The current user himself was ruled out above.
    if (index < m_current)
        --m_current;
    m_users.erase(it);
    return true;
}

bool CUserMgr::MakeCurrent(unsigned int lsh, const std::string& newHash)
{
    CUser* user = nullptr;
    {
        Guard guard(Mutex());
        auto it = FindItor(lsh);
        if (it == m_users.end())
            return false;
        m_current = long(it - m_users.begin());
        user = &*it;
    }
    // Runs after the lock is released because it writes to the database; the user is already
    // current by then.
    user->StampLogin(static_cast<long>(time(nullptr)), true, newHash);
    return true;
}

bool CUserMgr::Login(const std::string& name, const std::string& password)
{
    if (name.empty())
        return false;
    tagUserData row;
    {
        Guard guard(Mutex());
        auto it = FindItor(name);
        if (it == m_users.end())
            return false;
        row = it->m_struUser;
    }
    // Verified and hashed without the lock: both take their time on purpose.
    const CPasswordHash::Result result = CPasswordHash::Verify(row.Password, password);
    if (result == CPasswordHash::Mismatch)
        return false;
    // Stays empty on an ordinary match. An outdated stored form can be replaced only here, while
    // the plain password is at hand; if hashing yields nothing, the login goes on as for an
    // ordinary match.
    std::string newHash;
    if (result == CPasswordHash::MatchNeedsRehash)
        newHash = CPasswordHash::Hash(password);
    // Goes by id, so a user removed during the verification makes the login fail.
    return MakeCurrent(row.LSH, newHash);
}

bool CUserMgr::LoginRememberedUser()
{
    CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    if (!settings || !settings->GetSystemParamData().IsAutoLogin)
        return false;
    std::string name;
    std::string password;
    CSingleton<CPasswordStorageMgr>::Instance()->GetUserAndPassword(name, password);
    // Only the name is used. The password is wiped with sodium_memzero because a compiler may drop
    // a plain memset on a string that is not read again.
    if (!password.empty())
        sodium_memzero(&password[0], password.size());
    unsigned int lsh = 0;
    {
        Guard guard(Mutex());
        CUser* user = FindUserByName(name);
        if (!user)
            user = FindLastLogin();
        // Reached with no users, or when the stored name matches none and no user has a login time
        // of zero or more.
        if (!user)
            return false;
        lsh = user->m_struUser.LSH;
    }
    return MakeCurrent(lsh, std::string());
}

}  // namespace Zelvio
