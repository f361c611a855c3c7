// The e-mail, FTP, UPnP and SNMP dialogs of the Network row: the e-mail
// modes, the test mail through the device with the device restored, the
// receivers' address rule, the FTP servers, the UPnP ports and states, the
// SNMP versions and users, and what each save leaves on the device.
#include "DeviceConfig/DeviceConfigFixture.h"
#include "DeviceConfig/SettingsDialogHarness.h"
#include "Public/ColumnsCut.h"

#include "ClientConfig/ClientConfigMgr.h"
#include "DeviceConfig/NetService/CEmailSettings.h"
#include "DeviceConfig/NetService/CEmailUserSettings.h"
#include "DeviceConfig/NetService/CFTPSettings.h"
#include "DeviceConfig/NetService/CSNMPSettings.h"
#include "DeviceConfig/NetService/UPnPSettings.h"
#include "DeviceConfig/Pages/CDeviceNetworkPage.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "Public/CSingleton.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace ZelvioTest {
namespace {

// Finds a child by object name, as a line edit unless another widget type is given. A miss is a
// non-fatal failure with the name in it, and the null goes back to the caller, which mostly uses
// the result directly.
template <class Widget = QLineEdit> Widget* Named(QWidget& dialog, const char* name)
{
    Widget* found = dialog.findChild<Widget*>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// Fills several line edits in the given order. The texts are read as UTF-8, so the tables can
// carry letters outside ASCII as escaped bytes.
void Type(QWidget& dialog, const std::vector<std::pair<const char*, const char*>>& typed)
{
    for (const auto& entry : typed)
        Named(dialog, entry.first)->setText(QString::fromUtf8(entry.second));
}

// A refused confirm: its tip, the field it is at, the record untouched.
template <class Dialog, class Record>
void ExpectRefused(Dialog& dialog, const Record& before, const Record& after, const char* message, const char* field)
{
    // The confirm runs in here, so the caller passes a copy made earlier as before and a reference
    // to the dialog's live record as after. Two copies would compare equal whatever the dialog
    // did.
    const SettingsOutcome outcome = ConfirmSettings(dialog);
    EXPECT_FALSE(outcome.accepted) << message;
    EXPECT_EQ(outcome.refusal.text, message);
    // The template keyword is needed because the type of dialog depends on the template parameter;
    // without it the angle bracket would be parsed as a comparison.
    EXPECT_EQ(outcome.refusal.anchor, dialog.template findChild<QWidget*>(QLatin1String(field))) << message;
    EXPECT_EQ(memcmp(&before, &after, sizeof before), 0) << message;
    // The tip is taken down so that the next confirm in a loop cannot be credited with this one's
    // text.
    CToolTip::HideTipImmediately();
}

// A complete, valid mail record: two receivers set, the third free, mode 1, interval 5 and port
// 25. Tests spoil one field of it or look for these values on the device afterwards, so a change
// here reaches many of the expectations below.
CORLINK_EMAILCFG_V30 MailRecord()
{
    CORLINK_EMAILCFG_V30 mail {};
    mail.size = sizeof mail;
    strcpy(mail.account, "lobby@zelvio.sim");
    strcpy(mail.password, "Fake-mail-1");
    strcpy(mail.smtpServer, "smtp.zelvio.sim");
    strcpy(mail.receiver[0].address, "guard@zelvio.sim");
    strcpy(mail.receiver[1].address, "office@zelvio.sim");
    mail.mode = 1;
    mail.interval = 5;
    mail.smtpPort = 25;
    return mail;
}

class NetAccountDialogsTest : public DeviceConfigTest {
protected:
    // Opens the e-mail dialog the way its opener would: the record and the device facts go in
    // first, then ShowEmailInfo fills the form from them. The default user of -1 stands for no
    // login, so a test that sends a test mail has to pass a real one.
    std::unique_ptr<CEmailSettings> Mail(const CORLINK_EMAILCFG_V30& record, unsigned short type = 186,
                                         bool family = true, int user = -1)
    {
        auto dialog = std::make_unique<CEmailSettings>(nullptr);
        dialog->m_EmailCfg = record;
        dialog->m_wDeviceType = type;
        dialog->m_bZK7700 = family;
        dialog->m_lUserID = user;
        dialog->ShowEmailInfo();
        ShowSettingsDialog(*dialog);
        return dialog;
    }
    static CTableView* Receivers(QWidget& dialog) { return Named<CTableView>(dialog, "m_ptreeView_Address"); }
};

TEST_F(NetAccountDialogsTest, EmailModesFillTheirServerAndFamiliesShowTheirRows)
{
    auto dialog = Mail(MailRecord());
    QComboBox* mode = Named<QComboBox>(*dialog, "m_pcomboBox_Enable");
    // Rows of this list count from 1 for the receivers: row 1 shows receiver[0], and row 3 is
    // later used to change receiver[2]. Column 2 holds the address.
    EXPECT_EQ(Receivers(*dialog)->GetText(1, 2), "guard@zelvio.sim");
    EXPECT_EQ(Named(*dialog, "m_plineEdit_Port")->toolTip(), "SMTP port ranges from 1 to 65535.");
    mode->setCurrentIndex(2);
    // Mode 2 takes its server from the client configuration. The value is compared with that
    // source and, on the next check, with the literal text, so an empty setting on both sides
    // could not pass.
    EXPECT_EQ(Named(*dialog, "m_plineEdit_SMTP")->text(),
              Zelvio::CSingleton<ClientConfigMgr>::Instance()->GetEmailRelayServer());
    EXPECT_EQ(Named(*dialog, "m_plineEdit_SMTP")->text(), "smtp-relay.zelvio.sim");
    EXPECT_EQ(Named(*dialog, "m_plineEdit_Port")->text(), "2525");
    EXPECT_FALSE(Named(*dialog, "m_plineEdit_Password")->isEnabled());
    // setText works on a disabled field too. This plants a password so that the switch to mode 1
    // can be seen to keep it.
    Named(*dialog, "m_plineEdit_Password")->setText("Fake-kept-1");
    // The stored record has mode 1 with port 25, but choosing mode 1 by hand does not bring its
    // values back. The port becomes 587, while server, user name and receivers are emptied; the
    // password alone is left.
    mode->setCurrentIndex(1);
    EXPECT_EQ(Named(*dialog, "m_plineEdit_Port")->text(), "587");
    EXPECT_EQ(Named(*dialog, "m_plineEdit_SMTP")->text(), "");
    EXPECT_EQ(Named(*dialog, "m_plineEdit_UserName")->text(), "");
    EXPECT_EQ(Named(*dialog, "m_plineEdit_Password")->text(), "Fake-kept-1");
    EXPECT_EQ(Receivers(*dialog)->GetText(1, 2), "");
    EXPECT_EQ(Named(*dialog, "m_plineEdit_Password")->echoMode(), QLineEdit::Password);
    mode->setCurrentIndex(0);
    // Mode 0 closes the server field and the test button, so no test can be started from it.
    EXPECT_FALSE(Named(*dialog, "m_plineEdit_SMTP")->isEnabled());
    EXPECT_FALSE(Named<QAbstractButton>(*dialog, "m_pTestBtn")->isEnabled());

    // Which rows each device shows.
    struct Case {
        unsigned short type;
        bool family, port, interval;
    };
    // Port row and test button come and go together. A 186 has them only with the family flag,
    // while a 200 and a 2301 show them without it. The interval is hidden on a 200, and on a 2301
    // it is shown but locked.
    for (const Case& entry : { Case { 186, false, false, true }, Case { 186, true, true, true },
             Case { 200, false, true, false }, Case { 2301, false, true, true } }) {
        auto shown = Mail(MailRecord(), entry.type, entry.family);
        EXPECT_EQ(Named(*shown, "m_plineEdit_Port")->isVisible(), entry.port) << entry.type;
        EXPECT_EQ(Named<QWidget>(*shown, "m_pTestBtn")->isVisible(), entry.port) << entry.type;
        EXPECT_EQ(Named<QWidget>(*shown, "m_pcomboBox_Interval")->isVisible(), entry.interval) << entry.type;
        EXPECT_EQ(Named<QWidget>(*shown, "m_pcomboBox_Interval")->isEnabled(), entry.type != 2301) << entry.type;
    }
}

// Nothing connects it: run directly, it fixes the interval of a 2301 and
// leaves every other device's list, attachment on or off, as it was.
TEST_F(NetAccountDialogsTest, TheIntervalStateIsFixedOnlyFor2301)
{
    struct Case {
        unsigned short type;
        bool attachment;
        bool enabled;
    };
    // Each type listed with the attachment both on and off must give the same answer, which shows
    // that the attachment has no part in the decision.
    for (const Case& c : { Case { 2301, false, false }, Case { 2301, true, false }, Case { 186, false, true },
             Case { 186, true, true }, Case { 200, true, true } }) {
        SCOPED_TRACE(std::to_string(c.type) + (c.attachment ? " with attachment" : ""));
        auto dialog = Mail(MailRecord(), c.type);
        auto* interval = Named<QComboBox>(*dialog, "m_pcomboBox_Interval");
        Named<QCheckBox>(*dialog, "m_pcheckBox_Attachment")->setChecked(c.attachment);
        // A 2301 already opens with this list locked. Enabling it by hand first makes the locked
        // state seen below the work of ChangeIntervalState itself.
        interval->setEnabled(true);
        const int chosen = interval->currentIndex();
        dialog->ChangeIntervalState();
        EXPECT_EQ(interval->isEnabled(), c.enabled);
        // The state may change but the selection may not, otherwise a later confirm would store
        // another interval.
        EXPECT_EQ(interval->currentIndex(), chosen);
        EXPECT_EQ(Named<QCheckBox>(*dialog, "m_pcheckBox_Attachment")->isChecked(), c.attachment);
    }
}

TEST_F(NetAccountDialogsTest, EmailConfirmRefusesAtItsFieldOrStoresTheAccountAsSender)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> typed;
        const char* message;
        const char* field;
    };
    // A colon in the user name and a slash in the server are refused with the same text as an
    // apostrophe. A port of a single blank counts as empty, and 0 is the first value below the
    // range. Each row names the field where the tip has to stand.
    const Case cases[] = {
        { { { "m_plineEdit_UserName", "lobby:cam" } }, "User name cannot contain the following symbol (').",
            "m_plineEdit_UserName" },
        { { { "m_plineEdit_Password", "it's" } }, "Password cannot contain the following symbol (').",
            "m_plineEdit_Password" },
        { { { "m_plineEdit_SMTP", "smtp/relay" } }, "SMTP cannot contain the following symbol (').",
            "m_plineEdit_SMTP" },
        { { { "m_plineEdit_Port", " " } }, "Range cannot be empty.", "m_plineEdit_Port" },
        { { { "m_plineEdit_Port", "0" } }, "Port range is 1-65535.", "m_plineEdit_Port" },
    };
    for (const Case& entry : cases) {
        auto dialog = Mail(MailRecord());
        // A copy made before typing; the dialog's own record is passed next to it as the live one.
        const CORLINK_EMAILCFG_V30 before = dialog->m_EmailCfg;
        Type(*dialog, entry.typed);
        ExpectRefused(*dialog, before, dialog->m_EmailCfg, entry.message, entry.field);
    }

    // Outside the family an empty port is none; a full account fills the
    // sender address's first 32 bytes; an interval not offered is the first.
    CORLINK_EMAILCFG_V30 record = MailRecord();
    // 2 is not among the offered intervals, so the list falls back to its first item and the
    // confirm below writes 1.
    record.interval = 2;
    auto dialog = Mail(record, 186, false);
    // 32 letters fill the account field to its last byte and leave no room for a terminator.
    const std::string full(32, 'a');
    Type(*dialog, { { "m_plineEdit_UserName", full.c_str() }, { "m_plineEdit_Port", "" } });
    ASSERT_TRUE(ConfirmSettings(*dialog).accepted);
    const CORLINK_EMAILCFG_V30& stored = dialog->m_EmailCfg;
    // Compared by length, because a string comparison would read past the account field. The
    // sender address is longer, so there the byte after the 32 letters must be a zero.
    EXPECT_EQ(memcmp(stored.account, full.data(), 32), 0);
    EXPECT_EQ(memcmp(stored.senderAddress, full.data(), 32), 0);
    EXPECT_EQ(stored.senderAddress[32], 0);
    // With the family flag off the emptied port is accepted and stored as 0. With the flag on, the
    // same confirm is refused, as the blank port in the table above shows.
    EXPECT_EQ(stored.smtpPort, 0);
    EXPECT_EQ(stored.interval, 1);
    EXPECT_STREQ(stored.receiver[0].address, "guard@zelvio.sim");

    // A mode the list does not know shows none and is written as 255.
    record.mode = 3;
    auto unknown = Mail(record);
    EXPECT_EQ(Named<QComboBox>(*unknown, "m_pcomboBox_Enable")->currentIndex(), -1);
    ASSERT_TRUE(ConfirmSettings(*unknown).accepted);
    // No selection is index -1, and -1 in an unsigned byte is 255. Mode 3 is therefore not kept by
    // a plain confirm.
    EXPECT_EQ(unknown->m_EmailCfg.mode, 255);
}

TEST_F(NetAccountDialogsTest, TheTestMailRunsWithTheEditAndLeavesTheDeviceAsItWas)
{
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    const CORLINK_EMAILCFG_V30 held = MailRecord();
    const char* failed = "Email test failed! Please check the settings and network status.";
    // One row is one outcome of a test mail. event tells whether the message must also reach the
    // event list, and writes counts how often the mail record is sent to the device.
    struct Case {
        const char* name;
        std::vector<CorlinkSim_JobStep> script;
        bool refuseStart;
        const char* message;
        bool event;
        int writes;
    };
    // Two writes are expected in each row: the edit goes to the device before the test, and the
    // held record goes back after it. That holds for the refused start as well, because the edit
    // has been written by then. Success is the one outcome that leaves no event.
    const Case cases[] = {
        { "sent", { { 0, 0 }, { 100, 100 } }, false, "Test Email successful.", false, 2 },
        { "exception", { { 400, 0 } }, false, "Network exception.", true, 2 },
        { "failed", { { 0, 0 }, { 500, 0 } }, false, failed, true, 2 },
        { "silent", { { 0, 0, true } }, false, failed, true, 2 },
        { "refused", {}, true, failed, true, 2 },
    };
    for (const Case& entry : cases) {
        // The device is set back for each row, so a restore that failed in one row cannot help or
        // spoil the next.
        ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_EMAILCFG_V30, -1, &held, sizeof held));
        ASSERT_TRUE(CorlinkSim_SetJobScript("rec", CORLINK_SIM_JOB_EMAIL_TEST, entry.script));
        // An error of 0 clears the failure, so each row sets its own state whatever the row before
        // it left.
        ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_StartEmailTest", entry.refuseStart ? 17 : 0));
        auto dialog = Mail(held, 186, true, user);
        Named(*dialog, "m_plineEdit_SMTP")->setText("mail.zelvio.sim");
        // Cleared after the dialog is open and right before the click, so the counts below belong
        // to the test mail alone.
        CorlinkSim_ClearCallLog();
        m_events.clear();
        Named<QAbstractButton>(*dialog, "m_pTestBtn")->click();
        EXPECT_EQ(dialog->IsTesting(), !entry.refuseStart) << entry.name;
        if (!entry.refuseStart) {
            EXPECT_FALSE(Named<QWidget>(*dialog, "m_pTestBtn")->isEnabled());
            // The device must have run the test with the server typed in the form, although the
            // user has not confirmed the dialog.
            CORLINK_EMAILCFG_V30 tested {};
            ASSERT_TRUE(CorlinkSim_TestedEmailRecord("rec", &tested, sizeof tested));
            EXPECT_STREQ(tested.smtpServer, "mail.zelvio.sim") << entry.name;
        }
        // The timer's handler is called directly, so the test does not depend on real time. The
        // limit of five also states a rule: a job that stays silent has to be given up within that
        // many polls.
        for (int poll = 0; poll < 5 && dialog->IsTesting(); ++poll)
            dialog->EmailTestOnTimer();
        EXPECT_FALSE(dialog->IsTesting()) << entry.name;
        EXPECT_TRUE(Named<QWidget>(*dialog, "m_pTestBtn")->isEnabled());
        EXPECT_TRUE(WaitForUi([&] { return Toast() == entry.message; }, 2000)) << entry.name << ": " << Toast().toStdString();
        // The success row expects false here, so an event written for a mail that went out would
        // fail the test.
        EXPECT_EQ(!m_events.empty() && m_events.back().contains(entry.message), entry.event) << entry.name;
        EXPECT_EQ(Writes(CORLINK_SET_EMAILCFG_V30), entry.writes) << entry.name;
        // Each ending must close its job, whether it was finished, broken off or never started.
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 0) << entry.name;
        CORLINK_EMAILCFG_V30 device {};
        ASSERT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_EMAILCFG_V30, -1, &device, sizeof device));
        // The device holds its old server again, while the dialog's record below has the new one:
        // restoring concerns the device, not the edit.
        EXPECT_STREQ(device.smtpServer, "smtp.zelvio.sim") << entry.name;
        // The dialog keeps the edit.
        EXPECT_STREQ(dialog->m_EmailCfg.smtpServer, "mail.zelvio.sim") << entry.name;
    }
    ASSERT_TRUE(CorlinkSim_SetJobScript("rec", CORLINK_SIM_JOB_EMAIL_TEST, {}));
    ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_StartEmailTest", 0));

    // A write the device refuses starts no test.
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_SET_EMAILCFG_V30, 17));
    auto refused = Mail(held, 186, true, user);
    CorlinkSim_ClearCallLog();
    Named<QAbstractButton>(*refused, "m_pTestBtn")->click();
    EXPECT_FALSE(refused->IsTesting());
    // A refused write is told with the same message as a failed test, so the user sees one text
    // for both.
    EXPECT_TRUE(WaitForUi([&] { return Toast() == failed; }, 2000));
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_SET_EMAILCFG_V30, 0));

    // An account the device cannot store is refused at its field before
    // anything is written or tested.
    auto unstorable = Mail(held, 186, true, user);
    Named(*unstorable, "m_plineEdit_UserName")->setText(QString::fromUtf8("Hall\xC3\xAF"));
    CorlinkSim_ClearCallLog();
    Named<QAbstractButton>(*unstorable, "m_pTestBtn")->click();
    EXPECT_FALSE(unstorable->IsTesting());
    // This refusal comes from the test button instead of a confirm, so it is read from the screen
    // with CurrentSettingsRefusal.
    EXPECT_EQ(CurrentSettingsRefusal().text, "This text contains characters the device cannot store.");
    EXPECT_EQ(CurrentSettingsRefusal().anchor, Named(*unstorable, "m_plineEdit_UserName"));
    EXPECT_EQ(Writes(CORLINK_SET_EMAILCFG_V30), 0);
    CToolTip::HideTipImmediately();

    // Cancel while the test runs: the test stops, the device is restored and
    // a receiver picked meanwhile stays in the edit. A restore the device
    // refuses is told.
    for (bool restoreRefused : { false, true }) {
        auto running = Mail(held, 186, true, user);
        Named(*running, "m_plineEdit_SMTP")->setText("mail.zelvio.sim");
        Named<QAbstractButton>(*running, "m_pTestBtn")->click();
        ASSERT_TRUE(running->IsTesting());
        // A receiver is put into the record while the test runs. If the cancel copied the saved
        // record back into the dialog instead of only to the device, this address would be lost.
        strcpy(running->m_EmailCfg.receiver[2].address, "night@zelvio.sim");
        // The failure is armed after the test has started. Set any earlier, it would refuse the
        // first write and there would be no running test to cancel.
        if (restoreRefused) {
            ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_SET_EMAILCFG_V30, 17));
        }
        m_events.clear();
        running->reject();
        EXPECT_FALSE(running->IsTesting());
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
        EXPECT_STREQ(running->m_EmailCfg.receiver[2].address, "night@zelvio.sim");
        CORLINK_EMAILCFG_V30 device {};
        ASSERT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_EMAILCFG_V30, -1, &device, sizeof device));
        // When the restore is refused, the device is left with the tested server, and the message
        // checked next is what tells the user.
        EXPECT_STREQ(device.smtpServer, restoreRefused ? "mail.zelvio.sim" : "smtp.zelvio.sim");
        // The result is compared with the flag, so in the good round the wait runs its full half
        // second and proves that no failure message came.
        EXPECT_EQ(WaitForUi([this, failed] { return !m_events.empty() && m_events.back().contains(failed); }, 500),
                  restoreRefused);
        ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_SET_EMAILCFG_V30, 0));
    }
}

TEST_F(NetAccountDialogsTest, AReceiverAddressFollowsTheDevicesRule)
{
    struct Case {
        const char* address;
        const char* message;  // null: accepted
    };
    const char* illegal = "Address is illegal.";
    const Case cases[] = {
        { "night.guard-2_b@mail.zelvio.sim", nullptr },
        { "guard@zelvio.sim.", nullptr },
        { "guard@zelvio..sim", nullptr },
        { "  ", nullptr },
        { "guard.zelvio.sim", illegal },
        { "@zelvio.sim", illegal },
        { "guard@", illegal },
        { "guard@zelviosim", illegal },
        { "guard@.zelvio", illegal },
        { "guard@zelvio.", illegal },
        { "guard@zel-vio.sim", illegal },
        { "guard@zel_vio.sim", illegal },
        { "guard+night@zelvio.sim", illegal },
        { "guard@night@zelvio.sim", illegal },
        { "gärd@zelvio.sim", illegal },
        { "o'brien@zelvio.sim", "Address cannot contain the following symbol (')." },
    };
    for (const Case& entry : cases) {
        CEmailUserSettings dialog(nullptr);
        // The blanks around the name serve two checks: an accepted confirm must trim them, and a
        // refused one must leave the record exactly as it was, blanks included.
        strcpy(dialog.m_Receiver.name, " Night ");
        dialog.ShowUserInfo();
        ShowSettingsDialog(dialog);
        const CORLINK_EMAIL_RECEIVER before = dialog.m_Receiver;
        Type(dialog, { { "m_plineEdit_Address", entry.address } });
        if (entry.message) {
            ExpectRefused(dialog, before, dialog.m_Receiver, entry.message, "m_plineEdit_Address");
            continue;
        }
        EXPECT_TRUE(ConfirmSettings(dialog).accepted) << entry.address;
        // Comparing with the trimmed input also covers the blank row, where the stored address
        // must be an empty text.
        EXPECT_EQ(QString::fromLatin1(dialog.m_Receiver.address), QString::fromUtf8(entry.address).trimmed());
        EXPECT_STREQ(dialog.m_Receiver.name, "Night");
    }

    // Through the e-mail dialog's list: a 48-byte address fills its field.
    auto mail = std::make_unique<CEmailSettings>(nullptr);
    mail->m_EmailCfg = MailRecord();
    mail->ShowEmailInfo();
    ShowSettingsDialog(*mail);
    // 35 letters and the 13 characters of the ending make 48, the full width of the field, so no
    // terminator is stored.
    const std::string full = std::string(35, 'n') + "@zelvio.sim.a";
    ASSERT_EQ(full.size(), 48u);
    // Armed before ModifyAccount is called, because that call opens the receiver dialog and does
    // not return until it has been closed.
    AnswerNextModal<CEmailUserSettings>([&full](CEmailUserSettings* dialog) {
        dialog->findChild<QLineEdit*>("m_plineEdit_Address")->setText(QString::fromStdString(full));
        EXPECT_TRUE(ConfirmSettings(*dialog).accepted);
    });
    CTableView* list = Receivers(*mail);
    // Row 3 stands for receiver[2], which is free in MailRecord, so the two addresses already
    // there are not involved.
    list->setCurrentIndex(list->SetIndex(3, 0));
    mail->ModifyAccount();
    EXPECT_EQ(memcmp(mail->m_EmailCfg.receiver[2].address, full.data(), 48), 0);
    // The list must show the 48 characters and stop, though no zero byte marks the end in the
    // record.
    EXPECT_EQ(list->GetText(3, 2), QString::fromStdString(full));
}

// The FTP dialog over two patterned records with typed tabs.
struct FtpCase {
    const char* name;
    // Whether the device has a second server at all. It is separate from secondOn, which is the
    // check box on that server's tab.
    bool second;
    std::vector<std::pair<const char*, const char*>> typed;
    bool mainOn, secondOn;
    const char* message;  // null: accepted
    const char* field;
    // The tab that has to be in front after a refusal, so that the field with the tip can be seen.
    int tab;
};

TEST_F(NetAccountDialogsTest, FtpServersAreCheckedWhileOnAndWrittenAlways)
{
    // A valid set of entries for each tab. The rows below are built from these with one value
    // replaced, so a refusal can be traced to that value.
    const std::vector<std::pair<const char*, const char*>> main = { { "m_plineEdit_Server", "127.0.0.70" },
        { "m_plineEdit_Port", "21" }, { "m_plineEdit_Username", "lobby" }, { "m_plineEdit_Password", "Fake-ftp-1" } };
    const std::vector<std::pair<const char*, const char*>> second = { { "m_plineEdit_SecondServer", "127.0.0.71" },
        { "m_plineEdit_SecondPort", "2121" }, { "m_plineEdit_SecondUsername", "backup" },
        { "m_plineEdit_SecondPassword", "Fake-ftp-2" } };
    // The base is taken by value, so the shared list stays valid and each row gets a changed copy
    // of its own.
    const auto with = [](auto base, const char* name, const char* text) {
        for (auto& entry : base)
            if (strcmp(entry.first, name) == 0)
                entry.second = text;
        return base;
    };
    auto both = main;
    both.insert(both.end(), second.begin(), second.end());
    // A server that is switched off is not checked: a blank main server passes in the first row,
    // and port 0 on the second tab passes when that tab is off. Port 0 is accepted for the main
    // server even while it is on, but refused for the second. Blanks alone count as empty, for
    // passwords too.
    const FtpCase cases[] = {
        { "main off", false, with(main, "m_plineEdit_Server", ""), false, false, nullptr, nullptr, 0 },
        { "main port 0", false, with(main, "m_plineEdit_Port", "0"), true, false, nullptr, nullptr, 0 },
        { "blank server", false, with(main, "m_plineEdit_Server", "  "), true, false, "FTP Server cannot be empty.",
            "m_plineEdit_Server", 0 },
        { "bad server", false, with(main, "m_plineEdit_Server", "0.1.2.3"), true, false, "IP address is not correct.",
            "m_plineEdit_Server", 0 },
        { "blank user", false, with(main, "m_plineEdit_Username", " "), true, false, "User Name cannot be empty.",
            "m_plineEdit_Username", 0 },
        { "quote user", false, with(main, "m_plineEdit_Username", "o'neil"), true, false,
            "User Name contain the following symbol (')!", "m_plineEdit_Username", 0 },
        { "blank password", false, with(main, "m_plineEdit_Password", "   "), true, false, "Password cannot be empty.",
            "m_plineEdit_Password", 0 },
        { "quote password", false, with(main, "m_plineEdit_Password", "it's"), true, false,
            "Password contain the following symbol (').", "m_plineEdit_Password", 0 },
        { "no main port", false, with(main, "m_plineEdit_Port", ""), true, false, "FTP Port cannot be empty.",
            "m_plineEdit_Port", 0 },
        { "second port 0", true, with(both, "m_plineEdit_SecondPort", "0"), true, true,
            "FTP Port ranges from 0 to 65535.", "m_plineEdit_SecondPort", 1 },
        { "second blank user", true, with(both, "m_plineEdit_SecondUsername", " "), true, true,
            "User Name cannot be empty.", "m_plineEdit_SecondUsername", 1 },
        { "second off", true, with(both, "m_plineEdit_SecondPort", "0"), true, false, nullptr, nullptr, 0 },
        // Letters the record's code page lacks would reach the device as "?".
        { "unstorable user", false, with(main, "m_plineEdit_Username", "Hall\xC3\xAF"), true, false,
            "This text contains characters the device cannot store.", "m_plineEdit_Username", 0 },
        { "unstorable password", false, with(main, "m_plineEdit_Password", "\xE5\xA4\xA7\xE9\x97\xA8"), true, false,
            "This text contains characters the device cannot store.", "m_plineEdit_Password", 0 },
        { "second unstorable password", true, with(both, "m_plineEdit_SecondPassword", "\xE5\xA4\xA7\xE9\x97\xA8"),
            true, true, "This text contains characters the device cannot store.", "m_plineEdit_SecondPassword", 1 },
        // Not checked at all without a second server.
        { "no second", false, main, true, true, nullptr, nullptr, 0 },
    };
    for (const FtpCase& entry : cases) {
        CFTPSettings dialog(nullptr);
        // The pattern puts known bytes into the whole record, so the checks on size and the
        // reserved bytes can show that a save leaves them alone. The fields set next replace the
        // pattern where the dialog needs a real value.
        dialog.m_FTPCfg = PatternedRecord<CORLINK_FTPCFG>();
        dialog.m_FTPCfg.enabled = 0;
        dialog.m_FTPCfg.dirLevel = 0;
        dialog.m_FTPCfg.topDirMode = 2;
        dialog.m_FTPCfg.subDirMode = 0;
        // Both records start the same. Where there is no second server, the later zeros in this
        // one must therefore come from the confirm and not from the start values.
        dialog.m_SecondFTPCfg = dialog.m_FTPCfg;
        dialog.m_bSecondFTP = entry.second;
        dialog.ShowFTPInfo();
        ShowSettingsDialog(dialog);
        EXPECT_EQ(Named<QTabWidget>(dialog, "FTPtabWidget")->isTabEnabled(1), entry.second) << entry.name;
        Named<QCheckBox>(dialog, "m_pcheckBox_Enable")->setChecked(entry.mainOn);
        // Without a second server its box is left alone, so secondOn has no effect in such a row.
        if (entry.second)
            Named<QCheckBox>(dialog, "m_pcheckBox_SecondEnable")->setChecked(entry.secondOn);
        Type(dialog, entry.typed);
        const CORLINK_FTPCFG before = dialog.m_FTPCfg;
        if (entry.message) {
            ExpectRefused(dialog, before, dialog.m_FTPCfg, entry.message, entry.field);
            // A refusal on the second tab must bring that tab forward, because the form may be
            // showing the first one when the confirm is pressed.
            EXPECT_EQ(Named<QTabWidget>(dialog, "FTPtabWidget")->currentIndex(), entry.tab) << entry.name;
            continue;
        }
        ASSERT_TRUE(ConfirmSettings(dialog).accepted) << entry.name;
        const CORLINK_FTPCFG& ftp = dialog.m_FTPCfg;
        EXPECT_EQ(ftp.enabled, entry.mainOn ? 1u : 0u) << entry.name;
        EXPECT_EQ(ftp.size, before.size) << entry.name;
        EXPECT_EQ(memcmp(ftp.reserved, before.reserved, sizeof ftp.reserved), 0) << entry.name;
        EXPECT_EQ(ftp.topDirMode, 2) << entry.name;
        // A rule of 0 shows as the first and comes back as 1.
        EXPECT_EQ(ftp.subDirMode, 1) << entry.name;
        // A confirm writes the second record even on a device without a second server. It takes
        // the values of a tab nobody filled: off, port 0, no server, first directory level, and a
        // rule of 1.
        if (!entry.second) {
            // The untouched second tab.
            EXPECT_EQ(dialog.m_SecondFTPCfg.enabled, 0u) << entry.name;
            EXPECT_EQ(dialog.m_SecondFTPCfg.port, 0u) << entry.name;
            EXPECT_EQ(dialog.m_SecondFTPCfg.server[0], 0) << entry.name;
            EXPECT_EQ(dialog.m_SecondFTPCfg.dirLevel, 0) << entry.name;
            EXPECT_EQ(dialog.m_SecondFTPCfg.subDirMode, 1) << entry.name;
        }
    }

    // Values beyond the lists: no directory (-1) and no rule (0); a port
    // beyond 16 bits shows and is written as none; full fields read back
    // whole; the naming lists follow the stored level while the server is off.
    CFTPSettings dialog(nullptr);
    dialog.m_FTPCfg.dirLevel = 5;
    dialog.m_FTPCfg.topDirMode = 9;
    dialog.m_FTPCfg.port = 70000;
    // Sixteen characters, the letter at the end included, fill the field without a terminator. The
    // server is off, so the text is not checked as an address and has to come back byte for byte.
    memcpy(dialog.m_FTPCfg.server, "127.100.100.100x", 16);
    memset(dialog.m_FTPCfg.userName, 'u', 32);
    dialog.ShowFTPInfo();
    EXPECT_EQ(Named(dialog, "m_plineEdit_Port")->text(), "70000");
    EXPECT_EQ(Named(dialog, "m_plineEdit_Server")->text(), "127.100.100.100x");
    EXPECT_EQ(Named(dialog, "m_plineEdit_Username")->text(), QString(32, 'u'));
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    // Level 5 and rule 9 select nothing in their lists. The level is stored as the index, -1,
    // while the rule is stored as index plus one, which gives 0.
    EXPECT_EQ(dialog.m_FTPCfg.dirLevel, -1);
    EXPECT_EQ(dialog.m_FTPCfg.topDirMode, 0);
    // 70000 does not fit in 16 bits. It is still shown as it was read, but the confirm writes 0
    // and not the low bits, which would be 4464.
    EXPECT_EQ(dialog.m_FTPCfg.port, 0u);
    EXPECT_EQ(memcmp(dialog.m_FTPCfg.server, "127.100.100.100x", 16), 0);
    CFTPSettings levelled(nullptr);
    levelled.m_FTPCfg.dirLevel = 2;
    levelled.ShowFTPInfo();
    // With the level at 2 the list for level two is open and the one for the root is locked,
    // before anyone touches the form.
    EXPECT_TRUE(Named<QWidget>(levelled, "m_pLevelTwoCBox")->isEnabled());
    EXPECT_FALSE(Named<QWidget>(levelled, "m_pRootCBox")->isEnabled());
    // Switching the server on, off and on again must not open a naming list that the chosen level
    // excludes.
    Named<QCheckBox>(levelled, "m_pcheckBox_Enable")->setChecked(true);
    Named<QCheckBox>(levelled, "m_pcheckBox_Enable")->setChecked(false);
    Named<QCheckBox>(levelled, "m_pcheckBox_Enable")->setChecked(true);
    EXPECT_FALSE(Named<QWidget>(levelled, "m_pLevelOneCBox")->isEnabled());

    // The ability query decides by device type whether the second tab is offered; of these five
    // types, three have it.
    for (unsigned short type : { 186, 188, 189, 2004, 2301 })
        EXPECT_EQ(Zelvio::CDeviceAbilityMgr().IsSupportSecondFtpSettings(type), type == 188 || type == 189 || type == 2004);
}

TEST_F(NetAccountDialogsTest, UpnpRefusesAPortInABoxAndOffKeepsThePorts)
{
    CORLINK_NAT_CFG nat = PatternedRecord<CORLINK_NAT_CFG>();
    nat.enabled = 0;
    // Every port starts out valid, so after one box is changed the message can concern that box
    // alone.
    for (CORLINK_NAT_PORT& entry : nat.port)
        entry.port = 8080;
    struct Case {
        const char* field;
        const char* text;
        const char* message;
    };
    // An empty text, 0 and a number above 65535 are spread over the three boxes. Each has its own
    // message, so the expected text also shows which box was found at fault.
    for (const Case& entry : { Case { "m_plineEdit_WebServerPort", "", "HTTP port range is 1-65535." },
             Case { "m_plineEdit_AdminPort", "0", "Server port range is 1-65535." },
             Case { "m_plineEdit_RtspPort", "70000", "RTSP port range is 1-65535." } }) {
        UPnPSettings dialog(nullptr);
        dialog.m_NatCfg = nat;
        dialog.ShowUPnPInfo();
        ShowSettingsDialog(dialog);
        // The record has UPnP off, so the port boxes open locked. They have to follow the check
        // box before anything can be typed by a user.
        EXPECT_FALSE(Named(dialog, "m_plineEdit_AdminPort")->isEnabled());
        Named<QCheckBox>(dialog, "m_pcheckBox_EnableUPnP")->setChecked(true);
        EXPECT_TRUE(Named(dialog, "m_plineEdit_AdminPort")->isEnabled());
        Named(dialog, entry.field)->setText(entry.text);
        QString shown;
        // Refusals in this dialog come as a modal box and not as a tooltip. The answer is armed
        // before the confirm, which would otherwise wait for a click.
        AnswerNextModal<CWarningDlg>([&shown](CWarningDlg* box) {
            shown = box->findChild<QLabel*>("m_pInfoLabel")->text();
            box->close();
        });
        EXPECT_FALSE(ConfirmSettings(dialog).accepted);
        EXPECT_EQ(shown, entry.message);
        EXPECT_EQ(memcmp(&dialog.m_NatCfg, &nat, sizeof nat), 0) << entry.message;
    }
    UPnPSettings off(nullptr);
    off.m_NatCfg = nat;
    // The record starts switched on and is then unchecked. It is compared with nat, whose flag is
    // 0, so no difference means that the flag went to 0 and the typed 9000 was dropped in favour
    // of the stored 8080.
    off.m_NatCfg.enabled = 1;
    off.ShowUPnPInfo();
    Named<QCheckBox>(off, "m_pcheckBox_EnableUPnP")->setChecked(false);
    Named(off, "m_plineEdit_AdminPort")->setText("9000");
    ASSERT_TRUE(ConfirmSettings(off).accepted);
    EXPECT_EQ(ChangedRanges(nat, off.m_NatCfg), (std::vector<std::pair<size_t, size_t>> {}));
}

// The fixed dialog grows to its state table: every column and every state
// whole, the last one not scrolled out of sight.
TEST_F(NetAccountDialogsTest, UpnpStatesStayWholeAndInSight)
{
    UPnPSettings dialog(nullptr);
    dialog.m_NatCfg.enabled = 1;
    // Three different states, in an order of their own, so the column has to make room for the
    // text of each one.
    const int32_t statuses[] = { 3, 0, 2 };
    for (int entry = 0; entry < 3; ++entry) {
        CORLINK_UPNP_PORT_STATE& state = dialog.m_NatState.state[entry];
        state.enabled = 1;
        // Five-digit ports, 65530 to 65532, and an address of fifteen characters are as long as
        // such values get, so the columns are measured at their widest.
        state.port = uint16_t(65530 + entry);
        state.externalPort = uint16_t(65530 + entry);
        state.status = statuses[entry];
        strcpy(state.externalIp, "203.113.254.200");
    }
    dialog.ShowUPnPInfo();
    ShowSettingsDialog(dialog);
    auto* table = dialog.findChild<CTableView*>("m_ptreeView_PortStatus");
    ASSERT_EQ(table->GetRowCount(), 3);
    // The list names the columns whose text is cut off, so it has to be empty. The dialog's width
    // is printed on failure to help find the cause.
    EXPECT_EQ(ZelvioTest::ColumnsCut(*table), QStringList()) << dialog.width();
}

TEST_F(NetAccountDialogsTest, SnmpChecksItsFieldsAndUsersAndKeepsWhatItDoesNotShow)
{
    // Builds a dialog over a valid record with v1 and v2c off and v3 as asked. The pattern beneath
    // lets the tests see whether bytes the form does not show survive a save.
    const auto make = [](bool v3) {
        auto dialog = std::make_unique<CSNMPSettings>(nullptr);
        // Runs before the record is shown. The three flags switch on the versions the form offers;
        // a later dialog passes false for the third and its user tabs are hidden.
        dialog->InitialControls(true, true, true);
        CORLINK_SNMPCFG_V30 record = PatternedRecord<CORLINK_SNMPCFG_V30>();
        record.enableV1 = 0;
        record.enableV2 = 0;
        record.enableV3 = v3;
        record.port = 161;
        record.trapPort = 162;
        strcpy(record.readCommunity, "fake-read");
        strcpy(record.writeCommunity, "fake-write");
        strcpy(record.trapAddress, "127.0.0.80");
        for (CORLINK_SNMPV3_USER* user : { &record.readWrite, &record.readOnly }) {
            strcpy(user->userName, "observer");
            user->secLevel = 3;
            user->authAlgorithm = 1;
            // 7 matches neither of the two privacy buttons. It is there to show that an unknown
            // value leaves both unchecked and is written back unchanged.
            user->privAlgorithm = 7;
            strcpy(user->authPassword, "Fake-auth-1");
            strcpy(user->privPassword, "Fake-priv-1");
        }
        dialog->m_SNMPCfg = record;
        dialog->ShowSNMPInfo();
        ShowSettingsDialog(*dialog);
        return dialog;
    };
    struct Case {
        bool v3;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* message;
        const char* field;
    };
    // The first value tells whether v3 is on, which decides what is checked: the trap port of 0 is
    // refused here with v3 off and accepted further down with v3 on. A confirmation is compared
    // with its own password, for the read-write and the read-only user alike.
    const Case cases[] = {
        // Disabled with v1 and v2c off, still checked.
        { false, { { "m_plineEdit_Community_Read", " " } }, "Read community name cannot be empty.",
            "m_plineEdit_Community_Read" },
        { false, { { "m_plineEdit_Community_Write", "a'b" } }, "Write community name contain the following symbol (')!",
            "m_plineEdit_Community_Write" },
        { false, { { "m_plineEdit_Trap_Port", "0" } }, "Trap port ranges from 1 to 65535.", "m_plineEdit_Trap_Port" },
        { false, { { "m_pSnmpPortEdit", "" } }, "SNMP port ranges from 1 to 65535.", "m_pSnmpPortEdit" },
        { true, { { "m_pRWLicensepwConfirm", "Fake-auth-2" } }, "The password you typed do not match.",
            "m_pRWLicensepwConfirm" },
        { true, { { "m_pRPrivatepwConfirm", "Fake-priv-2" } }, "The password you typed do not match.",
            "m_pRPrivatepwConfirm" },
        { true, { { "m_pRUserName", "" } }, "Read only user name cannot be empty.", "m_pRUserName" },
        // Fifteen letters, nineteen bytes: the device would keep the first 16.
        { true, { { "m_pRWLicensepw", "Geheimnis-\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F!" },
                    { "m_pRWLicensepwConfirm", "Geheimnis-\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F!" } },
            "This text contains characters the device cannot store.", "m_pRWLicensepw" },
        // Written with v3 off too.
        { false, { { "m_pRPrivatepw", "Schl\xC3\xBCssel-\xC3\xA4\xC3\xB6\xC3\xBC" } },
            "This text contains characters the device cannot store.", "m_pRPrivatepw" },
        // Communities and the trap address go in the device's code page.
        { false, { { "m_plineEdit_Community_Read", "Hall\xC3\xAF" } },
            "This text contains characters the device cannot store.", "m_plineEdit_Community_Read" },
        { false, { { "m_plineEdit_Trap_IP", "trap.h\xC3\xA4ll\xC3\xAF" } },
            "This text contains characters the device cannot store.", "m_plineEdit_Trap_IP" },
    };
    for (const Case& entry : cases) {
        auto dialog = make(entry.v3);
        const CORLINK_SNMPCFG_V30 before = dialog->m_SNMPCfg;
        Type(*dialog, entry.typed);
        // Read back from the field before the confirm, so the check after it shows that a refusal
        // leaves the user's text in place to be corrected.
        const QString typed = Named(*dialog, entry.field)->text();
        ExpectRefused(*dialog, before, dialog->m_SNMPCfg, entry.message, entry.field);
        EXPECT_EQ(Named(*dialog, entry.field)->text(), typed) << entry.message;
    }
    {
        // A letter the locale's code page lacks (half a surrogate pair here).
        auto dialog = make(true);
        const CORLINK_SNMPCFG_V30 before = dialog->m_SNMPCfg;
        Named(*dialog, "m_pRWUserName")->setText(QStringLiteral("observer") + QChar(0xD83D));
        ExpectRefused(*dialog, before, dialog->m_SNMPCfg, "This text contains characters the device cannot store.",
                      "m_pRWUserName");
    }
    {
        // Sixteen letters of one byte each fit.
        auto dialog = make(true);
        Type(*dialog, { { "m_pRWLicensepw", "Geheimnis-0123-x" }, { "m_pRWLicensepwConfirm", "Geheimnis-0123-x" } });
        ASSERT_TRUE(ConfirmSettings(*dialog).accepted) << CurrentSettingsRefusal().text.toStdString();
        // Built with an explicit length, because a password of sixteen bytes leaves no terminator
        // in its field.
        EXPECT_EQ(std::string(dialog->m_SNMPCfg.readWrite.authPassword, 16), "Geheimnis-0123-x");
    }

    auto dialog = make(true);
    // With v1 and v2c off the community field is locked, while the fields of the v3 users are
    // open.
    EXPECT_FALSE(Named(*dialog, "m_plineEdit_Community_Read")->isEnabled());
    EXPECT_TRUE(Named(*dialog, "m_pRPrivatepw")->isEnabled());
    // The stored algorithm 1 checks the second button, so the values count from 0.
    EXPECT_TRUE(Named<QRadioButton>(*dialog, "radioButton_RWAuthtype2")->isChecked());
    EXPECT_FALSE(Named<QRadioButton>(*dialog, "radioButton_RWPrivtype1")->isChecked());
    EXPECT_FALSE(Named<QRadioButton>(*dialog, "radioButton_RWPrivtype2")->isChecked());
    EXPECT_EQ(Named(*dialog, "m_pRWLicensepw")->echoMode(), QLineEdit::Password);
    // The confirmation opens filled with the stored password. Without that, a confirm that changes
    // nothing would be refused as a mismatch.
    EXPECT_EQ(Named(*dialog, "m_pRWLicensepwConfirm")->text(), "Fake-auth-1");
    // With v3 on a trap port of 0 passes; blanks around a password go.
    Type(*dialog, { { "m_plineEdit_Trap_Port", "0" }, { "m_pRWPrivatepw", " Fake-priv-9 " },
                      { "m_pRWPrivatepwConfirm", "Fake-priv-9" } });
    // Takes the selection away, to show that no choice is stored as level 0 and not as -1 or as
    // the old level 3.
    Named<QComboBox>(*dialog, "m_pcomboBox_ROSecLevel")->setCurrentIndex(-1);
    const CORLINK_SNMPCFG_V30 before = dialog->m_SNMPCfg;
    ASSERT_TRUE(ConfirmSettings(*dialog).accepted);
    const CORLINK_SNMPCFG_V30& stored = dialog->m_SNMPCfg;
    EXPECT_EQ(stored.trapPort, 0);
    // The eleven letters are followed by five zero bytes. The record was patterned before, so this
    // also shows that the rest of the field is cleared. The length has to be given, as the literal
    // would otherwise end at its first zero.
    EXPECT_EQ(std::string(stored.readWrite.privPassword, 16), std::string("Fake-priv-9\0\0\0\0\0", 16));
    EXPECT_EQ(stored.readOnly.secLevel, 0);
    EXPECT_EQ(stored.readWrite.privAlgorithm, 7);
    EXPECT_EQ(stored.size, before.size);
    // These bytes still carry the pattern from make, so writing a fresh record over the old one
    // would be caught here.
    EXPECT_EQ(memcmp(stored.reserved3, before.reserved3, sizeof stored.reserved3), 0);
    EXPECT_EQ(memcmp(stored.readWrite.reserved, before.readWrite.reserved, 5), 0);

    // Full fields show back whole: no terminator is read past.
    CSNMPSettings full(nullptr);
    full.InitialControls(true, true, false);
    memset(full.m_SNMPCfg.readCommunity, 'c', 32);
    memset(full.m_SNMPCfg.readWrite.authPassword, 'p', 16);
    // A byte that is not zero at the start of the next password: a read that ran on from the full
    // sixteen letters into this field would show a q.
    full.m_SNMPCfg.readWrite.privPassword[0] = 'q';
    full.ShowSNMPInfo();
    EXPECT_EQ(Named(full, "m_plineEdit_Community_Read")->text(), QString(32, 'c'));
    EXPECT_EQ(Named(full, "m_pRWLicensepw")->text(), QString(16, 'p'));
    // The third flag was false, so the tabs with the v3 users are not offered.
    EXPECT_TRUE(Named<QWidget>(full, "tabWidget")->isHidden());
}

// The row's dialogs over the recorder: versions, states and what each
// confirm or refusal sends.
TEST_F(NetAccountDialogsTest, TheNetworkRowHandsTheDeviceItsEditsAndNothingForARefusal)
{
    // The device reports versions 1 and 2, so the SNMP dialog must open with v3 unavailable, which
    // is checked after its button is clicked.
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("rec", 1,
        "<BasicCapability version=\"2.0\"><SoftwareCapability><SNMPSupport>1</SNMPSupport><SNMPVersion>1,2"
        "</SNMPVersion><UPNPSupport>1</UPNPSupport><EmailSupport>1</EmailSupport></SoftwareCapability>"
        "</BasicCapability>"));
    CORLINK_NAT_CFG nat {};
    nat.size = sizeof nat;
    nat.enabled = 1;
    // The web port is on and free, the server port is on but taken, and the RTSP port is off.
    // Between them they give the table below a valid state, a failed one and a disabled one.
    nat.port[0] = { 1, 80, {} };
    nat.port[1] = { 1, 8000, {} };  // the recorders' own port: taken
    nat.port[2] = { 0, 554, {} };
    ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_NAT_CFG, -1, &nat, sizeof nat));
    const int user = LogIn("rec", "127.0.0.41");
    CDeviceNetworkPage* page = nullptr;
    std::unique_ptr<CDeviceConfig> window = OpenRow(user, CDeviceConfig::kRowNetwork, &page);
    Ui_DeviceWndConfig& ui = window->Form();

    std::vector<bool> versions;
    // The answer is armed before the button is clicked, because the click returns only when the
    // dialog has closed. What it saw is kept in versions and compared afterwards.
    AnswerNextModal<CSNMPSettings>([&versions](CSNMPSettings* dialog) {
        versions = { dialog->m_bVersion1, dialog->m_bVersion2, dialog->m_bVersion3 };
        dialog->findChild<QLineEdit*>("m_plineEdit_Community_Read")->clear();
        EXPECT_FALSE(ConfirmSettings(*dialog).accepted);
        // The refused confirm leaves the dialog open, so it has to be cancelled for the click to
        // return.
        dialog->reject();
    });
    ui.m_pSnmpBtn->click();
    EXPECT_EQ(versions, std::vector<bool>({ true, true, false }));

    QStringList rows;
    AnswerNextModal<UPnPSettings>([&rows](UPnPSettings* dialog) {
        auto* table = dialog->findChild<CTableView*>("m_ptreeView_PortStatus");
        for (int row = 0; row < table->GetRowCount(); ++row) {
            QStringList cells;
            // The six cells of a row are joined into one text, so a wrong or shifted column shows
            // up in a single comparison.
            for (int column = 0; column < 6; ++column)
                cells << table->GetText(row, column);
            rows << cells.join('|');
        }
        // Done after the table has been read, so the rows describe the device as it was and not
        // this edit.
        dialog->findChild<QLineEdit*>("m_plineEdit_RtspPort")->setText("1554");
        EXPECT_TRUE(ConfirmSettings(*dialog).accepted);
    });
    ui.m_pUPnPBtn->click();
    // The disabled RTSP entry shows port 0 and no address although 554 is configured: the table
    // tells the device's state, not the settings.
    EXPECT_EQ(rows, QStringList({ "HTTP Port|Yes|80|127.0.0.41|80|Valid", "Server Port|Yes|8000|127.0.0.41|8000|Not Valid",
                                  "RTSP Port|No|0||0|Not Valid" }));

    AnswerNextModal<CFTPSettings>([](CFTPSettings* dialog) {
        dialog->findChild<QCheckBox*>("m_pcheckBox_Enable")->setChecked(true);
        Type(*dialog, { { "m_plineEdit_Server", "127.0.0.70" }, { "m_plineEdit_Port", "21" },
                          { "m_plineEdit_Username", "lobby" }, { "m_plineEdit_Password", "Fake-ftp-1" } });
        EXPECT_TRUE(ConfirmSettings(*dialog).accepted);
    });
    ui.m_pFtpBtn->click();

    AnswerNextModal<CEmailSettings>([](CEmailSettings* dialog) {
        Type(*dialog, { { "m_plineEdit_UserName", "lobby@zelvio.sim" }, { "m_plineEdit_Password", "Fake-mail-2" },
                          { "m_plineEdit_SMTP", "mail.zelvio.sim" }, { "m_plineEdit_Port", "465" } });
        EXPECT_TRUE(ConfirmSettings(*dialog).accepted);
    });
    ui.pEmailBtn->click();

    // Cleared before the save, so the count of SNMP writes covers this save alone. Confirming a
    // dialog merely hands the edit to the page; it reaches the device through the two calls that
    // follow.
    CorlinkSim_ClearCallLog();
    window->SetDeviceInfo();
    window->SaveDeviceInfo();
    // The SNMP dialog was refused and cancelled, so its record must not be sent along with the
    // other three.
    EXPECT_EQ(Writes(CORLINK_SET_SNMPCFG_V30), 0);
    CORLINK_EMAILCFG_V30 mail {};
    ASSERT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_EMAILCFG_V30, -1, &mail, sizeof mail));
    EXPECT_STREQ(mail.smtpServer, "mail.zelvio.sim");
    // Nobody typed a sender: the confirm copies the account into it.
    EXPECT_STREQ(mail.senderAddress, "lobby@zelvio.sim");
    EXPECT_EQ(mail.smtpPort, 465);

    // An accepted SNMP edit goes with the next save.
    AnswerNextModal<CSNMPSettings>([](CSNMPSettings* dialog) {
        dialog->findChild<QCheckBox*>("m_pcheckBox_EnableV2")->setChecked(true);
        // The fields are typed even where they might already hold a value, because each of them is
        // checked on confirm and one empty entry would refuse it.
        Type(*dialog, { { "m_plineEdit_Community_Read", "fake-read" }, { "m_plineEdit_Community_Write", "fake-write" },
                          { "m_plineEdit_Trap_Port", "162" }, { "m_pSnmpPortEdit", "161" } });
        EXPECT_TRUE(ConfirmSettings(*dialog).accepted);
    });
    ui.m_pSnmpBtn->click();
    window->SetDeviceInfo();
    window->SaveDeviceInfo();
    CORLINK_SNMPCFG_V30 snmp {};
    ASSERT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_SNMPCFG_V30, -1, &snmp, sizeof snmp));
    EXPECT_EQ(snmp.enableV2, 1);
    EXPECT_STREQ(snmp.readCommunity, "fake-read");
    EXPECT_EQ(snmp.port, 161);
    CORLINK_NAT_CFG savedNat {};
    ASSERT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_NAT_CFG, -1, &savedNat, sizeof savedNat));
    // The NAT edit was confirmed before the first save and must still be on the device after the
    // second one. Its entry was off before; confirming with UPnP on has switched it on.
    EXPECT_EQ(savedNat.port[2].port, 1554);
    EXPECT_EQ(savedNat.port[2].enabled, 1);
    EXPECT_EQ(savedNat.mode, 1);
    CORLINK_FTPCFG ftp {};
    ASSERT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_FTPCFG, -1, &ftp, sizeof ftp));
    EXPECT_EQ(ftp.enabled, 1u);
    EXPECT_STREQ(ftp.server, "127.0.0.70");
    EXPECT_EQ(ftp.port, 21u);
    // Ten bytes are the length of the typed password, so this compares its text and says nothing
    // about the rest of the field.
    EXPECT_EQ(memcmp(ftp.password, "Fake-ftp-1", 10), 0);
    // No call carries a secret: the log names calls and sizes only.
    for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
        EXPECT_EQ(call.function.find("Fake"), std::string::npos);
}

}  // namespace
}  // namespace ZelvioTest
