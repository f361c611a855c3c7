// The Other page over the device stand-in: the tabs its first selection
// leaves, the serial ports one port at a time with their save, the
// daylight-saving tab, and the remote controls of the device type that has
// them.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "DeviceConfig/Dialogs/CRemoteControlSet.h"
#include "DeviceConfig/Pages/CDeviceOtherPage.h"
#include "DeviceConfig/SettingsDialogHarness.h"
#include "Dialog/CWarningDlg.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

using Log = Zelvio::tagOperationLog;

// Adds to the shared fixture the steps these tests repeat: opening the window on the Other row,
// preparing and reading records in the simulator, and saving with or without a reboot question.
// Opening fills m_page, which is meant for use while that window lives.
class DeviceOtherPageTest : public DeviceConfigTest {
protected:
    // With read false the test puts the needed data in place itself, as the daylight-saving test
    // does. The login is checked with EXPECT because ASSERT can stand only in functions that
    // return void.
    std::unique_ptr<CDeviceConfig> Open(const std::string& id, const char* address, bool read = true)
    {
        const int user = LogIn(id, address);
        EXPECT_GE(user, 0);
        return OpenRow(user, CDeviceConfig::kRowOther, &m_page, read);
    }
    static QStringList Tabs(CDeviceConfig& window)
    {
        QStringList texts;
        const QTabWidget* tabs = window.Form().m_pTabWidgetOther;
        for (int tab = 0; tab < tabs->count(); ++tab)
            texts << tabs->tabText(tab);
        return texts;
    }
    static void SetDeviceType(const std::string& id, uint16_t type)
    {
        CORLINK_DEVICECFG_V40 record {};
        ASSERT_TRUE(CorlinkSim_GetConfig(id, CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
        record.deviceType = type;
        ASSERT_TRUE(CorlinkSim_SetConfig(id, CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
    }
    static void SetPorts(const std::string& id, const CORLINK_RS232CFG_V30& ports)
    {
        ASSERT_TRUE(CorlinkSim_SetConfig(id, CORLINK_GET_RS232CFG_V30, -1, &ports, sizeof ports));
    }
    static CORLINK_RS232CFG_V30 Ports(const std::string& id)
    {
        CORLINK_RS232CFG_V30 ports {};
        EXPECT_TRUE(CorlinkSim_GetConfig(id, CORLINK_GET_RS232CFG_V30, -1, &ports, sizeof ports));
        return ports;
    }
    // Picks an entry by the code stored with it, not by its place. findData gives -1 for a code
    // the box lacks, and the box is then left with no selection.
    static void Choose(QComboBox* box, uint32_t code) { box->setCurrentIndex(box->findData(code)); }
    // A save; the reboot question, when one is expected, answered no. The
    // text of the question asked.
    QString Save(CDeviceConfig& window, bool question)
    {
        // Emptied first so that text from an earlier save cannot pass for this one's. The answer
        // has to be arranged before the click, because the modal question holds ClickSaveBtn until
        // it is closed.
        m_asked.clear();
        if (question) {
            AnswerNextModal<CWarningDlg>([this](CWarningDlg* box) {
                m_asked = box->findChild<QLabel*>("m_pInfoLabel")->text();
                box->done(QDialog::Rejected);
            });
        }
        window.ClickSaveBtn();
        return m_asked;
    }

    QString m_asked;
    CDeviceOtherPage* m_page = nullptr;
};

// Each port with its own line codes; COM 3 works as a PTZ port.
CORLINK_RS232CFG_V30 MarkedPorts()
{
    // Ports 0 to 7 get the speed codes 9, 10, 11, 12, 13, 9, 10, 11 and the parity codes 0, 1, 2,
    // 0, 1, 2, 0, 1. Neighbouring ports therefore differ, and showing the wrong port's settings is
    // noticed.
    CORLINK_RS232CFG_V30 ports {};
    ports.size = sizeof ports;
    for (int port = 0; port < 8; ++port) {
        CORLINK_SINGLE_RS232& entry = ports.port[port];
        entry.baudRate = uint32_t(9 + port % 5);
        entry.dataBits = 3;
        entry.stopBits = 0;
        entry.parity = uint8_t(port % 3);
        entry.flowControl = 0;
        entry.workMode = port == 2 ? CDeviceOtherPage::kModePtz : 1;
    }
    // A marker in the reserved bytes shows whether a save carries over the parts of the record
    // that have no control on the page.
    memset(ports.reserved, 0xA5, sizeof ports.reserved);
    return ports;
}

}  // namespace

TEST_F(DeviceOtherPageTest, TheFirstSelectionReadsTheSerialPortsOnceAndLeavesTheTabsOfTheType)
{
    struct Case {
        const char* id;
        const char* address;
        QStringList tabs;
    };
    const Case cases[] = {
        { "rec", "127.0.0.41", { "RS232 Settings", "Update and Control" } },
        // The small recorder lost its upgrade tab at the first load.
        { "small", "127.0.0.45", { "RS232 Settings", "DST Settings" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CorlinkSim_ClearCallLog();
        std::unique_ptr<CDeviceConfig> window = Open(c.id, c.address);
        // Going to General and back selects Other a second time. A page that read the ports again
        // on that visit would make the count 2.
        window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowGeneral);
        window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowOther);
        EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_GET_RS232CFG_V30), 1);
        EXPECT_EQ(Tabs(*window), c.tabs);
        // isVisibleTo asks about the button relative to the tab widget, so the answer does not
        // depend on the window itself being shown.
        EXPECT_FALSE(window->Form().m_pBtnSet->isVisibleTo(window->Form().m_pTabWidgetOther));
    }
}

TEST_F(DeviceOtherPageTest, PortsAreEditedOneAtATimeAndSavedWhole)
{
    SetPorts("rec", MarkedPorts());
    std::unique_ptr<CDeviceConfig> window = Open("rec", "127.0.0.41");
    const Ui_DeviceWndConfig& ui = window->Form();
    EXPECT_EQ(ui.m_pcomboBox_COM->currentText(), "COM 1");
    EXPECT_EQ(ui.m_pcomboBox_bps->currentText(), "9600");
    EXPECT_EQ(ui.m_pcomboBox_Databits->currentText(), "8");

    // COM 1's new speed goes with it when COM 3 is shown, whose PTZ mode
    // takes the line settings away until another mode is chosen.
    Choose(ui.m_pcomboBox_bps, 14);
    ui.m_pcomboBox_COM->setCurrentIndex(2);
    EXPECT_EQ(m_page->CurrentPort(), 2);
    EXPECT_EQ(m_page->SerialPorts().Edited().port[0].baudRate, 14u);
    // COM 3 was given speed code 9 + 2 = 11 and parity code 2 % 3 = 2, which the boxes show as
    // 38400 and Even.
    EXPECT_EQ(ui.m_pcomboBox_bps->currentText(), "38400");
    EXPECT_EQ(ui.m_pcomboBox_Parity->currentText(), "Even");
    for (QWidget* box : std::initializer_list<QWidget*> { ui.m_pcomboBox_bps, ui.m_pcomboBox_Databits,
             ui.m_pcomboBox_Stopbits, ui.m_pcomboBox_Parity, ui.m_pcomboBox_FlowControl })
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    // Mode 2 frees the line settings, and going back to PTZ restores the mode the device already
    // holds. COM 3 thus ends unchanged, which is why the save below expects no reboot question.
    Choose(ui.m_pcomboBox_Model, 2);
    EXPECT_TRUE(ui.m_pcomboBox_bps->isEnabled());
    Choose(ui.m_pcomboBox_Model, CDeviceOtherPage::kModePtz);
    ui.m_pcomboBox_COM->setCurrentIndex(0);
    EXPECT_EQ(ui.m_pcomboBox_bps->currentText(), "115.2K");

    // One write of the whole record, one log, no reboot: COM 3's mode is
    // no reason to restart.
    CorlinkSim_ClearCallLog();
    const int logsBefore = DeviceParamLogCount(Log::OtherParamConfig, "Other Param Configuration");
    EXPECT_TRUE(Save(*window, false).isEmpty());
    EXPECT_EQ(Writes(CORLINK_SET_RS232CFG_V30), 1);
    const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const CorlinkSim_Call& call) {
        return call.command == CORLINK_SET_RS232CFG_V30 && call.size == 492;
    }));
    const CORLINK_RS232CFG_V30 held = Ports("rec");
    EXPECT_EQ(held.port[0].baudRate, 14u);
    EXPECT_EQ(held.port[2].workMode, CDeviceOtherPage::kModePtz);
    // The 0xA5 written by MarkedPorts has survived, so the save sent the record it had read, with
    // the edits in it.
    EXPECT_EQ(held.reserved[391], 0xA5);
    EXPECT_EQ(DeviceParamLogCount(Log::OtherParamConfig, "Other Param Configuration"), logsBefore + 1);

    // COM 2's new work mode takes a restart.
    ui.m_pcomboBox_COM->setCurrentIndex(1);
    // MarkedPorts put COM 2 in mode 1, so 2 is a real change. Refusing the reboot does not undo
    // the save: the device holds the new mode afterwards.
    Choose(ui.m_pcomboBox_Model, 2);
    EXPECT_EQ(Save(*window, true),
              "Save successful. The parameters will take effect after rebooting device, reboot now?");
    EXPECT_EQ(Ports("rec").port[1].workMode, 2u);

    // Nothing changed: nothing written.
    CorlinkSim_ClearCallLog();
    Save(*window, false);
    EXPECT_EQ(Writes(CORLINK_SET_RS232CFG_V30), 0);
}

TEST_F(DeviceOtherPageTest, TheDaylightSavingTabWritesOnlyWhatWasEditedThere)
{
    // The small recorder keeps its DST tab; the zone record is the Network
    // row's, here as that row would have read it.
    std::unique_ptr<CDeviceConfig> window = Open("small", "127.0.0.45", false);
    CDeviceConfigState& state = const_cast<CDeviceConfigState&>(window->State());
    // The arguments of SetUInt are byte offset, width and value. Offset 20 holds the DST switch,
    // 24 the bias in minutes, 28 and 48 the start and end months counted from 0, and 40 and 60 the
    // two hours. Month 2 is shown as March and 9 as October. The view works on the edited record
    // itself, so later reads through it see what the tab has written.
    RecordView zone = RecordView::Of(state.zoneDst.Edited());
    zone.SetUInt(20, 4, 1);
    zone.SetUInt(24, 1, 60);
    zone.SetUInt(28, 4, 2);
    zone.SetUInt(48, 4, 9);
    zone.SetUInt(40, 4, 2);
    state.zoneDst.Commit();
    const Ui_DeviceWndConfig& ui = window->Form();
    // Selected after the record is filled, since the controls take their values from it at this
    // point.
    ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowOther);
    EXPECT_TRUE(ui.m_pChkBoxEnableDST->isChecked());
    EXPECT_TRUE(ui.m_pStartMonthComboBox->isEnabled());
    EXPECT_EQ(ui.m_pStartMonthComboBox->currentText(), "March");
    EXPECT_EQ(ui.m_pEndMonthComboBox->currentText(), "October");
    EXPECT_EQ(ui.m_pComboBoxDSTBias->currentText(), "60m");
    EXPECT_EQ(ui.m_pspinBoxStartHour->value(), 2);

    // Not edited here: a change made elsewhere stands.
    zone.SetUInt(28, 4, 3);
    // The record now says month 3 while the box still says March, which is 2. Writing the tab back
    // without an edit would overwrite the 3.
    window->SetDeviceInfo();
    EXPECT_EQ(zone.UInt(28, 4), 3u);

    // Edited: the tab is written back.
    ui.m_pspinBoxEndHour->setValue(4);
    window->SetDeviceInfo();
    // One edited control sends the whole tab: the end hour becomes 4, and the start month goes
    // from 3 back to the 2 still selected in its box.
    EXPECT_EQ(zone.UInt(60, 4), 4u);
    EXPECT_EQ(zone.UInt(28, 4), 2u);
    ui.m_pChkBoxEnableDST->setChecked(false);
    EXPECT_FALSE(ui.m_pEndMonthComboBox->isEnabled());
    window->SetDeviceInfo();
    EXPECT_EQ(zone.UInt(20, 4), 0u);

    // Equal months with DST on stop the save at the tab.
    ui.m_pChkBoxEnableDST->setChecked(true);
    ui.m_pEndMonthComboBox->setCurrentIndex(ui.m_pStartMonthComboBox->currentIndex());
    // Leaves the DST tab on purpose, so that finding it current after the save shows that the
    // refusal brought it forward.
    ui.m_pTabWidgetOther->setCurrentIndex(0);
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(m_events, std::vector<QString> { "The month of DST start time and end time are the same. Operation failed." });
    EXPECT_EQ(ui.m_pTabWidgetOther->tabText(ui.m_pTabWidgetOther->currentIndex()), "DST Settings");
    EXPECT_EQ(Writes(CORLINK_SET_RS232CFG_V30), 0);
}

TEST_F(DeviceOtherPageTest, ADeviceWithRemoteControlsOpensTheirDialogWithItsLogin)
{
    SetDeviceType("rec", CDeviceOtherPage::kTypeRemoteControl);
    std::unique_ptr<CDeviceConfig> window = Open("rec", "127.0.0.41");
    window->show();
    const Ui_DeviceWndConfig& ui = window->Form();
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.plabelRemoteSet, ui.plineRemoteSet,
                                                              ui.m_plabel_RemoteSet, ui.m_pBtnSet })
        EXPECT_TRUE(widget->isVisibleTo(ui.m_pTabWidgetOther)) << widget->objectName().toStdString();
    QString title;
    // A successful login gives 0 or more, so -2 cannot match the window's id if the dialog does
    // not open.
    int user = -2;
    AnswerNextModal<CRemoteControlSet>([&](CRemoteControlSet* dialog) {
        title = dialog->GetTitle();
        user = dialog->UserId();
        dialog->reject();
    });
    ui.m_pBtnSet->click();
    EXPECT_EQ(title, "Remote Control Config");
    EXPECT_EQ(user, window->State().userId);
}

TEST_F(DeviceOtherPageTest, RemoteControlCommandsReachTheDeviceAtOnce)
{
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    CRemoteControlSet dialog(nullptr);
    dialog.SetInfo(user);
    ShowSettingsDialog(dialog);
    auto* armType = dialog.findChild<QComboBox*>("m_pcomboBoxArmType");
    auto* delay = dialog.findChild<QComboBox*>("m_pcomboBoxDelayTime");
    auto* ownDelay = dialog.findChild<QLineEdit*>("m_plineEditDelayTime");
    auto* studyType = dialog.findChild<QComboBox*>("m_pcomboBoxStudyType");
    auto* detector = dialog.findChild<QComboBox*>("m_pcomboBoxStudy");
    QPushButton* arm = SettingsButton(dialog, "m_pBtnArmSet");
    QPushButton* study = SettingsButton(dialog, "m_pBtnStudySet");

    // As it opens.
    EXPECT_EQ(armType->currentText(), "Remote Control Arm");
    EXPECT_EQ(delay->currentText(), "0s");
    EXPECT_EQ(studyType->currentText(), "Remote Control Study");
    EXPECT_EQ(detector->currentText(), "1");
    EXPECT_FALSE(ownDelay->isVisible());
    EXPECT_FALSE(detector->isVisible());
    EXPECT_EQ(ownDelay->toolTip(), "Delay time ranges from 0 to 300.");
    // validate takes the text and cursor position by reference and may change them, hence the two
    // variables. 301 is the first value past the range; Intermediate and Invalid both count as not
    // accepted.
    QString typed = "301";
    int at = 0;
    EXPECT_NE(ownDelay->validator()->validate(typed, at), QValidator::Acceptable);

    CorlinkSim_RemoteControlState state;
    // Each call refreshes the shared state from the device and returns a copy. Checks that read
    // state directly, such as the one for 45, rely on a sent call just before them.
    const auto sent = [&state] {
        EXPECT_TRUE(CorlinkSim_GetRemoteControlState("rec", &state));
        return state;
    };
    // A self-defined delay: empty is refused at the field, 45 is sent.
    delay->setCurrentIndex(delay->findData(CRemoteControlSet::kOwnDelay));
    EXPECT_TRUE(ownDelay->isVisible());
    // Clears a tip that may still be up, so the refusal read next belongs to this click.
    CToolTip::HideTipImmediately();
    arm->click();
    EXPECT_EQ(CurrentSettingsRefusal().text, "Delay time is empty.");
    EXPECT_FALSE(sent().armed);
    ownDelay->setText("45");
    arm->click();
    EXPECT_TRUE(sent().armed);
    EXPECT_EQ(state.armDelay, 45u);
    EXPECT_EQ(Toast(), "Remote control arm successful.");
    EXPECT_EQ(DeviceParamLogCount(Log::OtherParamConfig, "Remote Control Arm"), 1);
    // A preset wins over the hidden field.
    delay->setCurrentIndex(delay->findData(180));
    EXPECT_FALSE(ownDelay->isVisible());
    // The field still holds 45 but is hidden, so the preset's 180 has to be what is sent.
    arm->click();
    EXPECT_EQ(sent().armDelay, 180u);

    // Disarming takes the delay controls away.
    armType->setCurrentIndex(armType->findData(CRemoteControlSet::kDisarm));
    EXPECT_FALSE(delay->isEnabled());
    arm->click();
    EXPECT_FALSE(sent().armed);
    EXPECT_EQ(Toast(), "Remote control disarm successful.");

    // Both learnings; a detector has its number.
    study->click();
    EXPECT_EQ(sent().remotesLearnt, 1u);
    EXPECT_EQ(Toast(), "Remote control study successful.");
    studyType->setCurrentIndex(studyType->findData(CRemoteControlSet::kStudyDetector));
    EXPECT_TRUE(detector->isVisible());
    detector->setCurrentIndex(detector->findData(6));
    study->click();
    EXPECT_EQ(sent().detectors, std::vector<uint8_t> { 6 });
    EXPECT_EQ(Toast(), "Wireless magnetic door detector study successful.");
    studyType->setCurrentIndex(studyType->findData(CRemoteControlSet::kStudyRemote));
    EXPECT_FALSE(detector->isVisible());

    // The device's refusals, each in its box; the dialog stays.
    const struct {
        int command;
        QPushButton* button;
        const char* message;
    } refusals[] = {
        { CRemoteControlSet::kDisarm, arm, "Remote control disarm failed!" },
        { CRemoteControlSet::kStudyRemote, study, "Remote control study failed!" },
    };
    // The two rows use the selections left above: the arm type is still at disarm and the study
    // type was put back to remote. Reordering the earlier steps would make the buttons send other
    // commands.
    for (const auto& refusal : refusals) {
        ASSERT_TRUE(CorlinkSim_FailCommand("rec", uint32_t(refusal.command), 23));
        QString shown;
        AnswerNextModal<CWarningDlg>([&shown](CWarningDlg* box) {
            shown = box->findChild<QLabel*>("m_pInfoLabel")->text();
            box->done(QDialog::Accepted);
        });
        refusal.button->click();
        EXPECT_EQ(shown, refusal.message);
        EXPECT_TRUE(dialog.isVisible());
    }
    // Arming needs its own selection first, so it is tried after the loop. The delay is still the
    // 180 preset, so the empty-field refusal cannot get in the way.
    armType->setCurrentIndex(armType->findData(CRemoteControlSet::kArm));
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CRemoteControlSet::kArm, 13));
    QString shown;
    AnswerNextModal<CWarningDlg>([&shown](CWarningDlg* box) {
        shown = box->findChild<QLabel*>("m_pInfoLabel")->text();
        box->done(QDialog::Accepted);
    });
    arm->click();
    EXPECT_EQ(shown, "Remote control arm failed!");
}

}  // namespace ZelvioTest
