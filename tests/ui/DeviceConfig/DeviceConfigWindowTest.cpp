#include "DeviceConfig/DeviceConfigFixture.h"

#include "DeviceConfig/DeviceConfigPages.h"
#include "Event/CCustomEvent.h"
#include "Public/CPathComboBox.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"

#include "Log/LogService.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace ZelvioTest {
namespace {

class DeviceConfigWindowTest : public DeviceConfigTest {};

// The texts of the shown rows' list items.
QStringList DeviceConfigRowTexts(CDeviceConfig& window)
{
    QStringList texts;
    for (int row = 0; row < window.Form().m_pListWidget->count(); ++row)
        texts << window.Form().m_pListWidget->item(row)->text();
    return texts;
}

}  // namespace

TEST_F(DeviceConfigWindowTest, TheWindowIsBuiltReadingOnlyTheUserList)
{
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    CorlinkSim_ClearCallLog();
    DeviceConfigPagesSeen seen;
    CDeviceConfig window(user, nullptr, AllCountingPages(seen));

    EXPECT_EQ(window.size(), QSize(900, 660));
    EXPECT_EQ(DeviceConfigRowTexts(window),
              QStringList({ "Status", "General", "Channels", "Network", "Alarm", "User", "HDD", "Exception", "Files",
                            "Log", "Holiday", "Other", "ZeroChannel", "Resource User", "ATM" }));
    EXPECT_EQ(window.Form().m_pStackedWidget->currentIndex(), 0);
    EXPECT_EQ(window.Form().m_pListWidget->currentRow(), 0);
    const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].command, uint32_t(CORLINK_GET_USERCFG_V30));
    EXPECT_STREQ(window.State().users.Loaded().user[0].userName, "admin");
    EXPECT_TRUE(seen.firstSelections.empty());
    EXPECT_EQ(window.GetDevName(), "rec");
    // Saving and the maintenance buttons are offered.
    EXPECT_TRUE(window.Form().m_pSaveBtn->isEnabled());
    EXPECT_TRUE(window.Form().m_pRebootBtn->isEnabled());
    EXPECT_TRUE(window.Form().m_plabel_Dist_RW->isHidden());

    // Row n opens page n.
    for (int row = CDeviceConfig::kRowCount - 1; row >= 0; --row) {
        window.Form().m_pListWidget->setCurrentRow(row);
        EXPECT_EQ(window.Form().m_pStackedWidget->currentIndex(), row);
    }

    // A user id whose device went builds, empty, and has no name.
    CDeviceConfig gone(4711, nullptr, {});
    EXPECT_EQ(gone.GetDevName(), "");
    EXPECT_FALSE(gone.IsIpv6Login());
    EXPECT_EQ(gone.State().users.Loaded().user[0].userName[0], 0);
    EXPECT_FALSE(gone.ShowDeviceInfo());
}

// The form's size is the least the window takes: each page and tab, as the
// recorder fills it, lies in it with no row laid over another, no field under
// its neighbour and no caption cut in height.
TEST_F(DeviceConfigWindowTest, EveryPageAndTabFitsTheWindow)
{
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    CDeviceConfig window(user, nullptr, DeviceConfigPages());
    ASSERT_TRUE(window.ShowDeviceInfo());
    window.show();
    ASSERT_TRUE(WaitForUi([&] { return window.isVisible(); }));
    for (const int row : { CDeviceConfig::kRowNetwork, CDeviceConfig::kRowAlarm, CDeviceConfig::kRowFiles,
                           CDeviceConfig::kRowLog, CDeviceConfig::kRowOther }) {
        window.Form().m_pListWidget->setCurrentRow(row);
        ASSERT_TRUE(window.IsRowRead(row)) << row;
        // A long upgrade file's path keeps its field's width: the Upgrade
        // button beside it stays clear.
        if (row == CDeviceConfig::kRowOther) {
            window.Form().m_pcomboBox_Updatefile->clear();
            window.Form().m_pcomboBox_Updatefile->addItem(
                QStringLiteral("/tmp/zelvio-app-tCk58T/test18/tmp/zelvio-test-B9MUrX/firmware/digicap-5.4.0.dav"));
        }
        QWidget* page = window.Form().m_pStackedWidget->currentWidget();
        const QList<QTabWidget*> tabs = page->findChildren<QTabWidget*>();
        const int count = tabs.isEmpty() ? 1 : tabs.first()->count();
        for (int tab = 0; tab < count; ++tab) {
            if (!tabs.isEmpty())
                tabs.first()->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            SCOPED_TRACE(testing::Message() << "row " << row << ", tab " << tab);
            ExpectTextsFit(window);
        }
    }
    // Grown to its pages, never under the form's size.
    EXPECT_GE(window.width(), 900);
    EXPECT_GE(window.height(), 660);
}

TEST_F(DeviceConfigWindowTest, ARowIsReadOnceAndKeepsItsEdits)
{
    const int user = LogIn("rec", "127.0.0.41");
    DeviceConfigPagesSeen seen;
    CDeviceConfig window(user, nullptr, CountingPages(seen, { 1, 13 }));
    ASSERT_TRUE(window.ShowDeviceInfo());
    // Rows without a page are not offered.
    EXPECT_EQ(ShownRows(window), (std::vector<int> { 0, 1, 13 }));

    QListWidget* list = window.Form().m_pListWidget;
    CorlinkSim_ClearCallLog();
    list->setCurrentRow(0);
    window.ClickDeviceConfigSlot(0);
    EXPECT_TRUE(CorlinkSim_CallLog().empty()) << "the Status row reads nothing";

    list->setCurrentRow(1);
    EXPECT_EQ(seen.firstSelections[1], 1);
    EXPECT_EQ(window.Form().m_plineEdit_DeviceName->text(), "As read");
    window.Form().m_plineEdit_DeviceName->setText(QStringLiteral("Typed"));
    list->setCurrentRow(13);
    list->setCurrentRow(1);
    EXPECT_EQ(seen.firstSelections[1], 1);
    EXPECT_EQ(seen.firstSelections[13], 1);
    EXPECT_EQ(window.Form().m_plineEdit_DeviceName->text(), "Typed");

    // The slot runs a row's step without switching, once.
    CDeviceConfig other(user, nullptr, CountingPages(seen, { 1 }));
    ASSERT_TRUE(other.ShowDeviceInfo());
    EXPECT_TRUE(other.ChangePagetoGeneral());
    EXPECT_TRUE(other.ChangePagetoGeneral());
    EXPECT_EQ(seen.firstSelections[1], 2);
    EXPECT_TRUE(other.IsRowRead(CDeviceConfig::kRowGeneral));
    EXPECT_EQ(other.Form().m_pStackedWidget->currentIndex(), 0);
    // A row without a page runs nothing.
    EXPECT_TRUE(other.ChangePagetoUser());
    EXPECT_FALSE(other.IsRowRead(CDeviceConfig::kRowUser));
}

TEST_F(DeviceConfigWindowTest, ReturnEnterAndSelectSaveAndEscapeDoesNotClose)
{
    const int user = LogIn("rec", "127.0.0.41");
    CDeviceConfig window(user, nullptr, {});
    ASSERT_TRUE(window.ShowDeviceInfo());
    window.show();
    for (int key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Select, Qt::Key_Escape }) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        EXPECT_TRUE(window.isVisible()) << key;
    }
    // The frame's close button goes through the window's own close.
    auto* close = window.findChild<QPushButton*>(QStringLiteral("m_pCloseBtn"));
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(DeviceConfigWindowTest, TheFirstLoadDecidesTheRows)
{
    DeviceConfigPagesSeen seen;
    const int rec = LogIn("rec", "127.0.0.41");

    // The basic configuration refused: nothing else is asked.
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_GET_DEVICECFG_V40, 23));
    {
        CDeviceConfig window(rec, nullptr, AllCountingPages(seen));
        CorlinkSim_ClearCallLog();
        EXPECT_FALSE(window.ShowDeviceInfo());
        const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].command, uint32_t(CORLINK_GET_DEVICECFG_V40));
        EXPECT_FALSE(window.State().ipParaV40.Allocated());
    }
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_GET_DEVICECFG_V40, 0));

    // Every channel's ability is asked; a failed IP read leaves channel 1 first.
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_GET_IPPARACFG_V40, 23));
    {
        CDeviceConfig window(rec, nullptr, AllCountingPages(seen));
        CorlinkSim_ClearCallLog();
        ASSERT_TRUE(window.ShowDeviceInfo());
        const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const CorlinkSim_Call& call) {
            return call.function == "CORLINK_GetDeviceAbility" && call.command == 11;
        }), CDeviceConfigState::kChannelAbilities);
        EXPECT_FALSE(window.State().bIpParaOk);
        EXPECT_EQ(window.State().iStartDChan, 1);
        EXPECT_EQ(window.State().iAnalogChanNum, 0);
        EXPECT_EQ(window.State().devCfgV40.Loaded().deviceType, 186);
        EXPECT_FALSE(window.State().devCfgV40.Differs());
        // 186: holidays, resource use; alarms from its inputs; no ATM, no channels.
        EXPECT_EQ(ShownRows(window), (std::vector<int> { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13 }));
        EXPECT_TRUE(seen.firstSelections.empty()) << "the first load reads no page";
    }
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_GET_IPPARACFG_V40, 0));
    {
        CDeviceConfig window(rec, nullptr, {});
        ASSERT_TRUE(window.ShowDeviceInfo());
        EXPECT_TRUE(window.State().bIpParaOk);
        EXPECT_EQ(window.State().iAnalogChanNum, 4);
        EXPECT_EQ(window.State().iStartDChan, 33);
    }
}

// A device that supports no channel ability refuses all 64 asks; the log
// says so once per window, as information, and every line is English.
TEST_F(DeviceConfigWindowTest, ARefusedChannelAbilityIsLoggedOncePerWindowAsInformation)
{
    const int rec = LogIn("rec", "127.0.0.41");
    ASSERT_TRUE(CorlinkSim_FailAbility("rec", 11, 23));
    TempDir logs;
    EnableTarget(LOG_FILE, logs.Dir().c_str(), 0, 0);
    AdjustLogLevel(INF);
    for (int opening = 0; opening < 2; ++opening) {
        CDeviceConfig window(rec, nullptr, {});
        ASSERT_TRUE(window.ShowDeviceInfo());
    }
    DisableTarget(LOG_FILE);
    CorlinkSim_FailAbility("rec", 11, 0);
    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(logs.Path()))
        log += ReadFile(entry.path());
    std::vector<std::string> refusals;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return (unsigned char)c < 0x80; })) << line;
        if (line.find("GetDynChannelAbility") != std::string::npos)
            refusals.push_back(line.substr(line.find("] ") - 3));
    }
    const std::string once = "INF] [ov]failure to CCapabilityApp::GetDynChannelAbility, userID = [" + std::to_string(rec)
        + "], error code = [23]\r";
    EXPECT_EQ(refusals, std::vector<std::string>({ once, once }));
}

TEST_F(DeviceConfigWindowTest, TypesAndCapabilitiesHideRowsButtonsAndFields)
{
    DeviceConfigPagesSeen seen;
    struct Case {
        const char* what;
        const char* id;
        const char* address;
        std::function<void()> arrange;
        bool alarmRow;
        bool zeroRow;
        bool scaleHidden;
    };
    CORLINK_IPALARMOUTCFG bound {};
    bound.size = sizeof bound;
    bound.output[5].ipDeviceId = 2;
    const Case cases[] = {
        { "2301 without a bound IP output", "nvr", "127.0.0.44", [] {}, false, false, false },
        { "2301 with one", "nvr", "127.0.0.44",
          [&bound] { ASSERT_TRUE(CorlinkSim_SetConfig("nvr", CORLINK_GET_IPALARMOUTCFG, 0, &bound, sizeof bound)); },
          true, false, false },
        { "2301 with one, but no IP parameters", "nvr", "127.0.0.44",
          [] { ASSERT_TRUE(CorlinkSim_FailCommand("nvr", CORLINK_GET_IPPARACFG_V40, 23)); }, false, false, false },
        { "no alarms, no capability", "plain", "127.0.0.43", [] {}, false, true, false },
        { "ZeroChanNumber 0 beats a zero channel", "plain", "127.0.0.43",
          [] {
              ASSERT_TRUE(CorlinkSim_SetAbilityDocument("plain", 1,
                  "<BasicCapability version=\"2.0\"><SoftwareCapability><ZeroChanNumber>0</ZeroChanNumber>"
                  "<VideoOutScaleConfig>false</VideoOutScaleConfig></SoftwareCapability></BasicCapability>"));
          },
          false, false, true },
        { "a wireless alarm only", "plain", "127.0.0.43",
          [] {
              ASSERT_TRUE(CorlinkSim_SetAbilityDocument("plain", 10,
                  "<AlarmAbility version=\"2.0\"><channelEntry><channelID>1</channelID><wirelessAlarm>"
                  "<enabled opt=\"true,false\"/></wirelessAlarm></channelEntry></AlarmAbility>"));
          },
          true, false, true },
    };
    std::map<std::string, int> users;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        if (!users.count(c.id))
            users[c.id] = LogIn(c.id, c.address);
        const int user = users[c.id];
        CDeviceConfig window(user, nullptr, AllCountingPages(seen));
        ASSERT_TRUE(window.ShowDeviceInfo());
        EXPECT_EQ(!RowHidden(window, CDeviceConfig::kRowAlarm), c.alarmRow);
        EXPECT_EQ(!RowHidden(window, CDeviceConfig::kRowZeroChannel), c.zeroRow);
        const Ui_DeviceWndConfig& ui = window.Form();
        const bool type2301 = std::string(c.id) == "nvr";
        EXPECT_EQ(RowHidden(window, CDeviceConfig::kRowOther), type2301);
        EXPECT_EQ(ui.m_pDefaultBtn->isHidden(), type2301);
        EXPECT_EQ(ui.m_pImportCfgBtn->isHidden(), type2301);
        EXPECT_EQ(ui.m_pExportCfgBtn->isHidden(), type2301);
        EXPECT_EQ(ui.m_plineEdit_DeviceNumber->isHidden(), type2301);
        EXPECT_EQ(ui.label_2->isHidden(), type2301);
        EXPECT_EQ(ui.m_pStatusInfoLabel->text().contains("including device type"), !type2301);
        EXPECT_EQ(ui.m_pGeneralInfoLabel->text().contains("(e.g., device name"), !type2301);
        EXPECT_EQ(ui.m_pChannelInfoLabel->text().contains("(e.g., enable/disable"), !type2301);
        EXPECT_TRUE(ui.m_pGeneralInfoLabel->text().contains("Configure general parameters of device "));
        EXPECT_EQ(ui.m_pcomboBox_MainScale->isHidden(), c.scaleHidden);
        EXPECT_EQ(ui.label_6->isHidden(), c.scaleHidden);
    }

    // The small recorder has no overwrite or scaling choice, and a fixed number.
    const int small = LogIn("small", "127.0.0.45");
    CDeviceConfig window(small, nullptr, AllCountingPages(seen));
    ASSERT_TRUE(window.ShowDeviceInfo());
    for (QWidget* widget : { static_cast<QWidget*>(window.Form().m_pcomboBox_RecordReplace),
                             static_cast<QWidget*>(window.Form().label_4),
                             static_cast<QWidget*>(window.Form().m_pcomboBox_SubScale) })
        EXPECT_TRUE(widget->isHidden()) << widget->objectName().toStdString();
    EXPECT_FALSE(window.Form().m_plineEdit_DeviceNumber->isEnabled());
}

}  // namespace ZelvioTest

namespace ZelvioTest {
namespace {

// A flow test's reports come from the device's own thread; each counts the
// ones that reached the window's event handler.
class FlowCountingWindow : public CDeviceConfig {
public:
    using CDeviceConfig::CDeviceConfig;
    int reports = 0;

protected:
    void customEvent(QEvent* event) override
    {
        if (int(event->type()) == kFlowEventLan1 || int(event->type()) == kFlowEventLan2)
            ++reports;
        CDeviceConfig::customEvent(event);
    }
};

}  // namespace

// The window goes, by its close or by its destructor, while the device's
// threads are reporting its two flow tests as fast as they can: on return
// no test runs, so no report can reach the window once it is gone.
TEST_F(DeviceConfigWindowTest, StopOrDestructionWhileItsReadsRunLeavesNothingRunning)
{
    ASSERT_TRUE(CorlinkSim_SetFlowRates("rec", 0, 512, 64));
    ASSERT_TRUE(CorlinkSim_SetFlowRates("rec", 1, 1024, 128));
    CorlinkSim_SetFlowTestPeriod(1);
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    for (int round = 0; round < 6; ++round) {
        const bool closing = round % 2 == 0;
        auto window = std::make_unique<FlowCountingWindow>(user, nullptr, DeviceConfigPageList {});
        ASSERT_TRUE(window->ShowDeviceInfo());
        ASSERT_EQ(CorlinkSim_FlowTestCount(), 2);
        ASSERT_TRUE(WaitForUi([&] { return window->reports > 4; })) << round;
        if (closing) {
            window->CloseWithoutSaving();
            EXPECT_EQ(CorlinkSim_FlowTestCount(), 0) << round;
        }
        window.reset();
        EXPECT_EQ(CorlinkSim_FlowTestCount(), 0) << round;
        QCoreApplication::processEvents();
    }
    CorlinkSim_SetFlowTestPeriod(0);
}

}  // namespace ZelvioTest
