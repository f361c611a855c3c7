// The User and Resource User pages over the device stand-in: the accounts
// listed, added, changed, deleted and saved, the account dialog's checks,
// and the bandwidth refreshed every second.
#include "DeviceConfig/DeviceConfigFixture.h"
#include "DeviceConfig/SettingsDialogHarness.h"

#include "DeviceConfig/CRemoteUser.h"
#include "DeviceConfig/DeviceConfigPages.h"
#include "DeviceConfig/Pages/CDeviceResourcePage.h"
#include "DeviceConfig/Pages/CDeviceUserPage.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "Public/Table/CTableView.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

namespace ZelvioTest {
namespace {

using UserLog = Zelvio::tagOperationLog;

// One account of a made-up user list: its slot, name and level.
struct AccountEntry {
    int slot;
    const char* name;
    uint8_t level;
};

CORLINK_USER_V30 AccountList(std::initializer_list<AccountEntry> accounts)
{
    CORLINK_USER_V30 list {};
    list.size = sizeof list;
    for (const AccountEntry& account : accounts) {
        CORLINK_USER_INFO_V30& entry = list.user[account.slot];
        strncpy(entry.userName, account.name, sizeof entry.userName);
        strncpy(entry.password, "Pass-1", sizeof entry.password);
        memcpy(entry.ipv4, "0.0.0.0", 7);
        memset(entry.localRight, 1, sizeof entry.localRight);
        memset(entry.remoteRight, 1, sizeof entry.remoteRight);
        entry.level = account.level;
    }
    return list;
}

class DeviceConfigUserTest : public DeviceConfigTest {
protected:
    void SetUp() override
    {
        DeviceConfigTest::SetUp();
        m_user = LogIn("rec", "127.0.0.41");
        ASSERT_GE(m_user, 0);
    }
    // The recorder keeps this list; the window opened with the User row
    // read.
    std::unique_ptr<CDeviceConfig> OpenWithAccounts(const CORLINK_USER_V30& list)
    {
        EXPECT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_USERCFG_V30, -1, &list, sizeof list));
        auto window = std::make_unique<CDeviceConfig>(m_user, nullptr, DeviceConfigPages());
        EXPECT_TRUE(window->ShowDeviceInfo());
        window->show();
        window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowUser);
        EXPECT_TRUE(window->IsRowRead(CDeviceConfig::kRowUser));
        return window;
    }
    static QStringList RowTexts(CDeviceConfig& window, int column)
    {
        CTableView* table = window.Form().m_pUserTreeView;
        QStringList texts;
        for (int row = 0; row < table->GetRowCount(); ++row)
            texts << table->GetText(row, column);
        return texts;
    }
    static void ChooseRow(CDeviceConfig& window, int row)
    {
        CTableView* table = window.Form().m_pUserTreeView;
        table->setCurrentIndex(table->model()->index(row, 0));
    }
    // The next account dialog gets the name and password typed and is
    // confirmed; what it was opened with is kept.
    void AnswerAccountDialog(const QString& name, const QString& password)
    {
        AnswerNextModal<CRemoteUser>([this, name, password](CRemoteUser* dialog) {
            m_dialogMode = dialog->m_iMode;
            dialog->findChild<QLineEdit*>("m_pUserName")->setText(name);
            dialog->findChild<QLineEdit*>("m_pPassword")->setText(password);
            dialog->findChild<QLineEdit*>("m_pVerifyPassword")->setText(password);
            dialog->Confirm();
            if (dialog->isVisible())
                dialog->reject();
        });
    }
    void CancelAccountDialog()
    {
        AnswerNextModal<CRemoteUser>([this](CRemoteUser* dialog) {
            m_dialogMode = dialog->m_iMode;
            m_dialogName = dialog->findChild<QLineEdit*>("m_pUserName")->text();
            dialog->reject();
        });
    }
    static void ConfirmDeletion()
    {
        AnswerNextModal<CWarningDlg>([](CWarningDlg* box) { box->done(QDialog::Accepted); });
    }
    static QString ToastAfter()
    {
        WaitForUi([] { return !Toast().isEmpty(); }, 2000);
        return Toast();
    }
    static int UserLogs()
    {
        Zelvio::tagUserData user;
        EXPECT_TRUE(Users()->GetCurrentUserData(user));
        std::vector<UserLog> rows;
        Zelvio::COperationLogDataProcess::Select(rows, UserLog::CategoryDeviceParam, { user.LSH }, uint32_t(-1),
                                                 uint32_t(-1), 0, 0x7fffffff, 100);
        return int(std::count_if(rows.begin(), rows.end(),
                                 [](const UserLog& row) { return row.LogType == UserLog::UserParamConfig; }));
    }

    int m_user = -1;
    int m_dialogMode = -1;
    QString m_dialogName;
};

}  // namespace

TEST_F(DeviceConfigUserTest, TheLoginAccountsLevelAndSlotChooseWhatTheTableLists)
{
    struct Case {
        const char* what;
        CORLINK_USER_V30 list;
        QStringList names;
        QStringList levels;
        bool allUsers;
    };
    const Case cases[] = {
        { "level 255 in slot 0", AccountList({ { 0, "admin", 255 }, { 1, "op", 1 }, { 4, "view", 0 } }),
            { "admin", "op", "view" }, { "Administrator", "Operator", "Guest" }, true },
        { "level 255 in slot 3", AccountList({ { 0, "boss", 2 }, { 1, "op", 1 }, { 3, "admin", 255 } }),
            { "admin" }, { "Guest" }, false },
        { "an operator", AccountList({ { 0, "boss", 2 }, { 2, "admin", 1 } }), { "admin" }, { "Operator" }, false },
        { "not listed", AccountList({ { 0, "boss", 2 }, { 1, "op", 3 }, { 2, "odd", 7 } }), { "boss", "op", "odd" },
            { "Administrator", "Guest", "" }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CDeviceConfig> window = OpenWithAccounts(c.list);
        Ui_DeviceWndConfig& ui = window->Form();
        EXPECT_EQ(RowTexts(*window, 0), c.names);
        EXPECT_EQ(RowTexts(*window, 1), c.levels);
        EXPECT_EQ(ui.m_pUserAddBtn->isEnabled(), c.allUsers);
        EXPECT_FALSE(ui.m_pUserModifyBtn->isEnabled());
        EXPECT_FALSE(ui.m_pUserRemoveBtn->isEnabled());
        ChooseRow(*window, 0);
        EXPECT_TRUE(ui.m_pUserModifyBtn->isEnabled());
        EXPECT_EQ(ui.m_pUserRemoveBtn->isEnabled(), c.allUsers && c.names[0] != "admin");
        if (!c.allUsers) {
            // The own account opens in its own mode, by a double click too.
            CancelAccountDialog();
            emit ui.m_pUserTreeView->doubleClicked(ui.m_pUserTreeView->currentIndex());
            EXPECT_EQ(m_dialogMode, CRemoteUser::kModeOwnAccount);
            EXPECT_EQ(m_dialogName, "admin");
        }
        window->OnClose();
    }
}

TEST_F(DeviceConfigUserTest, TheRowsShowTheBoundAddressesInLowerCase)
{
    CORLINK_USER_V30 list = AccountList({ { 0, "admin", 2 }, { 1, "door", 1 } });
    const uint8_t mac[6] = { 0x02, 0x5A, 0x56, 0x00, 0x00, 0x02 };
    memcpy(list.user[1].mac, mac, sizeof mac);
    // An address that fills its sixteen bytes is read within them.
    memcpy(list.user[1].ipv4, "192.168.100.2001", 16);
    std::unique_ptr<CDeviceConfig> window = OpenWithAccounts(list);
    EXPECT_EQ(RowTexts(*window, 3), QStringList({ "00:00:00:00:00:00", "02:5a:56:00:00:02" }));
    EXPECT_EQ(RowTexts(*window, 2), QStringList({ "0.0.0.0", "192.168.100.2001" }));
    window->OnClose();
}

TEST_F(DeviceConfigUserTest, AddedAccountsTakeTheFirstFreeSlotAndGoLast)
{
    std::unique_ptr<CDeviceConfig> window
        = OpenWithAccounts(AccountList({ { 0, "admin", 2 }, { 1, "anna", 1 }, { 2, "bert", 1 } }));
    Ui_DeviceWndConfig& ui = window->Form();
    ChooseRow(*window, 1);
    ConfirmDeletion();
    ui.m_pUserRemoveBtn->click();
    EXPECT_EQ(RowTexts(*window, 0), QStringList({ "admin", "bert" }));
    EXPECT_EQ(QString::fromLatin1(window->State().users.Edited().user[1].ipv4), "0.0.0.0");

    AnswerAccountDialog("carl", "Carl-Pass");
    ui.m_pUserAddBtn->click();
    EXPECT_EQ(m_dialogMode, CRemoteUser::kModeAdd);
    EXPECT_EQ(RowTexts(*window, 0), QStringList({ "admin", "bert", "carl" }));
    const CORLINK_USER_V30& users = window->State().users.Edited();
    EXPECT_STREQ(users.user[1].userName, "carl");
    EXPECT_STREQ(users.user[1].password, "Carl-Pass");
    EXPECT_EQ(users.user[1].level, CRemoteUser::kLevelOperator);

    // Modify and delete find the row by its name, not by its place.
    ChooseRow(*window, 2);
    CancelAccountDialog();
    ui.m_pUserModifyBtn->click();
    EXPECT_EQ(m_dialogMode, CRemoteUser::kModeUser);
    EXPECT_EQ(m_dialogName, "carl");
    ConfirmDeletion();
    ui.m_pUserRemoveBtn->click();
    EXPECT_EQ(RowTexts(*window, 0), QStringList({ "admin", "bert" }));
    EXPECT_EQ(window->State().users.Edited().user[1].userName[0], 0);
}

TEST_F(DeviceConfigUserTest, AFullListAndAdministratorsAreRefused)
{
    CORLINK_USER_V30 full = AccountList({ { 0, "admin", 2 }, { 1, "boss", 2 } });
    for (int slot = 2; slot < CORLINK_MAX_USERNUM_V30; ++slot)
        snprintf(full.user[slot].userName, sizeof full.user[slot].userName, "user%02d", slot);
    std::unique_ptr<CDeviceConfig> window = OpenWithAccounts(full);
    Ui_DeviceWndConfig& ui = window->Form();
    ui.m_pUserAddBtn->click();
    EXPECT_EQ(ToastAfter(), "User number already achieved maximum.");

    ChooseRow(*window, 0);
    EXPECT_FALSE(ui.m_pUserRemoveBtn->isEnabled());
    ChooseRow(*window, 1);
    ASSERT_TRUE(ui.m_pUserRemoveBtn->isEnabled());
    ui.m_pUserRemoveBtn->click();
    EXPECT_EQ(ToastAfter(), "Can not delete administrator.");
    EXPECT_EQ(window->Form().m_pUserTreeView->GetRowCount(), CORLINK_MAX_USERNUM_V30);
    EXPECT_FALSE(window->State().users.Differs());
    window->OnClose();
}

TEST_F(DeviceConfigUserTest, AGuestAccountIsProtectedOnlyWhereTheDeviceKeepsOne)
{
    const CORLINK_USER_V30 list = AccountList({ { 0, "admin", 255 }, { 1, "guest", 255 }, { 2, "op", 255 } });
    for (const bool keepsGuest : { false, true }) {
        SCOPED_TRACE(keepsGuest ? "GuestUser 1" : "no guest");
        ASSERT_TRUE(CorlinkSim_SetAbilityDocument("rec", 1,
            std::string("<BasicCapability version=\"2.0\"><SoftwareCapability><GuestUser>")
                + (keepsGuest ? "1" : "0") + "</GuestUser></SoftwareCapability></BasicCapability>"));
        std::unique_ptr<CDeviceConfig> window = OpenWithAccounts(list);
        const CORLINK_USER_V30& users = window->State().users.Edited();
        if (keepsGuest) {
            EXPECT_EQ(users.user[0].level, 2);
            EXPECT_EQ(users.user[1].level, 3);
            EXPECT_EQ(users.user[2].level, 0);
            EXPECT_EQ(users.user[31].level, 0);
        }
        EXPECT_EQ(window->State().users.Differs(), keepsGuest);
        ChooseRow(*window, 1);
        EXPECT_EQ(window->Form().m_pUserRemoveBtn->isEnabled(), !keepsGuest);
        if (keepsGuest)
            AnswerNextModal<CWarningDlg>([](CWarningDlg* box) { box->done(0); });
        window->OnClose();
    }
}

TEST_F(DeviceConfigUserTest, SavingWritesTheListOnceAndARefusalIsSentAgain)
{
    std::unique_ptr<CDeviceConfig> window = OpenWithAccounts(AccountList({ { 0, "admin", 2 } }));
    AnswerAccountDialog("viewer", "View-Pass-1");
    window->Form().m_pUserAddBtn->click();

    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_SET_USERCFG_V30, 23));
    CorlinkSim_ClearCallLog();
    m_events.clear();
    window->ClickSaveBtn();
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_USERCFG_V30), 1);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], "rec Save failed! Error item:User ");
    EXPECT_EQ(UserLogs(), 0);
    EXPECT_TRUE(window->State().users.Differs());

    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_SET_USERCFG_V30, 0));
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_USERCFG_V30), 1);
    EXPECT_EQ(UserLogs(), 1);
    CORLINK_USER_V30 stored {};
    ASSERT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_USERCFG_V30, -1, &stored, sizeof stored));
    EXPECT_STREQ(stored.user[1].userName, "viewer");

    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_USERCFG_V30), 0);
    window->OnClose();
}

TEST_F(DeviceConfigUserTest, TheAccountDialogRefusesBadInputAtItsField)
{
    const CORLINK_USER_V30 list = AccountList({ { 0, "admin", 2 }, { 1, "anna", 1 }, { 2, "bert", 1 } });
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        { "m_pUserName", "", "User name cannot be empty." },
        { "m_pUserName", "a'b", "User name cannot contain the following symbol (')." },
        { "m_pUserName", "bert", "This user name already exist." },
        { "m_pVerifyPassword", "other", "The password you typed do not match." },
        { "m_pIPAddress", "1.2.3", "IP address is not correct." },
        { "m_pIPAddress", "1.2.3.0", "IP address is not correct." },
        { "m_pMAC", "zz", "MAC address is not correct." },
        { "m_pMAC", "00-11-22-33-44-55", "MAC address is not correct." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CRemoteUser dialog(nullptr);
        dialog.m_iMode = CRemoteUser::kModeUser;
        dialog.m_struUserCfg = list;
        dialog.m_struUserInfo = list.user[1];
        dialog.ShowRemoteUserInfo();
        auto* field = dialog.findChild<QLineEdit*>(c.field);
        field->setText(QString::fromUtf8(c.typed));
        const SettingsOutcome outcome = ConfirmSettings(dialog);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.refusal.text, c.message);
        EXPECT_EQ(outcome.refusal.anchor, field);
        EXPECT_EQ(memcmp(&dialog.m_struUserInfo, &list.user[1], sizeof list.user[1]), 0);
    }
}

TEST_F(DeviceConfigUserTest, AValidAccountComesBackWholeWithItsRights)
{
    CORLINK_USER_V30 list = AccountList({ { 0, "admin", 2 } });
    list.user[1] = PatternedRecord<CORLINK_USER_INFO_V30>();
    strncpy(list.user[1].userName, "anna", sizeof list.user[1].userName);
    strncpy(list.user[1].password, "Old-Pass", sizeof list.user[1].password);
    memcpy(list.user[1].ipv4, "10.0.0.9\0\0\0\0\0\0\0", 16);
    list.user[1].level = 0;
    CRemoteUser dialog(nullptr);
    dialog.m_iMode = CRemoteUser::kModeUser;
    dialog.m_struUserCfg = list;
    dialog.m_struUserInfo = list.user[1];
    dialog.ShowRemoteUserInfo();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("m_pUserName")->text(), "anna");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("m_pVerifyPassword")->text(), "Old-Pass");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("m_pPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("m_pMAC")->text(), "a5:a5:a5:a5:a5:a5");
    dialog.findChild<QLineEdit*>("m_pUserName")->setText(" anne ");
    dialog.findChild<QLineEdit*>("m_pPassword")->setText("New-Pass");
    dialog.findChild<QLineEdit*>("m_pVerifyPassword")->setText("New-Pass");
    dialog.findChild<QLineEdit*>("m_pIPAddress")->setText("");
    dialog.findChild<QLineEdit*>("m_pMAC")->setText("02:5A:56:00:00:0b");
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);

    const CORLINK_USER_INFO_V30& entry = dialog.m_struUserInfo;
    EXPECT_EQ(QByteArray(entry.userName, 32), QByteArray("anne").leftJustified(32, '\0'));
    EXPECT_EQ(QByteArray(entry.password, 16), QByteArray("New-Pass").leftJustified(16, '\0'));
    EXPECT_EQ(QByteArray(entry.ipv4, 16), QByteArray("0.0.0.0").leftJustified(16, '\0'));
    const uint8_t mac[6] = { 0x02, 0x5A, 0x56, 0x00, 0x00, 0x0B };
    EXPECT_EQ(memcmp(entry.mac, mac, 6), 0);
    // A guest is made an operator: Guest is no level offered here.
    EXPECT_EQ(entry.level, CRemoteUser::kLevelOperator);
    // The rights the list offers are written as shown (none ticked here);
    // the reserved remote right and the unused right bytes stay.
    EXPECT_EQ(entry.localRight[0], 0);
    EXPECT_EQ(entry.remoteRight[13], 0);
    EXPECT_EQ(entry.remoteRight[11], 0xA5);
    EXPECT_EQ(entry.localRight[10], 0xA5);
    EXPECT_EQ(entry.remoteRight[14], 0xA5);
    EXPECT_TRUE(ChangedOnlyWithin(list.user[1], entry,
        { { offsetof(CORLINK_USER_INFO_V30, userName), offsetof(CORLINK_USER_INFO_V30, channelRights) - 1 },
            { offsetof(CORLINK_USER_INFO_V30, ipv4), offsetof(CORLINK_USER_INFO_V30, reserved1) - 1 },
            { offsetof(CORLINK_USER_INFO_V30, mac), offsetof(CORLINK_USER_INFO_V30, reserved2) - 1 } }));

    // A name of 32 bytes in the device codec fits; more is cut at a whole
    // character.
    EXPECT_EQ(CRemoteUser::NameBytes(QString(40, QChar(0x4E2D))).size(), 32);
    EXPECT_EQ(CRemoteUser::NameBytes(QStringLiteral("a") + QString(40, QChar(0x4E2D))).size(), 31);
}

TEST_F(DeviceConfigUserTest, TheResourcePageShowsMbpsAndRefreshesEverySecondUntilTheWindowGoes)
{
    struct Case {
        uint32_t kbps;
        const char* shown;
    };
    for (const Case& c : { Case { 1536, "1.50 Mbps" }, Case { 1023, "1.00 Mbps" }, Case { 0, "0.00 Mbps" },
                           Case { 4294967295u, "4194304.00 Mbps" } })
        EXPECT_EQ(CDeviceResourcePage::MbpsText(c.kbps), c.shown);

    NET_DEVICE_NET_USING_INFO usage {};
    usage.preview = 6144;
    usage.playback = 2048;
    usage.ipcModule = 1024;
    usage.netDisk = 512;
    ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_NET_USING_INFO, -1, &usage, sizeof usage));
    auto window = std::make_unique<CDeviceConfig>(m_user, nullptr, DeviceConfigPages());
    ASSERT_TRUE(window->ShowDeviceInfo());
    window->show();
    Ui_DeviceWndConfig& ui = window->Form();
    auto* timer = window->findChild<QTimer*>("m_pUsageTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    CorlinkSim_ClearCallLog();
    ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowResourceUser);
    ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowGeneral);
    ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowResourceUser);
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_GET_NET_USING_INFO), 1);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), CDeviceResourcePage::kRefreshMs);
    EXPECT_EQ(ui.m_plabel_Preview->text(), "6.00 Mbps");
    EXPECT_EQ(ui.m_plabel_Playback->text(), "2.00 Mbps");
    EXPECT_EQ(ui.m_plabel_IPCModule->text(), "1.00 Mbps");
    EXPECT_TRUE(ui.m_plabel_NetDiskRW->isHidden());
    EXPECT_TRUE(ui.m_plabel_Dist_RW->isHidden());

    // Behind another page it reads on, once a tick.
    ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowGeneral);
    usage.preview = 1536;
    ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_NET_USING_INFO, -1, &usage, sizeof usage));
    CorlinkSim_ClearCallLog();
    ASSERT_TRUE(WaitForUi([&] { return ui.m_plabel_Preview->text() == "1.50 Mbps"; }, 5000));
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_GET_NET_USING_INFO), 1);
    EXPECT_TRUE(ui.m_plabel_NetDiskRW->isHidden());

    window->OnClose();
    EXPECT_FALSE(timer->isActive());
}

}  // namespace ZelvioTest
