// The Wi-Fi settings dialog over the demo's Warehouse encoder: its checks
// with the record left as it came, what a confirm writes, the device's
// network list, WPS, enterprise security with certificate uploads, and the
// save from the Network page.
#include "DeviceConfig/DeviceConfigFixture.h"
#include "DeviceConfig/SettingsDialogHarness.h"
#include "Public/ColumnsCut.h"

#include "DeviceConfig/NetService/CWifiSelect.h"
#include "DeviceConfig/NetService/CWifiSettings.h"
#include "DeviceConfig/Pages/CDeviceNetworkPage.h"
#include "Public/CPathComboBox.h"
#include "Public/Table/CTableView.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ZelvioTest {
namespace {

// The name the CorlinkSim_ calls know the device by. SetUp logs in with "Warehouse encoder"
// instead, so the two strings are not interchangeable.
const char* kEncoder = "encoder";

// Finds a widget by object name at any depth, so the tab it lies on does not matter. The check is
// an EXPECT because an ASSERT cannot be used in a function that returns a value: a missing widget
// is reported by name and null goes back to the caller.
template <class Widget> Widget* Child(QWidget& dialog, const char* name)
{
    Widget* widget = dialog.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QLineEdit* Field(QWidget& dialog, const char* name)
{
    return Child<QLineEdit>(dialog, name);
}

// Goes through QAbstractButton, so push buttons, radio buttons and check boxes are all clicked
// alike. click() runs the connected handlers before it returns, and it does nothing on a disabled
// button.
void Click(QWidget& dialog, const char* name)
{
    Child<QAbstractButton>(dialog, name)->click();
}

// A record as a device in WPA2-PSK with a sound address.
CORLINK_WIFI_CFG PskRecord()
{
    // Bytes that no line below sets keep what PatternedRecord put there. The confirm test relies
    // on this when it compares the reserved bytes before and after a write.
    CORLINK_WIFI_CFG record = PatternedRecord<CORLINK_WIFI_CFG>();
    record.size = sizeof record;
    // strncpy fills the rest of the field with zeros: "Office" takes 6 of the 32 bytes and the
    // other 26 become 0, so no pattern byte is left behind the name.
    strncpy(record.ssid, "Office", sizeof record.ssid);
    record.workMode = 0;
    record.securityMode = 4;
    // The whole security block is cleared before the key goes in, so the bytes behind the key text
    // are zeros and not pattern. WepRecord and EnterpriseRecord clear it again before they lay
    // their own members over it.
    memset(&record.security, 0, sizeof record.security);
    strcpy(record.security.psk.key, "secret-passphrase");
    // The length counts the key's bytes without a terminator: "secret-passphrase" is 6 + 1 + 10 =
    // 17. It has to be changed together with the text above.
    record.security.psk.keyLength = 17;
    // Sixteen bytes hold the longest dotted address, 15 characters, and its terminator. Gateway
    // and both DNS texts stay empty, which the confirm accepts, as the tests that save this record
    // show.
    for (char* text : { record.ipAddress, record.ipMask, record.gateway, record.dns1, record.dns2 })
        memset(text, 0, 16);
    strcpy(record.ipAddress, "192.168.1.20");
    strcpy(record.ipMask, "255.255.255.0");
    record.dhcp = 0;
    record.dnsAuto = 0;
    return record;
}

// PskRecord turned to WEP with key 1 filled. keyLength is a choice and not a count: with 0 the
// confirm asks for 10 hex digits or 5 ASCII characters, with 1 it takes 26 hex digits. keyIndex
// counts from 0, so 0 means key 1.
CORLINK_WIFI_CFG WepRecord(uint32_t keyLength = 0)
{
    CORLINK_WIFI_CFG record = PskRecord();
    record.securityMode = 1;
    memset(&record.security, 0, sizeof record.security);
    record.security.wep.keyLength = keyLength;
    record.security.wep.keyIndex = 0;
    strcpy(record.security.wep.key[0], "0123456789");
    return record;
}

// PskRecord turned to enterprise security. Method 0 is TTLS, 1 is PEAP and 2 is TLS. The three
// texts are filled for whichever method is given, so a test that wants a missing one empties the
// field in the form.
CORLINK_WIFI_CFG EnterpriseRecord(uint8_t method, uint8_t eapol = 0)
{
    CORLINK_WIFI_CFG record = PskRecord();
    record.securityMode = 5;
    memset(&record.security, 0, sizeof record.security);
    record.security.eap.method = method;
    record.security.eap.eapolVersion = eapol;
    strcpy(record.security.eap.anonymousIdentity, "anon");
    strcpy(record.security.eap.userName, "guard");
    strcpy(record.security.eap.password, "door-code");
    return record;
}

// Gives each test its own login on the demo encoder and the capability text read from it. Open()
// builds a dialog from these two and a record, so a test can vary the record or the capability
// without touching the device.
class WifiSettingsTest : public DeviceConfigTest {
protected:
    // The demo world.
    const char* World() const override { return nullptr; }

    void SetUp() override
    {
        // The base set-up has to come first, since the login below needs what it prepares. A
        // failed ASSERT in SetUp keeps the test body from running, so the tests can take m_user
        // and m_capability as valid.
        DeviceConfigTest::SetUp();
        m_user = LogIn("Warehouse encoder", "127.0.0.3", "Demo12345");
        ASSERT_GE(m_user, 0);
        // The buffer starts as zeros and the call is told it is one byte shorter than it is. The
        // last byte therefore stays 0 and the text can be taken as a terminated string.
        char document[16384] {};
        ASSERT_TRUE(CORLINK_GetDeviceAbility(m_user, 2, nullptr, 0, document, sizeof document - 1));
        m_capability = document;
    }

    // The dialog as the Network page opens it, over the record given.
    std::unique_ptr<CWifiSettings> Open(const CORLINK_WIFI_CFG& record, const std::string& capability = {})
    {
        auto dialog = std::make_unique<CWifiSettings>(nullptr);
        // Everything the form shows is set before ShowWifiInfo fills it: the tests expect the PIN,
        // the WPS check and the record's texts to be in the fields as soon as this function
        // returns.
        dialog->m_lUserID = m_user;
        // An empty capability stands for the device's own. A test that needs other ranges passes
        // an altered copy of m_capability.
        dialog->m_NetworkSetting = Zelvio::NetworkSetting(capability.empty() ? m_capability : capability);
        strcpy(dialog->m_PinParam.pin, "12345670");
        dialog->m_WPSParam.enabled = 1;
        dialog->m_WifiCfg = record;
        dialog->m_WifiWorkMode.size = sizeof dialog->m_WifiWorkMode;
        dialog->ShowWifiInfo();
        ShowSettingsDialog(*dialog);
        return dialog;
    }

    int m_user = -1;
    std::string m_capability;
};

// One input that the confirm refuses: what is done first, the tip, the
// field it shows at and whether that field takes the focus.
struct Refusal {
    const char* name;
    // Held by value, so the case keeps an untouched copy to compare with the dialog's record after
    // the refusal.
    CORLINK_WIFI_CFG record;
    // Runs on the open dialog before the tab is turned away from the field, and may click radio
    // buttons as well as type.
    std::function<void(QWidget&)> edit;
    const char* message;
    const char* field;
    // False for the IP address cases, where the tip appears at the field but the focus has to stay
    // where it was.
    bool focus = true;
};

TEST_F(WifiSettingsTest, EachRefusalShowsAtItsFieldAndKeepsTheRecord)
{
    // Makes an edit that types one text into one field. The inner lambda copies both values
    // because it is stored in the table and runs long after this call has returned.
    const auto type = [](const char* name, QString text) {
        return [name, text](QWidget& dialog) { Field(dialog, name)->setText(text); };
    };
    const std::vector<Refusal> cases {
        { "blank SSID", PskRecord(), type("lineEdit_SSID", "   "), "SSID cannot be empty.", "lineEdit_SSID" },
        { "apostrophe in the SSID", PskRecord(), type("lineEdit_SSID", "Bob's"),
            "SSID cannot contain the following symbols(like '.).", "lineEdit_SSID" },
        // (a device that gives no key length leaves the field longer)
        { "64-character key", PskRecord(),
            [](QWidget& dialog) {
                // setText cuts a text at the field's maximum length, so the limit is raised first
                // to let all 64 letters reach the confirm's own check.
                Field(dialog, "lineEdit_KEY_1")->setMaxLength(100);
                Field(dialog, "lineEdit_KEY_1")->setText(QString(64, QLatin1Char('k')));
            },
            "Key length ranges from 0 to 63.", "lineEdit_KEY_1" },
        // 63 letters but 64 bytes: the last would be cut off unseen.
        { "63-letter key of 64 bytes", PskRecord(),
            type("lineEdit_KEY_1", QString(62, QLatin1Char('k')) + QString::fromUtf8("\xC3\xA9")),
            "Key length ranges from 0 to 63.", "lineEdit_KEY_1" },
        // Five letters, six bytes: not the 40-bit key the device expects.
        { "five letters beyond ASCII", WepRecord(),
            [](QWidget& dialog) {
                Click(dialog, "radioButton_ASCII");
                // The literal is split before the "1" because a hex escape takes every hex digit
                // that follows, and "\xA91" would be one escape too large for a char. The text is
                // c, a, f, é and 1: five letters, six bytes in UTF-8.
                Field(dialog, "lineEdit_KEY_1")->setText(QString::fromUtf8("caf\xC3\xA9" "1"));
            },
            "Please input 5 ASCII characters.", "lineEdit_KEY_1" },
        { "nine hex digits", WepRecord(), type("lineEdit_KEY_1", "012345678"), "Please input 10 Hex characters.",
            "lineEdit_KEY_1" },
        { "a G among ten", WepRecord(), type("lineEdit_KEY_1", "0123456G89"), "Please input valid hex characters.",
            "lineEdit_KEY_1" },
        { "key 3 chosen and empty", WepRecord(),
            [](QWidget& dialog) {
                // The confirm checks the key that is chosen and passes over the others, so key 3
                // has to be chosen before its emptiness matters. Key 1 still holds a good key from
                // WepRecord.
                Click(dialog, "radioButton_Key_3");
                Field(dialog, "lineEdit_KEY_3")->clear();
            },
            "Key 3 cannot be empty.", "lineEdit_KEY_3" },
        { "first byte 0", PskRecord(), type("lineEdit_IP", "0.1.2.3"), "IP address is not correct.", "lineEdit_IP",
            false },
        { "first byte 224", PskRecord(), type("lineEdit_IP", "224.1.1.1"), "IP address is not correct.",
            "lineEdit_IP", false },
        { "DNS 2", PskRecord(), type("lineEdit_DNS_2", "1.2.3"), "DNS 2  is not correct.", "lineEdit_DNS_2" },
        { "TLS without private-key password", EnterpriseRecord(2), type("m_plineEdit_Password", " "),
            "Password cannot be empty.", "m_plineEdit_Password" },
        { "TTLS without user name", EnterpriseRecord(0), type("m_plineEdit_Username", ""),
            "User name cannot be empty.", "m_plineEdit_Username" },
        // Texts the device's code page cannot hold would reach it as "?".
        { "TTLS user name beyond the code page", EnterpriseRecord(0),
            type("m_plineEdit_Username", QString::fromUtf8("Hall\xC3\xAF")),
            "This text contains characters the device cannot store.", "m_plineEdit_Username" },
        { "PEAP password beyond the code page", EnterpriseRecord(1),
            type("m_plineEdit_Password", QString::fromUtf8("Hall\xC3\xAF")),
            "This text contains characters the device cannot store.", "m_plineEdit_Password" },
        { "TLS identity beyond the code page", EnterpriseRecord(2),
            type("m_plineEdit_Identity", QString::fromUtf8("Hall\xC3\xAF")),
            "This text contains characters the device cannot store.", "m_plineEdit_Identity" },
        // The AP PIN choice's router SSID and PIN go to the device too.
        { "WPS SSID beyond the code page", PskRecord(),
            [](QWidget& dialog) {
                // The router's SSID and PIN belong to the AP PIN choice, so it is made before
                // either is typed.
                Click(dialog, "m_pradioButton_APPIN");
                Field(dialog, "m_plineEdit_EssID")->setText(QString::fromUtf8("Hall\xC3\xAF"));
            },
            "This text contains characters the device cannot store.", "m_plineEdit_EssID" },
        // Leading zeros pass the number limit: nine digits for eight bytes.
        { "router PIN longer than its field", PskRecord(),
            [](QWidget& dialog) {
                Click(dialog, "m_pradioButton_APPIN");
                Field(dialog, "m_plineEdit_Ping")->setText("012345678");
            },
            "This text contains characters the device cannot store.", "m_plineEdit_Ping" },
    };
    for (const Refusal& entry : cases) {
        // A new dialog for each case, so no edit, chosen key or tab carries over from the case
        // before.
        std::unique_ptr<CWifiSettings> dialog = Open(entry.record);
        QWidget* field = Child<QWidget>(*dialog, entry.field);
        entry.edit(*dialog);
        // The user is on the other tab: the refusal turns to the field's.
        auto* tabs = Child<QTabWidget>(*dialog, "m_ptabWifi");
        // Ends on a tab that does not hold the field. With the field on tab 0 of two, tab 0 is
        // passed over and tab 1 becomes current.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (!tabs->widget(tab)->isAncestorOf(field))
                tabs->setCurrentIndex(tab);
        }
        // If the field were still in view here, the later check that the refusal brought it into
        // view would prove nothing.
        ASSERT_FALSE(field->isVisible()) << entry.name;
        // The focus needs a visible place away from the tested field, otherwise the focus check
        // below could pass without the refusal doing anything. The gateway serves when its tab is
        // in front, the WPS router SSID when the other one is.
        QWidget* elsewhere = Field(*dialog, "lineEdit_Gateway");
        if (!elsewhere->isVisible())
            elsewhere = Field(*dialog, "m_plineEdit_EssID");
        elsewhere->setFocus();
        const SettingsOutcome outcome = ConfirmSettings(*dialog);
        EXPECT_FALSE(outcome.accepted) << entry.name;
        EXPECT_EQ(outcome.refusal.text, entry.message) << entry.name;
        EXPECT_EQ(outcome.refusal.anchor, field) << entry.name;
        // Visible again although its tab was turned away: the refusal itself has changed the tab.
        EXPECT_TRUE(field->isVisible()) << entry.name;
        EXPECT_EQ(field->hasFocus(), entry.focus) << entry.name;
        // Compares the whole record, not just the refused field. A confirm that wrote the SSID and
        // the key before it found the bad DNS 2 would fail here.
        EXPECT_EQ(memcmp(&dialog->m_WifiCfg, &entry.record, sizeof entry.record), 0) << entry.name;
        // Put away so that no tip of this case is standing when the next confirm is judged.
        CToolTip::HideTipImmediately();
    }
}

TEST_F(WifiSettingsTest, AConfirmWritesWhatTheFormShowsAndLeavesTheRest)
{
    // A full SSID goes in unterminated; a 63-character key is taken.
    std::unique_ptr<CWifiSettings> dialog = Open(PskRecord());
    // Exactly the size of the record's SSID field, which leaves no room for a terminator. That is
    // why the check below reads it by length and not as a C string.
    const QString ssid(32, QLatin1Char('S'));
    Field(*dialog, "lineEdit_SSID")->setText(ssid);
    Field(*dialog, "lineEdit_KEY_1")->setText(QString(63, QLatin1Char('p')));
    Field(*dialog, "lineEdit_IP")->setText("0.0.0.0");
    Field(*dialog, "lineEdit_Mask")->clear();
    // The form has been edited but the record has not, so this is the state the confirm starts
    // from.
    const CORLINK_WIFI_CFG before = dialog->m_WifiCfg;
    ASSERT_TRUE(ConfirmSettings(*dialog).accepted) << CurrentSettingsRefusal().text.toStdString();
    // Refers into the dialog's own record and ends with that dialog. It must not be read after the
    // next Open() replaces the dialog; the same holds for the wep reference further down.
    const CORLINK_WIFI_CFG& psk = dialog->m_WifiCfg;
    EXPECT_EQ(std::string(psk.ssid, sizeof psk.ssid), ssid.toStdString());
    EXPECT_EQ(psk.securityMode, 4u);
    EXPECT_EQ(psk.security.psk.keyLength, 63u);
    // The 63 characters fill the key field to its last byte, so it is compared by size. strlen or
    // EXPECT_STREQ would read on into the bytes behind it.
    EXPECT_EQ(std::string(psk.security.psk.key, sizeof psk.security.psk.key), std::string(63, 'p'));
    EXPECT_STREQ(psk.ipAddress, "0.0.0.0");
    // The size word, the bytes behind the MAC and the ones before the SSID stay.
    EXPECT_TRUE(ChangedOnlyWithin(before, psk, { { 4, 35 }, { 44, 99 }, { 108, 295 } }));
    EXPECT_EQ(memcmp(psk.reserved2, before.reserved2, sizeof psk.reserved2), 0);
    // The range 108 to 295 may change as a whole in the check above, so the reserved bytes inside
    // the security block need a comparison of their own.
    EXPECT_EQ(memcmp(psk.security.psk.reserved, before.security.psk.reserved, sizeof psk.security.psk.reserved), 0);

    // The length the device reads the key by counts its bytes, not its letters.
    dialog = Open(PskRecord());
    Field(*dialog, "lineEdit_KEY_1")->setText(QString::fromUtf8("Caf\xC3\xA9-forklift"));
    ASSERT_TRUE(ConfirmSettings(*dialog).accepted) << CurrentSettingsRefusal().text.toStdString();
    EXPECT_STREQ(dialog->m_WifiCfg.security.psk.key, "Caf\xC3\xA9-forklift");
    // "Café-forklift" has 13 letters, but é takes two bytes, which makes 14.
    EXPECT_EQ(dialog->m_WifiCfg.security.psk.keyLength, 14u);

    // WEP with key 3 chosen: only key 3 is checked, all four written.
    dialog = Open(WepRecord());
    Click(*dialog, "radioButton_Key_3");
    // This text would be refused if key 1 were the chosen key. It shows that an unchosen key is
    // neither checked nor dropped: it is written just as typed.
    Field(*dialog, "lineEdit_KEY_1")->setText("bad'");
    Field(*dialog, "lineEdit_KEY_3")->setText("ABCDEF0123");
    ASSERT_TRUE(ConfirmSettings(*dialog).accepted) << CurrentSettingsRefusal().text.toStdString();
    const CORLINK_WIFI_WEP& wep = dialog->m_WifiCfg.security.wep;
    // The index counts from 0, so key 3 is stored as 2.
    EXPECT_EQ(wep.keyIndex, 2u);
    EXPECT_STREQ(wep.key[0], "bad'");
    EXPECT_STREQ(wep.key[2], "ABCDEF0123");
    // Ten hex digits belong to length choice 0, which the record came with and the confirm leaves
    // alone.
    EXPECT_EQ(wep.keyLength, 0u);

    // A key length the form does not offer is kept unless one is chosen.
    dialog = Open(WepRecord(2));
    // Sixteen digits are neither the 10 nor the 26 that the offered lengths ask for. With the
    // record's length 2 kept, the confirm accepts them.
    Field(*dialog, "lineEdit_KEY_1")->setText("0123456789ABCDEF");
    ASSERT_TRUE(ConfirmSettings(*dialog).accepted) << CurrentSettingsRefusal().text.toStdString();
    EXPECT_EQ(dialog->m_WifiCfg.security.wep.keyLength, 2u);
    dialog = Open(WepRecord(2));
    Click(*dialog, "radioButton_128bit");
    // A letter a is a valid hex digit, and 26 of them make a full key for the 128-bit choice,
    // which is stored as 1.
    Field(*dialog, "lineEdit_KEY_1")->setText(QString(26, QLatin1Char('a')));
    ASSERT_TRUE(ConfirmSettings(*dialog).accepted) << CurrentSettingsRefusal().text.toStdString();
    EXPECT_EQ(dialog->m_WifiCfg.security.wep.keyLength, 1u);

    // Keys are shown masked only.
    for (const char* name : { "lineEdit_KEY_1", "lineEdit_KEY_4", "m_plineEdit_Password" })
        EXPECT_EQ(Field(*dialog, name)->echoMode(), QLineEdit::Password) << name;
}

TEST_F(WifiSettingsTest, TheNetworkListShowsWhatTheDeviceSeesAndHandsBackTheChoice)
{
    CWifiSelect select(nullptr);
    // The list is read for this login, so it is set before ShowWifiInfo. Further down the same
    // dialog is pointed at a second device by changing it and calling ShowWifiInfo again.
    select.m_lUserID = m_user;
    const CORLINK_WIFI_CFG handedIn = PskRecord();
    select.m_WifiCfg = handedIn;
    select.ShowWifiInfo();
    ShowSettingsDialog(select);
    CTableView* table = Child<CTableView>(select, "tableWidget");
    // Column 1 holds the SSID, column 2 the mode and column 3 the security. The rows checked here
    // are the ones the other tests choose by number.
    ASSERT_EQ(table->GetRowCount(), 4);
    EXPECT_EQ(table->GetText(0, 1), "Warehouse-Office");
    EXPECT_EQ(table->GetText(0, 3), "WPA2_PSK");
    EXPECT_EQ(table->GetText(3, 2), "Ad-Hoc");
    EXPECT_EQ(table->GetText(1, 3), "WPA2-Enterprise");
    // The fixed dialog grows to the list: every column whole and in sight.
    EXPECT_EQ(ZelvioTest::ColumnsCut(*table), QStringList()) << select.width();

    // None chosen: the record as handed in.
    ASSERT_TRUE(ConfirmSettings(select).accepted);
    EXPECT_EQ(memcmp(&select.m_WifiCfg, &handedIn, sizeof handedIn), 0);

    // The staff network: its SSID, mode and security, nothing else.
    const CORLINK_WIFI_CFG before = select.m_WifiCfg;
    // Row 1 is "Warehouse-Staff", the one shown as WPA2-Enterprise, so security value 5 has to
    // come back with it.
    table->setCurrentIndex(table->SetIndex(1, 1));
    ASSERT_TRUE(ConfirmSettings(select, Qt::Key_Return).accepted);
    EXPECT_STREQ(select.m_WifiCfg.ssid, "Warehouse-Staff");
    EXPECT_EQ(select.m_WifiCfg.securityMode, 5u);
    // 32 bytes of SSID from 108 to 139 and 8 more for mode and security up to 147. The address,
    // the key and the rest of the handed-in record must not move.
    EXPECT_TRUE(ChangedOnlyWithin(before, select.m_WifiCfg, { { 108, 147 } }));

    // A card that sees more than a list holds: twenty, a full SSID in full.
    std::string device = R"(<device id="crowded" type="11" profile="ipc" serial="ZV-W-CROWD" address="127.0.0.71"
        port="8000" password="Demo12345" analog="1">)";
    for (int i = 0; i < 22; ++i) {
        // Index 19 is the twentieth network and so the last one that fits. It gets a 32-letter
        // name to test the full field in the last row; networks 20 and 21 must not appear.
        const std::string ssid = i == 19 ? std::string(32, 'Z') : "Net-" + std::to_string(i);
        device += "<accessPoint ssid=\"" + ssid + "\" mode=\"" + std::to_string(i % 3) + "\" security=\"6\"/>";
    }
    device += "</device>";
    std::string error;
    ASSERT_TRUE(CorlinkSim_AddDevice(device, &error)) << error;
    // The dialog still shows the first device's four rows, so 20 rows below also prove that the
    // reload replaced them and did not add to them.
    select.m_lUserID = LogIn("crowded", "127.0.0.71", "Demo12345");
    select.ShowWifiInfo();
    ASSERT_EQ(table->GetRowCount(), 20);
    EXPECT_EQ(table->GetText(19, 1), QString(32, QLatin1Char('Z')));
    // Network 2 has mode 2 % 3 = 2 and security 6. Neither value has a text, so both cells stay
    // empty, but the network is still listed.
    EXPECT_EQ(table->GetText(2, 2), "");
    EXPECT_EQ(table->GetText(2, 3), "");
    table->setCurrentIndex(table->SetIndex(19, 0));
    ASSERT_TRUE(ConfirmSettings(select).accepted);
    EXPECT_EQ(std::string(select.m_WifiCfg.ssid, 32), std::string(32, 'Z'));
    // The value without a text is handed back unchanged: what is returned does not depend on what
    // the table could show.
    EXPECT_EQ(select.m_WifiCfg.securityMode, 6u);
}

TEST_F(WifiSettingsTest, ANetworkPickedFromTheListIsShownAgainOverTheRecord)
{
    std::unique_ptr<CWifiSettings> dialog = Open(PskRecord());
    // Typed but not confirmed, so the record still says 192.168.1.20. The difference tells whether
    // the form was filled again from the record.
    Field(*dialog, "lineEdit_IP")->setText("10.0.0.9");
    // The answer has to be arranged before the click, because the click opens a modal dialog and
    // does not return until that one has closed.
    AnswerNextModal<CWifiSelect>([](CWifiSelect* select) {
        CTableView* table = select->findChild<CTableView*>(QStringLiteral("tableWidget"));
        table->setCurrentIndex(table->SetIndex(2, 0));
        select->Confirm();
    });
    Click(*dialog, "m_pSelectBtn");
    EXPECT_EQ(Field(*dialog, "lineEdit_SSID")->text(), "Loading Dock");
    // The chosen network also becomes the router SSID on the WPS side, so both fields must follow
    // the list.
    EXPECT_EQ(Field(*dialog, "m_plineEdit_EssID")->text(), "Loading Dock");
    EXPECT_TRUE(Child<QRadioButton>(*dialog, "radioButton_WEP")->isChecked());
    EXPECT_EQ(Field(*dialog, "lineEdit_IP")->text(), "192.168.1.20");

    // A cancelled list changes nothing; the title bar's close ends the dialog.
    Field(*dialog, "lineEdit_IP")->setText("10.0.0.9");
    AnswerNextModal<CWifiSelect>([](CWifiSelect* select) { select->reject(); });
    Click(*dialog, "m_pSelectBtn");
    EXPECT_EQ(Field(*dialog, "lineEdit_IP")->text(), "10.0.0.9");
    Click(*dialog, "m_pCloseBtn");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(WifiSettingsTest, WpsConnectsWithTheRoutersPinAndRenewsTheDevicePin)
{
    std::unique_ptr<CWifiSettings> dialog = Open(PskRecord());
    QCheckBox* wps = Child<QCheckBox>(*dialog, "m_pcheckBox_WPS");
    ASSERT_TRUE(wps->isChecked());
    EXPECT_EQ(Field(*dialog, "m_plineEdit_DevicePing")->text(), "12345670");

    // A seven-digit router PIN is refused at its field; nothing is sent.
    wps->setEnabled(true);
    Click(*dialog, "m_pradioButton_APPIN");
    Field(*dialog, "m_plineEdit_Ping")->setText("1234567");
    Click(*dialog, "m_pBtnSetWPS");
    EXPECT_EQ(CurrentSettingsRefusal().text, "Pin code is not correct.");
    EXPECT_EQ(CurrentSettingsRefusal().anchor, Field(*dialog, "m_plineEdit_Ping"));
    // The simulator's own count shows what reached the device, which the tip in the dialog cannot
    // prove.
    CorlinkSim_WifiState state;
    ASSERT_TRUE(CorlinkSim_GetWifiState(kEncoder, &state));
    EXPECT_EQ(state.wpsConnects, 0);
    CToolTip::HideTipImmediately();

    // Eight digits with the router's SSID, then a push button without a PIN check.
    Field(*dialog, "m_plineEdit_Ping")->setText("12345678");
    Field(*dialog, "m_plineEdit_EssID")->setText("Warehouse-Office");
    Click(*dialog, "m_pBtnSetWPS");
    ASSERT_TRUE(CorlinkSim_GetWifiState(kEncoder, &state));
    // Kind 1 is the AP PIN request and 0 the push button, as the second request below shows.
    EXPECT_EQ(state.lastWpsKind, 1);
    EXPECT_EQ(state.lastWpsPin, "12345678");
    EXPECT_EQ(state.lastWpsSsid, "Warehouse-Office");
    EXPECT_TRUE(WaitForUi([] { return Toast() == "Correct successful."; }, 2000)) << Toast().toStdString();
    Click(*dialog, "m_pradioButton_PBC");
    // One digit would be refused with the AP PIN choice. With the push button the PIN is not
    // looked at, so the request goes out and the count reaches 2.
    Field(*dialog, "m_plineEdit_Ping")->setText("1");
    Click(*dialog, "m_pBtnSetWPS");
    ASSERT_TRUE(CorlinkSim_GetWifiState(kEncoder, &state));
    EXPECT_EQ(state.wpsConnects, 2);
    EXPECT_EQ(state.lastWpsKind, 0);

    // A renewal shows the device's new PIN; a refused one keeps the shown one.
    Click(*dialog, "m_pBtnUpdate");
    EXPECT_TRUE(WaitForUi([] { return Toast() == "Update device Pin code succeed."; }, 2000))
        << Toast().toStdString();
    // The PIN is read back from the simulator, since the new one is not known beforehand. The form
    // has to show that same text, and it must differ from the 12345670 that Open() put in.
    CORLINK_PIN_PARAM pin {};
    ASSERT_TRUE(CorlinkSim_GetConfig(kEncoder, CORLINK_GET_DEVICE_PIN, -1, &pin, sizeof pin));
    EXPECT_EQ(strlen(pin.pin), 8u);
    EXPECT_EQ(Field(*dialog, "m_plineEdit_DevicePing")->text(), QString::fromLatin1(pin.pin));
    EXPECT_NE(Field(*dialog, "m_plineEdit_DevicePing")->text(), "12345670");
    // Makes the next renewal fail, so the field can be checked for keeping the PIN of the
    // successful one.
    ASSERT_TRUE(CorlinkSim_FailCommand(kEncoder, CORLINK_REMOTE_UPDATE_PIN, 23));
    Click(*dialog, "m_pBtnUpdate");
    EXPECT_TRUE(WaitForUi([] { return Toast() == "Update device Pin code failed."; }, 2000))
        << Toast().toStdString();
    EXPECT_EQ(Field(*dialog, "m_plineEdit_DevicePing")->text(), QString::fromLatin1(pin.pin));

    // A router SSID the device's code page lacks is sent nowhere, by Connect
    // or by a confirm; the WPS records stay as they were.
    Click(*dialog, "m_pradioButton_APPIN");
    Field(*dialog, "m_plineEdit_Ping")->setText("12345678");
    Field(*dialog, "m_plineEdit_EssID")->setText(QString::fromUtf8("Hall\xC3\xAF"));
    // Taken from the last state read, after the push-button request, so it is 2. The refused
    // Connect must leave it there.
    const int sent = state.wpsConnects;
    Click(*dialog, "m_pBtnSetWPS");
    EXPECT_EQ(CurrentSettingsRefusal().text, "This text contains characters the device cannot store.");
    EXPECT_EQ(CurrentSettingsRefusal().anchor, Field(*dialog, "m_plineEdit_EssID"));
    ASSERT_TRUE(CorlinkSim_GetWifiState(kEncoder, &state));
    EXPECT_EQ(state.wpsConnects, sent);
    CToolTip::HideTipImmediately();
    // Copies of both WPS records, compared byte by byte after the refused confirm: neither may be
    // half written when the SSID turns out not to fit the code page.
    const CORLINK_WPS_PARAM wpsBefore = dialog->m_WPSParam;
    const CORLINK_WPS_CONNECT_PARAM connectBefore = dialog->m_WPSConnectParam;
    const SettingsOutcome refused = ConfirmSettings(*dialog);
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.refusal.text, "This text contains characters the device cannot store.");
    EXPECT_EQ(memcmp(&dialog->m_WPSParam, &wpsBefore, sizeof wpsBefore), 0);
    EXPECT_EQ(memcmp(&dialog->m_WPSConnectParam, &connectBefore, sizeof connectBefore), 0);
    EXPECT_EQ(Field(*dialog, "m_plineEdit_EssID")->text(), QString::fromUtf8("Hall\xC3\xAF"));
    CToolTip::HideTipImmediately();

    // Confirmed with AP PIN: WPS on, the request's kind and PIN as typed.
    Field(*dialog, "m_plineEdit_EssID")->setText("Warehouse-Office");
    // Seven digits are enough for a confirm, which stores the PIN as typed, while Connect refused
    // a seven-digit one earlier in this test.
    Field(*dialog, "m_plineEdit_Ping")->setText("7654321");
    ASSERT_TRUE(ConfirmSettings(*dialog).accepted);
    EXPECT_EQ(dialog->m_WPSParam.enabled, 1);
    EXPECT_EQ(dialog->m_WPSConnectParam.size, 80u);
    EXPECT_EQ(dialog->m_WPSConnectParam.kind, 1);
    EXPECT_STREQ(dialog->m_WPSConnectParam.pin, "7654321");
}

TEST_F(WifiSettingsTest, EnterpriseChoicesFollowTheCapabilityAndTheRecord)
{
    // Only EAPOL version "2" (value 1) offered: the box holds it alone.
    std::string capability = m_capability;
    // Has to match the device's capability text exactly. The ASSERT below stops the test if that
    // text changes; otherwise replace would throw on npos.
    const std::string ttls = "<EAP_TTLS><EapolVersion><Range>0,1</Range>";
    const size_t at = capability.find(ttls);
    ASSERT_NE(at, std::string::npos);
    capability.replace(at, ttls.size(), "<EAP_TTLS><EapolVersion><Range>1</Range>");
    std::unique_ptr<CWifiSettings> dialog = Open(EnterpriseRecord(0, 1), capability);
    QComboBox* eapol = Child<QComboBox>(*dialog, "m_pcomboBox_EapolVersion");
    // One item with text "2" and value 1 now stands at index 0, so the index and the value differ.
    ASSERT_EQ(eapol->count(), 1);
    EXPECT_EQ(eapol->currentText(), "2");
    EXPECT_EQ(Field(*dialog, "m_plineEdit_Username")->text(), "guard");
    Field(*dialog, "m_plineEdit_AnonyIdentity")->clear();
    ASSERT_TRUE(ConfirmSettings(*dialog).accepted) << CurrentSettingsRefusal().text.toStdString();
    // The item's value is written and not its position: the index would have given 0 here.
    EXPECT_EQ(dialog->m_WifiCfg.security.eap.eapolVersion, 1);
    // An empty anonymous identity is accepted for TTLS, unlike an empty user name, and it
    // overwrites the record's "anon".
    EXPECT_EQ(dialog->m_WifiCfg.security.eap.anonymousIdentity[0], 0);

    // An EAPOL value no item has: no choice shown, 255 written.
    dialog = Open(EnterpriseRecord(1, 7));
    EXPECT_EQ(Child<QComboBox>(*dialog, "m_pcomboBox_EapolVersion")->currentIndex(), -1);
    EXPECT_TRUE(Child<QComboBox>(*dialog, "m_pcomboBox_PeapLabel")->isVisibleTo(dialog.get()));
    // A long anonymous identity is cut at a character within 32 bytes.
    Field(*dialog, "m_plineEdit_AnonyIdentity")->setMaxLength(64);
    Field(*dialog, "m_plineEdit_AnonyIdentity")->setText(QString(15, QChar(0x00E9)) + "xyz");
    ASSERT_TRUE(ConfirmSettings(*dialog).accepted) << CurrentSettingsRefusal().text.toStdString();
    const CORLINK_WIFI_EAP& eap = dialog->m_WifiCfg.security.eap;
    EXPECT_EQ(eap.method, 1);
    EXPECT_EQ(eap.eapolVersion, 255);
    // strnlen stops at 32 because a cut text may fill the field with no terminator. The expected
    // bytes come from the same encoder with the same limit, so the test does not have to spell out
    // how many bytes é takes on the device.
    EXPECT_EQ(std::string(eap.anonymousIdentity, strnlen(eap.anonymousIdentity, 32)),
        RecordView::Encode(QString(15, QChar(0x00E9)) + "xyz", 32, RecordCodec::Device).toStdString());

    // Switching methods empties the texts and lays the page out anew.
    dialog = Open(EnterpriseRecord(1));
    Click(*dialog, "m_pradioButton_TTLS");
    // The record brought a text for each of these fields, so an empty one can only come from the
    // switch from PEAP to TTLS.
    for (const char* name : { "m_plineEdit_AnonyIdentity", "m_plineEdit_Username", "m_plineEdit_Password" })
        EXPECT_TRUE(Field(*dialog, name)->text().isEmpty()) << name;
    // The PEAP label was in sight under PEAP and goes with it. isVisibleTo asks whether anything
    // up to the dialog is hidden, whether or not the dialog itself is on screen.
    EXPECT_FALSE(Child<QComboBox>(*dialog, "m_pcomboBox_PeapLabel")->isVisibleTo(dialog.get()));
    Click(*dialog, "m_pradioButton_TLS");
    // TLS asks for an identity and a user certificate where the other two methods have a user
    // name.
    EXPECT_TRUE(Field(*dialog, "m_plineEdit_Identity")->isVisibleTo(dialog.get()));
    EXPECT_TRUE(Child<QWidget>(*dialog, "m_pUserPath")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(Field(*dialog, "m_plineEdit_Username")->isVisibleTo(dialog.get()));
}

TEST_F(WifiSettingsTest, UploadsEndWithTheirStateAndLeaveNoHandleOpen)
{
    QTemporaryDir dir;
    const QString certificate = dir.filePath("ca.pem");
    // The stream is a temporary that closes at the end of the statement, so the file is written
    // out before an upload opens it.
    std::ofstream(certificate.toStdString()) << "-----BEGIN CERTIFICATE-----\n";
    // One way an upload can end: the state the job reports last and the notice the user then gets.
    struct Case {
        int32_t state;
        const char* notice;
    };
    for (const Case& entry : { Case { 1, "Certificate uploading completed." }, Case { 3, "Certificate uploading failed." },
             Case { 4, "Network disconnected. Unknown status." } }) {
        // Each step is a state and a percentage. State 2 means still running, so the first poll
        // finds the job at 40 and the second finds it ended in the state under test.
        ASSERT_TRUE(CorlinkSim_SetJobScript(kEncoder, CORLINK_SIM_JOB_UPLOAD, { { 2, 40 }, { entry.state, 70 } }));
        // Method 2, because the user certificate is part of the TLS page.
        std::unique_ptr<CWifiSettings> dialog = Open(EnterpriseRecord(2));
        Child<CPathComboBox>(*dialog, "m_pUserPath")->setEditText(certificate);
        Click(*dialog, "m_pBtnUserUpload");
        ASSERT_TRUE(dialog->Uploading()) << entry.notice;
        EXPECT_EQ(Child<QPushButton>(*dialog, "m_pBtnUserUpload")->text(), "Stop");
        EXPECT_EQ(Child<QPushButton>(*dialog, "m_pBtnCAUpload")->text(), "Upload");
        // The timer's handler is called directly, one call for each scripted step, so the polling
        // does not depend on the clock.
        dialog->OnUserUploadTimer();
        EXPECT_EQ(Child<QProgressBar>(*dialog, "m_pUserProgressBar")->value(), 40);
        // Neither Return nor cancel ends the dialog while it uploads.
        EXPECT_FALSE(ConfirmSettings(*dialog, Qt::Key_Return).accepted);
        // With the job still at its first step, both buttons have to be ignored. The dialog closes
        // over an upload only after the next poll has ended it.
        SettingsButton(*dialog, "m_pCancelBtn")->click();
        SettingsButton(*dialog, "m_pCloseBtn")->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->OnUserUploadTimer();
        EXPECT_FALSE(dialog->Uploading());
        EXPECT_EQ(Child<QPushButton>(*dialog, "m_pBtnUserUpload")->text(), "Upload");
        EXPECT_TRUE(WaitForUi([&] { return Toast() == entry.notice; }, 2000)) << Toast().toStdString();
        // Failure and disconnection have to close the job just as success does, or a handle would
        // stay open on the device.
        EXPECT_EQ(CorlinkSim_OpenJobCount(), 0) << entry.notice;
        CorlinkSim_WifiState state;
        ASSERT_TRUE(CorlinkSim_GetWifiState(kEncoder, &state));
        // Only the first run, which ended in state 1, delivered the user certificate.
        EXPECT_EQ(state.certificates, std::set<uint32_t> { 1 }) << entry.notice;
    }

    // A blank path calls nothing; a stopped upload is released.
    std::unique_ptr<CWifiSettings> dialog = Open(EnterpriseRecord(0));
    Child<CPathComboBox>(*dialog, "m_pCAPath")->setEditText("  ");
    // The count before the click, so the check is that this click adds none, whatever the uploads
    // above have made.
    const uint64_t calls = CorlinkSim_CallCount("CORLINK_UploadFile");
    Click(*dialog, "m_pBtnCAUpload");
    EXPECT_EQ(CurrentSettingsRefusal().text, "Certificate file path cannot be empty.");
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_UploadFile"), calls);
    Child<CPathComboBox>(*dialog, "m_pCAPath")->setEditText(certificate);
    Click(*dialog, "m_pBtnCAUpload");
    ASSERT_EQ(CorlinkSim_OpenJobCount(), 1);
    // While an upload runs the same button reads "Stop", so the second click stops the job and
    // does not start another.
    Click(*dialog, "m_pBtnCAUpload");
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
    EXPECT_TRUE(WaitForUi([] { return Toast() == "Stopping certificate uploading completed."; }, 2000));
}

// Adds the real window around the dialog: here the Network page opens it and saves its result,
// where the tests above build it themselves.
class WifiSettingsPageTest : public WifiSettingsTest {
protected:
    // Set by OpenRow through its last argument. It is used while the window that OpenRow returned
    // is alive.
    CDeviceNetworkPage* m_page = nullptr;
};

TEST_F(WifiSettingsPageTest, TheNetworkPageSavesTheEditAndARefusalKeepsIt)
{
    std::unique_ptr<CDeviceConfig> window = OpenRow(m_user, CDeviceConfig::kRowNetwork, &m_page);
    window->show();
    QTemporaryDir dir;
    const QString certificate = dir.filePath("user.pem");
    std::ofstream(certificate.toStdString()) << "-----BEGIN CERTIFICATE-----\n";
    // WPA2-PSK, a network chosen from the list, enterprise uploads; then WPA2-PSK.
    AnswerNextModal<CWifiSettings>([&](CWifiSettings* dialog) {
        Click(*dialog, "radioButton_WPA2PSK");
        Field(*dialog, "lineEdit_SSID")->setText("Warehouse-Office");
        Field(*dialog, "lineEdit_KEY_1")->setText("forklift-2026");
        // A second answer is arranged from inside the first, because the list opens modally on top
        // of the settings dialog that is being answered.
        AnswerNextModal<CWifiSelect>([](CWifiSelect* select) {
            CTableView* table = select->findChild<CTableView*>(QStringLiteral("tableWidget"));
            table->setCurrentIndex(table->SetIndex(1, 1));
            // done(0) ends the list as rejected. Row 1 is marked but not taken over, so the SSID
            // stays the typed "Warehouse-Office" that the checks below look for.
            select->done(0);
        });
        Click(*dialog, "m_pSelectBtn");
        Click(*dialog, "radioButton_WPA2_Enterprise");
        Click(*dialog, "m_pradioButton_TLS");
        Field(*dialog, "m_plineEdit_Identity")->setText("encoder-7");
        Field(*dialog, "m_plineEdit_Password")->setText("key-pass");
        Child<CPathComboBox>(*dialog, "m_pCAPath")->setEditText(certificate);
        Child<CPathComboBox>(*dialog, "m_pUserPath")->setEditText(certificate);
        // Three steps, and each upload is polled three times below. The first step is already at
        // 100 but still in state 2: the state ends an upload, not the percentage.
        CorlinkSim_SetJobScript(kEncoder, CORLINK_SIM_JOB_UPLOAD, { { 2, 100 }, { 2, 45 }, { 1, 100 } });
        Click(*dialog, "m_pBtnCAUpload");
        // From here the two uploads overlap and their polls are mixed. Both have to reach state 1
        // separately, so neither may use the other's job or progress.
        dialog->OnCAUploadTimer();
        Click(*dialog, "m_pBtnUserUpload");
        dialog->OnUserUploadTimer();
        dialog->OnUserUploadTimer();
        dialog->OnCAUploadTimer();
        dialog->OnCAUploadTimer();
        dialog->OnUserUploadTimer();
        Click(*dialog, "radioButton_WPA2PSK");
        Field(*dialog, "lineEdit_KEY_1")->setText("forklift-2026");
        // Item 1 of the box has to arrive on the device as nicMode 1, which the last check of this
        // test reads back.
        Child<QComboBox>(*dialog, "comboBox_NIC")->setCurrentIndex(1);
        dialog->Confirm();
    });
    // Returns once the arranged answer has closed the dialog, so the uploads are over when the
    // state is read.
    window->Form().m_pWifiBtn->click();
    CorlinkSim_WifiState state;
    ASSERT_TRUE(CorlinkSim_GetWifiState(kEncoder, &state));
    // 0 is the CA certificate and 1 the user certificate. The later return to WPA2-PSK does not
    // take back what was uploaded.
    EXPECT_EQ(state.certificates, (std::set<uint32_t> { 0, 1 }));
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);

    // A refused write keeps the user's values for the next save.
    // (A written Wi-Fi asks whether to reboot: the question is closed.)
    const auto save = [&window]() {
        // SetDeviceInfo comes before SaveDeviceInfo in both page tests. Both run inside
        // OpensAModal because a question would otherwise hold the test.
        OpensAModal([&window]() {
            window->SetDeviceInfo();
            window->SaveDeviceInfo();
        });
    };
    ASSERT_TRUE(CorlinkSim_FailCommand(kEncoder, CORLINK_SET_WIFI_CFG, 17));
    save();
    EXPECT_STREQ(m_page->Wifi().Edited().ssid, "Warehouse-Office");
    // Error 0 lifts the failure set above, so the same save can now go through without the user
    // typing anything again.
    ASSERT_TRUE(CorlinkSim_FailCommand(kEncoder, CORLINK_SET_WIFI_CFG, 0));
    save();
    CORLINK_WIFI_CFG stored {};
    ASSERT_TRUE(CorlinkSim_GetConfig(kEncoder, CORLINK_GET_WIFI_CFG, -1, &stored, sizeof stored));
    EXPECT_STREQ(stored.ssid, "Warehouse-Office");
    // Mode 4 with the passphrase is what was confirmed last; nothing of the enterprise choice made
    // in between may reach the device.
    EXPECT_EQ(stored.securityMode, 4u);
    EXPECT_STREQ(stored.security.psk.key, "forklift-2026");
    // "forklift-2026" is 8 + 1 + 4 = 13 bytes.
    EXPECT_EQ(stored.security.psk.keyLength, 13u);
    CORLINK_WIFI_WORKMODE mode {};
    ASSERT_TRUE(CorlinkSim_GetConfig(kEncoder, CORLINK_GET_WIFI_WORKMODE, -1, &mode, sizeof mode));
    EXPECT_EQ(mode.nicMode, 1u);
}

// With no WPS edit pending the dialog shows the device's own state, read
// again; an accepted edit not yet saved stays through a reopening, a
// cancelled one and a change on the device, until the window saves it.
TEST_F(WifiSettingsPageTest, ReopeningTheDialogKeepsAnAcceptedWpsEdit)
{
    std::unique_ptr<CDeviceConfig> window = OpenRow(m_user, CDeviceConfig::kRowNetwork, &m_page);
    window->show();
    CORLINK_WPS_PARAM device {};
    ASSERT_TRUE(CorlinkSim_GetConfig(kEncoder, CORLINK_GET_WPS_CFG, -1, &device, sizeof device));
    // The opposite of what the device held when the window opened. If the dialog showed a value
    // read at that time, the comparison with shown would fail.
    const uint8_t read = device.enabled == 1 ? 0 : 1;
    device.enabled = read;
    ASSERT_TRUE(CorlinkSim_SetConfig(kEncoder, CORLINK_GET_WPS_CFG, -1, &device, sizeof device));
    // Neither 0 nor 1, so a dialog that never opened cannot pass for a right answer.
    int shown = -1;
    // Notes what the dialog was given and closes it as cancelled, so looking makes no edit of its
    // own.
    const auto look = [&shown](CWifiSettings* dialog) {
        shown = dialog->m_WPSParam.enabled;
        dialog->done(0);
    };
    AnswerNextModal<CWifiSettings>(look);
    window->Form().m_pWifiBtn->click();
    EXPECT_EQ(shown, read);
    EXPECT_FALSE(m_page->WPS().Differs());

    // The opposite of the device's value, so the pending edit and a fresh reading can be told
    // apart: with read 0 the edit is 1.
    const uint8_t accepted = read == 1 ? 0 : 1;
    AnswerNextModal<CWifiSettings>([accepted](CWifiSettings* dialog) {
        // The member is set and the dialog accepted directly, so this tests how the page keeps the
        // result and not the form's own confirm.
        dialog->m_WPSParam.enabled = accepted;
        dialog->done(1);
    });
    window->Form().m_pWifiBtn->click();
    // The first pass follows the accepted edit, the second a cancelled look and a change on the
    // device. Both have to show the accepted value.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        AnswerNextModal<CWifiSettings>(look);
        window->Form().m_pWifiBtn->click();
        EXPECT_EQ(shown, accepted);
        EXPECT_TRUE(m_page->WPS().Differs());
        // The device changes meanwhile; the edit still stands.
        device.reserved[0] = uint8_t(opening + 1);
        // The record written still has the old enabled value, so the device goes on disagreeing
        // with the edit. Only a reserved byte changes, to 1 and then to 2.
        ASSERT_TRUE(CorlinkSim_SetConfig(kEncoder, CORLINK_GET_WPS_CFG, -1, &device, sizeof device));
    }

    WarningAnswers answers;
    window->SetDeviceInfo();
    window->SaveDeviceInfo();
    // Read again into the same record, because until here it held the value that the test itself
    // had put on the device.
    ASSERT_TRUE(CorlinkSim_GetConfig(kEncoder, CORLINK_GET_WPS_CFG, -1, &device, sizeof device));
    EXPECT_EQ(device.enabled, accepted);
    // Once the save has gone through, the edit is no longer pending.
    EXPECT_FALSE(m_page->WPS().Differs());
}

}  // namespace
}  // namespace ZelvioTest
