#pragma once

#include "CEmailCfg.h"
#include "CSystemCfg.h"

#include "Public/CSingleton.h"

#include <memory>

namespace Zelvio {

// Loads the client and e-mail settings at module start and owns them until
// module stop.
class CSystemCfgMgr : public CSingleton<CSystemCfgMgr> {
public:
    // Throws CError (4, "database data abnormal...", 0) when the settings
    // table holds neither a customised nor a default row.
    void InitSystemMgr();
    // Saves pending changes and lets both objects go.
    void UninitSystemMgr();

    // Null before InitSystemMgr and after UninitSystemMgr.
    CSystemCfg* GetSystemCfg() const { return m_systemCfg.get(); }
    CEmailCfg* GetEmailCfg() const { return m_emailCfg.get(); }

private:
    std::unique_ptr<CSystemCfg> m_systemCfg;
    std::unique_ptr<CEmailCfg> m_emailCfg;
};

}  // namespace Zelvio
