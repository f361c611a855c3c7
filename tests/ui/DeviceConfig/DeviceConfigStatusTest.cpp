#include "DeviceConfig/DeviceConfigFixture.h"

#include "Event/CCustomEvent.h"
#include "UiTestSupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <atomic>

namespace ZelvioTest {
namespace {

class DeviceConfigStatusTest : public DeviceConfigTest {};

// Whether the widget would show once its window does.
bool StatusRowShown(const QWidget* widget)
{
    return !widget->isHidden();
}

}  // namespace

TEST_F(DeviceConfigStatusTest, ThePageShowsTheDeviceAndItsTwoCardsApart)
{
    ASSERT_TRUE(CorlinkSim_SetFlowRates("rec", 0, 512, 64));
    ASSERT_TRUE(CorlinkSim_SetFlowRates("rec", 1, 1024, 128));
    CorlinkSim_SetFlowTestPeriod(5);
    const int user = LogIn("rec", "127.0.0.41");
    CDeviceConfig window(user, nullptr, {});
    ASSERT_TRUE(window.ShowDeviceInfo());
    const Ui_DeviceWndConfig& ui = window.Form();
    EXPECT_EQ(ui.m_plineEdit_DeviceType->text(), "DVR-4P4");
    EXPECT_EQ(ui.m_plineEdit_ChannelNumber->text(), "4");
    EXPECT_EQ(ui.m_plineEdit_HDDNumber->text(), "2");
    EXPECT_EQ(ui.m_plineEdit_AlarmInNumber->text(), "4");
    EXPECT_EQ(ui.m_plineEdit_AlarmOutNumber->text(), "2");
    EXPECT_FALSE(ui.m_plineEdit_ChannelNumber->isEnabled());
    EXPECT_TRUE(ui.m_plineEdit_SerialNumber->isReadOnly());
    EXPECT_EQ(ui.m_plineEdit_SerialNumber->text(), "ZV-C-REC");
    EXPECT_EQ(ui.m_plabel_Version->text(), "V4.1 build 251201");
    EXPECT_EQ(ui.m_plabel_EncodeVersion->text(), "V2.1 build 240630");
    EXPECT_EQ(ui.m_plabel_PanelVersion->text(), "V3");
    EXPECT_EQ(ui.m_plabel_HardwareVersion->text(), "0x100");

    // Two cards without bonding: LAN2's test starts first.
    EXPECT_EQ(CorlinkSim_FlowTestInterfaces("rec"), (std::vector<int32_t> { 1, 0 }));
    EXPECT_NE(window.FlowTestHandle(0), -1);
    EXPECT_NE(window.FlowTestHandle(1), -1);
    EXPECT_EQ(ui.label_36->text(), "LAN1:");
    for (const QWidget* row : { static_cast<const QWidget*>(ui.label_36), static_cast<const QWidget*>(ui.label_37),
                                static_cast<const QWidget*>(ui.m_pLan2FlowLable), static_cast<const QWidget*>(ui.label_42) })
        EXPECT_TRUE(StatusRowShown(row)) << row->objectName().toStdString();
    ASSERT_TRUE(WaitForUi([&] { return ui.m_pLan1FlowLable->text() == "Send:512kbps"; }));
    EXPECT_EQ(ui.label_41->text(), "Rev:64kbps");
    ASSERT_TRUE(WaitForUi([&] { return ui.m_pLan2FlowLable->text() == "Send:1024kbps"; }));
    EXPECT_EQ(ui.label_42->text(), "Rev:128kbps");

    // Events of other types change nothing.
    const QString before = ui.m_pLan1FlowLable->text();
    CorlinkSim_SetFlowTestPeriod(0);
    ASSERT_TRUE(CorlinkSim_SetFlowRates("rec", 0, 7, 7));
    for (int type : { 1099, 1104 }) {
        qZelvio::CCustomEvent event(type);
        event.SetData(QStringLiteral("9"), CDeviceConfig::kSendRateRole);
        QCoreApplication::sendEvent(&window, &event);
    }
    EXPECT_EQ(ui.m_pLan1FlowLable->text(), before);

    window.StopNetworkFlowTest();
    EXPECT_EQ(window.FlowTestHandle(0), -1);
    EXPECT_EQ(window.FlowTestHandle(1), -1);
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 0);
}

TEST_F(DeviceConfigStatusTest, BondingNetworkStatusAndFailedStartsDecideTheTests)
{
    {
        // Bonded: one test on the pair, whatever the card count says.
        const int user = LogIn("bond", "127.0.0.42");
        CDeviceConfig window(user, nullptr, {});
        ASSERT_TRUE(window.ShowDeviceInfo());
        EXPECT_EQ(CorlinkSim_FlowTestInterfaces("bond"), (std::vector<int32_t> { CORLINK_FLOW_BONDED_INTERFACE }));
        EXPECT_EQ(window.Form().label_36->text(), "bonding:");
        EXPECT_TRUE(window.Form().label_37->isHidden());
        EXPECT_EQ(window.FlowTestHandle(1), -1);
    }
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 0) << "the destructor stops its tests";
    {
        // No network status: no rows, no test; a full serial is whole.
        const int user = LogIn("plain", "127.0.0.43");
        CDeviceConfig window(user, nullptr, {});
        ASSERT_TRUE(window.ShowDeviceInfo());
        EXPECT_EQ(CorlinkSim_FlowTestCount(), 0);
        for (const QWidget* row : { static_cast<const QWidget*>(window.Form().label_36),
                                    static_cast<const QWidget*>(window.Form().m_pLan1FlowLable),
                                    static_cast<const QWidget*>(window.Form().label_37),
                                    static_cast<const QWidget*>(window.Form().m_pLan2FlowLable) })
            EXPECT_TRUE(row->isHidden()) << row->objectName().toStdString();
        EXPECT_EQ(window.Form().m_plineEdit_SerialNumber->text().toStdString(), kFullSerial);
        EXPECT_EQ(window.Form().m_plineEdit_DeviceType->text(), "");
    }
    {
        // Starts refused: no handle, and the rows' names go.
        ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_StartNetworkFlowTest", 17));
        const int user = LogIn("rec", "127.0.0.41");
        CDeviceConfig failing(user, nullptr, {});
        ASSERT_TRUE(failing.ShowDeviceInfo());
        EXPECT_EQ(failing.FlowTestHandle(0), -1);
        EXPECT_EQ(failing.FlowTestHandle(1), -1);
        EXPECT_TRUE(failing.Form().label_36->isHidden());
        EXPECT_TRUE(failing.Form().m_pLan1FlowLable->isHidden());
        EXPECT_TRUE(failing.Form().label_37->isHidden());
        ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_StartNetworkFlowTest", 0));
    }
    {
        // 2301 shows the type, serial, firmware and traffic only.
        const int user = LogIn("nvr", "127.0.0.44");
        CDeviceConfig window(user, nullptr, {});
        ASSERT_TRUE(window.ShowDeviceInfo());
        const Ui_DeviceWndConfig& ui = window.Form();
        for (const QWidget* hidden : { static_cast<const QWidget*>(ui.m_plineEdit_ChannelNumber),
                                       static_cast<const QWidget*>(ui.label_9),
                                       static_cast<const QWidget*>(ui.m_plabel_PanelVersion),
                                       static_cast<const QWidget*>(ui.m_plabel_HardwareVersion),
                                       static_cast<const QWidget*>(ui.m_plabel_EncodeVersion) })
            EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
        EXPECT_FALSE(ui.m_plineEdit_DeviceType->isHidden());
        EXPECT_FALSE(ui.m_plabel_Version->isHidden());
    }
}

TEST_F(DeviceConfigStatusTest, ClosingAmidFastReportsLeavesNoCallbackBehind)
{
    CorlinkSim_SetFlowTestPeriod(1);
    const int user = LogIn("rec", "127.0.0.41");
    DeviceConfigPagesSeen seen;
    for (int round = 0; round < 3; ++round) {
        auto window = std::make_unique<CDeviceConfig>(user, nullptr, CountingPages(seen, { 1, 8 }));
        ASSERT_TRUE(window->ShowDeviceInfo());
        ASSERT_TRUE(WaitForUi([&] { return !window->Form().label_42->text().isEmpty(); }));
        if (round == 0) {
            window->OnClose();
            EXPECT_EQ(CorlinkSim_FlowTestCount(), 0);
            EXPECT_EQ(seen.stops[8], 1) << "each page is stopped on closing";
        }
        // Reports still queued go with the window; none comes after it.
        window.reset();
        EXPECT_EQ(CorlinkSim_FlowTestCount(), 0);
        QCoreApplication::processEvents();
    }
    EXPECT_GE(seen.stops[1], 3);
}

}  // namespace ZelvioTest
