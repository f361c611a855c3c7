// The running client's users: the login dialog at start, the users page of an
// administrator, a right granted on a camera there, the unlock dialog of the
// lock button and a user switch, on the X screen of a virtual X server.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "Frame/CWindowTitle.h"
#include "UserLogin/LoginFormSupport.h"
#include "UserManage/CUserConfig.h"
#include "UserManage/CUserManagement.h"
#include "UserManage/CUserPerModel.h"
#include "UserManage/CUserPerTargetModel.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/GroupMgr/CStream.h"

#include <QTreeView>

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
    EXPECT_EQ(unlockNames, QStringList({"admin", "chief"}));
    EXPECT_TRUE(op1MayPreview);
}
