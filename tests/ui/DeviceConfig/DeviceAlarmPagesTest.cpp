// The Alarm and Exception pages over the device stand-in: the inputs and
// outputs listed with their places, a newly armed input, saving what changed
// with what the device refuses, and each exception type's actions.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "DeviceConfig/CAuxAlarmAction.h"
#include "DeviceConfig/Pages/CDeviceAlarmPage.h"
#include "DeviceConfig/Pages/CDeviceExceptionPage.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/DeviceMgr/CAlarmIn.h"
#include "InfoMgr/RecordScheduleMgr/CRecordScheduleMgr.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/GuiHelper.h"
#include "Public/Schedule/ScheduleFrame.h"
#include "Public/Schedule/ScheduleWidget.h"
#include "Public/Table/CTableView.h"
#include "ToolTip/CToolTip.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

namespace ZelvioTest {
namespace {

using Log = Zelvio::tagOperationLog;

// A recorder of 4 inputs and 2 outputs whose IP cameras 1 and 2 bring an
// input each; a recorder without channel numbers; an old one without
// holidays.
std::string AlarmWorld()
{
    return R"(<world domain="zelvio.sim">
  <device id="lobby" name="Lobby" type="186" profile="dvr" serial="ZV-A-LOBBY" address="127.0.0.81" port="8000"
          password="Secret-1" analog="4" ip="4" firstChannel="1" firstIpChannel="33" alarmIn="4" alarmOut="2">
    <ipAlarmIn ipDevice="1" input="1"/>
    <ipAlarmIn ipDevice="2" input="1"/>
  </device>
  <device id="locrec" type="2301" profile="dvr" serial="ZV-A-LOCREC" address="127.0.0.82" port="8000"
          password="Secret-1" ip="4" firstChannel="1" firstIpChannel="1"/>
  <device id="old" type="1" profile="dvr" serial="ZV-A-OLD" address="127.0.0.83" port="8000"
          password="Secret-1" analog="1" alarmIn="2" alarmOut="1"/>
  <device id="cam" type="9" profile="dvr" serial="ZV-A-CAM" address="127.0.0.84" port="8000"
          password="Secret-1" analog="1" alarmOut="1"/>
</world>)";
}

class DeviceAlarmPagesTest : public DeviceConfigTest {
protected:
    const char* World() const override
    {
        static const std::string world = AlarmWorld();
        return world.c_str();
    }

    // The window over a recorder with the Alarm and Exception rows; the row
    // given is read.
    std::unique_ptr<CDeviceConfig> Open(const std::string& id, const char* address, int row)
    {
        int& user = m_users[id];
        if (user <= 0) {
            user = LogIn(id, address) + 1;
            // The client reads its IP alarm inputs once an IP camera's
            // state changes.
            HDevice device = Devices()->FindDeviceByUserID(user - 1);
            if (!device.Empty() && id == "lobby") {
                EXPECT_TRUE(CorlinkSim_SetChannelOnline(id, true, 4, false));
                device->RefreshDevice();
            }
        }
        DeviceConfigPageList pages;
        pages.push_back({ CDeviceConfig::kRowAlarm, [this](const CDeviceConfigPage::Context& context) {
                             auto page = std::make_unique<CDeviceAlarmPage>(context);
                             m_alarm = page.get();
                             return page;
                         } });
        pages.push_back({ CDeviceConfig::kRowException, [this](const CDeviceConfigPage::Context& context) {
                             auto page = std::make_unique<CDeviceExceptionPage>(context);
                             m_exception = page.get();
                             return page;
                         } });
        auto window = std::make_unique<CDeviceConfig>(user - 1, nullptr, std::move(pages));
        EXPECT_TRUE(window->ShowDeviceInfo());
        window->Form().m_pListWidget->setCurrentRow(row);
        EXPECT_TRUE(window->IsRowRead(row));
        return window;
    }
    static QStringList Items(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    static QStringList Rows(const CTableView* table)
    {
        QStringList texts;
        for (int row = 0; row < table->GetRowCount(); ++row)
            texts << table->GetText(row, 0);
        return texts;
    }
    static int Writes(uint32_t command)
    {
        const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
        return int(std::count_if(log.begin(), log.end(), [command](const CorlinkSim_Call& call) {
            return call.command == command && call.function == "CORLINK_SetDVRConfig";
        }));
    }
    static std::vector<Log::LogTypeEnum> LogTypes()
    {
        Zelvio::tagUserData user;
        EXPECT_TRUE(Users()->GetCurrentUserData(user));
        std::vector<Log> rows;
        Zelvio::COperationLogDataProcess::Select(rows, Log::CategoryDeviceParam, { user.LSH }, uint32_t(-1),
                                                 uint32_t(-1), 0, 0x7fffffff, 100);
        std::vector<Log::LogTypeEnum> types;
        for (const Log& row : rows)
            types.push_back(Log::LogTypeEnum(row.LogType));
        std::sort(types.begin(), types.end());
        return types;
    }
    std::string ClientInputName(const std::string& id, unsigned number)
    {
        HDevice device = Devices()->FindDeviceByUserID(m_users[id] - 1);
        if (device.Empty())
            return "no device";
        std::vector<Zelvio::CHandle<Zelvio::CAlarmIn>> inputs;
        device->GetAlarmIns(inputs);
        for (const auto& input : inputs)
            if (input->m_uNumber == number)
                return input->m_strName;
        std::string seen = "?";
        for (const auto& input : inputs)
            seen += std::to_string(input->m_uNumber) + "=" + input->m_strName + ";";
        return seen;
    }

    // The camera's PIR alarm "Hall PIR", its wireless zones "Window" and
    // "Door", an emergency alarm and a second PIR entry that does not count.
    static void SeedCameraAlarms()
    {
        ASSERT_TRUE(CorlinkSim_SetAbilityDocument("cam", 10,
            "<AlarmAbility version=\"2.0\"><channelEntry><channelID>1</channelID><PIRAlarm><enabled "
            "opt=\"true,false\"/>"
            "</PIRAlarm><wirelessAlarm><enabled opt=\"true,false\"/><wirelessAlarmID min=\"1\" "
            "max=\"10\"/></wirelessAlarm>"
            "<CallHelpAlarm><enabled opt=\"true,false\"/></CallHelpAlarm></channelEntry></AlarmAbility>"));
        auto aux = std::make_unique<NET_IPC_AUX_ALARMCFG>();
        memset(aux.get(), 0, sizeof *aux);
        aux->entry[0].kind = 1;
        strcpy(aux->entry[0].pir.alarm.name, "Hall PIR");
        aux->entry[0].pir.alarm.enabled = 1;
        aux->entry[1].kind = 2;
        strcpy(aux->entry[1].wireless[0].alarm.name, "Window");
        strcpy(aux->entry[1].wireless[1].alarm.name, "Door");
        aux->entry[2].kind = 3;
        aux->entry[2].emergency.enabled = 1;
        aux->entry[3].kind = 1;
        ASSERT_TRUE(CorlinkSim_SetConfig("cam", CORLINK_GET_IPC_AUX_ALARMCFG, 1, aux.get(), sizeof *aux));
    }
    std::map<std::string, int> m_users;
    CDeviceAlarmPage* m_alarm = nullptr;
    CDeviceExceptionPage* m_exception = nullptr;
};

}  // namespace

TEST_F(DeviceAlarmPagesTest, InputsAndOutputsAreListedWithWhereTheyAre)
{
    // A third IP input names no device entry the recorder has.
    CORLINK_IPALARMINCFG ipInputs {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", CORLINK_GET_IPALARMINCFG, -1, &ipInputs, sizeof ipInputs));
    ipInputs.input[2] = { 65, 1, {} };
    ASSERT_TRUE(CorlinkSim_SetConfig("lobby", CORLINK_GET_IPALARMINCFG, -1, &ipInputs, sizeof ipInputs));

    std::unique_ptr<CDeviceConfig> window = Open("lobby", "127.0.0.81", CDeviceConfig::kRowAlarm);
    const Ui_DeviceWndConfig& ui = window->Form();
    EXPECT_EQ(Items(ui.m_pcomboBox_AlarmIn),
              QStringList({ "A<-1", "A<-2", "A<-3", "A<-4", "D1<-1", "D2<-1", "IP AlarmIn 3" }));
    EXPECT_EQ(Items(ui.m_pcomboBox_AlarmOut), QStringList({ "A->1", "A->2" }));
    EXPECT_EQ(ui.m_plineEdit_AlarmInIP->text(), "Local");
    EXPECT_EQ(ui.m_plineEdit_AlarmInName->text(), "AlarmIn 1");
    ui.m_pcomboBox_AlarmIn->setCurrentIndex(4);
    EXPECT_EQ(ui.m_plineEdit_AlarmInIP->text(), "127.0.1.1");
    ui.m_pcomboBox_AlarmIn->setCurrentIndex(6);
    EXPECT_EQ(ui.m_plineEdit_AlarmInIP->text(), "Off Line");
    EXPECT_FALSE(ui.m_ptabAlarm->isTabEnabled(1));
}

TEST_F(DeviceAlarmPagesTest, AScheduleEqualToAStoredTemplateIsNamedByIt)
{
    // Template 46 (the alarm kind's first own): Mondays 08:00 to 18:00.
    std::vector<std::vector<Zelvio::CRecordingTime>> days(8);
    days[0].push_back(ScheduleFrame::ToRecordingTime({ QTime(8, 0), QTime(18, 0), ScheduleTimeItem::Alarm }));
    Zelvio::CRecordSchedule* stored = Zelvio::CSingleton<Zelvio::CRecordScheduleMgr>::Instance()->GetRecordSchedule(46);
    ASSERT_NE(stored, nullptr);
    ASSERT_TRUE(stored->SetRecordingTimes(days));
    CORLINK_ALARMINCFG input {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", CORLINK_GET_ALARMINCFG, 2, &input, sizeof input));
    memset(&input.schedule, 0, sizeof input.schedule);
    input.schedule.day[0][0] = { 8, 0, 18, 0 };
    ASSERT_TRUE(CorlinkSim_SetConfig("lobby", CORLINK_GET_ALARMINCFG, 2, &input, sizeof input));
    CORLINK_ALARMOUTCFG_V30 output {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", CORLINK_GET_ALARMOUTCFG_V30, 1, &output, sizeof output));
    output.schedule = input.schedule;
    ASSERT_TRUE(CorlinkSim_SetConfig("lobby", CORLINK_GET_ALARMOUTCFG_V30, 1, &output, sizeof output));

    std::unique_ptr<CDeviceConfig> window = Open("lobby", "127.0.0.81", CDeviceConfig::kRowAlarm);
    EXPECT_EQ(m_alarm->InputScheduleText(2), "Template01");
    ScheduleWidget names(ScheduleWidget::Options(ScheduleWidget::SelectUse | ScheduleWidget::AlarmSchedule), true,
                         nullptr, false);
    EXPECT_EQ(m_alarm->OutputScheduleText(1), names.GetTempTextByIndex(2));
}

TEST_F(DeviceAlarmPagesTest, ArmingAnInputGivesItWholeDaysAndASaveWritesOnlyWhatChanged)
{
    std::unique_ptr<CDeviceConfig> window = Open("lobby", "127.0.0.81", CDeviceConfig::kRowAlarm);
    const Ui_DeviceWndConfig& ui = window->Form();
    ui.m_pcomboBox_AlarmIn->setCurrentIndex(1);
    ASSERT_FALSE(ui.m_pcheckBox_AlarmInEnable->isChecked());
    ui.m_pcheckBox_AlarmInEnable->setChecked(true);
    const CORLINK_ALARMINCFG_V30& armed = m_alarm->Inputs().Edited(1);
    for (const auto& day : armed.schedule.day) {
        EXPECT_EQ(day[0].stopHour, 24);
        EXPECT_EQ(day[1].stopHour, 0);
    }
    ScheduleWidget templates(ScheduleWidget::Options(ScheduleWidget::SelectUse | ScheduleWidget::MotionSchedule), true,
                             nullptr, false);
    EXPECT_EQ(ui.m_pComboboxAlarmInSchedule->itemText(0), templates.GetTempTextByIndex(0));
    EXPECT_TRUE(ui.m_ppushButton_AlarmInActionSet->isEnabled());
    // The editor's week ends the day at 23:59:59.
    EXPECT_EQ(m_alarm->InputWeek(1)[0][0].timeStop, QTime(23, 59, 59));

    // Inputs 1 and 32 changed: two writes, the client's input renamed, no
    // question.
    ui.m_pcomboBox_AlarmIn->setCurrentIndex(4);
    ui.m_plineEdit_AlarmInName->setText("Front door");
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(CORLINK_SET_ALARMINCFG), 2);
    EXPECT_EQ(Writes(CORLINK_SET_ALARMOUTCFG_V30), 0);
    CORLINK_ALARMINCFG stored {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", CORLINK_GET_ALARMINCFG, 32, &stored, sizeof stored));
    EXPECT_EQ(strncmp(stored.name, "Front door", 32), 0);
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", CORLINK_GET_ALARMINCFG, 1, &stored, sizeof stored));
    EXPECT_EQ(stored.schedule.day[6][0].stopHour, 24);
    EXPECT_EQ(ClientInputName("lobby", 32), "Front door");
    EXPECT_FALSE(window->State().bNeedReboot);
    EXPECT_EQ(LogTypes(), std::vector<Log::LogTypeEnum>({ Log::AlarmInParamConfig }));

    // NO to NC wants a reboot; a delay changed writes the output and logs it.
    ui.m_pcomboBox_AlarmIn->setCurrentIndex(0);
    bool asked = false;
    AnswerNextModal<CWarningDlg>([&asked](CWarningDlg* box) {
        asked = true;
        box->done(0);
    });
    ui.m_pcomboBox_AlarmInStatus->setCurrentIndex(1);
    ui.m_pcomboBox_AlarmOutDelay->setCurrentIndex(3);
    window->show();
    window->ClickSaveBtn();
    EXPECT_TRUE(asked);
    CORLINK_ALARMOUTCFG_V30 output {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", CORLINK_GET_ALARMOUTCFG_V30, 0, &output, sizeof output));
    EXPECT_EQ(output.delay, 3u);
    EXPECT_EQ(LogTypes(), std::vector<Log::LogTypeEnum>({ Log::AlarmInParamConfig, Log::AlarmInParamConfig,
                              Log::AlarmOutParamConfig }));
}

TEST_F(DeviceAlarmPagesTest, ARefusedInputKeepsTheClientsNameAndTheGroupGoesAgain)
{
    std::unique_ptr<CDeviceConfig> window = Open("lobby", "127.0.0.81", CDeviceConfig::kRowAlarm);
    const Ui_DeviceWndConfig& ui = window->Form();
    window->show();
    ui.m_pcomboBox_AlarmIn->setCurrentIndex(4);
    ui.m_plineEdit_AlarmInName->setText("Gate");
    ui.m_pcomboBox_AlarmIn->setCurrentIndex(5);
    ui.m_plineEdit_AlarmInName->setText("Yard");
    const std::string before = ClientInputName("lobby", 33);
    ASSERT_TRUE(CorlinkSim_FailCommand("lobby", CORLINK_SET_ALARMINCFG, 23, 33));
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_TRUE(WaitForUi([] { return Toast().contains("Save failed! Error item:Alarm In "); }, 2000))
        << Toast().toStdString();
    EXPECT_EQ(ClientInputName("lobby", 32), "Gate");
    EXPECT_EQ(ClientInputName("lobby", 33), before);
    EXPECT_TRUE(LogTypes().empty());
    ASSERT_TRUE(CorlinkSim_FailCommand("lobby", CORLINK_SET_ALARMINCFG, 0, 33));
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(CORLINK_SET_ALARMINCFG), 2);
    EXPECT_EQ(ClientInputName("lobby", 33), "Yard");
}

QString DeviceName(const char* field, size_t width)
{
    return qZelvio::ConvertToUnicode(QByteArray(field, int(strnlen(field, width))).constData(), true);
}

// The names of an input and of a camera's PIR and wireless alarms: one with
// a letter the device's code page lacks would be kept as "?" once another
// entry is chosen and reach the device so with "Save successful.". It is
// refused at its field, the entry stays shown, nothing is written; two CJK
// letters are stored as typed.
TEST_F(DeviceAlarmPagesTest, AnAlarmNameTheDeviceCannotStoreIsRefusedAtItsField)
{
    using Ui = const Ui_DeviceWndConfig;
    struct Case {
        const char* what;
        const char* id;
        const char* address;
        std::function<QComboBox*(Ui&)> chooser; // the list of entries
        int shown, other; // the entry edited, another
        std::function<QLineEdit*(Ui&)> field;
        std::function<QString()> stored; // the device's name of the entry
    };
    const auto input = [] {
        CORLINK_ALARMINCFG stored {};
        EXPECT_TRUE(CorlinkSim_GetConfig("lobby", CORLINK_GET_ALARMINCFG, 1, &stored, sizeof stored));
        return DeviceName(stored.name, sizeof stored.name);
    };
    const auto aux = [](bool pir) {
        auto record = std::make_unique<NET_IPC_AUX_ALARMCFG>();
        EXPECT_TRUE(
            CorlinkSim_GetConfig("cam", CORLINK_GET_IPC_AUX_ALARMCFG, 1, record.get(), sizeof *record));
        const CORLINK_AUX_ALARM_NAMED& alarm
            = pir ? record->entry[0].pir.alarm : record->entry[1].wireless[1].alarm;
        return DeviceName(alarm.name, sizeof alarm.name);
    };
    const std::vector<Case> cases = {
        { "input", "lobby", "127.0.0.81", [](Ui& ui) { return ui.m_pcomboBox_AlarmIn; }, 1, 2,
            [](Ui& ui) { return ui.m_plineEdit_AlarmInName; }, input },
        { "PIR alarm", "cam", "127.0.0.84", [](Ui& ui) { return ui.m_pcomboBox_AlarmType; }, 0, 2,
            [](Ui& ui) { return ui.m_plineEdit_AlarmName; }, [aux] { return aux(true); } },
        { "wireless alarm", "cam", "127.0.0.84", [](Ui& ui) { return ui.m_pcomboBox_AlarmInput; }, 1, 0,
            [](Ui& ui) { return ui.m_plineEdit_AlarmName; }, [aux] { return aux(false); } },
    };
    SeedCameraAlarms();
    const QString unstorable = QString::fromUtf8("Hall\xC3\xAF");
    const QString gate = QString::fromUtf8("\xE5\xA4\xA7\xE9\x97\xA8");
    ASSERT_FALSE(qZelvio::DeviceCanStore(unstorable));
    const char* const refusal = "This text contains characters the device cannot store.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CDeviceConfig> window = Open(c.id, c.address, CDeviceConfig::kRowAlarm);
        Ui& ui = window->Form();
        window->show();
        if (c.chooser(ui) == ui.m_pcomboBox_AlarmInput)
            ui.m_pcomboBox_AlarmType->setCurrentIndex(1);
        c.chooser(ui)->setCurrentIndex(c.shown);
        const QString before = c.stored();
        QLineEdit* field = c.field(ui);
        field->setText(unstorable);

        // Choosing another entry: refused, the entry and its text stay.
        c.chooser(ui)->setCurrentIndex(c.other);
        EXPECT_EQ(CToolTip::text(), refusal);
        EXPECT_EQ(c.chooser(ui)->currentIndex(), c.shown);
        EXPECT_EQ(field->text(), unstorable);
        CToolTip::HideTipImmediately();

        // Saving, from another row and tab: refused at the field, nothing
        // written.
        ui.m_ptabAlarm->setCurrentIndex(ui.m_ptabAlarm->currentIndex() == 0 ? 1 : 0);
        ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowException);
        const std::vector<Log::LogTypeEnum> logs = LogTypes();
        CorlinkSim_ClearCallLog();
        window->ClickSaveBtn();
        EXPECT_EQ(CToolTip::text(), refusal);
        EXPECT_EQ(ui.m_pListWidget->currentRow(), CDeviceConfig::kRowAlarm);
        EXPECT_TRUE(field->isVisible());
        EXPECT_EQ(Writes(CORLINK_SET_ALARMINCFG) + Writes(CORLINK_SET_IPC_AUX_ALARMCFG), 0);
        EXPECT_EQ(c.stored(), before);
        EXPECT_EQ(LogTypes(), logs);
        CToolTip::HideTipImmediately();

        field->setText(gate);
        c.chooser(ui)->setCurrentIndex(c.other);
        EXPECT_EQ(c.chooser(ui)->currentIndex(), c.other);
        window->ClickSaveBtn();
        EXPECT_EQ(c.stored(), gate);
    }
}

TEST_F(DeviceAlarmPagesTest, ADeviceWithoutHolidaysNeverGetsHolidayRecords)
{
    std::unique_ptr<CDeviceConfig> window = Open("old", "127.0.0.83", CDeviceConfig::kRowAlarm);
    const Ui_DeviceWndConfig& ui = window->Form();
    m_alarm->Inputs().Edited(0).schedule.day[0][0] = { 8, 0, 18, 0 };
    m_alarm->InputHolidays().Edited(0).segment[0] = { 8, 0, 18, 0 };
    ui.m_pcheckBox_AlarmInEnable->setChecked(true);
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(CORLINK_SET_ALARMINCFG), 1);
    EXPECT_EQ(Writes(CORLINK_SET_ALARMIN_HOLIDAY_HANDLE), 0);
    EXPECT_EQ(Writes(CORLINK_SET_ALARMOUT_HOLIDAY_HANDLE), 0);
    EXPECT_FALSE(m_alarm->InputWeek(0).contains(7));
}

// Nothing connects it: the alarm kind's template editor, run directly,
// opens over the window for editing templates, not for choosing one, and
// changes nothing of the page.
TEST_F(DeviceAlarmPagesTest, TheAlarmTemplateEditorOpensForTemplatesAndTouchesNoRecord)
{
    std::unique_ptr<CDeviceConfig> window = Open("lobby", "127.0.0.81", CDeviceConfig::kRowAlarm);
    const auto input = m_alarm->Inputs().Edited(0);
    const auto output = window->State().alarmOut.Edited(0);
    bool choosing = true, overWindow = false;
    QString firstTemplate;
    AnswerNextModal<ScheduleWidget>([&](ScheduleWidget* editor) {
        choosing = editor->findChild<QPushButton*>("m_pConfirmBtn")->isEnabled();
        overWindow = editor->parentWidget() == window.get();
        firstTemplate = editor->GetTempTextByIndex(0);
        editor->reject();
    });
    CorlinkSim_ClearCallLog();
    m_alarm->OnBtnEditTempAlarm();
    EXPECT_FALSE(choosing);
    EXPECT_TRUE(overWindow);
    ScheduleWidget alarmKind(ScheduleWidget::Options(ScheduleWidget::SelectUse | ScheduleWidget::AlarmSchedule), true,
                             nullptr, false);
    EXPECT_EQ(firstTemplate, alarmKind.GetTempTextByIndex(0));
    EXPECT_EQ(memcmp(&m_alarm->Inputs().Edited(0), &input, sizeof input), 0);
    EXPECT_EQ(memcmp(&window->State().alarmOut.Edited(0), &output, sizeof output), 0);
    for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
        EXPECT_EQ(call.function.find("Set"), std::string::npos) << call.function;
}

TEST_F(DeviceAlarmPagesTest, EachExceptionTypeKeepsItsActionsAndItsOutputs)
{
    // IP outputs in entries 0 and 5 of cameras 1 and 2.
    CORLINK_IPALARMOUTCFG ipOutputs {};
    ipOutputs.output[0] = { 1, 1, {} };
    ipOutputs.output[5] = { 2, 1, {} };
    ASSERT_TRUE(CorlinkSim_SetConfig("lobby", CORLINK_GET_IPALARMOUTCFG, -1, &ipOutputs, sizeof ipOutputs));
    std::unique_ptr<CDeviceConfig> window = Open("lobby", "127.0.0.81", CDeviceConfig::kRowException);
    const Ui_DeviceWndConfig& ui = window->Form();
    EXPECT_EQ(Rows(ui.m_pAnalogTreeView), QStringList({ "A->1", "A->2", "D1->1", "D2->1" }));
    ui.m_pExceptioncheckBox_Audio->setChecked(true);
    ui.m_pcomboBox_ExceptionType->setCurrentIndex(ui.m_pcomboBox_ExceptionType->findData(2));
    EXPECT_FALSE(ui.m_pExceptioncheckBox_Upcenter->isEnabled());
    ui.m_pExceptioncheckBox_Upcenter->setChecked(true);
    // Unticked "Trigger Alarm Output": the list greys, its ticks still go.
    EXPECT_FALSE(ui.m_pAnalogTreeView->isEnabled());
    ui.m_pAnalogTreeView->SetCheckState(3, 0, true);
    ui.m_pcomboBox_ExceptionType->setCurrentIndex(0);
    EXPECT_TRUE(ui.m_pExceptioncheckBox_Audio->isChecked());
    EXPECT_TRUE(ui.m_pExceptioncheckBox_Upcenter->isEnabled());

    ASSERT_TRUE(CorlinkSim_FailCommand("lobby", 1035, 23));
    window->show();
    window->ClickSaveBtn();
    EXPECT_TRUE(WaitForUi([] { return Toast().contains("Save failed! Error item:Exception "); }, 2000))
        << Toast().toStdString();
    EXPECT_TRUE(m_exception->HasPendingChanges());
    ASSERT_TRUE(CorlinkSim_FailCommand("lobby", 1035, 0));
    window->ClickSaveBtn();
    CORLINK_EXCEPTION_V30 stored {};
    ASSERT_TRUE(CorlinkSim_GetConfig("lobby", 1034, -1, &stored, sizeof stored));
    EXPECT_EQ(stored.exception[0].actions, uint32_t(CORLINK_ACTION_AUDIO));
    EXPECT_EQ(stored.exception[2].actions, uint32_t(CORLINK_ACTION_CENTER));
    EXPECT_EQ(stored.exception[2].alarmOut[37], 1);
    EXPECT_EQ(stored.exception[2].alarmOut[32], 0);
    EXPECT_EQ(LogTypes(), std::vector<Log::LogTypeEnum>({ Log::ExceptionParamConfig }));

    // A recorder without channel numbers has no conflict, record, array or
    // resolution exceptions.
    std::unique_ptr<CDeviceConfig> locrec = Open("locrec", "127.0.0.82", CDeviceConfig::kRowException);
    QStringList codes;
    for (int i = 0; i < locrec->Form().m_pcomboBox_ExceptionType->count(); ++i)
        codes << locrec->Form().m_pcomboBox_ExceptionType->itemData(i).toString();
    EXPECT_EQ(codes, QStringList({ "0", "1", "2", "4", "5", "6" }));
}

TEST_F(DeviceAlarmPagesTest, ACamerasPirWirelessAndEmergencyAlarmsShowAndSaveTheirOwnFields)
{
    SeedCameraAlarms();
    auto aux = std::make_unique<NET_IPC_AUX_ALARMCFG>();

    std::unique_ptr<CDeviceConfig> window = Open("cam", "127.0.0.84", CDeviceConfig::kRowAlarm);
    const Ui_DeviceWndConfig& ui = window->Form();
    EXPECT_TRUE(ui.m_ptabAlarm->isTabEnabled(1));
    EXPECT_EQ(Items(ui.m_pcomboBox_AlarmType), QStringList({ "Pir Alarm", "Wireless Alarm", "Emergency Alarm" }));
    // Ten wireless zones reported, eight held.
    EXPECT_EQ(ui.m_pcomboBox_AlarmInput->count(), 8);
    EXPECT_EQ(ui.m_plineEdit_AlarmName->text(), "Hall PIR");
    EXPECT_TRUE(ui.m_pcheckBox_EnableAlarm->isChecked());

    ui.m_pcomboBox_AlarmType->setCurrentIndex(2);
    EXPECT_TRUE(ui.m_pcheckBox_EnableAlarm->isChecked());
    EXPECT_FALSE(ui.m_pcheckBox_EnableAlarm->isEnabled());
    ui.m_pcomboBox_AlarmType->setCurrentIndex(1);
    EXPECT_EQ(ui.m_plineEdit_AlarmName->text(), "Window");
    ui.m_plineEdit_AlarmName->setText("Side window");
    ui.m_pcomboBox_AlarmInput->setCurrentIndex(1);
    EXPECT_EQ(ui.m_plineEdit_AlarmName->text(), "Door");

    // The linkage of the second zone: the camera's one output.
    ui.m_pcheckBox_EnableAlarm->setChecked(true);
    AnswerNextModal<CAuxAlarmAction>([](CAuxAlarmAction* dialog) {
        dialog->findChild<CTableView*>("m_ptableWidget_Alarmout")->SetCheckState(0, 0, true);
        dialog->Confirm();
    });
    ui.m_ppushButton_ActionSet->click();
    window->ClickSaveBtn();
    ASSERT_TRUE(CorlinkSim_GetConfig("cam", CORLINK_GET_IPC_AUX_ALARMCFG, 1, aux.get(), sizeof *aux));
    EXPECT_STREQ(aux->entry[1].wireless[0].alarm.name, "Side window");
    EXPECT_EQ(aux->entry[1].wireless[1].alarm.enabled, 1);
    EXPECT_EQ(aux->entry[1].wireless[1].alarm.linkage.alarmOut[0], 1);
    EXPECT_EQ(aux->entry[3].pir.alarm.name[0], 0);
}

}  // namespace ZelvioTest
