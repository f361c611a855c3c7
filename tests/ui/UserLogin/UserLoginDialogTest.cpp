// The login dialog over the user manager: the first user's registration,
// logging in, switching to another user and unlocking, with the system log
// records and the page updates of each.
#include "UserManage/UserFixture.h"

#include "Dialog/CWarningDlg.h"
#include "Frame/CBaseFrame.h"
#include "UserLogin/CUserLoginDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <ctime>

using namespace ZelvioTest;

namespace {

// A page that counts what the dialog tells it; busy pages refuse a switch
// until stopped.
class LoginProbePage : public CBaseFrame {
public:
    // The flag given here is the answer to the first question; StopWorking() clears it, so one
    // page can play both the refusing and the willing part.
    explicit LoginProbePage(bool busy) : m_bBusy(busy) {}
    FrameType GetType() override { return FrameType(99); }
    // Counts the question whatever the answer is, so a sum of zero proves that the dialog went
    // past the page without asking.
    bool IsEnableSwitch() override
    {
        ++asked;
        return !m_bBusy;
    }
    // Ends the busy state for good, so that a page asked again after being stopped would agree to
    // the switch.
    void StopWorking() override
    {
        ++stopped;
        m_bBusy = false;
    }
    void OnUpdateBeforeSwitchUser() override { ++before; }
    void OnUpdate() override { ++after; }

    // Public, as the tests add several of them up and compare the sum with zero to show that
    // nothing at all was called.
    int asked = 0;
    int stopped = 0;
    int before = 0;
    int after = 0;

private:
    bool m_bBusy;
};

// Reaches the dialog's widgets by object name, since they are not part of its interface. Renaming
// one in the dialog makes findChild() return null here, and the helpers use the result unchecked.
// The base fixture starts without users; a test that needs them calls Seed() itself.
class UserLoginDialogTest : public UserSeedTest {
protected:
    static QLineEdit* LoginEdit(CUserLoginDialog& dialog, const char* name)
    {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QComboBox* LoginNames(CUserLoginDialog& dialog)
    {
        return dialog.findChild<QComboBox*>(QStringLiteral("pUserComboBox"));
    }
    // Types a name (into the registration's or the login's field) and a
    // password, and presses Login.
    static void LoginWith(CUserLoginDialog& dialog, const QString& name, const QString& password)
    {
        if (dialog.IsRegistration())
            LoginEdit(dialog, "m_pEditUserName")->setText(name);
        else
            LoginNames(dialog)->setEditText(name);
        LoginEdit(dialog, "pPassword")->setText(password);
        // click() runs the directly connected slots before it returns, so the result, the tip and
        // the log rows can be read on the next line. A modal box opened by the login also runs
        // inside this call, so its answer has to be prepared beforehand.
        dialog.findChild<QPushButton*>(QStringLiteral("pLoginBtn"))->click();
    }
    // The rows in the order written, with these after them.
    static std::string Then(const std::string& before, const std::string& rows)
    {
        // Leaves out the comma when nothing was written before: "" and "2:User Lock:op1" give
        // "2:User Lock:op1", while "a" and "b" give "a,b", the same form that SystemLogs()
        // returns.
        return before.empty() ? rows : before + "," + rows;
    }
    // Reads the configuration held by the manager, not the check box, so it tells what a login
    // left there.
    static bool AutoLoginStored() { return Zelvio::CSystemCfgMgr::Instance()->GetSystemCfg()->GetSystemParamData().IsAutoLogin; }
};

}  // namespace

// Seed() is left out on purpose of the case: with an empty user table the mode asked for does not
// matter and the dialog turns into the registration.
TEST_F(UserLoginDialogTest, WithoutUsersEveryModeRegistersTheSuperUser)
{
    for (auto type : {CUserLoginDialog::StartUp, CUserLoginDialog::SwitchUser, CUserLoginDialog::Unlock}) {
        CUserLoginDialog dialog(type, nullptr);
        EXPECT_TRUE(dialog.IsRegistration()) << type;
        EXPECT_EQ(dialog.GetTitle(), QString("Register Administrator"));
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("pLoginBtn"))->text(), QString("Register"));
    }
    struct Case {
        const char* name;
        const char* password;
        const char* verification;
        const char* tip;  // empty: registered
    };
    // A name of blanks counts as no name, and " root " is registered as "root". The accepted case
    // stands last because all three go through the same dialog and the first success ends it.
    const Case cases[] = {
        {"   ", "Root-Pass-1", "Root-Pass-1", "Please register super user."},
        {"root", "Root-Pass-1", "Root-Pass-2", "Password you typed do not match."},
        {" root ", "Root-Pass-1", "Root-Pass-1", ""},
    };
    CUserLoginDialog dialog(CUserLoginDialog::StartUp, nullptr);
    for (const Case& c : cases) {
        // Removes the tip of the case before, so that the text compared below belongs to this
        // attempt.
        CToolTip::HideTipImmediately();
        // LoginWith() fills in the name and the first password box only, and it presses the
        // button, so the second box must be filled before it.
        LoginEdit(dialog, "pVerPassword")->setText(QString::fromLatin1(c.verification));
        LoginWith(dialog, QString::fromLatin1(c.name), QString::fromLatin1(c.password));
        if (*c.tip) {
            EXPECT_EQ(CToolTip::text(), QString::fromLatin1(c.tip)) << c.name;
            // Zero is what a dialog holds until it is finished, so a refused attempt leaves it
            // ready for the next one.
            EXPECT_EQ(dialog.result(), 0);
        }
    }
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // Registering logs the new user in as well. The single record below is that login; the two
    // refused attempts wrote nothing.
    EXPECT_EQ(Current(), "root");
    EXPECT_EQ(SystemLogs(), "0:User Login:root");
}

TEST_F(UserLoginDialogTest, LoggingInChecksNameAndPasswordThroughTheUserManager)
{
    Seed();
    // Drops the users held in memory and has the manager start again over the same database, so
    // the logins below are checked against what was stored.
    Users()->UninitUserMgr();
    Users()->InitUserMgr();
    struct Case {
        const char* name;
        const char* password;
        const char* tip;  // empty: logged in
    };
    // Blanks around the name are cut off, but the password is compared as typed: "op1-Pass-1 "
    // with its trailing blank is refused. The successful case comes last, so the current user and
    // the log can be checked after the loop.
    const Case cases[] = {
        {"", "x", "User name cannot be empty."},
        {"nobody", "x", "User does not exist."},
        {"op1", "op1-Pass-1 ", "Password is incorrect."},
        {"op1", "", "Password is incorrect."},
        {" op1 ", "op1-Pass-1", ""},
    };
    for (const Case& c : cases) {
        CToolTip::HideTipImmediately();
        CUserLoginDialog dialog(CUserLoginDialog::StartUp, nullptr);
        ASSERT_FALSE(dialog.IsRegistration());
        LoginWith(dialog, QString::fromLatin1(c.name), QString::fromLatin1(c.password));
        if (*c.tip) {
            EXPECT_EQ(CToolTip::text(), QString::fromLatin1(c.tip)) << c.name;
            EXPECT_EQ(dialog.result(), 0) << c.name;
            // A wrong password empties its box for the next try. The tips about the name make no
            // such promise here.
            if (std::string(c.tip) == "Password is incorrect.") {
                EXPECT_TRUE(LoginEdit(dialog, "pPassword")->text().isEmpty());
            }
        } else {
            EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        }
    }
    // Seed() logged admin in through the manager directly and that shows no row below, so the
    // login record is the dialog's work and not that of Login() itself.
    EXPECT_EQ(Current(), "op1");
    // Failed attempts leave no record.
    EXPECT_EQ(SystemLogs(), "0:User Login:op1");
}

TEST_F(UserLoginDialogTest, TheLoginFormOffersEveryUserAndTheLastOneFirst)
{
    Seed();
    // Later than the others' logins of this second.
    User("op2")->SetLastLoginTime(long(time(nullptr)) + 60, false);
    // The preselected name is settled while the dialog is built, so the login time has to be
    // changed before this line.
    CUserLoginDialog dialog(CUserLoginDialog::StartUp, nullptr);
    QComboBox* names = LoginNames(dialog);
    QStringList offered;
    for (int i = 0; i < names->count(); ++i)
        offered << names->itemText(i);
    // This is the order of registration and of the alphabet alike, so the check holds for either
    // way of sorting.
    EXPECT_EQ(offered, QStringList({"admin", "chief", "op1", "op2", "op3"}));
    EXPECT_EQ(names->currentText(), QString("op2"));
    EXPECT_FALSE(LoginEdit(dialog, "pVerPassword")->isVisible());
}

// Automatic login is a setting of the machine, so a user without the right must neither change it
// by the box nor carry over a tick that another user's name had left there.
TEST_F(UserLoginDialogTest, AUserWithoutLocalSettingsRightCannotChangeAutomaticLogin)
{
    Seed();
    Zelvio::CSystemCfg* settings = Zelvio::CSystemCfgMgr::Instance()->GetSystemCfg();
    // Starts from a stored "on", so that the unticked box below differs from it and a wrongly
    // saved click would show in AutoLoginStored().
    settings->SetIsAutoLogin(true);
    settings->Save();
    CUserLoginDialog dialog(CUserLoginDialog::StartUp, nullptr);
    auto* autoLogin = dialog.findChild<QCheckBox*>(QStringLiteral("m_pChkAutoLogin"));
    LoginNames(dialog)->setCurrentIndex(LoginNames(dialog)->findText("chief"));
    EXPECT_TRUE(autoLogin->isEnabled());
    // Unticked under chief's name but never confirmed by his login, so choosing op1 next has to
    // bring the stored value back.
    autoLogin->setChecked(false);
    LoginNames(dialog)->setCurrentIndex(LoginNames(dialog)->findText("op1"));
    EXPECT_FALSE(autoLogin->isEnabled());
    EXPECT_TRUE(autoLogin->isChecked()) << "the stored flag, not the last click";
    LoginWith(dialog, "op1", "op1-Pass-1");
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(AutoLoginStored());

    // The box follows the item chosen; a name typed over it, blanks around,
    // is another user's, who still may not change the setting.
    CUserLoginDialog typed(CUserLoginDialog::SwitchUser, nullptr);
    auto* typedAutoLogin = typed.findChild<QCheckBox*>(QStringLiteral("m_pChkAutoLogin"));
    LoginNames(typed)->setCurrentIndex(LoginNames(typed)->findText("chief"));
    typedAutoLogin->setChecked(false);
    // setEditText() changes the text and leaves chief as the current item, so the box is still
    // enabled and unticked when op2 logs in. The right must therefore be judged by the user who
    // logs in, not by the state of the box.
    LoginWith(typed, " op2 ", "op2-Pass-1");
    EXPECT_EQ(typed.result(), int(QDialog::Accepted));
    EXPECT_EQ(Current(), "op2");
    EXPECT_TRUE(AutoLoginStored());
}

TEST_F(UserLoginDialogTest, TheCloseButtonEndsOnlyTheStartUpLogin)
{
    Seed();
    for (auto type : {CUserLoginDialog::StartUp, CUserLoginDialog::SwitchUser, CUserLoginDialog::Unlock}) {
        CUserLoginDialog dialog(type, nullptr);
        dialog.show();
        dialog.close();
        // The other two modes ignore the close request and stay visible, since closing them would
        // get round the login. They are hidden by hand afterwards.
        EXPECT_EQ(dialog.isVisible(), type != CUserLoginDialog::StartUp) << type;
        dialog.hide();
    }
}

// Runs three attempts in a row on the same two pages: to oneself, refused at the question, and
// accepted. The counters are not reset between them, so each check covers everything up to that
// point.
TEST_F(UserLoginDialogTest, SwitchingUsersAsksBusyPagesOnceAndTellsEveryPage)
{
    Seed();
    LoginAs("op1");
    // Building a page is enough for the dialog to reach it; nothing here hands the pages over.
    LoginProbePage busy(true);
    LoginProbePage idle(false);
    const std::string before = SystemLogs();

    {
        // To oneself: accepted, nothing recorded, nobody told.
        CUserLoginDialog dialog(CUserLoginDialog::SwitchUser, nullptr);
        LoginWith(dialog, "op1", "op1-Pass-1");
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_EQ(busy.asked + busy.before + busy.after, 0);
    }
    int questions = 0;
    {
        CUserLoginDialog dialog(CUserLoginDialog::SwitchUser, nullptr);
        // Prepared before the login because the box opens inside the click and holds it until
        // answered.
        AnswerNextModal<CWarningDlg>([&](CWarningDlg* box) {
            ++questions;
            box->reject();
        });
        LoginWith(dialog, "op2", "op2-Pass-1");
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(Current(), "op1");
        // Refusing the question leaves the busy page working and tells neither page of a switch,
        // so nothing has to be undone.
        EXPECT_EQ(busy.stopped + busy.before + idle.before, 0);
    }
    EXPECT_EQ(SystemLogs(), before);
    {
        CUserLoginDialog dialog(CUserLoginDialog::SwitchUser, nullptr);
        AnswerNextModal<CWarningDlg>([&](CWarningDlg* box) {
            ++questions;
            box->accept();
        });
        LoginWith(dialog, "op2", "op2-Pass-1");
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
    // One from the refused and one from the accepted attempt. The idle page raises no question,
    // and neither did the switch to oneself.
    EXPECT_EQ(questions, 2) << "one question per attempt";
    EXPECT_EQ(Current(), "op2");
    EXPECT_EQ(busy.stopped, 1);
    EXPECT_EQ(idle.stopped, 0);
    for (LoginProbePage* page : {&busy, &idle}) {
        EXPECT_EQ(page->before, 1);
        EXPECT_EQ(page->after, 1);
    }
    // The old user's logout is written before the new user's login, each under its own name.
    EXPECT_EQ(SystemLogs(), Then(before, "1:User Logout:op1,0:User Login:op2"));
}

TEST_F(UserLoginDialogTest, UnlockingRecordsTheLockAndOnlyASuperUserTakesOver)
{
    Seed();
    LoginAs("op1");
    LoginProbePage page(false);
    // Grows with each step below, so every comparison covers the whole log and an extra record
    // anywhere would fail it.
    std::string expected = SystemLogs();
    {
        CUserLoginDialog dialog(CUserLoginDialog::Unlock, nullptr);
        EXPECT_EQ(dialog.GetTitle(), QString("Unlock"));
        // The lock is set by building the dialog; it has not been shown yet.
        EXPECT_TRUE(CKBCmdReceverMgr::Instance()->IsLock());
        QStringList offered;
        for (int i = 0; i < LoginNames(dialog)->count(); ++i)
            offered << LoginNames(dialog)->itemText(i);
        // Only the user who locked the client and the super user may open it again, so chief, op2
        // and op3 are missing.
        EXPECT_EQ(offered, QStringList({"admin", "op1"}));
        expected = Then(expected, "2:User Lock:op1");
        EXPECT_EQ(SystemLogs(), expected) << "written as the dialog opens";
        // Cancel keeps the client locked.
        QSignalSpy locks(&dialog, &CUserLoginDialog::SignalIsLock);
        LoginEdit(dialog, "pPassword")->setText("typed");
        dialog.findChild<QPushButton*>(QStringLiteral("pCacelBtn"))->click();
        EXPECT_TRUE(LoginEdit(dialog, "pPassword")->text().isEmpty());
        ASSERT_EQ(locks.count(), 1);
        // The signal carries true, meaning still locked, and the dialog stays unfinished.
        EXPECT_EQ(locks.at(0).at(0).toBool(), true);
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_TRUE(CKBCmdReceverMgr::Instance()->IsLock());
    }
    {
        // The client is still locked from the cancelled dialog, yet building another one records a
        // lock again, which is why the expected rows get a second "2:User Lock:op1".
        CUserLoginDialog dialog(CUserLoginDialog::Unlock, nullptr);
        LoginNames(dialog)->setCurrentIndex(LoginNames(dialog)->findText("op1"));
        LoginWith(dialog, "op1", "op1-Pass-1");
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        expected = Then(expected, "2:User Lock:op1,3:User Unlock:op1");
        EXPECT_EQ(SystemLogs(), expected);
        // The same user comes back, so the pages have nothing to update.
        EXPECT_EQ(page.before + page.after, 0);
        EXPECT_FALSE(CKBCmdReceverMgr::Instance()->IsLock());
    }
    {
        CUserLoginDialog dialog(CUserLoginDialog::Unlock, nullptr);
        LoginNames(dialog)->setCurrentIndex(LoginNames(dialog)->findText("admin"));
        LoginEdit(dialog, "pPassword")->setText("admin-Pass-1");
        dialog.findChild<QPushButton*>(QStringLiteral("pLoginBtn"))->click();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        // The lock stands under op1, who was current when the dialog opened, and the unlock under
        // admin, who ended it.
        expected = Then(expected, "2:User Lock:op1,3:User Unlock:admin");
        EXPECT_EQ(SystemLogs(), expected) << "no logout, no login";
        EXPECT_EQ(Current(), "admin");
        // The current user changed, so the pages are told just as in a switch, although no logout
        // or login is recorded.
        EXPECT_EQ(page.before, 1);
        EXPECT_EQ(page.after, 1);
    }
    // A super user's own lock is his alone.
    CUserLoginDialog dialog(CUserLoginDialog::Unlock, nullptr);
    // admin is now both the locking user and the super user and is listed once. This dialog leaves
    // the client locked; the fixture's TearDown() releases it.
    ASSERT_EQ(LoginNames(dialog)->count(), 1);
    EXPECT_EQ(LoginNames(dialog)->itemText(0), QString("admin"));
}
