#pragma once

#include "Dialog/CBaseDialog.h"

#include <functional>
#include <string>

class QLineEdit;

// The dialog through which a local user enters the client: a name and a
// password, or, while no user exists, the registration of the super user (a
// name, a password and its verification). The switch and unlock forms come
// with the user pages.
class CUserLoginDialog : public CBaseDialog {
    Q_OBJECT
public:
    enum LoginType { StartUp = 0, SwitchUser = 1, Unlock = 2 };

    // Checks name and password and makes that user the current one.
    using LoginCheck = std::function<bool(const std::string& name, const std::string& password)>;
    // Writes the "User Login" record of the user just logged in.
    using LoginRecord = std::function<void(const std::string& text)>;
    static void SetLoginCheck(LoginCheck check, LoginRecord record);
    // Whether any user exists, and the registration of the first one (which
    // makes it the current user). Unset: no registration is offered.
    using UsersExist = std::function<bool()>;
    using RegisterFirst = std::function<bool(const std::string& name, const std::string& password)>;
    static void SetRegistration(UsersExist exist, RegisterFirst registerFirst);

    CUserLoginDialog(LoginType type, QWidget* parent);

    LoginType GetLoginType() const { return m_type; }
    bool IsRegistration() const { return m_pVerPassword != nullptr; }

signals:
    void SignalIsLock(bool bLock);

public slots:
    void OnLogin();
    void OnCancle();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RegisterSuperAdmin();

private:
    LoginType m_type;
    QLineEdit* m_pUserName;
    QLineEdit* m_pPassword;
    QLineEdit* m_pVerPassword = nullptr;
};
