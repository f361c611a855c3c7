#pragma once

#include <cstdint>
#include <string>

// What the application shell asks of the business layer around start-up and
// shut-down: the modules, the logged-in user, the system log, the background
// device logins and the fatal-error registration. The program uses
// CModuleShellBusiness; tests give a shell their own.
class CShellBusiness {
public:
    virtual ~CShellBusiness() = default;

    // Zelvio::InitModule with the level at which the device SDK writes its
    // own log files ("LogLevel" of Setup.xml); may throw Zelvio::CError.
    virtual void StartModules(int sdkLogLevel) = 0;
    // Zelvio::UninitModule: stops what the start began, also when it was cut
    // short; nothing when it never ran.
    virtual void StopModules() = 0;

    // The settings allow the last user in without the login dialog.
    virtual bool IsAutoLoginEnabled() = 0;
    // Logs in the user who logged in last, without a password; only while
    // automatic login is on. False when there is none or it is refused.
    virtual bool LoginLastUser() = 0;
    // Checks a name and password and makes that user the current one.
    virtual bool Login(const std::string& name, const std::string& password) = 0;
    virtual bool HasCurrentUser() = 0;
    // Any user stored; while none is, the login dialog registers the super
    // user, who then is the current user.
    virtual bool HasUsers() = 0;
    virtual bool RegisterSuperUser(const std::string& name, const std::string& password) = 0;
    virtual uint32_t CurrentUserLSH() = 0;
    // Whether the current user holds a global permission.
    virtual bool VerifyCurUserPermission(int permission) = 0;

    // A system-log row (0 "User Login", 1 "User Logout") at the current time.
    virtual void AddSystemLog(int type, const std::string& content, uint32_t userLSH) = 0;

    // The serial keyboard port of the client settings (-1 for none).
    virtual int SerialKeyboardPort() = 0;
    // Logs in to every stored device in the background, and stops that.
    virtual void StartDeviceLogins() = 0;
    virtual void StopDeviceLogins() = 0;
    // The work-state dump written beside an error that escaped.
    virtual std::string WorkStateLog() = 0;
};
