#pragma once

#include "Dialog/CBaseDialog.h"

#include <functional>
#include <string>

class QLineEdit;

// The dialog through which a local user enters the client. This is its
// start-up form (a name and a password); the switch and unlock forms and the
// registration of the first user come with the user pages.
class CUserLoginDialog : public CBaseDialog {
    Q_OBJECT
public:
    enum LoginType { StartUp = 0, SwitchUser = 1, Unlock = 2 };

    // Checks name and password and makes that user the current one.
    using LoginCheck = std::function<bool(const std::string& name, const std::string& password)>;
    // Writes the "User Login" record of the user just logged in.
    using LoginRecord = std::function<void(const std::string& text)>;
    static void SetLoginCheck(LoginCheck check, LoginRecord record);

    CUserLoginDialog(LoginType type, QWidget* parent);

    LoginType GetLoginType() const { return m_type; }

signals:
    void SignalIsLock(bool bLock);

public slots:
    void OnLogin();
    void OnCancle();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    LoginType m_type;
    QLineEdit* m_pUserName;
    QLineEdit* m_pPassword;
};
