// The running client's users: the login dialog at start, the users page of an
// administrator, a right granted on a camera there, the unlock dialog of the
// lock button and a user switch, and names picked from the lists of the
// login, switch and unlock dialogs and the rows marked there, on the X
// screen of a virtual X server.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"
#include "XInput.h"

#include "Frame/CWindowTitle.h"
#include "ToolTip/CToolLabel.h"
#include "ToolTip/CToolTip.h"
#include "UserLogin/LoginFormSupport.h"
#include "UserManage/CUserConfig.h"
#include "UserManage/CUserManagement.h"
#include "UserManage/CUserPerModel.h"
#include "UserManage/CUserPerTargetModel.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/GroupMgr/CStream.h"

#include <QCompleter>
#include <functional>
#include <QPainter>
#include <QRegularExpression>
#include <limits>
#include <optional>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionComboBox>

#include <QTreeView>
#include <QWindow>

using namespace ZelvioTest;

namespace {

std::string SeedPassword(const std::string& name)
{
    return name + "-Pass-1";
}

// The demo world with the users of a small site: the super user "admin", the
// administrator "chief" with his level's rights on everything, and the
// operators "op1" to "op3" without any; the lobby recorder's first two
// cameras in the group "Lobby". Nobody logs in without the dialog.
class UserSiteBusiness : public CModuleShellBusiness {
public:
    bool IsAutoLoginEnabled() override { return false; }
    void StartModules(int sdkLogLevel) override
    {
        CModuleShellBusiness::StartModules(sdkLogLevel);
        if (!NoGroupsYet())
            return;
        Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
        users->RegisterSuperAdmin("admin", SeedPassword("admin"));
        users->RegisterUser("chief", SeedPassword("chief"), Zelvio::tagUserData::Admin);
        for (const char* name : {"op1", "op2", "op3"})
            users->RegisterUser(name, SeedPassword(name), Zelvio::tagUserData::Operator);
        StoreGroup("Lobby", StoreRecorder("Lobby DVR", "127.0.0.2", 8000, 2));
        users->FindUserByName("chief")->SetAllPermises();
    }
};


// An operator may not close the client: the super user does.
void CloseAsSuperUser(QWidget* window)
{
    Zelvio::CUserMgr::Instance()->Login("admin", SeedPassword("admin"));
    window->close();
}

QStringList ShownUserNames(CUserManagement* page)
{
    auto* table = page->findChild<QTreeView*>(QStringLiteral("m_pUserTreeView"));
    QStringList names;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (!table->isRowHidden(row, QModelIndex()))
            names << table->model()->index(row, 1).data().toString();
    }
    return names;
}

class UserClientTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        if (!OnXScreen())
            GTEST_SKIP() << "the pictures come from the X screen";
        ClientRunTest::SetUp();
    }
    UserSiteBusiness m_business;
};

}  // namespace

TEST_F(UserClientTest, AnAdministratorGrantsAnOperatorACameraLocksUnlocksAndSwitchesToHim)
{
    enum Stage { Login, Page, Modify, Config, Lock, Unlock, Switch, Switching, Done };
    ClientStages<Stage> stages(Login);
    QStringList pageRows;
    QStringList rowsAfterUnlock;
    QStringList unlockNames;
    unsigned int granted = 0;
    bool op1MayPreview = false;
    bool switchedToOp1 = false;
    QElapsedTimer clock;
    clock.start();
    // The question before a switch while the main view previews is answered
    // yes; the login and user dialogs are the pass's.
    const auto stageNames = [](const ModalSeen& seen) {
        return seen.text.contains(QLatin1String("There is some camera at preview or playback"));
    };
    const int result = RunClient(
        m_business, 20,
        [&]() {
            QWidget* modal = QApplication::activeModalWidget();
            CMainWindow* window = ShownMainWindow();
            if (stages.At(Done))
                return;
            if (clock.elapsed() > 90000) {
                ADD_FAILURE() << "stopped at stage " << stages.Current();
                stages.Next(Done);
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                if (window)
                    CloseAsSuperUser(window);
                return;
            }
            switch (stages.Current()) {
            case Login:
                if (auto* login = qobject_cast<CUserLoginDialog*>(modal); login && login->isVisible()) {
                    EXPECT_FALSE(login->IsRegistration());
                    Keep(Grab(*login), QStringLiteral("login.png"));
                    ClickSoon(FillLoginForm(login, QStringLiteral("chief"), QString::fromStdString(SeedPassword("chief"))));
                    stages.Next(Page);
                }
                return;
            case Page: {
                if (!window || modal)
                    return;
                auto* page = window->findChild<CUserManagement*>();
                if (!page || !page->isVisible()) {
                    Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(8);
                    return;
                }
                if (!stages.Stood(300))
                    return;
                pageRows = ShownUserNames(page);
                Keep(Grab(*window), QStringLiteral("users-page.png"));
                auto* table = page->findChild<QTreeView*>(QStringLiteral("m_pUserTreeView"));
                for (int row = 0; row < table->model()->rowCount(); ++row) {
                    if (table->model()->index(row, 1).data().toString() == QLatin1String("op1"))
                        table->setCurrentIndex(table->model()->index(row, 1));
                }
                ClickSoon(page->findChild<QPushButton*>(QStringLiteral("pModifyBtn")));
                stages.Next(Modify);
                return;
            }
            case Modify: {
                auto* config = qobject_cast<CUserConfig*>(modal);
                if (!config || !config->isVisible())
                    return;
                CUserPerModel* rows = config->PermissionModel();
                auto* left = config->findChild<QTreeView*>(QStringLiteral("m_pLeftTreeView"));
                for (int row = 0; row < rows->rowCount(); ++row) {
                    if (rows->item(row)->text() == QLatin1String("Preview"))
                        left->setCurrentIndex(rows->index(row, 0));
                }
                QStandardItem* lobby = config->TargetModel()->item(0);
                if (!lobby || lobby->rowCount() == 0) {
                    ADD_FAILURE() << "no Lobby camera";
                    config->reject();
                    stages.Next(Lock);
                    return;
                }
                granted = lobby->child(0)->data(CUserPerTargetModel::kIdRole).toUInt();
                lobby->child(0)->setCheckState(Qt::Checked);
                config->findChild<QPushButton*>(QStringLiteral("pSaveBtn"))->click();
                stages.Next(Config);
                return;
            }
            case Config: {
                auto* config = qobject_cast<CUserConfig*>(modal);
                if (!config || !stages.Stood(200))
                    return;
                Keep(Grab(*config), QStringLiteral("user-config.png"));
                config->reject();
                stages.Next(Lock);
                return;
            }
            case Lock:
                if (!window || modal)
                    return;
                ClickSoon(window->findChild<CWindowTitle*>()->LockButton());
                stages.Next(Unlock);
                return;
            case Unlock: {
                auto* unlock = qobject_cast<CUserLoginDialog*>(modal);
                if (!unlock || !unlock->isVisible())
                    return;
                auto* names = unlock->findChild<QComboBox*>(QStringLiteral("pUserComboBox"));
                for (int i = 0; i < names->count(); ++i)
                    unlockNames << names->itemText(i);
                names->setCurrentIndex(names->findText(QStringLiteral("chief")));
                Keep(Grab(*unlock), QStringLiteral("unlock.png"));
                unlock->findChild<QLineEdit*>(QStringLiteral("pPassword"))
                    ->setText(QString::fromStdString(SeedPassword("chief")));
                ClickSoon(unlock->findChild<QPushButton*>(QStringLiteral("pLoginBtn")));
                stages.Next(Switch);
                return;
            }
            case Switch:
                if (!window || modal)
                    return;
                // Unlocked by himself: the page still lists only the users he may act on.
                if (auto* page = window->findChild<CUserManagement*>())
                    rowsAfterUnlock = ShownUserNames(page);
                QMetaObject::invokeMethod(window->findChild<CWindowTitle*>(), "OnSwitchUser", Qt::QueuedConnection);
                stages.Next(Switching);
                return;
            case Switching: {
                if (auto* login = qobject_cast<CUserLoginDialog*>(modal); login && login->isVisible() && !switchedToOp1) {
                    switchedToOp1 = true;
                    ClickSoon(FillLoginForm(login, QStringLiteral("op1"), QString::fromStdString(SeedPassword("op1"))));
                    return;
                }
                if (!switchedToOp1 || modal || !window)
                    return;
                Zelvio::tagUserData current;
                if (!Zelvio::CUserMgr::Instance()->GetCurrentUserData(current) || std::string(current.Name) != "op1")
                    return;
                op1MayPreview = Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::Preview,
                                                                                   granted);
                CloseAsSuperUser(window);
                stages.Next(Done);
                return;
            }
            case Done:
                return;
            }
        },
        stageNames,
        [](QWidget* modal) { return qobject_cast<CUserLoginDialog*>(modal) || qobject_cast<CUserConfig*>(modal); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(pageRows, QStringList({"chief", "op1", "op2", "op3"}));
    EXPECT_EQ(rowsAfterUnlock, pageRows);
    EXPECT_EQ(unlockNames, QStringList({"admin", "chief"}));
    EXPECT_TRUE(op1MayPreview);
}

namespace {

enum class LockLook { Unlocked, Locked, Neither };

const char* LookName(LockLook look)
{
    switch (look) {
    case LockLook::Unlocked: return "unlocked";
    case LockLook::Locked: return "locked";
    default: return "neither";
    }
}

// Which of the client's two lock pictures the button shows on the X screen:
// each is drawn over the button's own background, as the bar draws it, and
// the one that differs from the screen by less than half what the other
// differs wins; the hover pictures have the same shapes.
LockLook LockLookOn(const QImage& screen, const QWidget* button)
{
    const QImage shown = screen.copy(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
    const auto differ = [&](const char* picture) {
        QImage drawn(shown.size(), QImage::Format_ARGB32);
        drawn.fill(shown.pixelColor(0, 0));
        QPainter painter(&drawn);
        painter.drawImage(drawn.rect(), QImage(QString::fromLatin1(picture)));
        painter.end();
        long sum = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                sum += std::abs(qGray(drawn.pixel(x, y)) - qGray(shown.pixel(x, y)));
        }
        return sum;
    };
    const long unlocked = differ(":/images/title/Unlock.png");
    const long locked = differ(":/images/title/lock.png");
    if (unlocked * 2 < locked)
        return LockLook::Unlocked;
    if (locked * 2 < unlocked)
        return LockLook::Locked;
    return LockLook::Neither;
}

CZelvioApplication* Client()
{
    return qobject_cast<CZelvioApplication*>(QCoreApplication::instance());
}

// A walk given up: a frozen dialog and the lock are let go, so the client
// can end; close closes its window.
void LetGo(QWidget* modal, QWidget* window, const std::function<void(QWidget*)>& close = CloseAsSuperUser)
{
    Client()->SetIsLock(false);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    if (window)
        close(window);
}

// What the dialog holds after a user typed a name, clicked into the
// password field and typed the password, all through the X server.
struct NameListSeen {
    bool shown = false;
    bool closed = false;
    QString name;
    QString password;
};

// A user's road through the name list: a click into the user box, the start
// of a name typed until the completer offers its list over the password
// field, the rest of the name, a click on the password field (which the X
// server hands to the list, as it holds the pointer) and the password typed
// at once, as a quick hand does.
NameListSeen TryNameList(XInput& input, CUserLoginDialog* dialog, const QString& start, const QString& name,
                         const QString& password, const QString& picture)
{
    NameListSeen seen;
    auto* names = dialog->findChild<QComboBox*>(QStringLiteral("pUserComboBox"));
    auto* passwordField = dialog->findChild<QLineEdit*>(QStringLiteral("pPassword"));
    names->lineEdit()->clear();
    input.Click(names->lineEdit());
    input.Type(start);
    QCompleter* completer = names->completer();
    seen.shown = QTest::qWaitFor(
        [&]() { return completer && completer->popup()->isVisible() && names->lineEdit()->text() == start; }, 5000);
    if (!seen.shown)
        return seen;
    input.Type(name.mid(start.size()));
    EXPECT_TRUE(QTest::qWaitFor([&]() { return names->lineEdit()->text() == name; }, 5000));
    // The list painted on the X screen before it is kept.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(completer->popup()->window()));
    QCoreApplication::processEvents();
    Keep(XScreen(), picture);
    input.Click(passwordField);
    input.Type(password);
    // Every key has come once the two boxes hold as many characters as were typed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&]() { return names->lineEdit()->text().size() + passwordField->text().size() >= name.size() + password.size(); },
        5000));
    seen.closed = !completer->popup()->isVisible();
    seen.name = names->lineEdit()->text();
    seen.password = passwordField->text();
    return seen;
}

// The rows of a type in the operation log, once the writer stored them.
std::vector<Zelvio::tagOperationLog> LoggedRows(Zelvio::tagOperationLog::LogTypeEnum type)
{
    std::vector<unsigned int> users;
    std::vector<Zelvio::CUser*> all;
    Zelvio::CUserMgr::Instance()->GetAllUsers(all);
    for (Zelvio::CUser* user : all)
        users.push_back(user->GetLSH());
    std::vector<Zelvio::tagOperationLog> rows;
    Zelvio::COperationLogDataProcess::Select(rows, Zelvio::tagOperationLog::LogCategories(-1), users, uint32_t(-1),
                                             uint32_t(-1), 0, 0x7fffffff, 1000);
    std::vector<Zelvio::tagOperationLog> typed;
    for (const Zelvio::tagOperationLog& row : rows) {
        if (row.LogType == type)
            typed.push_back(row);
    }
    return typed;
}

uint32_t UserKey(const char* name)
{
    Zelvio::CUser* user = Zelvio::CUserMgr::Instance()->FindUserByName(name);
    return user ? user->GetLSH() : uint32_t(-1);
}

}  // namespace

TEST_F(UserClientTest, ACancelledUnlockLeavesTheClientLockedAndTheLockButtonUnlocksItAgain)
{
    enum Stage { Login, Lock, Cancel, Locked, Again, Pick, Password, Unlocked, Done };
    ClientStages<Stage> stages(Login);
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    bool gone = false;
    bool lockedAfterCancel = false;
    bool otherInputRefused = false;
    bool askedAgain = false;
    bool unlocked = false;
    LockLook before = LockLook::Neither, asking = LockLook::Neither, cancelled = LockLook::Neither,
             after = LockLook::Neither;
    QElapsedTimer clock;
    clock.start();
    const auto lockButton = [](QWidget* window) { return window->findChild<CWindowTitle*>()->LockButton(); };
    const int result = RunClient(
        m_business, 20,
        [&]() {
            QWidget* modal = QApplication::activeModalWidget();
            CMainWindow* window = ShownMainWindow();
            if (stages.At(Done))
                return;
            if (clock.elapsed() > 60000) {
                ADD_FAILURE() << "stopped at stage " << stages.Current() << " under "
                              << (modal ? Describe(modal).title.toStdString() + " " + Describe(modal).text.toStdString()
                                        : std::string("no dialog"))
                              << " tip " << CToolTip::text().toStdString() << " locked " << Client()->IsLock();
                stages.Next(Done);
                LetGo(modal, window);
                return;
            }
            switch (stages.Current()) {
            case Login:
                if (auto* login = qobject_cast<CUserLoginDialog*>(modal); login && login->isVisible()) {
                    ClickSoon(FillLoginForm(login, QStringLiteral("chief"), QString::fromStdString(SeedPassword("chief"))));
                    stages.Next(Lock);
                }
                return;
            case Lock:
                if (!window || modal || !stages.Stood(300))
                    return;
                before = LockLookOn(XScreen(), lockButton(window));
                // A window just shown may not be drawn on the X screen yet
                // (a loaded machine); neither picture is no answer.
                if (before == LockLook::Neither && !stages.Stood(10000))
                    return;
                Keep(XScreen(), QStringLiteral("lock-before.png"));
                input.Click(lockButton(window));
                stages.Next(Cancel);
                return;
            case Cancel: {
                auto* unlock = qobject_cast<CUserLoginDialog*>(modal);
                if (!unlock || !unlock->isVisible() || !stages.Stood(200))
                    return;
                asking = LockLookOn(XScreen(), lockButton(window));
                if (asking == LockLook::Neither && !stages.Stood(10000))
                    return;
                input.Click(unlock->findChild<QLineEdit*>(QStringLiteral("pPassword")));
                input.Type(QStringLiteral("half typed"));
                input.Click(unlock->findChild<QPushButton*>(QStringLiteral("pCacelBtn")));
                stages.Next(Locked);
                return;
            }
            case Locked: {
                if (modal || !stages.Stood(300))
                    return;
                gone = true;
                lockedAfterCancel = Client()->IsLock();
                // The pointer off the button, so that its look is not its hover one.
                input.MoveTo(window->mapToGlobal(window->rect().center()));
                for (int tries = 0; tries < 100; ++tries) {
                    QTest::qWait(100);
                    cancelled = LockLookOn(XScreen(), lockButton(window));
                    if (cancelled != LockLook::Neither)
                        break;
                }
                Keep(XScreen(), QStringLiteral("unlock-cancelled.png"));
                // Anything but the lock button stays deaf.
                auto* other = window->findChild<CWindowTitle*>()->findChild<QAbstractButton*>(
                    QStringLiteral("m_pMinimizeBtn"));
                QSignalSpy clicks(other, &QAbstractButton::clicked);
                input.Click(other);
                QTest::qWait(200);
                otherInputRefused = clicks.isEmpty() && window->isVisible() && !window->isMinimized();
                input.Click(lockButton(window));
                stages.Next(Again);
                return;
            }
            case Again: {
                auto* unlock = qobject_cast<CUserLoginDialog*>(modal);
                if (!unlock || !unlock->isVisible() || !stages.Stood(200))
                    return;
                askedAgain = unlock->GetLoginType() == CUserLoginDialog::Unlock;
                // The names of the unlock dialog are a list to pick from.
                input.Click(unlock->findChild<QComboBox*>(QStringLiteral("pUserComboBox")));
                stages.Next(Pick);
                return;
            }
            case Pick: {
                auto* unlock = qobject_cast<CUserLoginDialog*>(modal);
                auto* names = unlock ? unlock->findChild<QComboBox*>(QStringLiteral("pUserComboBox")) : nullptr;
                if (!names || !names->view()->isVisible() || !stages.Stood(200))
                    return;
                const QModelIndex chief = names->model()->index(names->findText(QStringLiteral("chief")), 0);
                input.Click(names->view()->viewport(), names->view()->visualRect(chief).center());
                stages.Next(Password);
                return;
            }
            case Password: {
                auto* unlock = qobject_cast<CUserLoginDialog*>(modal);
                if (!unlock || !stages.Stood(200))
                    return;
                input.Click(unlock->findChild<QLineEdit*>(QStringLiteral("pPassword")));
                input.Type(QString::fromStdString(SeedPassword("chief")));
                input.Click(unlock->findChild<QPushButton*>(QStringLiteral("pLoginBtn")));
                stages.Next(Unlocked);
                return;
            }
            case Unlocked:
                if (modal || !window || Client()->IsLock() || !stages.Stood(300))
                    return;
                unlocked = true;
                after = LockLookOn(XScreen(), lockButton(window));
                if (after == LockLook::Neither && !stages.Stood(10000))
                    return;
                Keep(XScreen(), QStringLiteral("lock-after.png"));
                CloseAsSuperUser(window);
                stages.Next(Done);
                return;
            case Done:
                return;
            }
        },
        {}, [](QWidget* modal) { return qobject_cast<CUserLoginDialog*>(modal) != nullptr; });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(gone) << "the unlock dialog stays after Cancel";
    EXPECT_TRUE(lockedAfterCancel);
    EXPECT_TRUE(otherInputRefused);
    EXPECT_TRUE(askedAgain);
    EXPECT_TRUE(unlocked);
    // The open padlock until the client is locked, the closed one while it is.
    EXPECT_STREQ(LookName(before), "unlocked");
    EXPECT_STREQ(LookName(asking), "locked");
    EXPECT_STREQ(LookName(cancelled), "locked");
    EXPECT_STREQ(LookName(after), "unlocked");
}

// A wrong password typed into Unlock and Login clicked, through the X
// server: the refusal stands where it covers neither the dialog's buttons,
// which the user goes to next, nor the field the password is typed into
// again; the right one then unlocks.
TEST_F(UserClientTest, TheUnlockRefusalLeavesTheDialogsButtonsAndTheFieldInSight)
{
    enum Stage { Login, Lock, Refuse, Refused, Stays, Unlocked, Done };
    ClientStages<Stage> stages(Login);
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    bool stayed = false;
    QString tip;
    QRect tipPlace;
    QStringList covered;
    bool inSight = false;
    bool unlocked = false;
    QElapsedTimer clock;
    clock.start();
    const int result = RunClient(
        m_business, 20,
        [&]() {
            QWidget* modal = QApplication::activeModalWidget();
            CMainWindow* window = ShownMainWindow();
            if (stages.At(Done))
                return;
            if (clock.elapsed() > 60000) {
                ADD_FAILURE() << "stopped at stage " << stages.Current() << " tip " << CToolTip::text().toStdString();
                stages.Next(Done);
                LetGo(modal, window);
                return;
            }
            auto* unlock = qobject_cast<CUserLoginDialog*>(modal);
            switch (stages.Current()) {
            case Login:
                if (unlock && unlock->isVisible()) {
                    ClickSoon(FillLoginForm(unlock, QStringLiteral("chief"), QString::fromStdString(SeedPassword("chief"))));
                    stages.Next(Lock);
                }
                return;
            case Lock:
                if (!window || modal || !stages.Stood(300))
                    return;
                input.Click(window->findChild<CWindowTitle*>()->LockButton());
                stages.Next(Refuse);
                return;
            case Refuse: {
                if (!unlock || !unlock->isVisible() || !QTest::qWaitForWindowExposed(unlock) || !stages.Stood(300))
                    return;
                auto* password = unlock->findChild<QLineEdit*>(QStringLiteral("pPassword"));
                input.Click(password);
                input.Type(QStringLiteral("not-the-password"));
                if (!QTest::qWaitFor([&]() { return password->text() == QLatin1String("not-the-password"); }, 5000))
                    return;
                input.Click(unlock->findChild<QPushButton*>(QStringLiteral("pLoginBtn")));
                stages.Next(Refused);
                return;
            }
            case Refused: {
                CToolLabel* shown = CToolLabel::Current();
                if (!unlock || !shown || !shown->isVisible() || !QTest::qWaitForWindowExposed(shown))
                    return;
                QCoreApplication::processEvents();
                tip = shown->text();
                tipPlace = shown->geometry();
                for (const char* name : {"pLoginBtn", "pCacelBtn", "pPassword"}) {
                    const auto* widget = unlock->findChild<QWidget*>(QLatin1String(name));
                    if (QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).intersects(tipPlace))
                        covered << QLatin1String(name);
                }
                inSight = QGuiApplication::primaryScreen()->availableGeometry().contains(tipPlace);
                Keep(XScreen(), QStringLiteral("unlock-refused.png"));
                stages.Next(Stays);
                return;
            }
            case Stays: {
                // Well past the tip's delay after the pointer leaves it, and
                // long before it expires: nothing the user did ends it.
                if (!stages.Stood(1000))
                    return;
                CToolLabel* shown = CToolLabel::Current();
                stayed = shown && shown->isVisible() && shown->text() == tip && shown->geometry() == tipPlace;
                // The right password of the user the dialog offers.
                const QString name = unlock->findChild<QComboBox*>(QStringLiteral("pUserComboBox"))->currentText();
                const QString right = QString::fromStdString(SeedPassword(name.toStdString()));
                auto* password = unlock->findChild<QLineEdit*>(QStringLiteral("pPassword"));
                input.Click(password);
                input.Type(right);
                if (!QTest::qWaitFor([&]() { return password->text() == right; }, 5000))
                    return;
                input.Click(unlock->findChild<QPushButton*>(QStringLiteral("pLoginBtn")));
                stages.Next(Unlocked);
                return;
            }
            case Unlocked:
                if (modal || !window || Client()->IsLock())
                    return;
                unlocked = true;
                CloseAsSuperUser(window);
                stages.Next(Done);
                return;
            case Done:
                return;
            }
        },
        {}, [](QWidget* modal) { return qobject_cast<CUserLoginDialog*>(modal) != nullptr; });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(tip, QStringLiteral("Password is incorrect."));
    EXPECT_TRUE(stayed) << "the refusal went away by itself";
    EXPECT_TRUE(inSight) << "the refusal runs off the screen";
    EXPECT_TRUE(covered.isEmpty()) << "the refusal lies over " << covered.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(unlocked);
}

TEST_F(UserClientTest, TheNameListGivesWayToThePasswordAndAStopAtASwitchIsLoggedForWhoAskedIt)
{
    enum Stage { Login, Page, Playing, Switch, Switching, Logged, Done };
    ClientStages<Stage> stages(Login);
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    NameListSeen atLogin, atSwitch;
    bool previewed = false;
    size_t stopsBefore = 0;
    std::vector<Zelvio::tagOperationLog> stops;
    uint32_t chief = 0;
    QElapsedTimer clock;
    clock.start();
    const auto stopQuestion = [](const ModalSeen& seen) {
        return seen.text.contains(QLatin1String("There is some camera at preview or playback"));
    };
    const int result = RunClient(
        m_business, 20,
        [&]() {
            QWidget* modal = QApplication::activeModalWidget();
            CMainWindow* window = ShownMainWindow();
            if (stages.At(Done))
                return;
            if (clock.elapsed() > 90000) {
                ADD_FAILURE() << "stopped at stage " << stages.Current();
                stages.Next(Done);
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                if (window)
                    CloseAsSuperUser(window);
                return;
            }
            switch (stages.Current()) {
            case Login: {
                auto* login = qobject_cast<CUserLoginDialog*>(modal);
                if (!login || !login->isVisible() || !stages.Stood(300))
                    return;
                const QString password = QString::fromStdString(SeedPassword("chief"));
                atLogin = TryNameList(input, login, QStringLiteral("c"), QStringLiteral("chief"), password,
                                      QStringLiteral("login-names.png"));
                // What the list left wrong is put right, so that the rest of the road is walked.
                if (atLogin.name != QLatin1String("chief") || atLogin.password != password)
                    FillLoginForm(login, QStringLiteral("chief"), password);
                input.Click(login->findChild<QPushButton*>(QStringLiteral("pLoginBtn")));
                stages.Next(Page);
                return;
            }
            case Page: {
                if (!window || modal)
                    return;
                CMainViewMulit* page = ShowFirstPage();
                CMainviewGroupModel* groups = GroupModel();
                if (!page || !groups || groups->rowCount() == 0)
                    return;
                PlayFromFirstWindow(page, groups->index(0, 0));
                stages.Next(Playing);
                return;
            }
            case Playing: {
                // The page as it stands: showing it again each pass would stop its previews.
                CMainViewMulit* page = CMainViewContainer::Get() ? CMainViewContainer::Get()->GetMainView(2) : nullptr;
                if (!page || modal)
                    return;
                const auto& windows = page->GetHeldPlayWnds();
                if (windows.empty() || !windows[0]->IsPreviewing() || !stages.Stood(1000))
                    return;
                previewed = true;
                stopsBefore = LoggedRows(Zelvio::tagOperationLog::StopPreview).size();
                QMetaObject::invokeMethod(window->findChild<CWindowTitle*>(), "OnSwitchUser", Qt::QueuedConnection);
                stages.Next(Switch);
                return;
            }
            case Switch: {
                auto* login = qobject_cast<CUserLoginDialog*>(modal);
                if (!login || !login->isVisible() || !stages.Stood(300))
                    return;
                const QString password = QString::fromStdString(SeedPassword("op1"));
                atSwitch = TryNameList(input, login, QStringLiteral("o"), QStringLiteral("op1"), password,
                                       QStringLiteral("switch-names.png"));
                if (atSwitch.name != QLatin1String("op1") || atSwitch.password != password)
                    FillLoginForm(login, QStringLiteral("op1"), password);
                input.Click(login->findChild<QPushButton*>(QStringLiteral("pLoginBtn")));
                stages.Next(Switching);
                return;
            }
            case Switching: {
                if (modal || !window)
                    return;
                Zelvio::tagUserData current;
                if (!Zelvio::CUserMgr::Instance()->GetCurrentUserData(current) || std::string(current.Name) != "op1")
                    return;
                stages.Next(Logged);
                return;
            }
            case Logged:
                chief = UserKey("chief");
                stops = LoggedRows(Zelvio::tagOperationLog::StopPreview);
                // The stops the switch asks for, once the writer stored them.
                if (stops.size() <= stopsBefore && !stages.Stood(5000))
                    return;
                stops.erase(stops.begin(), stops.begin() + long(std::min(stopsBefore, stops.size())));
                CloseAsSuperUser(window);
                stages.Next(Done);
                return;
            case Done:
                return;
            }
        },
        stopQuestion, [](QWidget* modal) { return qobject_cast<CUserLoginDialog*>(modal) != nullptr; });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(atLogin.name, QLatin1String("chief"));
    EXPECT_EQ(atLogin.password, QString::fromStdString(SeedPassword("chief")));
    EXPECT_EQ(atSwitch.name, QLatin1String("op1"));
    EXPECT_EQ(atSwitch.password, QString::fromStdString(SeedPassword("op1")));
    for (const NameListSeen& seen : { atLogin, atSwitch }) {
        EXPECT_TRUE(seen.shown);
        EXPECT_TRUE(seen.closed) << "the name list stays over the password";
    }
    // No typed password is written in clear anywhere the client keeps
    // files: logs, databases, settings.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Path())) {
        if (!entry.is_regular_file())
            continue;
        const std::string bytes = ReadFile(entry.path());
        for (const char* user : {"chief", "op1"})
            EXPECT_EQ(bytes.find(SeedPassword(user)), std::string::npos) << entry.path() << " holds " << user << "'s password";
    }
    EXPECT_TRUE(previewed);
    // The stops the switch asked for are the leaving user's: none is op1's.
    ASSERT_FALSE(stops.empty());
    for (const Zelvio::tagOperationLog& row : stops)
        EXPECT_EQ(row.CurrentUserLSH, chief) << "a stop logged under " << row.CurrentUserLSH;
}

namespace {

// The names of a site of many users: they share their start, so that typing
// it offers them all, the super user's first.
QString SiteUserName(int number)
{
    return QStringLiteral("u%1").arg(number, 5, 10, QLatin1Char('0'));
}

std::string SitePassword(const QString& name)
{
    return SeedPassword(name.toStdString());
}

// A site of a given number of users: the super user "u00000" and the
// operators "u00001" onwards. Nobody logs in without the dialog.
class NameListSiteBusiness : public CModuleShellBusiness {
public:
    explicit NameListSiteBusiness(int users) : m_users(users) {}
    bool IsAutoLoginEnabled() override { return false; }
    void StartModules(int sdkLogLevel) override
    {
        CModuleShellBusiness::StartModules(sdkLogLevel);
        Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
        if (!users->RegisterSuperAdmin(SiteUserName(0).toStdString(), SitePassword(SiteUserName(0))))
            return;
        // One transaction: each row alone waits for its own write to disk.
        Zelvio::CDBTransaction transaction;
        for (int number = 1; number < m_users; ++number)
            users->RegisterUser(SiteUserName(number).toStdString(), SitePassword(SiteUserName(number)),
                                Zelvio::tagUserData::Operator);
        EXPECT_TRUE(transaction.Commit());
    }

private:
    int m_users;
};

// The two lists of the name box: its own, opened by its arrow, and the
// completer's, opened by typing the start of a name.
enum class NameList { Box, Typed };
// A row clicked; a row picked with the arrow keys and Return; a click on the
// password field where no row of the open list lies.
enum class Gesture { RowClick, Keys, FieldClick };

enum Mode { AtLogin = 1, AtSwitch = 2, AtUnlock = 4 };

struct NamePick {
    const char* name;
    NameList list;
    Gesture gesture;
    // Where the case stands: the unlock's names are only picked, and its
    // box's list stands over the box, leaving the password field below it
    // bare; the other modes' lists cover the field, but a typed list of one
    // name.
    int modes;
};

const NamePick kNamePicks[] = {
    { "arrow-row-click", NameList::Box, Gesture::RowClick, AtLogin | AtSwitch | AtUnlock },
    { "arrow-keys", NameList::Box, Gesture::Keys, AtLogin | AtSwitch | AtUnlock },
    { "arrow-field-click", NameList::Box, Gesture::FieldClick, AtUnlock },
    { "typed-row-click", NameList::Typed, Gesture::RowClick, AtLogin | AtSwitch },
    { "typed-keys", NameList::Typed, Gesture::Keys, AtLogin | AtSwitch },
    { "typed-field-click", NameList::Typed, Gesture::FieldClick, AtLogin | AtSwitch },
};

// What a gesture left in the dialog once the password of the name it left
// was typed after it.
struct NamePickSeen {
    std::string label;
    Mode mode = AtLogin;
    Gesture gesture = Gesture::RowClick;
    bool opened = false;
    // The row clicked lay over the password field, or the field click missed
    // every row.
    bool overPassword = false;
    QString picked;
    QString typed;
    QString name;
    QString password;
    bool masked = false;
    bool closed = false;
    // A refusal shown meanwhile: a Return that picks must not log in too.
    QString refusal;
};

QRect GlobalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QPoint ArrowOf(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.subControls = QStyle::SC_All;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    return box->mapToGlobal(arrow.center());
}

struct RowClick {
    QModelIndex row;
    QPoint at;
    bool overPassword = false;
};

// Where a user clicks a row of the open list: on the lowest row shown that
// lies over the password field, where the two meet; else in the middle of
// the first row shown that is not the current one.
RowClick RowToClick(const QAbstractItemView* list, const QWidget* password)
{
    const QRect rows = GlobalRect(list->viewport());
    const QRect field = GlobalRect(password);
    RowClick over, other;
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    for (int row = top.row(); top.isValid() && row < list->model()->rowCount(); ++row) {
        const QModelIndex index = top.sibling(row, top.column());
        const QRect rect = list->visualRect(index);
        const QRect place = QRect(list->viewport()->mapToGlobal(rect.topLeft()), rect.size()).intersected(rows);
        if (place.isEmpty())
            break;
        if (place.intersects(field))
            over = { index, place.intersected(field).center(), true };
        else if (!other.row.isValid() && index != list->currentIndex())
            other = { index, place.center(), false };
    }
    return over.row.isValid() ? over : other;
}

// A point of the password field that the open list leaves bare, below or
// above it; none when the list covers the field.
std::optional<QPoint> BareFieldPoint(const QAbstractItemView* list, const QWidget* password)
{
    const QRect field = GlobalRect(password);
    const QRect popup = list->window()->frameGeometry();
    if (popup.bottom() + 2 < field.bottom())
        return QPoint(field.center().x(), (popup.bottom() + 1 + field.bottom()) / 2);
    if (popup.top() > field.top() + 2)
        return QPoint(field.center().x(), (field.top() + popup.top() - 1) / 2);
    return std::nullopt;
}

// The dialog and the open list over it, from the X screen, once the list's
// rows were painted as they stand now.
void KeepListOver(const CUserLoginDialog* dialog, QAbstractItemView* list, const QString& picture)
{
    EventCount paints(QEvent::Paint);
    list->viewport()->installEventFilter(&paints);
    list->viewport()->update();
    EXPECT_TRUE(QTest::qWaitFor([&]() { return paints.count > 0; }, 5000)) << picture.toStdString();
    list->viewport()->removeEventFilter(&paints);
    const QRect shown = dialog->frameGeometry().united(list->window()->frameGeometry()).adjusted(-10, -10, 10, 10);
    Keep(XScreen().copy(shown), picture);
}

// A user's gesture at one of the name lists, through the X server: the list
// opened (by the arrow, or by typing the start the names share, the whole
// name for a click beside its one row), then a row clicked (far down the
// list after the wheel, where it has rows out of sight), a row picked by the
// arrow keys and Return, or the password field clicked beside the rows, and
// the password of the name then typed after it.
NamePickSeen PickName(XInput& input, CUserLoginDialog* dialog, Mode mode, const NamePick& pick,
                      const std::string& label, const QString& picture)
{
    NamePickSeen seen;
    seen.label = label;
    seen.mode = mode;
    seen.gesture = pick.gesture;
    auto* names = dialog->findChild<QComboBox*>(QStringLiteral("pUserComboBox"));
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("pPassword"));
    // A pick moves on to the password as Tab does, over a password typed
    // for another name before it; a click into the field only places the
    // cursor.
    password->setText(pick.gesture == Gesture::FieldClick ? QString() : QStringLiteral("typed-before"));
    QAbstractItemView* list = nullptr;
    if (pick.list == NameList::Box) {
        list = names->view();
        // The unlock's list stands with its current name over the box: with
        // the last one current, the field below it lies bare.
        if (pick.gesture == Gesture::FieldClick)
            names->setCurrentIndex(names->count() - 1);
        input.Click(ArrowOf(names));
    } else {
        list = names->completer()->popup();
        names->lineEdit()->clear();
        input.Click(names->lineEdit());
        input.Type(pick.gesture == Gesture::FieldClick ? SiteUserName(1) : QStringLiteral("u"));
    }
    seen.opened = QTest::qWaitFor([&]() { return list->isVisible(); }, 5000)
        && QTest::qWaitForWindowExposed(list->window());
    if (!seen.opened)
        return seen;
    switch (pick.gesture) {
    case Gesture::RowClick: {
        QScrollBar* bar = list->verticalScrollBar();
        if (bar->maximum() > 0) {
            const int before = bar->value();
            // Each notch has scrolled before the next goes, and all of them
            // before the row is chosen: one the client had not yet read moved
            // other rows under the click.
            for (int notch = 0; notch < 3; ++notch) {
                const int at = bar->value();
                input.Click(GlobalRect(list->viewport()).center(), 5);
                static_cast<void>(
                    QTest::qWaitFor([&]() { return bar->value() > at || bar->value() == bar->maximum(); }, 5000));
            }
            EXPECT_GT(bar->value(), before) << label << ": no scrolling";
        }
        const RowClick click = RowToClick(list, password);
        seen.picked = click.row.data().toString();
        seen.overPassword = click.overPassword;
        KeepListOver(dialog, list, picture);
        input.Click(click.at);
        break;
    }
    case Gesture::Keys: {
        // The typed list has no current row until the first Down; the box's
        // stands on the current name.
        const int start = list->currentIndex().row();
        std::vector<const char*> keys;
        if (pick.list == NameList::Typed)
            keys = { "Down", "Down" };
        else
            keys = { start + 1 < list->model()->rowCount() ? "Down" : "Up" };
        for (const char* key : keys) {
            const QModelIndex before = list->currentIndex();
            input.Key(key);
            EXPECT_TRUE(QTest::qWaitFor([&]() { return list->currentIndex() != before; }, 5000))
                << label << ": " << key << " moved nothing";
        }
        seen.picked = list->currentIndex().data().toString();
        KeepListOver(dialog, list, picture);
        input.Key("Return");
        break;
    }
    case Gesture::FieldClick: {
        // The name stays as it stood.
        seen.picked = names->currentText();
        const std::optional<QPoint> bare = BareFieldPoint(list, password);
        seen.overPassword = bare.has_value();
        KeepListOver(dialog, list, picture);
        if (!bare) {
            list->window()->hide();
            return seen;
        }
        input.Click(*bare);
        break;
    }
    }
    // The first keys at once, before the client has closed the list, the
    // rest once it has. Every key has come once the password stands in its
    // field; typed elsewhere, it never does.
    seen.typed = QString::fromStdString(SitePassword(seen.picked));
    const QString quick = seen.typed.left(seen.typed.size() / 2);
    input.Type(quick);
    static_cast<void>(
        QTest::qWaitFor([&]() { return !list->isVisible() && password->text().startsWith(quick); }, 5000));
    input.Type(seen.typed.mid(quick.size()));
    static_cast<void>(QTest::qWaitFor([&]() { return password->text() == seen.typed; }, 5000));
    seen.name = names->currentText();
    seen.password = password->text();
    seen.masked = password->echoMode() == QLineEdit::Password;
    seen.closed = !list->isVisible();
    seen.refusal = CToolTip::text();
    return seen;
}

// The name and password filled in and Login clicked through the X server;
// the unlock's names are only picked.
void LogInAs(XInput& input, CUserLoginDialog* dialog, const QString& name)
{
    auto* names = dialog->findChild<QComboBox*>(QStringLiteral("pUserComboBox"));
    if (names->isEditable())
        names->setEditText(name);
    else
        names->setCurrentIndex(names->findText(name));
    dialog->findChild<QLineEdit*>(QStringLiteral("pPassword"))->setText(QString::fromStdString(SitePassword(name)));
    input.Click(dialog->findChild<QPushButton*>(QStringLiteral("pLoginBtn")));
}

// The client's marks on a list's rows, as the box's list of every combo box
// shows them: the row the keys stand on, and the row under the mouse.
constexpr QRgb kKeysMark = qRgb(186, 184, 185);
constexpr QRgb kMouseMark = qRgb(251, 251, 194);

std::string ColourName(QRgb colour)
{
    return QColor(colour).name().toStdString();
}

// A row of an open list as the X screen shows it: the colour most of it is
// painted in, and the colour that stands out from it most, its text's.
struct RowLook {
    QModelIndex row;
    QString name;
    QRgb ground = 0;
    QRgb ink = 0;
    double contrast = 1.0;
};

// The rows the open list shows whole, from the X screen's pixels of its
// window.
std::vector<RowLook> ShownRows(const QAbstractItemView* list)
{
    const QRect window = list->window()->frameGeometry();
    const QImage screen =
        QGuiApplication::primaryScreen()->grabWindow(0, window.x(), window.y(), window.width(), window.height()).toImage();
    const QRect rows = GlobalRect(list->viewport());
    std::vector<RowLook> shown;
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    for (int row = top.row(); top.isValid() && row < list->model()->rowCount(); ++row) {
        const QModelIndex index = top.sibling(row, top.column());
        const QRect rect = list->visualRect(index);
        // A row may reach out of sight at the right: only its height counts.
        const QRect place = QRect(list->viewport()->mapToGlobal(rect.topLeft()), rect.size()).intersected(rows);
        if (place.isEmpty())
            break;
        if (place.height() < rect.height())
            continue;
        RowLook look{index, index.data().toString()};
        look.contrast = Contrast::TextContrast(screen, place.translated(-window.topLeft()), &look.ground, &look.ink);
        shown.push_back(look);
    }
    return shown;
}

std::optional<RowLook> LookOf(const std::vector<RowLook>& rows, const QModelIndex& row)
{
    for (const RowLook& look : rows)
        if (look.row == row)
            return look;
    return std::nullopt;
}

// The rows shown, once the list was painted as it stands now.
std::vector<RowLook> RowsAsPainted(QAbstractItemView* list)
{
    EventCount paints(QEvent::Paint);
    list->viewport()->installEventFilter(&paints);
    list->viewport()->update();
    EXPECT_TRUE(QTest::qWaitFor([&]() { return paints.count > 0; }, 5000)) << "the list was not painted";
    list->viewport()->removeEventFilter(&paints);
    return ShownRows(list);
}

// What one list of a dialog showed: the row the keys moved to, with the
// mouse away from the list, beside the rows neither marks; then the row
// the mouse stood on, and the keys' row meanwhile.
struct ListMarks {
    std::string label;
    NameList list = NameList::Box;
    bool opened = false;
    bool keysMoved = false;
    std::optional<RowLook> keys;
    std::vector<RowLook> unmarked;
    // The client saw the pointer come onto the list.
    bool mouseIn = false;
    std::optional<RowLook> mouse;
    std::optional<RowLook> keysBeside;
    // The box's list moves its current row with the mouse.
    bool currentFollowsMouse = false;
    bool closed = false;
};

// A user's keys and mouse on one list of the name box, through the X
// server: the list opened (by the arrow, or by typing the start the names
// share), the mouse moved off it and the arrow keys pressed, then the mouse
// moved onto another row shown; the list is then closed with Escape.
ListMarks SeeMarks(XInput& input, CUserLoginDialog* dialog, NameList which, const std::string& label,
                   const QString& pictures)
{
    ListMarks seen;
    seen.label = label;
    seen.list = which;
    auto* names = dialog->findChild<QComboBox*>(QStringLiteral("pUserComboBox"));
    QAbstractItemView* list = nullptr;
    if (which == NameList::Box) {
        list = names->view();
        input.Click(ArrowOf(names));
    } else {
        list = names->completer()->popup();
        names->lineEdit()->clear();
        input.Click(names->lineEdit());
        input.Type(QStringLiteral("u"));
    }
    seen.opened = QTest::qWaitFor([&]() { return list->isVisible(); }, 5000)
        && QTest::qWaitForWindowExposed(list->window());
    if (!seen.opened)
        return seen;
    // Off the list, where the box's list would follow the mouse: the dialog's
    // title, or below the dialog where the list covers it.
    const QRect frame = dialog->frameGeometry();
    const QRect popup = list->window()->frameGeometry();
    QPoint away = frame.topLeft() + QPoint(8, 8);
    if (popup.contains(away))
        away = QPoint(frame.left() + 8, frame.bottom() + 20);
    input.MoveTo(away);
    // The typed list has no current row until the first Down; the box's
    // stands on the current name.
    std::vector<const char*> keys;
    if (which == NameList::Typed)
        keys = { "Down", "Down" };
    else
        keys = { list->currentIndex().row() + 1 < list->model()->rowCount() ? "Down" : "Up" };
    seen.keysMoved = true;
    for (const char* key : keys) {
        const QModelIndex before = list->currentIndex();
        input.Key(key);
        seen.keysMoved = seen.keysMoved && QTest::qWaitFor([&]() { return list->currentIndex() != before; }, 5000);
    }
    const QModelIndex keyed = list->currentIndex();
    std::vector<RowLook> rows = RowsAsPainted(list);
    seen.keys = LookOf(rows, keyed);
    for (const RowLook& look : rows)
        if (look.row != keyed)
            seen.unmarked.push_back(look);
    KeepListOver(dialog, list, pictures + QStringLiteral("-keys.png"));

    // The mouse on the first other row shown.
    if (!seen.unmarked.empty()) {
        const RowLook target = seen.unmarked.front();
        input.MoveTo(list->viewport()->mapToGlobal(list->visualRect(target.row).center()));
        seen.mouseIn = QTest::qWaitFor([&]() { return list->viewport()->underMouse(); }, 5000);
        rows = RowsAsPainted(list);
        seen.mouse = LookOf(rows, target.row);
        seen.currentFollowsMouse = list->currentIndex() == target.row;
        if (!seen.currentFollowsMouse)
            seen.keysBeside = LookOf(rows, keyed);
        KeepListOver(dialog, list, pictures + QStringLiteral("-mouse.png"));
    }
    input.Key("Escape");
    seen.closed = QTest::qWaitFor([&]() { return !list->isVisible(); }, 5000);
    if (!seen.closed)
        list->window()->hide();
    return seen;
}

// What a walk through the three dialogs came to.
struct DialogWalk {
    int result = -1;
    bool unlocked = false;
};

class UserNameListClientTest : public ClientRunTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        if (!OnXScreen())
            GTEST_SKIP() << "the clicks and keys go through the X server";
        ClientRunTest::SetUp();
    }

    // The client of the site run through its three name boxes: the login at
    // start, the switch from the title bar, then the unlock of the lock
    // button. At each dialog atDialog runs once it stands, then an operator
    // logs in through it (one whose lock the super user may open too).
    DialogWalk WalkTheDialogs(XInput& input,
                              const std::function<void(CUserLoginDialog*, Mode, const char*)>& atDialog)
    {
        enum Stage { Login, Main, Switch, Switched, Unlock, Unlocked, Done };
        ClientStages<Stage> stages(Login);
        NameListSiteBusiness business(GetParam());
        const QString first = SiteUserName(1);
        const QString second = SiteUserName(GetParam() > 2 ? 2 : 1);
        DialogWalk walk;
        const auto closeClient = [](QWidget* window) {
            Zelvio::CUserMgr::Instance()->Login(SiteUserName(0).toStdString(), SitePassword(SiteUserName(0)));
            window->close();
        };
        QElapsedTimer clock;
        clock.start();
        walk.result = RunClient(
            business, 20,
            [&]() {
                QWidget* modal = QApplication::activeModalWidget();
                CMainWindow* window = ShownMainWindow();
                if (stages.At(Done))
                    return;
                if (clock.elapsed() > 150000) {
                    ADD_FAILURE() << "stopped at stage " << stages.Current();
                    stages.Next(Done);
                    LetGo(modal, window, closeClient);
                    return;
                }
                auto* dialog = qobject_cast<CUserLoginDialog*>(modal);
                const bool dialogStands = dialog && dialog->isVisible() && QTest::qWaitForWindowExposed(dialog);
                switch (stages.Current()) {
                case Login:
                    if (!dialogStands || !stages.Stood(300))
                        return;
                    atDialog(dialog, AtLogin, "login");
                    LogInAs(input, dialog, first);
                    stages.Next(Main);
                    return;
                case Main:
                    if (!window || modal)
                        return;
                    QMetaObject::invokeMethod(window->findChild<CWindowTitle*>(), "OnSwitchUser",
                                              Qt::QueuedConnection);
                    stages.Next(Switch);
                    return;
                case Switch:
                    if (!dialogStands || dialog->GetLoginType() != CUserLoginDialog::SwitchUser || !stages.Stood(300))
                        return;
                    atDialog(dialog, AtSwitch, "switch");
                    LogInAs(input, dialog, second);
                    stages.Next(Switched);
                    return;
                case Switched: {
                    Zelvio::tagUserData current;
                    if (modal || !window || !Zelvio::CUserMgr::Instance()->GetCurrentUserData(current)
                        || QString::fromLatin1(current.Name) != second || !stages.Stood(300))
                        return;
                    input.Click(window->findChild<CWindowTitle*>()->LockButton());
                    stages.Next(Unlock);
                    return;
                }
                case Unlock:
                    if (!dialogStands || dialog->GetLoginType() != CUserLoginDialog::Unlock || !stages.Stood(300))
                        return;
                    atDialog(dialog, AtUnlock, "unlock");
                    LogInAs(input, dialog, second);
                    stages.Next(Unlocked);
                    return;
                case Unlocked:
                    if (modal || !window || Client()->IsLock())
                        return;
                    walk.unlocked = true;
                    closeClient(window);
                    stages.Next(Done);
                    return;
                case Done:
                    return;
                }
            },
            {}, [](QWidget* modal) { return qobject_cast<CUserLoginDialog*>(modal) != nullptr; });
        return walk;
    }
};

}  // namespace

// Both lists of the name box lie over the password field when they open. A
// name picked from either, by the mouse on a row over the field or by keys,
// is the name then, and what is typed next goes into the password field,
// masked: at Login, at User Switch and at Unlock, with two users and with
// ten thousand.
TEST_P(UserNameListClientTest, ANamePickedFromEitherListHandsTheTypingToThePassword)
{
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    std::vector<NamePickSeen> seen;
    const QString users = QString::number(GetParam());
    const DialogWalk walk = WalkTheDialogs(input, [&](CUserLoginDialog* dialog, Mode mode, const char* modeName) {
        for (const NamePick& pick : kNamePicks) {
            if (!(pick.modes & mode))
                continue;
            const std::string label = std::string(modeName) + "-" + pick.name;
            seen.push_back(PickName(input, dialog, mode, pick, label,
                                    QStringLiteral("names-%1-%2.png").arg(users, QString::fromStdString(label))));
        }
    });
    EXPECT_EQ(walk.result, 0);
    EXPECT_TRUE(walk.unlocked);
    for (const NamePickSeen& one : seen) {
        SCOPED_TRACE(one.label);
        if (!one.opened) {
            ADD_FAILURE() << "the list did not open";
            continue;
        }
        if (one.gesture == Gesture::FieldClick && !one.overPassword) {
            ADD_FAILURE() << "the list covers the password field";
            continue;
        }
        // The box's own list of the unlock stands over the box, its current
        // name on it: no row lies over the password field there.
        if (one.gesture == Gesture::RowClick && one.mode != AtUnlock) {
            EXPECT_TRUE(one.overPassword) << "the row clicked lies beside the password field";
        }
        EXPECT_TRUE(one.closed) << "the list stays open";
        EXPECT_EQ(one.name, one.picked) << "the name picked is not the name";
        EXPECT_EQ(one.password, one.typed) << "the password is not in its field";
        EXPECT_TRUE(one.masked);
        EXPECT_EQ(one.refusal, QString()) << "the pick was taken for Login";
        // The site's names are "u" and digits, its passwords are not.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^u[0-9]*$")).match(one.name).hasMatch())
            << "the password in clear in the name field";
    }
    // Nothing typed is written in clear anywhere the client keeps files.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Path())) {
        if (!entry.is_regular_file())
            continue;
        const std::string bytes = ReadFile(entry.path());
        for (const NamePickSeen& one : seen) {
            if (one.typed.isEmpty())
                continue;
            EXPECT_EQ(bytes.find(one.typed.toStdString()), std::string::npos)
                << entry.path() << " holds the password typed at " << one.label;
        }
    }
}

// Up and Down in either list of the name box mark the row they stand on,
// and the mouse marks the row under it, each in the client's colours with
// the name legible on it: at Login and at User Switch, and in the unlock's
// list, with two users and with ten thousand.
TEST_P(UserNameListClientTest, TheRowUnderTheKeysAndTheRowUnderTheMouseAreMarkedInEitherList)
{
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    std::vector<ListMarks> seen;
    const QString users = QString::number(GetParam());
    const DialogWalk walk = WalkTheDialogs(input, [&](CUserLoginDialog* dialog, Mode mode, const char* modeName) {
        for (const NameList list : { NameList::Box, NameList::Typed }) {
            // The unlock's names are only picked.
            if (list == NameList::Typed && mode == AtUnlock)
                continue;
            const std::string label = std::string(modeName) + (list == NameList::Box ? "-arrow" : "-typed");
            seen.push_back(
                SeeMarks(input, dialog, list, label, QStringLiteral("marks-%1-%2").arg(users, QString::fromStdString(label))));
        }
    });
    EXPECT_EQ(walk.result, 0);
    EXPECT_TRUE(walk.unlocked);
    for (const ListMarks& one : seen) {
        SCOPED_TRACE(one.label);
        if (!one.opened) {
            ADD_FAILURE() << "the list did not open";
            continue;
        }
        EXPECT_TRUE(one.keysMoved) << "the keys moved nothing";
        EXPECT_TRUE(one.closed) << "Escape left the list open";
        if (!one.keys || one.unmarked.empty()) {
            ADD_FAILURE() << "the keys' row and another are not both shown whole";
            continue;
        }
        const RowLook& keys = *one.keys;
        EXPECT_EQ(ColourName(keys.ground), ColourName(kKeysMark))
            << "the row under the keys, \"" << keys.name.toStdString() << "\", is not marked";
        EXPECT_GE(keys.contrast, 4.5) << "\"" << keys.name.toStdString() << "\" is " << ColourName(keys.ink)
                                      << " on " << ColourName(keys.ground);
        for (const RowLook& other : one.unmarked) {
            EXPECT_NE(ColourName(other.ground), ColourName(keys.ground))
                << "\"" << other.name.toStdString() << "\" looks as the keys' row does";
            EXPECT_EQ(ColourName(other.ground), ColourName(one.unmarked.front().ground))
                << "\"" << other.name.toStdString() << "\" is marked though neither keys nor mouse are on it";
        }
        if (!one.mouse) {
            ADD_FAILURE() << "the row under the mouse is not shown whole";
            continue;
        }
        EXPECT_TRUE(one.mouseIn) << "the pointer did not come onto the list";
        const RowLook& mouse = *one.mouse;
        // Where the mouse moves the current row, it is marked as the keys'
        // row is; else both are marked, each in its own colour.
        EXPECT_EQ(ColourName(mouse.ground), ColourName(one.currentFollowsMouse ? kKeysMark : kMouseMark))
            << "the row under the mouse, \"" << mouse.name.toStdString() << "\", is not marked";
        EXPECT_GE(mouse.contrast, 4.5) << "\"" << mouse.name.toStdString() << "\" is " << ColourName(mouse.ink)
                                       << " on " << ColourName(mouse.ground);
        if (one.list == NameList::Box) {
            EXPECT_TRUE(one.currentFollowsMouse) << "the box's list does not follow the mouse";
        }
        if (!one.currentFollowsMouse) {
            EXPECT_EQ(one.keysBeside ? ColourName(one.keysBeside->ground) : std::string("out of sight"),
                      ColourName(kKeysMark))
                << "the keys' row lost its mark to the mouse's";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, UserNameListClientTest, testing::Values(2, 10000),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Users"; });
