#include "CModuleShellBusiness.h"

#include "InfoMgr/DataProcess/CSystemLogDataProcess.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Public/CSingleton.h"
#include "Public/Utility.h"

#include <ctime>

namespace {

Zelvio::CSystemCfg* Settings()
{
    return Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
}

}  // namespace

void CModuleShellBusiness::StartModules(int logLevel)
{
    AdjustLogLevel(log_level(logLevel >= DISABLE && logLevel <= INF ? logLevel : DISABLE));
    Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->InitSystemMgr();
    m_bStarted = true;
}

void CModuleShellBusiness::StopModules()
{
    if (!m_bStarted)
        return;
    m_bStarted = false;
    Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->UninitSystemMgr();
}

bool CModuleShellBusiness::IsAutoLoginEnabled()
{
    Zelvio::CSystemCfg* settings = Settings();
    return settings && settings->GetSystemParamData().IsAutoLogin;
}

bool CModuleShellBusiness::LoginLastUser()
{
    return false;
}

bool CModuleShellBusiness::Login(const std::string&, const std::string&)
{
    ZLOG(ERR, "[ov][CModuleShellBusiness::Login]No user manager to check the login");
    return false;
}

bool CModuleShellBusiness::HasCurrentUser()
{
    return false;
}

uint32_t CModuleShellBusiness::CurrentUserLSH()
{
    return uint32_t(-1);
}

bool CModuleShellBusiness::VerifyCurUserPermission(int)
{
    return false;
}

void CModuleShellBusiness::AddSystemLog(int type, const std::string& content, uint32_t userLSH)
{
    Zelvio::tagSystemLog log;
    log.HappenTime = time(nullptr);
    log.LogType = Zelvio::tagSystemLog::LogTypeEnum(type);
    Zelvio::CopyText(log.Content, content);
    log.CurrentUserLSH = userLSH;
    Zelvio::CSystemLogDataProcess::InsertInto(log);
}

int CModuleShellBusiness::SerialKeyboardPort()
{
    Zelvio::CSystemCfg* settings = Settings();
    return settings ? int(settings->GetSystemParamData().COMJoystick) : 0;
}
