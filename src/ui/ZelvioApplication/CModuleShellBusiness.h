#pragma once

#include "CShellBusiness.h"

// The program's business services for the shell, over the business layer's
// managers. Until the module start, the user manager, the local log writer
// and the background device logins are in the business layer, this starts
// the client settings alone, logs the system records straight into their
// table, and has no user to log in.
class CModuleShellBusiness : public CShellBusiness {
public:
    void StartModules(int logLevel) override;
    void StopModules() override;
    bool IsAutoLoginEnabled() override;
    bool LoginLastUser() override;
    bool Login(const std::string& name, const std::string& password) override;
    bool HasCurrentUser() override;
    uint32_t CurrentUserLSH() override;
    bool VerifyCurUserPermission(int permission) override;
    void AddSystemLog(int type, const std::string& content, uint32_t userLSH) override;
    int SerialKeyboardPort() override;
    void StartDeviceLogins() override {}
    void StopDeviceLogins() override {}
    std::string WorkStateLog() override { return std::string(); }

private:
    bool m_bStarted = false;
};
