#include "CSystemCfgMgr.h"

#include "Public/CError.h"

namespace Zelvio {

namespace {

// Said in the log: the call that failed.
const char* const kNoSettingsRow = "Database data abnormal, "
                                   "CSystemParamDataProcess::Select(struSysParamData, SYSTEM_PARAM_DATA::Default)";

}  // namespace

void CSystemCfgMgr::InitSystemMgr()
{
    tagSystemParamData param;
    bool isDefault = !CSystemParamDataProcess::Select(param, tagSystemParamData::Customize);
    if (isDefault && !CSystemParamDataProcess::Select(param, tagSystemParamData::Default))
        throw CError(4, kNoSettingsRow, 0);
    tagEmailData email;
    CEmailDataProcess::Select(email);  // the empty settings when there is no row
    m_systemCfg = std::make_unique<CSystemCfg>(param, isDefault);
    m_emailCfg = std::make_unique<CEmailCfg>(email);
}

void CSystemCfgMgr::UninitSystemMgr()
{
    m_systemCfg.reset();
    m_emailCfg.reset();
}

}  // namespace Zelvio
