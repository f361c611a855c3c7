#pragma once

#include "Dialog/CBaseDialog.h"

#include <memory>

class QCompleter;

namespace Ui {
class UserLoginWidget;
}

// The dialog through which a local user enters the client: the start-up
// login (0), the switch to another user (1) and the unlock of the locked
// client (2). While no user exists, every mode registers the super user.
// It writes the system log records of logging in and out, locking and
// unlocking, and tells every page before and after the current user changes.
class CUserLoginDialog : public CBaseDialog {
    Q_OBJECT
public:
    enum LoginType { StartUp = 0, SwitchUser = 1, Unlock = 2 };

    CUserLoginDialog(LoginType type, QWidget* parent);
    ~CUserLoginDialog() override;

    LoginType GetLoginType() const { return m_type; }
    // The super user's registration form is shown.
    bool IsRegistration() const { return m_bRegistration; }

signals:
    void SignalIsLock(bool bLock);

public slots:
    void OnLogin();
    void OnCancle();
    void OnCurrentUserChanged(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A press where the password field lies, on the name completer's list
    // over it or beside it, closes the list and moves there, and keys that
    // still reach the closed list go to the field with the focus: the
    // password would otherwise be typed into the name in clear.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LoadUser();
    void InitSuperAdmin();
    void InitAdminOrOperator();
    void FillUsers();
    void PreselectLastLogin();
    bool RegisterSuperAdmin();
    bool LoginUser();
    // Clears the password box and says why; false.
    bool RefusePassword();
    // Asks the pages that preview or play back to stop; false when the user
    // cancels.
    bool StopPagesForSwitch();
    void WriteSystemLog(int type, const char* text, unsigned int userLSH);

    std::unique_ptr<Ui::UserLoginWidget> m_pUi;
    LoginType m_type;
    QCompleter* m_pCompleter = nullptr;
    bool m_bAutoLogin = false;
    bool m_bRegistration = false;
    // The password field was pressed over the name list: it keeps the focus
    // when the window system hands the dialog its focus back.
    bool m_bFocusPassword = false;
};
