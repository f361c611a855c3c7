/*
 * Binds the shell's abstract interface to the real business layer. User and settings queries keep
 * nothing here; the members serve the two start and stop pairs, modules and device logins.
 */
#pragma once

#include "CShellBusiness.h"
#include "LoginDevice/CLoginAllDevice.h"

// The program's business services for the shell, over the business layer's
// managers and the background device logins.
class CModuleShellBusiness : public CShellBusiness {
public:
    void StartModules(int sdkLogLevel) override;
    void StopModules() override;
    bool IsAutoLoginEnabled() override;
    bool LoginLastUser() override;
    bool Login(const std::string& name, const std::string& password) override;
    bool HasCurrentUser() override;
    bool HasUsers() override;
    bool RegisterSuperUser(const std::string& name, const std::string& password) override;
    uint32_t CurrentUserLSH() override;
    bool VerifyCurUserPermission(int permission) override;
    void AddSystemLog(int type, const std::string& content, uint32_t userLSH) override;
    int SerialKeyboardPort() override;
    void StartDeviceLogins() override;
    void StopDeviceLogins() override;
    std::string WorkStateLog() override;

private:
    // Set before the modules start and cleared before they stop, so each start is followed by at
    // most one stop.
    bool m_bStarted = false;
    CLoginAllDevice m_logins;
};
