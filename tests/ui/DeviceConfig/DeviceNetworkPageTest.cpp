// The Network row over the demo's Lobby DVR: what the window's checks see
// of it, multicast texts, the two-card work modes, the save and its reboot
// rules, the service openers and a save the device refuses.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "DeviceConfig/NetService/CDDNSSettings.h"
#include "DeviceConfig/NetService/CDSTSettings.h"
#include "DeviceConfig/NetService/CNTPSettings.h"
#include "DeviceConfig/NetService/CPPPOESettings.h"
#include "DeviceConfig/NetService/CSNMPSettings.h"
#include "DeviceConfig/Pages/CDeviceNetworkPage.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "ToolTip/CToolTip.h"
#include "DeviceConfig/SettingsDialogHarness.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <shared_mutex>

namespace ZelvioTest {
namespace {

using Log = Zelvio::tagOperationLog;

// Two cards with bonding, besides what the demo's recorders have.
const char* kTwoCards = "<BasicCapability version=\"2.0\"><HardwareCapability><MultiNetworkCard>1</MultiNetworkCard>"
                        "<NetworkCardNumber>2</NetworkCardNumber><BondingSupport>1</BondingSupport>"
                        "</HardwareCapability><SoftwareCapability><RtspSupport>1</RtspSupport><NtpSupport>1"
                        "</NtpSupport><DDNSSupport>1</DDNSSupport><DDNSHostType>0,1,3</DDNSHostType><SNMPSupport>1"
                        "</SNMPSupport><UPNPSupport>1</UPNPSupport><EmailSupport>1</EmailSupport><PPPoEConfig>1"
                        "</PPPoEConfig></SoftwareCapability></BasicCapability>";

// A small recorder outside the ZK7700 family, whose support byte lacks
// SNMP 3.
const char* kHallNvr = R"(<device id="hall" name="Hall NVR" type="200" profile="recorder" serial="ZV-N-HALL"
    address="127.0.0.47" port="8000" password="Demo12345" ip="4" firstChannel="1" firstIpChannel="1" support="0"/>)";

// A hybrid recorder of type 2202, a member of the ZK7700 family.
const char* kHybridNvr = R"(<device id="hybrid-2202" name="Hybrid NVR" type="2202" profile="recorder" serial="ZV-N-HYB"
    address="127.0.0.48" port="8000" password="Demo12345" ip="4" firstChannel="1" firstIpChannel="1"/>)";

// Closes whatever modal dialog comes up while it lives and says whether one
// did: an opener that should open none cannot hang the test.
class ModalWatch {
public:
    // Polling is what lets the watch work while a test is blocked: a modal dialog runs its own
    // event loop inside the click that opened it, and the timer still fires there.
    ModalWatch()
    {
        m_timer.setInterval(5);
        // The timer is a member and also the sender, so the connection ends with the object and
        // the captured pointer cannot be used after it.
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // The flag is set before the close and stays set, so a dialog that came and went
                // is still reported by Seen().
                m_seen = true;
                modal->close();
            }
        });
        m_timer.start();
    }
    bool Seen() const { return m_seen; }

private:
    QTimer m_timer;
    bool m_seen = false;
};

class DeviceNetworkPageTest : public DeviceConfigTest {
protected:
    // The demo world.
    const char* World() const override { return nullptr; }

    // The device stored and logged in once; its SDK user id.
    int LogInTo(const char* name, const char* address)
    {
        // A test may open several windows over one device, as the reboot test does, and each
        // device is then logged in just once. The second call returns the id kept under the name,
        // whatever address it is given.
        if (auto known = m_users.find(name); known != m_users.end())
            return known->second;
        return m_users[name] = LogIn(name, address, "Demo12345");
    }

    // The window over the device with its Network row read.
    std::unique_ptr<CDeviceConfig> OpenNetwork(const char* name = "Lobby DVR", const char* address = "127.0.0.2")
    {
        return OpenNetwork(LogInTo(name, address));
    }
    std::unique_ptr<CDeviceConfig> OpenNetwork(int user)
    {
        // A failed login is recorded here but does not stop the helper: the fatal gtest assertions
        // need a function returning void, and this one returns the window.
        EXPECT_GE(user, 0);
        DeviceConfigPageList pages;
        // The list holds a factory for the Network row alone, so the page under test is the only
        // one this helper supplies. The factory hands ownership to the window and keeps a plain
        // pointer for the tests.
        pages.push_back({ CDeviceConfig::kRowNetwork, [this](const CDeviceConfigPage::Context& context) {
                             auto page = std::make_unique<CDeviceNetworkPage>(context);
                             m_page = page.get();
                             return page;
                         } });
        auto window = std::make_unique<CDeviceConfig>(user, nullptr, std::move(pages));
        EXPECT_TRUE(window->ShowDeviceInfo());
        // Selecting the row is the step that gets the page read, and the next line confirms it.
        // Overrides a test needs on the device, such as failing commands or capability documents,
        // therefore have to be in place before this helper is called.
        window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowNetwork);
        EXPECT_TRUE(window->IsRowRead(CDeviceConfig::kRowNetwork));
        return window;
    }

    // The widgets into the records and the items to the device, without the
    // report (which clears the reboot flag).
    static void StoreAndSave(CDeviceConfig& window)
    {
        // The order matters: the typed text must be in the edited records before the save looks
        // for what to send, or it would write the values from before the typing.
        window.SetDeviceInfo();
        window.SaveDeviceInfo();
    }

    template <class Record> static Record Stored(const char* id, uint32_t command)
    {
        // The record starts zeroed, so a failed read gives defined contents for the comparisons
        // that follow as well as a failed expectation. The data comes straight from the simulator,
        // not from the window's copies, so it shows what really arrived at the device.
        Record record {};
        EXPECT_TRUE(CorlinkSim_GetConfig(id, command, -1, &record, sizeof record));
        return record;
    }

    static void SetLoginAddress(int user, const char* address)
    {
        HDevice device = Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(user);
        // The exclusive lock covers the write because the device object is shared through the
        // manager. Call this after the login and before the window opens, so that the page reads
        // with the new address.
        std::unique_lock<std::shared_mutex> lock(device->m_dataMutex);
        device->m_strLoginAddress = address;
    }

    // Not owned. It points into the most recently opened window and dangles once that window is
    // destroyed, so use it only while the window lives.
    CDeviceNetworkPage* m_page = nullptr;
    // Device name to SDK user id. gtest builds a new fixture object for each test, so the ids do
    // not carry over from one test to the next.
    std::map<std::string, int> m_users;
};

TEST_F(DeviceNetworkPageTest, TheWindowsChecksSeeTheValuesReadFromTheRecorder)
{
    std::unique_ptr<CDeviceConfig> window = OpenNetwork();
    Ui_DeviceWndConfig& ui = window->Form();
    EXPECT_EQ(ui.m_plineEdit_IPAddress->text(), "127.0.0.2");
    EXPECT_EQ(ui.m_plineEdit_Mask->text(), "255.255.255.0");
    EXPECT_EQ(ui.m_plineEdit_Gateway->text(), "127.0.0.254");
    EXPECT_EQ(ui.m_plineEdit_DevicePort->text(), "8000");
    EXPECT_EQ(ui.m_plineEdit_HttpPort->text(), "80");
    EXPECT_EQ(ui.m_plineEdit_RtspPort->text(), "554");
    EXPECT_EQ(ui.m_plineEdit_MAC->text(), "02:5a:56:00:00:02");
    // The item's data is compared, not its index, so the order of the entries in the box does not
    // matter.
    EXPECT_EQ(ui.m_pcomboBox_NICType->currentData().toInt(), 5);
    EXPECT_EQ(ui.m_plineEdit_Multicast->text(), "0.0.0.0");
    // The rows of the services without data stay hidden; one card.
    for (QWidget* hidden : { ui.m_pBtnBonjour, ui.m_pBtnSOCKS, ui.m_pBtnQos, ui.m_pBtnHTTPS })
        EXPECT_FALSE(hidden->isVisibleTo(ui.tab_2)) << hidden->objectName().toStdString();
    // The element type is spelled out because a combo box and a line edit share no deducible type
    // in a braced list. isVisibleTo asks whether the widget would show if the tab did, so the
    // answer does not depend on which tab is in front.
    for (QWidget* hidden : std::initializer_list<QWidget*> { ui.m_pNetWorkModeComboBox, ui.m_plineEdit_IPAddress_6 })
        EXPECT_FALSE(hidden->isVisibleTo(ui.tab)) << hidden->objectName().toStdString();
    for (QWidget* shown : { ui.pNTPBtn, ui.pDDNSBtn, ui.m_pSnmpBtn, ui.m_pUPnPBtn, ui.pPPOEBtn, ui.m_pBtnDST })
        EXPECT_TRUE(shown->isVisibleTo(ui.tab_2)) << shown->objectName().toStdString();
    EXPECT_TRUE(ui.m_plineEdit_RtspPort->isVisibleTo(ui.tab));

    // One below the lower bound of 2000, so the check is tried right at its edge.
    ui.m_plineEdit_DevicePort->setText("1999");
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(CToolTip::text(), "Device port range is 2000-65535.");
    EXPECT_EQ(window->focusWidget(), ui.m_plineEdit_DevicePort);
    // No write may follow a refused value: the check has to stop the save before the network
    // record goes out.
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_NETCFG_V30), 0);
    // The tip text is reached through static calls and so outlives the window; hiding it keeps it
    // from being taken for the result of a later check.
    CToolTip::HideTipImmediately();
}

TEST_F(DeviceNetworkPageTest, WithoutACapabilityAnRtspReadRefusedWith2MakesTheEmptyFieldRefused)
{
    // Both failures are set before the window opens, because the page reads the capability and the
    // RTSP record at that point.
    ASSERT_TRUE(CorlinkSim_FailAbility("dvr", 1, 23));
    ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_GetRtspConfig", 2));
    std::unique_ptr<CDeviceConfig> window = OpenNetwork();
    Ui_DeviceWndConfig& ui = window->Form();
    // The error code of the read is kept in the window's state. With code 2 the field stays
    // visible but empty, and since it is visible the empty text counts as an invalid port.
    EXPECT_EQ(window->State().iNetReadResult[CDeviceConfigState::kNetReadRtsp], 2);
    EXPECT_TRUE(ui.m_plineEdit_RtspPort->isVisibleTo(ui.tab));
    EXPECT_EQ(ui.m_plineEdit_RtspPort->text(), "");
    CorlinkSim_ClearCallLog();
    EXPECT_FALSE(window->CheckValueValid());
    EXPECT_EQ(CToolTip::text(), "Rtsp port range should be 554 or 1024-65535.");
    EXPECT_EQ(window->focusWidget(), ui.m_plineEdit_RtspPort);
    CToolTip::HideTipImmediately();
    // 554 is the one accepted value below 1024, and typing it is enough to make the whole check
    // pass, so no other field was at fault.
    ui.m_plineEdit_RtspPort->setText("554");
    EXPECT_TRUE(window->CheckValueValid());
}

TEST_F(DeviceNetworkPageTest, MulticastTextsGoToTheirHalfAndLeaveNoTail)
{
    std::unique_ptr<CDeviceConfig> window = OpenNetwork();
    Ui_DeviceWndConfig& ui = window->Form();
    // A reference into the page's own edited record, so each pass of the loop sees what the
    // previous one left there.
    CORLINK_NET_ADDRESS& multicast = m_page->NetCfg().Edited().multicast;
    struct Case {
        const char* typed;
        const char* ipv4;
        const char* ipv6;
    };
    // The order of the cases is part of the test. The fourth puts 7 characters over the 22 of the
    // third, and the fifth expects exactly what the fourth left, because a text that is not
    // multicast changes nothing.
    const Case cases[] = {
        { "ff02::1", "0.0.0.0", "ff02::1" },
        { "239.1.1.1", "239.1.1.1", "::" },
        { "ff15:1234:5678:9abc::1", "0.0.0.0", "ff15:1234:5678:9abc::1" },
        // shorter over longer: nothing of the old text stays behind
        { "ff02::2", "0.0.0.0", "ff02::2" },
        // not a multicast address: neither half changes
        { "10.0.0.1", "0.0.0.0", "ff02::2" },
    };
    for (const Case& entry : cases) {
        ui.m_plineEdit_Multicast->setText(entry.typed);
        window->SetDeviceInfo();
        EXPECT_STREQ(multicast.ipv4, entry.ipv4) << entry.typed;
        EXPECT_STREQ(multicast.ipv6, entry.ipv6) << entry.typed;
        const size_t used = strlen(entry.ipv6);
        // A string comparison stops at the first zero byte and would miss leftovers behind it. For
        // "ff02::2" the scan starts at byte 7 and runs to the end of the array.
        EXPECT_TRUE(std::all_of(multicast.ipv6 + used, multicast.ipv6 + sizeof multicast.ipv6,
                                [](char c) { return c == 0; }))
            << entry.typed;
    }
}

TEST_F(DeviceNetworkPageTest, AnIpv6LoginShowsTheIpv6HalvesAndNeverWritesTheIpv4Ones)
{
    // Starting from the stored record keeps its IPv4 texts, which the end of the test compares.
    // The simulator files a record under its read command, so the same command is used to put it
    // back.
    CORLINK_NETCFG_V30 net = Stored<CORLINK_NETCFG_V30>("dvr", CORLINK_GET_NETCFG_V30);
    strcpy(net.address.ipv6, "fe80::2");
    strcpy(net.mask.ipv6, "64");
    strcpy(net.gateway.ipv6, "fe80::1");
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", CORLINK_GET_NETCFG_V30, -1, &net, sizeof net));
    const int user = LogInTo("Lobby DVR", "127.0.0.2");
    // The address family of the login decides which halves the page shows, so the address is
    // swapped before the window opens.
    SetLoginAddress(user, "fe80::2");
    std::unique_ptr<CDeviceConfig> window = OpenNetwork(user);
    Ui_DeviceWndConfig& ui = window->Form();
    EXPECT_EQ(ui.m_plineEdit_IPAddress->text(), "fe80::2");
    EXPECT_EQ(ui.m_plineEdit_Gateway->text(), "fe80::1");
    for (QLineEdit* field : { ui.m_plineEdit_IPAddress, ui.m_plineEdit_Mask, ui.m_plineEdit_Gateway })
        EXPECT_TRUE(field->isReadOnly());
    // Gives the save something to write. Finding 8080 on the device proves that the record did go
    // out, so the unchanged IPv4 texts below are not just the result of a skipped write.
    ui.m_plineEdit_HttpPort->setText("8080");
    StoreAndSave(*window);
    const CORLINK_NETCFG_V30 stored = Stored<CORLINK_NETCFG_V30>("dvr", CORLINK_GET_NETCFG_V30);
    EXPECT_EQ(stored.httpPort, 8080);
    EXPECT_STREQ(stored.address.ipv4, "127.0.0.2");
    EXPECT_STREQ(stored.mask.ipv4, "255.255.255.0");
    EXPECT_STREQ(stored.gateway.ipv4, "127.0.0.254");
}

TEST_F(DeviceNetworkPageTest, WorkModesOfTwoCardsWriteTheirRecordOnly)
{
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("dvr", 1, kTwoCards));
    std::unique_ptr<CDeviceConfig> window = OpenNetwork();
    Ui_DeviceWndConfig& ui = window->Form();
    // No bonding on the device: each card apart, both columns.
    EXPECT_EQ(ui.m_pNetWorkModeComboBox->currentIndex(), CDeviceNetworkPage::kMultipleSettings);
    EXPECT_TRUE(ui.m_plineEdit_IPAddress_6->isVisibleTo(ui.tab));
    EXPECT_TRUE(ui.m_pDefaultRouteComboBox->isVisibleTo(ui.tab));
    EXPECT_EQ(ui.m_plineEdit_IPAddress_6->text(), "0.0.0.0");

    // Fault tolerance needs a main card to be chosen but has one shared address, so the main card
    // box appears and the second column goes. Load balancing, set next, hides that box too.
    ui.m_pNetWorkModeComboBox->setCurrentIndex(CDeviceNetworkPage::kFaultTolerant);
    EXPECT_TRUE(ui.m_pMainNicComboBox->isVisibleTo(ui.tab));
    EXPECT_FALSE(ui.m_plineEdit_IPAddress_6->isVisibleTo(ui.tab));
    ui.m_pNetWorkModeComboBox->setCurrentIndex(CDeviceNetworkPage::kLoadBalancing);
    EXPECT_FALSE(ui.m_pMainNicComboBox->isVisibleTo(ui.tab));
    EXPECT_FALSE(ui.m_pcomboBox_NICType->isEnabled());
    // The address fields are filled after the last change of mode, so the values saved are those
    // typed for load balancing.
    ui.m_plineEdit_IPAddress->setText("127.0.0.2");
    ui.m_plineEdit_Mask->setText("255.255.255.0");
    ui.m_plineEdit_Gateway->setText("127.0.0.254");
    CorlinkSim_ClearCallLog();
    StoreAndSave(*window);
    const CORLINK_NETWORK_BONDING bonding = Stored<CORLINK_NETWORK_BONDING>("dvr", CORLINK_GET_NETWORK_BONDING);
    EXPECT_EQ(bonding.workMode, 1);
    EXPECT_EQ(bonding.enabled, 1);
    EXPECT_STREQ(bonding.address.ipv4, "127.0.0.2");
    const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
    // Under bonding the addresses belong to the bonding record, so one write of it is expected and
    // none of the record that holds the cards separately.
    EXPECT_EQ(Calls(log, CORLINK_SET_NETWORK_BONDING), 1);
    EXPECT_EQ(Calls(log, CORLINK_SET_NETCFG_MULTI), 0);
    // A new work mode takes a restart.
    EXPECT_TRUE(window->State().bNeedReboot);
    EXPECT_EQ(m_page->WorkModeShown(), CDeviceNetworkPage::kLoadBalancing);
}

TEST_F(DeviceNetworkPageTest, MultipleSettingsWithOneCardNeverWritesTheSecondEntry)
{
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("dvr", 1, kTwoCards));
    CORLINK_NETCFG_MULTI multi = Stored<CORLINK_NETCFG_MULTI>("dvr", CORLINK_GET_NETCFG_MULTI);
    // The capability document promises two cards while the record counts one. The count in the
    // record wins: the second column stays hidden.
    multi.interfaceCount = 1;
    // A marker in the entry that must not be touched; any write to it from the hidden field would
    // show up in the byte comparison below.
    strcpy(multi.interface[1].address.ipv4, "10.1.1.1");
    strcpy(multi.multicast.ipv6, "ff15:1234:5678:9abc::1");
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", CORLINK_GET_NETCFG_MULTI, -1, &multi, sizeof multi));
    std::unique_ptr<CDeviceConfig> window = OpenNetwork();
    Ui_DeviceWndConfig& ui = window->Form();
    EXPECT_FALSE(ui.m_plineEdit_IPAddress_6->isVisibleTo(ui.tab));
    EXPECT_EQ(ui.m_plineEdit_Multicast->text(), "ff15:1234:5678:9abc::1");
    // Text is put into the hidden field on purpose: storing the widgets must skip it, not copy
    // whatever it holds.
    ui.m_plineEdit_IPAddress_6->setText("10.9.9.9");
    ui.m_plineEdit_IPAddress->setText("127.0.0.3");
    ui.m_plineEdit_Multicast->setText("ff02::1");
    StoreAndSave(*window);
    const CORLINK_NETCFG_MULTI stored = Stored<CORLINK_NETCFG_MULTI>("dvr", CORLINK_GET_NETCFG_MULTI);
    EXPECT_STREQ(stored.interface[0].address.ipv4, "127.0.0.3");
    // The whole entry is compared byte by byte, so a change to any of its fields is caught, not
    // just one to the address.
    EXPECT_EQ(memcmp(&stored.interface[1], &multi.interface[1], sizeof multi.interface[1]), 0);
    EXPECT_STREQ(stored.multicast.ipv6, "ff02::1");
    // 7 is the length of "ff02::1". The bytes after it must be zero although the device's earlier
    // address was 22 characters long.
    EXPECT_TRUE(std::all_of(stored.multicast.ipv6 + 7, stored.multicast.ipv6 + sizeof stored.multicast.ipv6,
                            [](char c) { return c == 0; }));
    EXPECT_STREQ(stored.multicast.ipv4, "0.0.0.0");
}

TEST_F(DeviceNetworkPageTest, AZoneReadOf23HidesTheDstRowAndTheZoneIsNeverWritten)
{
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", CORLINK_GET_ZONEANDDST, 23));
    std::unique_ptr<CDeviceConfig> window = OpenNetwork();
    Ui_DeviceWndConfig& ui = window->Form();
    EXPECT_FALSE(ui.m_pBtnDST->isVisibleTo(ui.tab_2));
    EXPECT_FALSE(ui.m_pLabel_DST->isVisibleTo(ui.tab_2));
    // An unrelated edit makes the save do real work: the network record goes out once, while the
    // zone, which could not be read, is left alone.
    ui.m_plineEdit_HttpPort->setText("81");
    CorlinkSim_ClearCallLog();
    StoreAndSave(*window);
    const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
    EXPECT_EQ(Calls(log, CORLINK_SET_NETCFG_V30), 1);
    EXPECT_EQ(Calls(log, CORLINK_SET_ZONEANDDST), 0);
}

TEST_F(DeviceNetworkPageTest, RebootRulesByFamily)
{
    std::string error;
    ASSERT_TRUE(CorlinkSim_AddDevice(kHallNvr, &error)) << error;
    ASSERT_TRUE(CorlinkSim_AddDevice(kHybridNvr, &error)) << error;
    struct Case {
        const char* name;
        const char* address;
        // A pointer to member lets the table name a field before any window exists; it is applied
        // to the form of the window opened for that case.
        QLineEdit* Ui_DeviceWndConfig::*field;
        const char* typed;
        bool reboot;
    };
    // The Lobby DVR and the hybrid recorder are of the ZK7700 family: their
    // HTTP port applies at once; the small recorder restarts for any change.
    const Case cases[] = {
        { "Hall NVR", "127.0.0.47", &Ui_DeviceWndConfig::m_plineEdit_HttpPort, "8081", true },
        { "Lobby DVR", "127.0.0.2", &Ui_DeviceWndConfig::m_plineEdit_HttpPort, "8081", false },
        { "Hybrid NVR", "127.0.0.48", &Ui_DeviceWndConfig::m_plineEdit_HttpPort, "8081", false },
        { "Hall NVR", "127.0.0.47", &Ui_DeviceWndConfig::m_plineEdit_DevicePort, "8001", true },
        { "Lobby DVR", "127.0.0.2", &Ui_DeviceWndConfig::m_plineEdit_DevicePort, "8001", true },
        { "Hybrid NVR", "127.0.0.48", &Ui_DeviceWndConfig::m_plineEdit_DevicePort, "8001", true },
    };
    for (const Case& entry : cases) {
        std::unique_ptr<CDeviceConfig> window = OpenNetwork(entry.name, entry.address);
        (window->Form().*(entry.field))->setText(entry.typed);
        StoreAndSave(*window);
        // A default result means that no item failed. Without this check a refused save could pass
        // for a change that needs no restart.
        EXPECT_TRUE(window->State().saveResult == decltype(window->State().saveResult) {}) << entry.name;
        EXPECT_EQ(window->State().bNeedReboot, entry.reboot) << entry.name << " " << entry.typed;
    }
}

TEST_F(DeviceNetworkPageTest, EachSavedItemLogsItsText)
{
    std::unique_ptr<CDeviceConfig> window = OpenNetwork();
    window->Form().m_plineEdit_HttpPort->setText("8082");
    window->Form().m_plineEdit_RtspPort->setText("1554");
    // The interval is changed relative to the value read, so it differs from the device whatever
    // that value is.
    m_page->NTP().Edited().interval += 1;
    m_page->DDNS().Edited().enabled = 1;
    m_page->Email().Edited().account[0] = 7;
    m_page->Wifi().Edited().ipAddress[0] = 1;
    StoreAndSave(*window);
    EXPECT_TRUE(window->State().saveResult == decltype(window->State().saveResult) {});
    // A multiset ignores the order of the rows but counts them, so an item logged twice fails the
    // comparison. Network and RTSP share the type 1204 and are told apart by their text alone.
    std::multiset<std::pair<int, std::string>> logs;
    for (const Log& row : DeviceParamLogs())
        logs.insert({ int(row.LogType), std::string(row.Content) });
    const std::multiset<std::pair<int, std::string>> expected = { { 1204, "Net Param Configuration" },
        { 1204, "RTSP Param Configuration" }, { 1205, "NTP Param Configuration" },
        { 1206, "Email Param Configuration" }, { 1207, "DDNS Param Configuration" },
        { 1208, "WIFI Param Configuration" } };
    EXPECT_EQ(logs, expected);
    CORLINK_RTSPCFG rtsp {};
    // RTSP is read through its own SDK call, not by a configuration command, so the Stored helper
    // is not used for it.
    ASSERT_TRUE(CORLINK_GetRtspConfig(window->State().userId, 0, &rtsp, sizeof rtsp));
    EXPECT_EQ(rtsp.rtspPort, 1554);
}

TEST_F(DeviceNetworkPageTest, OpenersTellUnsupportedItemsAndHandCopiesBack)
{
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", CORLINK_GET_NTPCFG, 23));
    std::unique_ptr<CDeviceConfig> window = OpenNetwork();
    Ui_DeviceWndConfig& ui = window->Form();
    {
        // The block ends the watch before the next part. Left alive, its timer would also close
        // the dialogs that the rest of the test wants to answer.
        ModalWatch watch;
        ui.pNTPBtn->click();
        EXPECT_FALSE(watch.Seen());
        EXPECT_TRUE(WaitForUi([] { return Toast() == "Device not support NTP config."; }, 2000))
            << Toast().toStdString();
    }

    // PPPoE on takes DHCP from both cards; off gives it back.
    for (uint32_t enabled : { 1u, 0u }) {
        // The answer has to be armed before the click, because the click does not return until the
        // dialog is done. The value 1 is Qt's accepted result and 0 its rejected one.
        AnswerNextModal<CPPPOESettings>([enabled](CPPPOESettings* dialog) {
            dialog->m_PPPOECfg.enabled = enabled;
            strcpy(dialog->m_PPPOECfg.userName, "dialer");
            dialog->done(1);
        });
        ui.pPPOEBtn->click();
        EXPECT_EQ(ui.m_pcheckBox_ObtainAuto->isEnabled(), enabled == 0);
        EXPECT_EQ(ui.m_pcheckBox_ObtainAuto_6->isEnabled(), enabled == 0);
        EXPECT_EQ(m_page->NetCfg().Edited().pppoe.enabled, enabled);
        EXPECT_STREQ(m_page->NetCfg().Edited().pppoe.userName, "dialer");
    }

    // DDNS: with no edit pending the dialog shows the device's own record,
    // read again; an accepted edit stays through a cancelled reopening and
    // a change on the device, until the window saves it.
    CORLINK_DDNSPARA_V30 device = Stored<CORLINK_DDNSPARA_V30>("dvr", CORLINK_GET_DDNSCFG_V30);
    strcpy(device.entry[1].server, "members.example.sim");
    // The device changes after the page has read it, so the page's copy is out of date. If the
    // dialog shows this server, the record was read again on opening.
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", CORLINK_GET_DDNSCFG_V30, -1, &device, sizeof device));
    CORLINK_DDNSPARA_V30 shown {};
    // Copies what the dialog was given and then cancels it, so looking changes nothing. It serves
    // twice: before any edit and after the pending one.
    const auto look = [&shown](CDDNSSettings* dialog) {
        shown = dialog->m_DDNSPara;
        dialog->done(0);
    };
    AnswerNextModal<CDDNSSettings>(look);
    ui.pDDNSBtn->click();
    EXPECT_EQ(memcmp(&shown, &device, sizeof device), 0);
    // The fresh read must renew the original along with the edited copy; otherwise the device's
    // own change would look like an edit of the user's.
    EXPECT_FALSE(m_page->DDNS().Differs());

    AnswerNextModal<CDDNSSettings>([](CDDNSSettings* dialog) {
        dialog->m_DDNSPara.enabled = 1;
        strcpy(dialog->m_DDNSPara.entry[0].domain, "gate.example.sim");
        dialog->done(1);
    });
    ui.pDDNSBtn->click();
    EXPECT_EQ(m_page->DDNS().Edited().enabled, 1);
    // A changed type followed by a cancel: the dialog works on its own copy, so the 3 must not
    // reach the page's record.
    AnswerNextModal<CDDNSSettings>([](CDDNSSettings* dialog) {
        dialog->m_DDNSPara.type = 3;
        dialog->done(0);
    });
    ui.pDDNSBtn->click();
    strcpy(device.entry[1].server, "other.example.sim");
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", CORLINK_GET_DDNSCFG_V30, -1, &device, sizeof device));
    AnswerNextModal<CDDNSSettings>(look);
    ui.pDDNSBtn->click();
    // The edit accepted earlier is still there although the device has changed since, which shows
    // that a pending edit suppresses the fresh read. It also still differs, so the next save will
    // send it.
    EXPECT_EQ(shown.enabled, 1);
    EXPECT_STREQ(shown.entry[0].domain, "gate.example.sim");
    EXPECT_NE(shown.type, 3);
    EXPECT_TRUE(m_page->DDNS().Differs());
}

TEST_F(DeviceNetworkPageTest, SnmpWithoutVersionsGetsThreeFalseFlags)
{
    std::string error;
    ASSERT_TRUE(CorlinkSim_AddDevice(kHallNvr, &error)) << error;
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("hall", 1,
        "<BasicCapability version=\"2.0\"><SoftwareCapability><SNMPSupport>1</SNMPSupport></SoftwareCapability>"
        "</BasicCapability>"));
    std::unique_ptr<CDeviceConfig> window = OpenNetwork("Hall NVR", "127.0.0.47");
    // The vector starts empty, so the comparison with three false flags also fails if no dialog
    // came up at all.
    std::vector<bool> flags;
    QSize size;
    AnswerNextModal<CSNMPSettings>([&](CSNMPSettings* dialog) {
        flags = { dialog->m_bVersion1, dialog->m_bVersion2, dialog->m_bVersion3 };
        size = dialog->size();
        dialog->done(0);
    });
    window->Form().m_pSnmpBtn->click();
    EXPECT_EQ(flags, std::vector<bool>({ false, false, false }));
    EXPECT_NE(size, QSize(440, 660));
}

TEST_F(DeviceNetworkPageTest, ARefusedWriteIsReportedKeepsTheFieldsAndGoesAgain)
{
    std::unique_ptr<CDeviceConfig> window = OpenNetwork();
    Ui_DeviceWndConfig& ui = window->Form();
    struct Case {
        uint32_t command;
        const char* word;
    };
    for (const Case& entry : { Case { CORLINK_SET_NETCFG_V30, "Network " }, Case { CORLINK_SET_WIFI_CFG, "Wifi " } }) {
        // The refusal is armed after the window has read its values and touches the write command
        // only.
        ASSERT_TRUE(CorlinkSim_FailCommand("dvr", entry.command, 17));
        ui.m_plineEdit_HttpPort->setText("8090");
        if (entry.command == CORLINK_SET_WIFI_CFG)
            m_page->Wifi().Edited().ipAddress[0] = 3;
        // Old events are dropped so that the wait below ends with the report of this save and not
        // an earlier one.
        m_events.clear();
        // the Wi-Fi written asks to reboot: no
        ModalWatch watch;
        window->ClickSaveBtn();
        ASSERT_TRUE(WaitForUi([this] { return !m_events.empty(); }, 2000));
        EXPECT_TRUE(m_events.back().contains(QStringLiteral("Save failed! Error item:") + entry.word))
            << m_events.back().toStdString();
        EXPECT_EQ(ui.m_plineEdit_HttpPort->text(), "8090");
        // Code 0 lifts the refusal. The click that follows sends the item again with nothing
        // retyped, which shows that the refused edit was still pending.
        ASSERT_TRUE(CorlinkSim_FailCommand("dvr", entry.command, 0));
        CorlinkSim_ClearCallLog();
        window->ClickSaveBtn();
        EXPECT_EQ(Calls(CorlinkSim_CallLog(), entry.command), 1);
        // Puts the port and the Wi-Fi byte back and saves, so that in the next pass typing 8090 is
        // a change again.
        ui.m_plineEdit_HttpPort->setText("80");
        m_page->Wifi().Edited().ipAddress[0] = 0;
        window->ClickSaveBtn();
    }
}

// Opens a service dialog from its button, types into it as the user would
// and confirms it.
template <class Dialog> void EditThrough(QPushButton* button, std::function<void(Dialog&)> edit)
{
    // Set inside the dialog's handler, which runs during the click, so it is final when the click
    // returns. It stays false if no dialog of this type was answered.
    bool accepted = false;
    AnswerNextModal<Dialog>([&](Dialog* dialog) {
        edit(*dialog);
        accepted = ConfirmSettings(*dialog).accepted;
        // A dialog that refuses its input stays open and the click would never return, so it is
        // closed here and the test fails on the expectation instead.
        if (!accepted)
            dialog->reject();
    });
    button->click();
    EXPECT_TRUE(accepted) << Dialog::staticMetaObject.className();
}

TEST_F(DeviceNetworkPageTest, ServiceEditsReachTheDeviceAndARefusedOneIsKept)
{
    std::unique_ptr<CDeviceConfig> window = OpenNetwork();
    Ui_DeviceWndConfig& ui = window->Form();
    // The widgets are found by object name, so renaming one in the dialog's form makes the lookup
    // return null here.
    EditThrough<CNTPSettings>(ui.pNTPBtn, [](CNTPSettings& d) {
        d.findChild<QCheckBox*>("m_pcheckBox_Enable")->setChecked(true);
        d.findChild<QLineEdit*>("m_plineEdit_Server")->setText("ntp.zelvio.sim");
        d.findChild<QLineEdit*>("m_plineEdit_Port")->setText("123");
        d.findChild<QLineEdit*>("m_plineEdit_Time")->setText("90");
    });
    EditThrough<CDDNSSettings>(ui.pDDNSBtn, [](CDDNSSettings& d) {
        d.findChild<QCheckBox*>("m_pcheckBox_EnableDDNS")->setChecked(true);
        d.findChild<QLineEdit*>("m_plineEdit_ServerName")->setText("ddns.zelvio.sim");
        d.findChild<QLineEdit*>("m_plineEdit_Domain")->setText("lobby");
    });
    EditThrough<CDSTSettings>(ui.m_pBtnDST, [](CDSTSettings& d) {
        d.findChild<QCheckBox*>("m_pChkBoxEnableDST")->setChecked(true);
        d.findChild<QComboBox*>("m_pStartMonthComboBox")->setCurrentIndex(2);
        d.findChild<QComboBox*>("m_pEndMonthComboBox")->setCurrentIndex(9);
    });
    EditThrough<CPPPOESettings>(ui.pPPOEBtn, [](CPPPOESettings& d) {
        d.findChild<QCheckBox*>("m_pcheckBox_Enable")->setChecked(true);
        d.findChild<QLineEdit*>("m_plineEdit_User")->setText("dialer");
        d.findChild<QLineEdit*>("m_plineEdit_Password")->setText("Fake-dial-1");
        d.findChild<QLineEdit*>("m_plineEdit_ConfirmPassword")->setText("Fake-dial-1");
    });
    // Only NTP is refused, so the other three edits show that one failed item does not hold back
    // the rest of the save.
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", CORLINK_SET_NTPCFG, 17));
    m_events.clear();
    {
        ModalWatch watch;  // the PPPoE change asks to reboot: no
        window->ClickSaveBtn();
    }
    ASSERT_TRUE(WaitForUi([this] { return !m_events.empty(); }, 2000));
    // The text ends right after the one name, so no other item is reported as failed.
    EXPECT_TRUE(m_events.back().endsWith("Save failed! Error item:NTP ")) << m_events.back().toStdString();
    const CORLINK_DDNSPARA_V30 ddns = Stored<CORLINK_DDNSPARA_V30>("dvr", CORLINK_GET_DDNSCFG_V30);
    EXPECT_EQ(ddns.enabled, 1);
    EXPECT_STREQ(ddns.entry[0].server, "ddns.zelvio.sim");
    const CORLINK_ZONEANDDST zone = Stored<CORLINK_ZONEANDDST>("dvr", CORLINK_GET_ZONEANDDST);
    EXPECT_EQ(zone.dstEnabled, 1);
    // The stored month equals the index of the combo box with nothing added: index 2 is kept as 2
    // and index 9 as 9.
    EXPECT_EQ(zone.begin.month, 2);
    EXPECT_EQ(zone.end.month, 9);
    const CORLINK_NETCFG_V30 net = Stored<CORLINK_NETCFG_V30>("dvr", CORLINK_GET_NETCFG_V30);
    EXPECT_EQ(net.pppoe.enabled, 1u);
    EXPECT_STREQ(net.pppoe.userName, "dialer");
    // The 11 bytes are the length of the typed text; the comparison leaves out whatever follows
    // them in the field.
    EXPECT_EQ(memcmp(net.pppoe.password, "Fake-dial-1", 11), 0);
    // The refused item keeps its edit and goes with the next save.
    EXPECT_TRUE(m_page->NTP().Differs());
    EXPECT_STREQ(m_page->NTP().Edited().server, "ntp.zelvio.sim");
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", CORLINK_SET_NTPCFG, 0));
    {
        ModalWatch watch;
        window->ClickSaveBtn();
    }
    // Nothing was typed between the two saves, so these values can only come from the edit that
    // was kept when the first one was refused.
    const CORLINK_NTPPARA ntp = Stored<CORLINK_NTPPARA>("dvr", CORLINK_GET_NTPCFG);
    EXPECT_STREQ(ntp.server, "ntp.zelvio.sim");
    EXPECT_EQ(ntp.port, 123);
    EXPECT_EQ(ntp.interval, 90);
    EXPECT_EQ(ntp.enabled, 1);
}

}  // namespace
}  // namespace ZelvioTest
