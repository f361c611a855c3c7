// The add and modify device dialog: its modes, the checks in order, the
// registration modes, the login behind the wait dialog and its failures.
#include "DeviceDialogFixture.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "DeviceManage/CAddDvrDialog.h"
#include "DeviceManage/CModifyPasswordDialog.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "MainView/DeviceBroadCastModel.h"
#include "PreviewEx/COtherWorkState.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>

using namespace ZelvioTest;
using Zelvio::CHandle;
using Zelvio::CDevice;

namespace {

class AddDvrDialogTest : public DeviceDialogTest {
protected:
    struct Form {
        const char* name;
        const char* address;
        const char* port;
        const char* user;
        const char* password;
    };
    static void Fill(CAddDvrDialog& dialog, const Form& form)
    {
        Edit(&dialog, "m_pNickNameLEdit")->setText(form.name);
        Edit(&dialog, "m_pIpLEdit")->setText(form.address);
        Edit(&dialog, "m_pPortLEdit")->setText(form.port);
        Edit(&dialog, "m_pUserNameLEdit")->setText(form.user);
        Edit(&dialog, "m_pPasswordLEdit")->setText(form.password);
    }
    static void UseIp(CAddDvrDialog& dialog)
    {
        dialog.findChild<QRadioButton*>("m_pRadioBtnIP")->click();
    }
    // The dialog's answer to an add of the form, by address or by device ID
    // (the dialog's first mode).
    static int Add(const Form& form, bool byAddress)
    {
        CAddDvrDialog dialog(CHandle<CDevice>(), nullptr);
        if (byAddress)
            UseIp(dialog);
        Fill(dialog, form);
        dialog.OnAddDVR();
        return dialog.result();
    }
    static int AddByIp(const Form& form) { return Add(form, true); }
    static int AddById(const Form& form) { return Add(form, false); }
    static QString Label(QWidget& dialog, const char* name) { return dialog.findChild<QLabel*>(name)->text(); }
    // The text of the message a modify shows over the dialog, answered.
    static QString RefusalOf(CAddDvrDialog& dialog)
    {
        QString told;
        AnswerNextModal<CWarningDlg>([&told, &dialog](CWarningDlg* box) {
            if (box->parentWidget() == &dialog)
                told = box->findChild<QLabel*>(QStringLiteral("m_pInfoLabel"))->text();
            box->reject();
        });
        dialog.OnModifyDVR();
        return told;
    }
    CHandle<CDevice> Stored(const char* name) { return Devices()->FindDevice(std::string(name)); }
};

}  // namespace

TEST_F(AddDvrDialogTest, AddModeStartsOnDeviceIdAndAnAddressSwitchesToIp)
{
    CAddDvrDialog dialog(CHandle<CDevice>(), nullptr);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("m_pRadioBtnID")->isChecked());
    EXPECT_EQ(Label(dialog, "labelIP_DNS"), QStringLiteral("Device ID:"));
    EXPECT_EQ(dialog.DeviceIdFlag(), 1);
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("m_pCheckDNS")->isChecked());
    EXPECT_TRUE(dialog.IsImportToGroup());
    EXPECT_EQ(Edit(&dialog, "m_pPortLEdit")->text(), QStringLiteral("8000"));
    EXPECT_EQ(Edit(&dialog, "m_pPortLEdit")->maxLength(), 5);
    EXPECT_EQ(Edit(&dialog, "m_pPasswordLEdit")->maxLength(), 16);
    EXPECT_EQ(Edit(&dialog, "m_pPasswordLEdit")->echoMode(), QLineEdit::Password);
    QString above = QStringLiteral("65536");
    int at = 5;
    EXPECT_EQ(Edit(&dialog, "m_pPortLEdit")->validator()->validate(above, at), QValidator::Invalid);
    dialog.ShowIPAndPort("192.168.1.64", "8000");
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("m_pRadioBtnIP")->isChecked());
    EXPECT_EQ(Label(dialog, "labelIP_DNS"), QStringLiteral("IP/DDNS:"));
    EXPECT_EQ(dialog.DeviceIdFlag(), 0);

    // Without the group right "Import to Group" is neither offered nor ticked.
    ASSERT_NE(Users()->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    ASSERT_TRUE(Users()->Login("olga", "Olga-Pass-1"));
    CAddDvrDialog operatorDialog(CHandle<CDevice>(), nullptr);
    EXPECT_FALSE(operatorDialog.IsImportToGroup());
    // Nor may the operator search the network from here.
    operatorDialog.OnVydrSearch();
    EXPECT_FALSE(VydrSim_IsRunning());
}

TEST_F(AddDvrDialogTest, TheChecksRunInOrderAndKeepTheDialogOpen)
{
    auto dvr = Devices()->CreateDeviceByIP("Dvr", "127.0.0.22", 8000, "admin", "Secret-1", "");
    ASSERT_FALSE(dvr.Empty());
    const struct {
        Form form;
        bool privateDomain;
        const char* field;
        const char* tip;
    } cases[] = {
        {{"", "", "1", "", "'"}, false, "m_pNickNameLEdit", "Nick name cannot be empty."},
        {{"Dvr", "", "1", "", "'"}, false, "m_pNickNameLEdit", "This nick name already exist."},
        {{"New", "", "1", "", "'"}, false, "m_pIpLEdit", "Address cannot be empty."},
        {{"New", "a'b", "1", "", "'"}, false, "m_pIpLEdit", "Address cannot contain the following symbol (')."},
        // A mistyped IP address is not taken for a domain name.
        {{"New", "999.1.1.1", "1", "", "'"}, false, "m_pIpLEdit", "IP address is not correct."},
        {{"New", "192.168.1", "1", "", "'"}, false, "m_pIpLEdit", "IP address is not correct."},
        {{"New", "10..0.1", "1", "", "'"}, false, "m_pIpLEdit", "IP address is not correct."},
        {{"New", "127.0.0.60", "", "", "'"}, true, "m_pDSLEdit", "Device domain name cannot be empty."},
        {{"New", "127.0.0.22", "1", "", "'"}, false, "m_pUserNameLEdit", "User name cannot be empty."},
        {{"New", "127.0.0.22", "1", "ad'min", "'"}, false, "m_pUserNameLEdit",
         "User name cannot contain the following symbol (')."},
        {{"New", "127.0.0.22", "1", "admin", "pa'ss"}, false, "m_pPasswordLEdit",
         "Password cannot contain the following symbol (')."},
        {{"New", "127.0.0.22", "1999", "admin", "pass"}, false, "m_pPortLEdit", "Port No. ranges from 2000 to 65535."},
        {{"New", "127.0.0.22", "", "admin", "pass"}, false, "m_pPortLEdit", "Port No. ranges from 2000 to 65535."},
        {{"New", "127.0.0.22", "x1", "admin", "pass"}, false, "m_pPortLEdit", "Port No. ranges from 2000 to 65535."},
    };
    for (const auto& c : cases) {
        // A dialog of its own for each case: the private-domain state hides
        // the port, and nothing in the dialog brings it back (the box is
        // hidden, so an operator never leaves that state).
        CAddDvrDialog dialog(CHandle<CDevice>(), nullptr);
        dialog.show();
        if (c.privateDomain) {  // as a click on the box does
            dialog.findChild<QCheckBox*>("m_pCheckDNS")->setChecked(true);
            dialog.findChild<QWidget*>("m_pLabelDevName")->show();
            dialog.findChild<QWidget*>("m_pDSLEdit")->show();
        }
        UseIp(dialog);
        Fill(dialog, c.form);
        // The port edit's validator refuses some texts outright.
        Edit(&dialog, "m_pPortLEdit")->setValidator(nullptr);
        Edit(&dialog, "m_pPortLEdit")->setText(c.form.port);
        dialog.OnAddDVR();
        EXPECT_EQ(Tip(), QString::fromLatin1(c.tip)) << c.tip;
        EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QWidget*>(c.field)) << c.tip;
        EXPECT_TRUE(dialog.isVisible()) << c.tip;
        EXPECT_EQ(dialog.result(), 0) << c.tip;
        CToolTip::HideTipImmediately();
    }
    std::vector<CHandle<CDevice>> all;
    Devices()->GetAllDevices(all);
    EXPECT_EQ(all.size(), 1u);

    // The modify checks: another device's address and port is refused, the
    // device's own passes.
    auto cam = Devices()->CreateDeviceByIP("Cam", "127.0.0.21", 8000, "admin", "nope", "");
    CAddDvrDialog modify(cam, nullptr);
    modify.show();
    EXPECT_FALSE(modify.IsImportToGroup() && modify.findChild<QCheckBox*>("m_pImportCheck")->isVisible());
    EXPECT_EQ(Edit(&modify, "m_pPasswordLEdit")->text(), QStringLiteral("nope"));
    Edit(&modify, "m_pIpLEdit")->setText("127.0.0.22");
    modify.OnModifyDVR();
    EXPECT_EQ(Tip(), QStringLiteral("This device already exist."));
    CToolTip::HideTipImmediately();
    Edit(&modify, "m_pIpLEdit")->setText("127.0.0.21");
    Edit(&modify, "m_pNickNameLEdit")->setText("Cam");
    Edit(&modify, "m_pPasswordLEdit")->setText("x'y");
    modify.OnModifyDVR();
    EXPECT_EQ(Tip(), QStringLiteral("Password cannot contain the following symbol (')."));
}

TEST_F(AddDvrDialogTest, AddressesAreStoredByTheirKindAndDuplicatesAreRefused)
{
    const struct {
        const char* name;
        const char* address;
        const char* stored;
        int loginType;
    } cases[] = {
        {"Lobby", "lobby", "lobby.vqddns.zelvio.sim", 1},
        {"Dotted", "a.b", "a.b", 1},
        {"Four", "192.168.1.64", "192.168.1.64", 0},
        {"Six", "fe80::1", "fe80::1", 0},
    };
    for (const auto& c : cases) {
        CAddDvrDialog dialog(CHandle<CDevice>(), nullptr);
        UseIp(dialog);
        Fill(dialog, {c.name, c.address, "8000", "admin", "nope"});
        dialog.OnAddDVR();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        CHandle<CDevice> device = Stored(c.name);
        ASSERT_FALSE(device.Empty()) << c.name;
        const Zelvio::tagDeviceData row = Row(device);
        EXPECT_STREQ(row.Address, c.stored) << c.name;
        EXPECT_EQ(row.LoginType, c.loginType) << c.name;
        EXPECT_EQ(dialog.GetDeviceLsh(), row.LSH) << c.name;
        EXPECT_GE(m_model->GetDeviceRowIndex(device), 0) << c.name;
        EXPECT_TRUE(Zelvio::CAlarmMgr::Instance()->IsOnGuard(device)) << c.name;
    }
    // Logins that reach no device show nothing; the two names that lead to
    // a device that answered refused the password, and say so.
    const QString refused = QStringLiteral(" Error code is 1.(Username and password error. Please check the "
                                           "username or password.)");
    EXPECT_EQ(m_events, (std::vector<QString> { "Lobby" + refused, "Dotted" + refused }));

    m_events.clear();
    EXPECT_EQ(AddByIp({"Again", "192.168.1.64", "8000", "admin", "nope"}), QDialog::Rejected);
    ASSERT_EQ(m_events.size(), 1u);
    // 0x10105, the code sentence at once followed by its text.
    EXPECT_EQ(m_events[0], QStringLiteral("Error code is 65797.Device name can not be repeated, or Device address and "
                                          "port number can not be repeated."));
    EXPECT_TRUE(Stored("Again").Empty());
}

TEST_F(AddDvrDialogTest, ADeviceIdAlreadyListedIsRefusedBeforeItIsStored)
{
    ASSERT_EQ(AddById({"Kiosk", "ZV-D-KIOSK", "8000", "admin", "Secret-1"}), QDialog::Accepted);
    ASSERT_TRUE(m_events.empty());

    EXPECT_EQ(AddById({"Kiosk2", "ZV-D-KIOSK", "8000", "admin", "Secret-1"}), QDialog::Rejected);
    // 0x10106 alone: no row was stored, so no login failed.
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], QStringLiteral("Error code is 65798.Device name can not be repeated, or Device identifier "
                                          "can not be repeated."));
    EXPECT_TRUE(Stored("Kiosk2").Empty());
    EXPECT_EQ(m_model->rowCount(), 1);
}

TEST_F(AddDvrDialogTest, EveryRegistrationModeLogsIn)
{
    const struct {
        const char* what;
        bool privateDomain;
        bool ipServer;
        bool deviceId;
        Form form;
        const char* deviceName;
        int loginType;
    } cases[] = {
        {"IP", false, false, false, {"Dvr", "127.0.0.22", "8000", "admin", "Secret-1"}, "", 0},
        {"domain", false, false, false, {"Dvr", "lobby", "8000", "admin", "Secret-1"}, "", 1},
        {"device ID", false, false, true, {"Kiosk", "ZV-D-KIOSK", "8000", "admin", "Secret-1"}, "", 5},
        {"IP server", true, true, false, {"Dvr", "127.0.0.60", "", "admin", "Secret-1"}, "dvr-name", 2},
        {"maker's DDNS", true, false, false, {"Dvr", "127.0.0.60", "", "admin", "Secret-1"}, "dvr-name", 3},
    };
    for (const auto& c : cases) {
        CAddDvrDialog dialog(CHandle<CDevice>(), nullptr);
        auto* box = dialog.findChild<QCheckBox*>("m_pCheckDNS");
        if (c.privateDomain) {
            box->setChecked(true);
            dialog.findChild<QRadioButton*>(c.ipServer ? "m_pRadioBtnIPServer" : "m_pRadioBtnKWDDNS")->click();
            EXPECT_EQ(Label(dialog, "m_pLabelDevName"),
                      c.ipServer ? QStringLiteral("Device ID:") : QStringLiteral("Device Domain Name:"))
                << c.what;
            // A click on the checked "VQDDNS" keeps it checked: the protocol
            // pair is a group of its own, apart from the login type pair.
            if (!c.ipServer) {
                EXPECT_EQ(Edit(&dialog, "m_pIpLEdit")->text(), QStringLiteral("www.vqddns.zelvio.sim")) << c.what;
            }
        } else if (!c.deviceId) {
            UseIp(dialog);
        }
        Fill(dialog, c.form);
        Edit(&dialog, "m_pDSLEdit")->setText(c.deviceName);
        dialog.OnAddDVR();
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << c.what;
        CHandle<CDevice> device = Stored(c.form.name);
        ASSERT_FALSE(device.Empty()) << c.what;
        EXPECT_TRUE(device->m_bOnline.load()) << c.what;
        EXPECT_EQ(Row(device).LoginType, c.loginType) << c.what;
        // Out again, so the next mode may add the same device.
        ASSERT_TRUE(m_model->RemoveDevice(m_model->GetDeviceRowIndex(device))) << c.what;
    }
    EXPECT_TRUE(m_events.empty());
}

TEST_F(AddDvrDialogTest, ANonEncodingDeviceIsNamedTurnedAwayAndNotListed)
{
    EXPECT_EQ(AddByIp({"Decoder", "127.0.0.8", "8000", "admin", "Secret-1"}), QDialog::Rejected);
    ASSERT_EQ(m_events.size(), 1u);
    // The nick name, 0x1010A's text and where NVRs are added.
    EXPECT_EQ(m_events[0],
              QStringLiteral("Decoder The device is not encoding equipment. Add NVRs in Camera Configuration."));
    EXPECT_TRUE(Stored("Decoder").Empty());
    EXPECT_EQ(m_model->rowCount(), 0);
}

// A refused password: the device is added, off-line, as the dialog adds
// every device it created; the user is told why, and the device is on the
// armed list without being on guard.
TEST_F(AddDvrDialogTest, ARefusedPasswordIsToldAndTheAddedDeviceIsNotOnGuard)
{
    EXPECT_EQ(AddByIp({"Lobby", "127.0.0.22", "8000", "admin", "Wrong-9"}), QDialog::Accepted);
    const CHandle<CDevice> device = Stored("Lobby");
    ASSERT_FALSE(device.Empty());
    EXPECT_FALSE(device->m_bOnline.load());
    EXPECT_TRUE(device->LoginRefusedCredentials());
    EXPECT_EQ(m_model->rowCount(), 1);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], QStringLiteral("Lobby Error code is 1.(Username and password error. Please check the "
                                          "username or password.)"));
    EXPECT_TRUE(Zelvio::CAlarmMgr::Instance()->IsOnGuard(device));
    EXPECT_FALSE(Zelvio::CAlarmMgr::Instance()->IsArmed(device));

    // Once the password is right it logs in and arms.
    std::unique_ptr<CAddDvrDialog> modify = std::make_unique<CAddDvrDialog>(device, nullptr);
    Edit(modify.get(), "m_pPasswordLEdit")->setText("Secret-1");
    m_events.clear();
    modify->OnModifyDVR();
    EXPECT_TRUE(device->m_bOnline.load());
    EXPECT_FALSE(device->LoginRefusedCredentials());
    EXPECT_TRUE(Zelvio::CAlarmMgr::Instance()->IsArmed(device));
    Zelvio::CAlarmMgr::Instance()->DelGuard(device);
}

TEST_F(AddDvrDialogTest, ABusyDeviceRefusesAModifyAndAModifiedOneLogsInWhereItNowIs)
{
    auto dvr = Devices()->CreateDeviceByIP("Dvr", "127.0.0.22", 8000, "admin", "Secret-1", "");
    ASSERT_TRUE(dvr->Login());
    ASSERT_TRUE(m_model->AddDevice(dvr));
    auto group = Zelvio::CGroupMgr::Instance()->CreateGroup("Hall");
    auto camera = group->CreateStream(dvr->GetChannel(0), 0);
    ASSERT_TRUE(Zelvio::COtherWorkState::AddStreamWorkState(camera));
    {
        CAddDvrDialog dialog(dvr, nullptr);
        Edit(&dialog, "m_pNickNameLEdit")->setText("Renamed");
        // Told on the dialog, not in a corner notice.
        const QString told = RefusalOf(dialog);
        EXPECT_EQ(told, QStringLiteral("There is some channel at preview or recording in this device, please stop "
                                       "it before proceeding!"));
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_STREQ(Row(dvr).Name, "Dvr");
        EXPECT_TRUE(dvr->m_bOnline.load());
    }
    Zelvio::COtherWorkState::DelStreamWorkState(camera->GetStreamData().LSH);

    auto* broadcast = new DeviceBroadCastModel;
    CModelManager::Instance()->AddModel(CModelManager::DeviceBroadCast, broadcast);
    const int member = DeviceBroadCastModel::AddBroadCast(dvr);
    ASSERT_GE(member, 0);
    broadcast->SetBroadCastHandle({{Row(dvr).LSH, member}});
    {
        CAddDvrDialog dialog(dvr, nullptr);
        EXPECT_EQ(RefusalOf(dialog), QStringLiteral("The device is proceeding voice talk broadcast, please stop first."));
    }
    broadcast->DelBroadCast(Row(dvr).LSH);

    CAddDvrDialog dialog(dvr, nullptr);
    ASSERT_TRUE(dvr->m_bOnline.load());
    Edit(&dialog, "m_pUserNameLEdit")->setText("");
    dialog.OnModifyDVR();
    EXPECT_EQ(Tip(), QStringLiteral("User name cannot be empty."));
    CToolTip::HideTipImmediately();
    Edit(&dialog, "m_pUserNameLEdit")->setText("admin");
    Edit(&dialog, "m_pPasswordLEdit")->setText("Secret-1");
    Edit(&dialog, "m_pIpLEdit")->setText("127.0.0.23");
    dialog.OnModifyDVR();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_STREQ(Row(dvr).Address, "127.0.0.23");
    EXPECT_FALSE(dvr->m_bOnline.load());  // nothing answers there
    EXPECT_TRUE(m_events.empty());
}

namespace {

// A recorder that offers new firmware, reached by address.
class AddDvrOfferTest : public AddDvrDialogTest {
protected:
    const char* World() const override
    {
        return R"(<world>
  <device id="dvr" name="Dvr" type="1" profile="dvr" serial="ZV-D-UPD" address="127.0.0.23" port="8000"
          password="Secret-1" analog="1" updateAvailable="yes"/>
</world>)";
    }
};

}  // namespace

// The dialog logs the device in and asks it for firmware before the list
// has its row: the offer shows on the new row, and is told, all the same.
TEST_F(AddDvrOfferTest, AnAddedDeviceThatOffersFirmwareShowsTheOfferAtOnce)
{
    ASSERT_EQ(AddByIp({"Dvr", "127.0.0.23", "8000", "admin", "Secret-1"}), QDialog::Accepted);
    QCoreApplication::processEvents();
    const CHandle<CDevice> device = Stored("Dvr");
    ASSERT_FALSE(device.Empty());
    EXPECT_TRUE(device->OffersUpdate());
    const int row = m_model->GetDeviceRowIndex(device);
    ASSERT_GE(row, 0);
    const QModelIndex upgrade = m_model->index(row, 3);
    EXPECT_TRUE(upgrade.data(DeviceModel::kButtonRole).toBool());
    EXPECT_FALSE(upgrade.data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(m_events, std::vector<QString>{QStringLiteral("Device(Dvr):New firmware update is available!")});

    // A list made anew shows the offer without telling it again.
    m_events.clear();
    DeviceModel fresh;
    EXPECT_TRUE(fresh.index(fresh.GetDeviceRowIndex(device), 3).data(DeviceModel::kButtonRole).toBool());
    EXPECT_TRUE(m_events.empty());
}
