// The network service dialogs on the settings kit: each form's checks with
// the record left as it came, the time zones, the DDNS services and status,
// the address halves, and the forms without data.
#include "DeviceConfig/DeviceConfigFixture.h"
#include "DeviceConfig/SettingsDialogHarness.h"

#include "DeviceConfig/CRemoteUser.h"
#include "DeviceConfig/NetService/CBonjourCfg.h"
#include "DeviceConfig/NetService/CCreateCertificateDlg.h"
#include "DeviceConfig/NetService/CDDNSSettings.h"
#include "DeviceConfig/NetService/CDSTSettings.h"
#include "DeviceConfig/NetService/CEmailUserSettings.h"
#include "DeviceConfig/NetService/CHTTPSCfg.h"
#include "DeviceConfig/NetService/CNTPSettings.h"
#include "DeviceConfig/NetService/CNetAdvanceSettings.h"
#include "DeviceConfig/NetService/CPPPOESettings.h"
#include "DeviceConfig/NetService/CQosCfg.h"
#include "DeviceConfig/NetService/CSocksCfg.h"
#include "Dialog/CWarningDlg.h"
#include "Public/GuiHelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

namespace ZelvioTest {
namespace {

// findChild searches the whole child tree and gives null when no line edit carries that object
// name, so the names used in these tests must match the forms' object names letter for letter.
QLineEdit* Field(QWidget& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

// The same lookup for other widget classes. The loop over the forms without data counts on the
// null result to pass over forms that lack a given switch.
template <class Widget> Widget* Child(QWidget& dialog, const char* name)
{
    return dialog.findChild<Widget*>(QLatin1String(name));
}

// One refusal of a form: the fields typed, then the tip and where it shows.
struct Refusal {
    // Object name and UTF-8 text, typed in this order after the record is shown. A field not
    // listed keeps what the form filled in.
    std::vector<std::pair<const char*, const char*>> typed;
    // The exact tip text. It also labels the case when an expectation fails.
    const char* message;
    // Object name of the line edit the tip has to point at, which need not be the last one typed
    // into.
    const char* field;
};

// Each case over a fresh dialog with a patterned record: refused at its
// field with its tip, the record untouched.
template <class Dialog, class Record>
void ExpectRefusals(const std::vector<Refusal>& cases, Record Dialog::*record,
                    const std::function<std::unique_ptr<Dialog>()>& make,
                    const std::function<void(Dialog&)>& show)
{
    // Each case gets its own dialog and its own record, so text or state left by one refusal
    // cannot decide the next.
    for (const Refusal& entry : cases) {
        std::unique_ptr<Dialog> dialog = make();
        // The pattern reaches fields the form never shows, so a stray write to a reserved byte is
        // caught as well as one to a visible field.
        const Record before = PatternedRecord<Record>();
        (*dialog).*record = before;
        // The record has to be in place before this call, because the form fills its widgets from
        // it. The typing comes after it for the same reason: done earlier, it would be
        // overwritten.
        show(*dialog);
        for (const auto& typed : entry.typed)
            Field(*dialog, typed.first)->setText(QString::fromUtf8(typed.second));
        const SettingsOutcome outcome = ConfirmSettings(*dialog);
        EXPECT_FALSE(outcome.accepted) << entry.message;
        EXPECT_EQ(outcome.refusal.text, entry.message);
        EXPECT_EQ(outcome.refusal.anchor, Field(*dialog, entry.field)) << entry.message;
        // Comparing raw bytes covers the whole record without naming its fields. It works because
        // the records are plain structures without pointers to follow.
        EXPECT_EQ(memcmp(&((*dialog).*record), &before, sizeof before), 0) << entry.message;
        // The tip is taken down through a static call, not through the dialog, so it goes before
        // the next case. A tip left standing could pass for that case's refusal.
        CToolTip::HideTipImmediately();
    }
}

// Adds nothing to the fixture. It gives these tests a suite name of their own.
class NetServiceDialogsTest : public DeviceConfigTest {};

// Runs four forms through ExpectRefusals. A case normally has one wrong field among valid ones, so
// the tip and its anchor show which check fired. Where two fields are wrong, the case pins the
// order of the checks.
TEST_F(NetServiceDialogsTest, EachFormRefusesAtItsFieldAndLeavesTheRecord)
{
    // Three values the form accepts. Each NTP case below replaces one of them.
    const auto validNtp = std::vector<std::pair<const char*, const char*>> { { "m_plineEdit_Server", "pool.ntp.org" },
        { "m_plineEdit_Port", "123" }, { "m_plineEdit_Time", "60" } };
    // The base is taken by value, so validNtp stays as it is for the next case. Names are compared
    // by content, since equal literals need not share an address. A name missing from the base
    // changes nothing.
    const auto with = [](std::vector<std::pair<const char*, const char*>> base, const char* name, const char* text) {
        for (auto& entry : base)
            if (strcmp(entry.first, name) == 0)
                entry.second = text;
        return base;
    };
    // The numbers sit right at the limits: port 0 is one below the lowest allowed, and interval
    // 10081 is one above 10080. With the interval at 10081 the server is still pool.ntp.org and
    // the port 123, so the interval alone can cause the refusal.
    ExpectRefusals<CNTPSettings>(
        {
            { with(validNtp, "m_plineEdit_Server", ""), "Server name cannot be empty.", "m_plineEdit_Server" },
            { with(validNtp, "m_plineEdit_Server", "time'srv"), "Server name cannot contain the following symbol (').",
                "m_plineEdit_Server" },
            { with(validNtp, "m_plineEdit_Port", "0"), "Port range is 1 to 65535.", "m_plineEdit_Port" },
            { with(validNtp, "m_plineEdit_Time", ""), "Interval cannot be empty.", "m_plineEdit_Time" },
            { with(validNtp, "m_plineEdit_Time", "10081"), "Synchronization interval ranges from 1 to 10080.",
                "m_plineEdit_Time" },
        },
        &CNTPSettings::m_NTPPara, [] { return std::make_unique<CNTPSettings>(nullptr); },
        [](CNTPSettings& d) { d.ShowNTPInfo(); });

    // A lone blank is refused with the text for an empty field, so the check has to ignore
    // surrounding blanks.
    ExpectRefusals<CDDNSSettings>({ { { { "m_plineEdit_ServerName", " " } }, "Server address cannot be empty.",
                                      "m_plineEdit_ServerName" } },
        &CDDNSSettings::m_DDNSPara, [] { return std::make_unique<CDDNSSettings>(nullptr); },
        [](CDDNSSettings& d) { d.ShowDDNSInfo(); });

    // Fills the three fields in the order user name, password, confirmation.
    const auto pppoe = [](const char* user, const char* password, const char* confirm) {
        return std::vector<std::pair<const char*, const char*>> { { "m_plineEdit_User", user },
            { "m_plineEdit_Password", password }, { "m_plineEdit_ConfirmPassword", confirm } };
    };
    // An empty confirmation gets the tip for an empty password at its own field, not the mismatch
    // tip. The last case differs from the password just in the case of its first letter, so the
    // comparison must tell upper from lower case.
    ExpectRefusals<CPPPOESettings>(
        {
            { pppoe("", "Fake-pass1", "Fake-pass1"), "User name cannot be empty.", "m_plineEdit_User" },
            { pppoe("dialer", "", "Fake-pass1"), "Password cannot be empty.", "m_plineEdit_Password" },
            { pppoe("dialer", "Fake-pass1", ""), "Password cannot be empty.", "m_plineEdit_ConfirmPassword" },
            { pppoe("dialer", "Fake-pass1", "fake-pass1"), "The password you typed do not match.",
                "m_plineEdit_ConfirmPassword" },
        },
        &CPPPOESettings::m_PPPOECfg, [] { return std::make_unique<CPPPOESettings>(nullptr); },
        [](CPPPOESettings& d) { d.ShowPPPOEInfo(false); });

    ExpectRefusals<CNetAdvanceSettings>(
        {
            { { { "m_plineEdit_DNS1", "10.0.0.0" }, { "m_plineEdit_DNS2", "300.1.1.1" } },
                "DNS server1 address is not correct.", "m_plineEdit_DNS1" },
            { { { "m_plineEdit_DNS1", "" }, { "m_plineEdit_DNS2", "" }, { "m_plineEdit_HostIP", "239.1.1.1" } },
                "Alarm host IP address is not correct.", "m_plineEdit_HostIP" },
        },
        &CNetAdvanceSettings::m_AdvanceCfg, [] { return std::make_unique<CNetAdvanceSettings>(true, nullptr); },
        [](CNetAdvanceSettings& d) { d.ShowAdvanceInfo(); });
}

// The form has one field per address while the record has an IPv4 and an IPv6 half. The test
// follows typed, emptied and untouched fields into the record, then back into a second dialog.
TEST_F(NetServiceDialogsTest, AddressesKeepTheHalfTheyAreWrittenIn)
{
    CNetAdvanceSettings dialog(true, nullptr);
    const NetAdvanceRecord before = PatternedRecord<NetAdvanceRecord>();
    dialog.m_AdvanceCfg = before;
    // Both halves are filled here. The IPv6 half holds the unspecified address "::", so the form
    // must prefer the IPv4 text.
    strcpy(dialog.m_AdvanceCfg.dns2.ipv4, "10.0.0.2");
    strcpy(dialog.m_AdvanceCfg.dns2.ipv6, "::");
    dialog.ShowAdvanceInfo();
    EXPECT_EQ(Field(dialog, "m_plineEdit_DNS2")->text(), "10.0.0.2");
    Field(dialog, "m_plineEdit_DNS1")->setText("fe80::53");
    Field(dialog, "m_plineEdit_HostIP")->setText("");
    Field(dialog, "m_plineEdit_HostPort")->setText("7200");
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    const NetAdvanceRecord& after = dialog.m_AdvanceCfg;
    EXPECT_STREQ(after.dns1.ipv4, "0.0.0.0");
    EXPECT_STREQ(after.dns1.ipv6, "fe80::53");
    // DNS2 was shown but not typed into, so both of its halves have to survive, including the "::"
    // that the form did not display.
    EXPECT_STREQ(after.dns2.ipv4, "10.0.0.2");
    EXPECT_STREQ(after.dns2.ipv6, "::");
    EXPECT_STREQ(after.alarmHost.ipv4, "0.0.0.0");
    EXPECT_STREQ(after.alarmHost.ipv6, "");
    EXPECT_EQ(after.alarmHostPort, 7200);

    CNetAdvanceSettings again(true, nullptr);
    again.m_AdvanceCfg = after;
    again.ShowAdvanceInfo();
    EXPECT_EQ(Field(again, "m_plineEdit_DNS1")->text(), "fe80::53");
    EXPECT_EQ(Field(again, "m_plineEdit_HostIP")->text(), "0.0.0.0");
}

// Stores each zone of the list and loads it into a second dialog, then checks three offsets by
// name.
TEST_F(NetServiceDialogsTest, EveryZoneComesBackWithItsHoursAndMinutes)
{
    CNTPSettings probe(nullptr);
    const int count = Child<QComboBox>(probe, "m_pcomboBox_Zone")->count();
    // A fatal check on the count, because an empty list would let the loop below pass without
    // testing anything.
    ASSERT_EQ(count, 35);
    std::map<QString, std::pair<int, int>> offsets;
    for (int i = 0; i < count; ++i) {
        // Nothing but the zone is chosen, so the record a new dialog starts with has to pass the
        // confirm as it is.
        CNTPSettings dialog(nullptr);
        dialog.ShowNTPInfo();
        auto* zone = Child<QComboBox>(dialog, "m_pcomboBox_Zone");
        zone->setCurrentIndex(i);
        ASSERT_TRUE(ConfirmSettings(dialog).accepted) << i;
        const CORLINK_NTPPARA stored = dialog.m_NTPPara;
        // Kept by label for the named checks after the loop, since this dialog is gone by then.
        offsets[zone->itemText(i)] = { stored.hourOffset, stored.minuteOffset };

        CNTPSettings again(nullptr);
        again.m_NTPPara = stored;
        again.ShowNTPInfo();
        EXPECT_EQ(Child<QSpinBox>(again, "m_pspinBox_Hour")->value(), stored.hourOffset) << i;
        EXPECT_EQ(Child<QSpinBox>(again, "m_pspinBox_Minutes")->value(), stored.minuteOffset) << i;
        // Matching hours and minutes would not tell apart two zones that share an offset, so the
        // zone's own item data is compared too.
        EXPECT_EQ(Child<QComboBox>(again, "m_pcomboBox_Zone")->currentData(), zone->itemData(i)) << i;
    }
    // operator[] adds a 0, 0 entry for a label that is not in the map, so a renamed zone fails the
    // comparison here instead of ending the program.
    EXPECT_EQ(offsets["(GMT+05:45) Kathmandu"], std::make_pair(5, 45));
    // The hour alone carries the sign. Three and a half hours west is stored as -3 and 30, not as
    // -3 and -30.
    EXPECT_EQ(offsets["(GMT-03:30) Newfoundland"], std::make_pair(-3, 30));
    EXPECT_EQ(offsets["(GMT+13:00) Nuku'alofa"], std::make_pair(13, 0));
}

// A server name of full width has no terminating zero. Both reading and writing must therefore go
// by the size of the field, not look for an end mark.
TEST_F(NetServiceDialogsTest, AServerNameThatFillsItsFieldReadsBackWhole)
{
    CNTPSettings dialog(nullptr);
    CORLINK_NTPPARA record = PatternedRecord<CORLINK_NTPPARA>();
    // Fills all 64 bytes, leaving no room for a terminator.
    memset(record.server, 'n', sizeof record.server);
    // Port and interval get values the checks accept, because the pattern's values were not picked
    // for that and the confirm has to go through.
    record.port = 123;
    record.interval = 60;
    dialog.m_NTPPara = record;
    dialog.ShowNTPInfo();
    EXPECT_EQ(Field(dialog, "m_plineEdit_Server")->text(), QString(64, QLatin1Char('n')));
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    // A write that reserved a byte for a terminator would lose the 64th letter and fail here.
    EXPECT_EQ(memcmp(dialog.m_NTPPara.server, record.server, sizeof record.server), 0);
    // Only the dialog's fields moved; bytes 69 and 72 on came back as they were.
    EXPECT_TRUE(ChangedOnlyWithin(record, dialog.m_NTPPara, { { 0, 68 }, { 70, 71 } }));
    EXPECT_EQ(dialog.m_NTPPara.reserved1, record.reserved1);
}

// The service list depends on the device type and on whether a capability set was read. The second
// part then checks how much of the record one service's save may touch.
TEST_F(NetServiceDialogsTest, DdnsServicesFollowTypeAndCapability)
{
    struct Case {
        unsigned short type;
        // When true, the loop also hands the dialog the service codes 0, 1 and 3.
        bool capability;
        QStringList services;
    };
    // For type 186 the codes 0, 1 and 3 give the first, second and fourth service, while without a
    // capability set all four are shown. The other types show the first three although code 3 was
    // handed over and code 2 was not, so for them the type outweighs the codes.
    const Case cases[] = {
        { 186, true, { "MivanoDDNS", "Dyndns", "No-IP" } },
        { 186, false, { "MivanoDDNS", "Dyndns", "PeanutHull", "No-IP" } },
        { 200, true, { "MivanoDDNS", "Dyndns", "PeanutHull" } },
        { 201, true, { "MivanoDDNS", "Dyndns", "PeanutHull" } },
        { 202, true, { "MivanoDDNS", "Dyndns", "PeanutHull" } },
        { 2301, true, { "MivanoDDNS", "Dyndns", "PeanutHull" } },
    };
    for (const Case& entry : cases) {
        CDDNSSettings dialog(nullptr);
        // Type, capability and codes are set before ShowDDNSInfo, which builds the list from them.
        dialog.m_wDeviceType = entry.type;
        dialog.m_bCapability = entry.capability;
        if (entry.capability)
            dialog.GetDDNSTypeCapInfo({ 0, 1, 3 });
        dialog.ShowDDNSInfo();
        auto* list = Child<QComboBox>(dialog, "m_pcomboBox_Protocol");
        // Collected in list order, so the comparison also checks the order of the services.
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        EXPECT_EQ(shown, entry.services) << entry.type;
        // No user id: no status to ask for.
        EXPECT_FALSE(Child<QPushButton>(dialog, "m_pBtnStatus")->isVisibleTo(&dialog));
    }

    // Only the chosen service's entry and the two leading bytes change.
    CDDNSSettings dialog(nullptr);
    dialog.m_wDeviceType = 186;
    const CORLINK_DDNSPARA_V30 before = PatternedRecord<CORLINK_DDNSPARA_V30>();
    dialog.m_DDNSPara = before;
    dialog.ShowDDNSInfo();
    // Row 1 is Dyndns, and the row is expected back as the record's type and as the index of the
    // entry written.
    Child<QComboBox>(dialog, "m_pcomboBox_Protocol")->setCurrentIndex(1);
    Field(dialog, "m_plineEdit_ServerName")->setText("members.dyndns.sim");
    Field(dialog, "m_plineEdit_Password")->setText("Fake-ddns-1");
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(dialog.m_DDNSPara.type, 1);
    EXPECT_STREQ(dialog.m_DDNSPara.entry[1].server, "members.dyndns.sim");
    // The entries are 188 bytes each and start at byte 4, so entry 1 runs from byte 192 to byte
    // 379. The entries of the other services must keep their bytes.
    EXPECT_TRUE(ChangedOnlyWithin(before, dialog.m_DDNSPara, { { 0, 1 }, { 4 + 188, 4 + 2 * 188 - 1 } }));
}

// Each case sets the simulated device up, opens a new dialog on it and reads the box that the
// status button brings up.
TEST_F(NetServiceDialogsTest, TheStatusButtonAsksTheDevice)
{
    // A real login is needed, because without a user id the dialog hides the status button.
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    struct Case {
        uint8_t status;
        // The SDK error the read is to fail with; 0 lets it succeed.
        uint32_t refusal;
        // The start of the box's text. Whatever follows it is not checked.
        QString shown;
    };
    const Case cases[] = {
        { 1, 0, "DDNS is updating!" },
        { 0, 0, "Update Success!" },
        { 0, 23, "Error code is 23." },
    };
    for (const Case& entry : cases) {
        // The rest of the record is zero, so service 0 is the current one and its status is set in
        // entry 0.
        CORLINK_DDNSPARA_V30 device {};
        device.entry[0].status = entry.status;
        ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_DDNSCFG_V30, -1, &device, sizeof device));
        // Called in every round, also with 0, so a refusal from one case cannot carry over into
        // another.
        ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_GET_DDNSCFG_V30, entry.refusal));
        CDDNSSettings dialog(nullptr);
        dialog.m_lUserID = user;
        dialog.ShowDDNSInfo();
        // isVisible is true for a widget only once its window is shown. The service list test
        // leaves its dialogs unshown and asks isVisibleTo instead.
        ShowSettingsDialog(dialog);
        QPushButton* status = Child<QPushButton>(dialog, "m_pBtnStatus");
        EXPECT_TRUE(status->isVisible());
        QString text;
        // Has to be armed before the click: the click runs the box's modal loop and does not
        // return until the box is closed.
        AnswerNextModal<CWarningDlg>([&text](CWarningDlg* box) {
            text = box->findChild<QLabel*>("m_pInfoLabel")->text();
            box->close();
        });
        status->click();
        EXPECT_TRUE(text.startsWith(entry.shown)) << text.toStdString();
    }
    // The last case left error 23 armed for this command, so it is cleared here.
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_GET_DDNSCFG_V30, 0));
}

// The form edits part of the record. The rest, such as the minutes and everything ahead of the
// switch, has to pass through a save unchanged.
TEST_F(NetServiceDialogsTest, DaylightSavingKeepsWhatItDoesNotShow)
{
    CDSTSettings dialog(nullptr);
    CORLINK_ZONEANDDST before = PatternedRecord<CORLINK_ZONEANDDST>();
    // Starts switched on so that the month box can be used before the switch is turned off.
    before.dstEnabled = 1;
    before.dstBias = 60;
    // 0x5A5A lands in the minute field. It is no possible minute, so finding it again proves that
    // the form neither corrected nor rewrote it.
    before.begin = { 2, 4, 0, 2, 0x5A5A };
    before.end = { 9, 4, 0, 3, 0x5A5A };
    dialog.m_ZoneAndDST = before;
    dialog.ShowDSTInfo();
    EXPECT_TRUE(Child<QComboBox>(dialog, "m_pEndMonthComboBox")->isEnabled());
    // The month is chosen while its box is enabled and the switch goes off afterwards. The new
    // month must still be stored, although the box is disabled at the confirm.
    Child<QComboBox>(dialog, "m_pEndMonthComboBox")->setCurrentIndex(2);
    Child<QCheckBox>(dialog, "m_pChkBoxEnableDST")->setChecked(false);
    EXPECT_FALSE(Child<QComboBox>(dialog, "m_pEndMonthComboBox")->isEnabled());
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    const CORLINK_ZONEANDDST& after = dialog.m_ZoneAndDST;
    EXPECT_EQ(after.dstEnabled, 0);
    EXPECT_EQ(after.end.month, 2);
    EXPECT_EQ(after.begin.hour, 2);
    EXPECT_EQ(after.dstBias, 60);
    EXPECT_EQ(after.begin.minute, 0x5A5A);
    // Covers all bytes ahead of dstEnabled in one comparison.
    EXPECT_EQ(memcmp(&after, &before, offsetof(CORLINK_ZONEANDDST, dstEnabled)), 0);
}

// A record's bytes, to see that a refused confirm wrote none of them.
template <class Dialog, class Record>
std::function<QByteArray(CSettingsDialog&)> RecordBytes(Record Dialog::*member)
{
    // The cast is unchecked, so the dialog passed in must really be a Dialog. The QByteArray
    // copies the bytes, which lets a snapshot taken before a confirm be compared with one taken
    // after it.
    return [member](CSettingsDialog& dialog) {
        const Record& record = static_cast<Dialog&>(dialog).*member;
        return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof record));
    };
}

QString DeviceTextOf(const char* field, size_t width)
{
    // strnlen stops at the field's width, since a full field has no terminator. The QByteArray
    // then supplies the closing zero the conversion needs to read a C string.
    return qZelvio::ConvertToUnicode(QByteArray(field, int(strnlen(field, width))).constData(), true);
}

// The device texts that dialogs write through their field table: a letter
// the device's code page lacks is refused at the field with nothing written
// (it would reach the device as "?" while the save reported success); two
// CJK letters are stored as typed.
TEST_F(NetServiceDialogsTest, ADeviceTextTheDeviceCannotStoreIsRefusedAtItsField)
{
    struct Case {
        const char* what;
        // Builds the form with its record already shown. The concrete dialogs are held as
        // CSettingsDialog so that one loop can drive all of them.
        std::function<std::unique_ptr<CSettingsDialog>()> make;
        std::vector<std::pair<const char*, const char*>> typed; // the other fields, valid
        // Object name of the edit that gets the text under test.
        const char* field;
        // Snapshot of the record's bytes, used to show that a refusal wrote nothing.
        std::function<QByteArray(CSettingsDialog&)> record;
        // The text as the record holds it after an accepted confirm, decoded again.
        std::function<QString(CSettingsDialog&)> stored;
    };
    const std::vector<Case> cases = {
        { "PPPoE user name",
            [] {
                auto dialog = std::make_unique<CPPPOESettings>(nullptr);
                // Switched on so that the form's checks apply. The PPPoE test further down shows
                // that a record switched off is stored without the confirmation being compared.
                dialog->m_PPPOECfg.enabled = 1;
                dialog->ShowPPPOEInfo(false);
                return dialog;
            },
            { { "m_plineEdit_Password", "Fake-pass1" }, { "m_plineEdit_ConfirmPassword", "Fake-pass1" } },
            "m_plineEdit_User", RecordBytes(&CPPPOESettings::m_PPPOECfg),
            [](CSettingsDialog& d) {
                const auto& r = static_cast<CPPPOESettings&>(d).m_PPPOECfg;
                return DeviceTextOf(r.userName, sizeof r.userName);
            } },
        { "DDNS user name",
            [] {
                auto dialog = std::make_unique<CDDNSSettings>(nullptr);
                dialog->m_DDNSPara = PatternedRecord<CORLINK_DDNSPARA_V30>();
                dialog->m_DDNSPara.enabled = 1;
                // Replaces the pattern's value with a service that exists, so the form has a
                // current entry to show and write.
                dialog->m_DDNSPara.type = 0;
                dialog->ShowDDNSInfo();
                return dialog;
            },
            { { "m_plineEdit_ServerName", "members.zelvio.sim" } }, "m_plineEdit_UserName",
            RecordBytes(&CDDNSSettings::m_DDNSPara),
            [](CSettingsDialog& d) {
                const auto& ddns = static_cast<CDDNSSettings&>(d);
                // The remainder keeps the index among the first four entries whatever the type
                // holds.
                const CORLINK_DDNS_ENTRY& r = ddns.m_DDNSPara.entry[ddns.m_DDNSPara.type % 4];
                return DeviceTextOf(r.userName, sizeof r.userName);
            } },
        { "e-mail receiver name",
            [] {
                auto dialog = std::make_unique<CEmailUserSettings>(nullptr);
                dialog->ShowUserInfo();
                return dialog;
            },
            { { "m_plineEdit_Address", "guard@zelvio.sim" } }, "m_plineEdit_UserName",
            RecordBytes(&CEmailUserSettings::m_Receiver),
            [](CSettingsDialog& d) {
                const auto& r = static_cast<CEmailUserSettings&>(d).m_Receiver;
                return DeviceTextOf(r.name, sizeof r.name);
            } },
        { "device user name",
            [] {
                auto dialog = std::make_unique<CRemoteUser>(nullptr);
                // In this mode the form takes a new user with a password and its repetition, so
                // both are typed as valid beforehand.
                dialog->m_iMode = CRemoteUser::kModeAdd;
                dialog->m_wDevType = 186;
                dialog->ShowRemoteUserInfo();
                return dialog;
            },
            { { "m_pPassword", "Fake-pass1" }, { "m_pVerifyPassword", "Fake-pass1" } }, "m_pUserName",
            RecordBytes(&CRemoteUser::m_struUserInfo),
            [](CSettingsDialog& d) {
                const auto& r = static_cast<CRemoteUser&>(d).m_struUserInfo;
                return DeviceTextOf(r.userName, sizeof r.userName);
            } },
    };
    const QString unstorable = QString::fromUtf8("Hall\xC3\xAF");
    const QString gate = QString::fromUtf8("\xE5\xA4\xA7\xE9\x97\xA8");
    // The test rests on one text the device can store and one it cannot. If the conversion
    // disagrees, it stops here, not with misleading failures further down.
    ASSERT_FALSE(qZelvio::DeviceCanStore(unstorable));
    ASSERT_TRUE(qZelvio::DeviceCanStore(gate));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CSettingsDialog> dialog = c.make();
        // With the other fields valid, the text under test is the one thing left to refuse.
        for (const auto& typed : c.typed)
            Field(*dialog, typed.first)->setText(QString::fromUtf8(typed.second));
        QLineEdit* field = Field(*dialog, c.field);
        // Fatal, because a null field would match a null anchor in the comparison below.
        ASSERT_NE(field, nullptr);
        // Taken after the typing and right before the confirm, so any difference afterwards comes
        // from the confirm.
        const QByteArray before = c.record(*dialog);
        field->setText(unstorable);
        const SettingsOutcome refused = ConfirmSettings(*dialog);
        EXPECT_FALSE(refused.accepted);
        EXPECT_EQ(refused.refusal.text, "This text contains characters the device cannot store.");
        EXPECT_EQ(refused.refusal.anchor, field);
        EXPECT_EQ(c.record(*dialog), before);
        CToolTip::HideTipImmediately();

        // The same dialog goes on, so a refused confirm must also leave the form usable.
        field->setText(gate);
        // If the confirm is refused after all, the tip's text says why.
        EXPECT_TRUE(ConfirmSettings(*dialog).accepted) << CurrentSettingsRefusal().text.toStdString();
        EXPECT_EQ(c.stored(*dialog), gate);
    }
}

// The first dialog covers a record that is switched off and shown with the automatic address. The
// second covers a user name longer than its field.
TEST_F(NetServiceDialogsTest, PppoeShowsItsAddressMaskedPasswordsAndFollowsTheAutomaticAddress)
{
    CPPPOESettings dialog(nullptr);
    CORLINK_PPPOE_BLOCK before = PatternedRecord<CORLINK_PPPOE_BLOCK>();
    before.enabled = 0;
    // Fills the password to its last byte, so the form has to read it by width. All 16 letters are
    // expected in both password fields.
    memset(before.password, 'p', sizeof before.password);
    strcpy(before.address.ipv4, "100.64.0.9");
    dialog.m_PPPOECfg = before;
    // With true the enable box and the user name are locked, and the address from the record is
    // shown.
    dialog.ShowPPPOEInfo(true);
    EXPECT_FALSE(Child<QCheckBox>(dialog, "m_pcheckBox_Enable")->isEnabled());
    EXPECT_FALSE(Field(dialog, "m_plineEdit_User")->isEnabled());
    EXPECT_EQ(Field(dialog, "m_plineEdit_IP")->text(), "100.64.0.9");
    for (const char* name : { "m_plineEdit_Password", "m_plineEdit_ConfirmPassword" }) {
        EXPECT_EQ(Field(dialog, name)->echoMode(), QLineEdit::Password);
        EXPECT_EQ(Field(dialog, name)->text(), QString(16, QLatin1Char('p')));
    }
    // Off: stored as it stands, the confirmation not looked at.
    Field(dialog, "m_plineEdit_ConfirmPassword")->setText("other");
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    // The password comes back byte for byte, still without a terminator.
    EXPECT_EQ(memcmp(dialog.m_PPPOECfg.password, before.password, sizeof before.password), 0);
    EXPECT_EQ(memcmp(&dialog.m_PPPOECfg.address, &before.address, sizeof before.address), 0);

    // A name too long for its 32 bytes is cut after its last whole
    // character, whatever the device code page.
    CPPPOESettings second(nullptr);
    second.ShowPPPOEInfo(false);
    // Forty CJK letters pass 32 bytes in any code page that takes two or more bytes for each. At
    // two bytes 16 letters fit exactly; at three bytes 10 letters take 30 and the last two bytes
    // stay free.
    const QString typed(40, QChar(0x65E5));
    Field(second, "m_plineEdit_User")->setText(typed);
    ASSERT_TRUE(ConfirmSettings(second).accepted);
    // One byte longer than the field and zeroed, so a name that fills all 32 bytes still ends in a
    // zero.
    char name[33] = {};
    memcpy(name, second.m_PPPOECfg.userName, 32);
    const QString stored = qZelvio::ConvertToUnicode(name, true);
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_TRUE(typed.startsWith(stored)) << stored.toStdString();
    // Adding one more letter must not give more bytes within the 32. This shows that the cut kept
    // as many letters as fit and did not stop early.
    EXPECT_EQ(RecordView::Encode(stored + QChar(0x65E5), 32, RecordCodec::Device).size(),
              RecordView::Encode(stored, 32, RecordCodec::Device).size());
}

// A device user's password is kept as 8-bit text: letters beyond it would
// be stored as "?", and any other such letters would then open the account.
TEST_F(NetServiceDialogsTest, ADeviceUserPasswordOfLettersBeyondEightBitsIsRefused)
{
    CRemoteUser dialog(nullptr);
    dialog.m_iMode = CRemoteUser::kModeAdd;
    dialog.m_wDevType = 186;
    dialog.ShowRemoteUserInfo();
    // A valid name, so that the password is the only thing to refuse.
    Field(dialog, "m_pUserName")->setText(QStringLiteral("keeper"));
    const CORLINK_USER_INFO_V30 before = dialog.m_struUserInfo;
    const QString gate = QString::fromUtf8("\xE5\xA4\xA7\xE9\x97\xA8-1");
    Field(dialog, "m_pPassword")->setText(gate);
    // Both fields get the same text, which rules out the mismatch check as the reason for the
    // refusal.
    Field(dialog, "m_pVerifyPassword")->setText(gate);
    const SettingsOutcome refused = ConfirmSettings(dialog);
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.refusal.text, "This text contains characters the device cannot store.");
    EXPECT_EQ(refused.refusal.anchor, Field(dialog, "m_pPassword"));
    EXPECT_EQ(memcmp(&dialog.m_struUserInfo, &before, sizeof before), 0);
    CToolTip::HideTipImmediately();

    // Eight-bit letters are kept as typed.
    const QString latin = QString::fromUtf8("Pass\xC3\xA9-1");
    Field(dialog, "m_pPassword")->setText(latin);
    Field(dialog, "m_pVerifyPassword")->setText(latin);
    ASSERT_TRUE(ConfirmSettings(dialog).accepted) << CurrentSettingsRefusal().text.toStdString();
    // The field is 16 bytes wide and is read by that width. The letter typed as the two UTF-8
    // bytes C3 A9 must be stored as the single byte E9.
    EXPECT_EQ(QByteArray(dialog.m_struUserInfo.password, int(strnlen(dialog.m_struUserInfo.password, 16))),
              QByteArray("Pass\xE9-1"));
}

// These forms have no record behind them, so confirming must not report success. Their switches
// and lists still have to work.
TEST_F(NetServiceDialogsTest, TheFormsWithoutDataConfirmNothingAndFollowTheirSwitches)
{
    // The order matters: the checks after the loops reach the SOCKS form as forms[1] and the
    // certificate form as forms[4].
    std::vector<std::unique_ptr<CSettingsDialog>> forms;
    forms.push_back(std::make_unique<CHTTPSCfg>(nullptr));
    forms.push_back(std::make_unique<CSocksCfg>(nullptr));
    forms.push_back(std::make_unique<CQosCfg>(nullptr));
    forms.push_back(std::make_unique<CBonjourCfg>(nullptr));
    forms.push_back(std::make_unique<CCreateCertificateDlg>(nullptr));
    for (const auto& form : forms) {
        EXPECT_FALSE(ConfirmSettings(*form).accepted) << form->metaObject()->className();
        // The Return key is tried as well as the button, since it is a second way to confirm.
        EXPECT_FALSE(ConfirmSettings(*form, Qt::Key_Return).accepted) << form->metaObject()->className();
        EXPECT_TRUE(form->isVisible());
    }
    // each switch and the fields it governs
    const std::pair<const char*, const char*> switches[] = { { "m_pcheckBox_HTTPS", "m_plineEdit_HTTPSPort" },
        { "m_pcheckBox_Qos", "m_plineEdit_AudioDSCP" }, { "m_pcheckBox_Bonjour", "m_plineEdit_FriendlyName" } };
    for (const auto& entry : switches) {
        for (const auto& form : forms) {
            auto* box = Child<QCheckBox>(*form, entry.first);
            // Each switch belongs to one of the forms, and the others give null here.
            if (!box)
                continue;
            // setChecked emits nothing when the state stays the same. Going through true first
            // makes the change to false a real one, whatever state the box started in.
            box->setChecked(true);
            box->setChecked(false);
            EXPECT_FALSE(Field(*form, entry.second)->isEnabled()) << entry.first;
            box->setChecked(true);
            EXPECT_TRUE(Field(*form, entry.second)->isEnabled()) << entry.first;
        }
    }
    // Index 1 brings up the user name and index 0 hides the password again. isVisible can be used
    // because the forms are still shown from the first loop.
    auto* version = Child<QComboBox>(*forms[1], "m_pcomboBox_Version");
    version->setCurrentIndex(1);
    EXPECT_TRUE(Field(*forms[1], "m_plineEdit_Username")->isVisible());
    version->setCurrentIndex(0);
    EXPECT_FALSE(Field(*forms[1], "m_plineEdit_Password")->isVisible());

    // validate takes its text and position by reference and may change them, so both have to be
    // variables.
    QString validity = QStringLiteral("0");
    int at = 1;
    EXPECT_EQ(Field(*forms[4], "m_plineEdit_Validity")->validator()->validate(validity, at), QValidator::Invalid);
    QString big = QStringLiteral("10001");
    at = 5;
    // 0 is rejected outright, while 10001 merely must not be acceptable. A validator may report a
    // number above its range as unfinished input.
    EXPECT_NE(Field(*forms[4], "m_plineEdit_Validity")->validator()->validate(big, at), QValidator::Acceptable);
}

TEST_F(NetServiceDialogsTest, AFriendlyNameIsALetterAndMore)
{
    // "a" fails and "ab" passes, so two characters are the minimum. The first must be a letter;
    // digits, hyphens and underscores may follow, and a blank is refused anywhere.
    const std::pair<const char*, bool> cases[] = { { "", false }, { "a", false }, { "1cam", false },
        { "_cam", false }, { "ab", true }, { "Lobby-cam_2", true }, { "lobby cam", false } };
    for (const auto& entry : cases)
        EXPECT_EQ(PraseFriendlyName(QString::fromLatin1(entry.first)), entry.second) << entry.first;
}

}  // namespace
}  // namespace ZelvioTest
