/*
 * Answers the shell's questions by forwarding them to the business layer's singletons and to the
 * device login object. Users and settings are asked for afresh at each call, so the answers follow
 * a login or a changed setting. Only the module start has state here, which lets StopModules be
 * called at any time.
 */
#include "CModuleShellBusiness.h"

#include "BusinessRelated/UserPrivilege.h"

#include "InfoMgr/DataProcess/CSystemLogDataProcess.h"
#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "InitModule.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CSingleton.h"
#include "Public/Utility.h"

#include <ctime>

namespace {

Zelvio::CSystemCfg* Settings()
{
    return Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
}

}  // namespace

void CModuleShellBusiness::StartModules(int sdkLogLevel)
{
    // Set first: a start cut short still leaves what did start to be stopped.
    m_bStarted = true;
    // The level is the device SDK's own; the client's log keeps its level.
    Zelvio::InitModule(sdkLogLevel);
}

void CModuleShellBusiness::StopModules()
{
    if (!m_bStarted)
        return;
    // Cleared before the stop, so a repeated call does nothing.
    m_bStarted = false;
    Zelvio::UninitModule();
}

bool CModuleShellBusiness::IsAutoLoginEnabled()
{
    Zelvio::CSystemCfg* settings = Settings();
    // Without a settings object automatic login counts as off.
    return settings && settings->GetSystemParamData().IsAutoLogin;
}

bool CModuleShellBusiness::LoginLastUser()
{
    return Zelvio::CUserMgr::Instance()->LoginRememberedUser();
}

bool CModuleShellBusiness::Login(const std::string& name, const std::string& password)
{
    return Zelvio::CUserMgr::Instance()->Login(name, password);
}

bool CModuleShellBusiness::HasCurrentUser()
{
    // The data is thrown away; only whether the call found a user matters.
    Zelvio::tagUserData user;
    return Zelvio::CUserMgr::Instance()->GetCurrentUserData(user);
}

bool CModuleShellBusiness::HasUsers()
{
    std::vector<Zelvio::CUser*> users;
    Zelvio::CUserMgr::Instance()->GetAllUsers(users);
    return !users.empty();
}

bool CModuleShellBusiness::RegisterSuperUser(const std::string& name, const std::string& password)
{
    // The new user's pointer is reduced to success or failure; null means it was not registered.
    return Zelvio::CUserMgr::Instance()->RegisterSuperAdmin(name, password) != nullptr;
}

uint32_t CModuleShellBusiness::CurrentUserLSH()
{
    Zelvio::tagUserData user;
    // With nobody logged in the result is 4294967295, the largest 32-bit value.
    if (!Zelvio::CUserMgr::Instance()->GetCurrentUserData(user))
        return uint32_t(-1);
    return user.LSH;
}

bool CModuleShellBusiness::VerifyCurUserPermission(int permission)
{
    // The interface passes a plain int, so the shell needs no business-layer enum; it becomes one
    // here.
    return g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::PermissionType(permission));
}

void CModuleShellBusiness::StartDeviceLogins()
{
    m_logins.LoginAll();
}

void CModuleShellBusiness::StopDeviceLogins()
{
    m_logins.StopAll();
}

void CModuleShellBusiness::AddSystemLog(int type, const std::string& content, uint32_t userLSH)
{
    // The qualified name is needed: inside this method a bare AddSystemLog would find the member
    // itself and recurse.
    qZelvio::AddSystemLog(type, content, userLSH);
}

int CModuleShellBusiness::SerialKeyboardPort()
{
    Zelvio::CSystemCfg* settings = Settings();
    return settings ? int(settings->GetSystemParamData().COMJoystick) : 0;
}

std::string CModuleShellBusiness::WorkStateLog()
{
    return Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->Log();
}
