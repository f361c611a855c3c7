#pragma once

#include "Dialog/CBaseDialog.h"

#include <memory>

class QAbstractItemView;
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
    // Both name lists, the box's own and the completer's, lie over the
    // password field when open. A name picked from either (a click on its
    // row, or Return) moves the typing to the password field, and so does a
    // press where the field lies beside the rows; keys that still reach a
    // closed list go to the field with the focus: the password would
    // otherwise be typed into the name in clear.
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
    // The box's own list or the completer's: the list, its rows' viewport
    // and the popup window around it are watched.
    void WatchNameList(QAbstractItemView* list);
    QAbstractItemView* NameListOf(const QObject* watched) const;
    bool NameListEvent(QAbstractItemView* list, QObject* watched, QEvent* event);
    void CloseNameList(QAbstractItemView* list);
    // The password field takes the focus, and keeps it once the window
    // system hands the dialog its focus back.
    void FocusPassword(Qt::FocusReason reason);

    std::unique_ptr<Ui::UserLoginWidget> m_pUi;
    LoginType m_type;
    QCompleter* m_pCompleter = nullptr;
    bool m_bAutoLogin = false;
    bool m_bRegistration = false;
    // The password field took the focus from a name list: it keeps it when
    // the window system hands the dialog its focus back.
    bool m_bFocusPassword = false;
    // The box's own list, watched as the completer's is.
    QAbstractItemView* m_pBoxList = nullptr;
    // The list whose last input picks a row (a left release on a row, or
    // Return): when it closes on it, the typing moves to the password.
    QAbstractItemView* m_pPickingList = nullptr;
    // The last key press a list took as a pick (Return or Enter) and its
    // time: not a login too.
    int m_pickKey = 0;
    quint64 m_pickKeyTime = 0;
};
