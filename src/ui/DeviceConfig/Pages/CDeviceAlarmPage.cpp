#include "CDeviceAlarmPage.h"

#include "DeviceConfig/CAlarmAction.h"
#include "DeviceConfig/CAuxAlarmAction.h"
#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "DeviceConfig/IpChannelRecords.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/CComboBox.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/CValidateLineEdit.h"
#include "Public/GuiHelper.h"
#include "Public/Schedule/ScheduleBlock.h"
#include "Public/Schedule/ScheduleWidget.h"
#include "Public/Utility.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVariant>

#include <cstring>

namespace {

// Result entries of the save report.
constexpr int kEntryInputs = 31;
constexpr int kEntryInputHolidays = 32;
constexpr int kEntryOutputs = 33;
constexpr int kEntryOutputHolidays = 34;
constexpr int kEntryAux = 35;

constexpr int kLocal = 32;
constexpr int kIpDevices = 64;

QString DeviceText(const char* field, size_t width)
{
    return IpChannels::FieldText(field, width);
}

// The box back at the entry of data, telling nobody: a choice refused while
// the shown entry's name cannot be stored.
void KeepChoice(QComboBox* box, const QVariant& data)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(box->findData(data));
}

// The groups' write rule: each record that differs is sent; the group's
// entry is -1 when any was refused, and the loaded copies follow only when
// none was. True when something differed and all went.
template <typename Record, size_t N, typename Write>
bool SaveGroup(ConfigRecord<Record, N>& group, int& result, Write write, std::vector<int>* written = nullptr)
{
    result = 0;
    bool differed = false;
    for (size_t i = 0; i < N; ++i) {
        if (!group.Differs(i))
            continue;
        differed = true;
        if (write(group.Edited(i), int(i)) != 0)
            result = -1;
        else if (written)
            written->push_back(int(i));
    }
    return differed && result == 0;
}

}  // namespace

CDeviceAlarmPage::CDeviceAlarmPage(const Context& context) : CDeviceConfigPage(context)
{
    const Ui_DeviceWndConfig& ui = m_ui;
    connect(ui.m_pcomboBox_AlarmIn, qOverload<int>(&QComboBox::currentIndexChanged), this, &CDeviceAlarmPage::GetAlarmIn);
    connect(ui.m_pcomboBox_AlarmOut, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDeviceAlarmPage::GetAlarmOut);
    connect(ui.m_pcheckBox_AlarmInEnable, &QCheckBox::stateChanged, this, &CDeviceAlarmPage::SetAlarmInState);
    connect(ui.m_pComboboxAlarmInSchedule, &CScheduleComBoBox::ShowDialog, this,
            &CDeviceAlarmPage::OnShowAlarmInSchedule);
    connect(ui.m_pComboboxAlarmOutSchedule, &CScheduleComBoBox::ShowDialog, this,
            &CDeviceAlarmPage::OnShowAlarmOutSchedule);
    connect(ui.m_ppushButton_AlarmInActionSet, &QPushButton::clicked, this, &CDeviceAlarmPage::ShowAlarmInActionDlg);
    connect(ui.m_pcomboBox_AlarmType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDeviceAlarmPage::OnAlarmTypeChanged);
    connect(ui.m_pcomboBox_AlarmInput, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDeviceAlarmPage::OnWirelessChanged);
    connect(ui.m_pcheckBox_EnableAlarm, &QCheckBox::stateChanged, this, &CDeviceAlarmPage::OnAlarmState);
    connect(ui.m_ppushButton_ActionSet, &QPushButton::clicked, this, &CDeviceAlarmPage::OnActionSet);
}

bool CDeviceAlarmPage::HasHolidays() const
{
    return Zelvio::CDeviceAbilityMgr().IsSupportHolidaySettings(m_state.DeviceType());
}

bool CDeviceAlarmPage::ShowsHolidayRow() const
{
    return HasHolidays() && Zelvio::CStreamCfgBusiness().ParaseAllHolidayEnable(m_state.userId);
}

bool CDeviceAlarmPage::HasAuxAlarms() const
{
    return m_state.alarmAbility.valid;
}

void CDeviceAlarmPage::FirstSelection()
{
    GetDeviceConfig_Alarm();
    ShowDeviceInfo_Alarm();
}

int CDeviceAlarmPage::GetDeviceConfig_Alarm()
{
    const Zelvio::CDeviceCfgBusiness business;
    m_inputs.Clear();
    m_inputHolidays.Clear();
    business.GetAlarmInputSettings(m_state.userId, m_inputs.EditedArray(), &m_ipInputs,
                                   m_inputHolidays.EditedArray());
    m_inputs.Commit();
    m_inputHolidays.Commit();
    if (HasAuxAlarms()) {
        // A failed read leaves the record zero.
        business.GetAuxAlarmInfo(m_state.userId, &m_aux.Edited());
        m_aux.Commit();
    }
    return 1;
}

QString CDeviceAlarmPage::IpAddressOf(int ipDevice) const
{
    // A device outside the entries is off line as far as the page knows.
    if (ipDevice < 1 || ipDevice > kIpDevices || !m_state.ipParaV40.Allocated())
        return CDeviceConfig::tr("Off Line");
    const CORLINK_IPDEVINFO& device = m_state.ipParaV40.Loaded().ipDevice[ipDevice - 1];
    return IpChannels::FieldText(device.address, false);
}

void CDeviceAlarmPage::ShowDeviceInfo_Alarm()
{
    const Ui_DeviceWndConfig& ui = m_ui;
    const bool locrec = m_state.DeviceType() == CDeviceConfigState::kTypeWithoutNumber;
    auto* ip = m_state.bIpParaOk && m_state.ipParaV40.Allocated() ? &m_state.ipParaV40.Loaded() : nullptr;
    {
        const QSignalBlocker inputs(ui.m_pcomboBox_AlarmIn);
        const QSignalBlocker outputs(ui.m_pcomboBox_AlarmOut);
        for (int i = 0; i < kInputs; ++i) {
            if (m_inputs.Edited(size_t(i)).size == 0)
                continue;
            if (i < kLocal) {
                ui.m_pcomboBox_AlarmIn->addItem(QStringLiteral("A<-%1").arg(i + 1), i);
            } else if (ip) {
                const CORLINK_IPALARMININFO& entry = m_ipInputs.input[i - kLocal];
                const std::string name
                    = locrec ? Zelvio::GetLOCRECIPAlarmInName(ip, entry) : Zelvio::GetIPAlarmInName(ip, entry);
                ui.m_pcomboBox_AlarmIn->addItem(name.empty() ? CDeviceConfig::tr("IP AlarmIn %1").arg(i - kLocal + 1)
                                                             : QString::fromLatin1(name.c_str()),
                                                i);
            }
        }
        for (int i = 0; i < kLocal; ++i) {
            if (m_state.alarmOut.Edited(size_t(i)).size != 0)
                ui.m_pcomboBox_AlarmOut->addItem(QStringLiteral("A->%1").arg(i + 1), i);
        }
        for (int k = 0; ip && k < kOutputs - kLocal; ++k) {
            const CORLINK_IPALARMOUTINFO& entry = m_state.ipAlarmOut.output[k];
            if (entry.ipDeviceId == 0)
                continue;
            const std::string name
                = locrec ? Zelvio::GetLOCRECIPAlarmOutName(ip, entry) : Zelvio::GetIPAlarmOutName(ip, entry);
            ui.m_pcomboBox_AlarmOut->addItem(name.empty() ? CDeviceConfig::tr("IP AlarmOut %1").arg(k + 1)
                                                          : QString::fromLatin1(name.c_str()),
                                             kLocal + k);
        }
    }

    bool aux = false;
    if (HasAuxAlarms() && !m_state.alarmAbility.channelEntries.empty()) {
        const Zelvio::channelEntry& first = m_state.alarmAbility.channelEntries.front();
        aux = first.PIRAlarm.valid || first.wirelessAlarm.valid || first.CallHelpAlarm.valid;
        // The record holds eight wireless alarms, whatever the device says.
        const int wireless = std::min<int>(int(first.wirelessAlarm.wirelessAlarmID.max), kWirelessAlarms);
        const QSignalBlocker blocker(ui.m_pcomboBox_AlarmInput);
        ui.m_pcomboBox_AlarmInput->clear();
        for (int k = 0; k < wireless; ++k)
            ui.m_pcomboBox_AlarmInput->addItem(CDeviceConfig::tr("Wireless Alarm %1").arg(k + 1), k);
        ui.m_pcomboBox_AlarmInput->setCurrentIndex(0);
        m_iCurrentWireless = 0;
        if (ui.m_pcomboBox_AlarmType->count() > 0) {
            const QSignalBlocker types(ui.m_pcomboBox_AlarmType);
            ui.m_pcomboBox_AlarmType->setCurrentIndex(0);
            m_iCurrentAuxKind = ui.m_pcomboBox_AlarmType->currentData().toInt();
        }
        if (aux)
            ShowAuxAlarmSingle();
    }
    ui.m_ptabAlarm->setTabEnabled(1, aux);
    ui.m_ptabAlarm->setCurrentIndex(0);
    {
        const QSignalBlocker inputs(ui.m_pcomboBox_AlarmIn);
        ui.m_pcomboBox_AlarmIn->setCurrentIndex(0);
    }
    {
        const QSignalBlocker outputs(ui.m_pcomboBox_AlarmOut);
        ui.m_pcomboBox_AlarmOut->setCurrentIndex(0);
    }
    m_uCurrentIn = ui.m_pcomboBox_AlarmIn->count() ? ui.m_pcomboBox_AlarmIn->itemData(0).toUInt() : 0;
    ShowAlarmInAction(int(m_uCurrentIn));
    m_uCurrentOut = ui.m_pcomboBox_AlarmOut->count() ? ui.m_pcomboBox_AlarmOut->itemData(0).toUInt() : 0;
    ShowAlarmOutAction(int(m_uCurrentOut));
}

ScheduleWeek CDeviceAlarmPage::InputWeek(int index) const
{
    return ScheduleBlock::ToWeek(m_inputs.Edited(size_t(index)).schedule,
                                 ShowsHolidayRow() ? m_inputHolidays.Edited(size_t(index)).segment : nullptr,
                                 ScheduleTimeItem::Alarm);
}

ScheduleWeek CDeviceAlarmPage::OutputWeek(int index) const
{
    return ScheduleBlock::ToWeek(m_state.alarmOut.Edited(size_t(index)).schedule,
                                 ShowsHolidayRow() ? m_state.alarmOutHoliday.Edited(size_t(index)).segment : nullptr,
                                 ScheduleTimeItem::Alarm);
}

std::unique_ptr<ScheduleWidget> CDeviceAlarmPage::MakeScheduleWidget(int kind) const
{
    auto widget = std::make_unique<ScheduleWidget>(ScheduleWidget::Options(ScheduleWidget::Option(int(ScheduleWidget::SelectUse) | kind)),
                                                   ShowsHolidayRow(), &m_window, false);
    if (Zelvio::CDeviceAbilityMgr().IsIPDevice(m_state.DeviceType()))
        widget->SetMaxItemNum(4);
    return widget;
}

QString CDeviceAlarmPage::InputScheduleText(int index) const
{
    const std::unique_ptr<ScheduleWidget> widget = MakeScheduleWidget(ScheduleWidget::AlarmSchedule);
    const int match = widget->CompareRecordParameters(InputWeek(index));
    if (match == 44)
        return CDeviceConfig::tr("Day Template");
    if (match == 45)
        return CDeviceConfig::tr("Business Day");
    if (match >= 46 && match <= 54)
        return CDeviceConfig::tr("Template%1").arg(match - 45, 2, 10, QLatin1Char('0'));
    return CDeviceConfig::tr("Custom");
}

QString CDeviceAlarmPage::OutputScheduleText(int index) const
{
    const std::unique_ptr<ScheduleWidget> widget = MakeScheduleWidget(ScheduleWidget::AlarmSchedule);
    // As the device page has always named them: the remainder keeps the
    // sign, so no match names what the widget gives for -1.
    return widget->GetTempTextByIndex(widget->CompareRecordParameters(OutputWeek(index)) % 11);
}

void CDeviceAlarmPage::SetScheduleText(QComboBox* box, const QString& text)
{
    box->clear();
    box->addItem(text);
    box->setToolTip(text);
}

void CDeviceAlarmPage::ShowAlarmInAction(int index)
{
    if (index < 0 || index >= kInputs)
        return;
    const Ui_DeviceWndConfig& ui = m_ui;
    const CORLINK_ALARMINCFG_V30& input = m_inputs.Edited(size_t(index));
    ui.m_plineEdit_AlarmInIP->setText(index < kLocal ? CDeviceConfig::tr("Local")
                                                     : IpAddressOf(m_ipInputs.input[index - kLocal].ipDeviceId));
    ui.m_plineEdit_AlarmInName->setText(DeviceText(input.name, sizeof input.name));
    ui.m_pcomboBox_AlarmInStatus->setCurrentIndex(ui.m_pcomboBox_AlarmInStatus->findData(input.sensorType));
    ui.m_pcheckBox_AlarmInEnable->setChecked(input.handling != 0);
    SetAlarmInState();
    SetScheduleText(ui.m_pComboboxAlarmInSchedule, InputScheduleText(index));
}

void CDeviceAlarmPage::ShowAlarmOutAction(int index)
{
    if (index < 0 || index >= kOutputs)
        return;
    const Ui_DeviceWndConfig& ui = m_ui;
    ui.m_plineEdit_AlarmOutIP->setText(index < kLocal
            ? CDeviceConfig::tr("Local")
            : IpAddressOf(m_state.ipAlarmOut.output[index - kLocal].ipDeviceId));
    ui.m_pcomboBox_AlarmOutDelay->setCurrentIndex(
        ui.m_pcomboBox_AlarmOutDelay->findData(m_state.alarmOut.Edited(size_t(index)).delay));
    SetScheduleText(ui.m_pComboboxAlarmOutSchedule, OutputScheduleText(index));
}

bool CDeviceAlarmPage::EditSchedule(CORLINK_SCHEDULE_WEEK& block, CORLINK_SCHEDTIME* holiday,
                                    const ScheduleWeek& week, QComboBox* box)
{
    const std::unique_ptr<ScheduleWidget> widget = MakeScheduleWidget(ScheduleWidget::AlarmSchedule);
    widget->SetRecordParameters(week);
    if (widget->exec() != QDialog::Accepted)
        return false;
    SetScheduleText(box, widget->GetTempText());
    ScheduleBlock::FromWeek(widget->GetRecordParameters(), block, HasHolidays() ? holiday : nullptr);
    return true;
}

void CDeviceAlarmPage::OnBtnEditTempAlarm()
{
    ScheduleWidget editor(
        ScheduleWidget::Options(ScheduleWidget::Option(int(ScheduleWidget::TemplateEditUse) | int(ScheduleWidget::AlarmSchedule))),
        Zelvio::CStreamCfgBusiness().ParaseAllHolidayEnable(m_state.userId), &m_window, false);
    if (Zelvio::CDeviceAbilityMgr().IsIPDevice(m_state.DeviceType()))
        editor.SetMaxItemNum(4);
    editor.exec();
}

void CDeviceAlarmPage::OnShowAlarmInSchedule()
{
    const size_t i = m_uCurrentIn;
    if (i >= size_t(kInputs))
        return;
    EditSchedule(m_inputs.Edited(i).schedule, m_inputHolidays.Edited(i).segment, InputWeek(int(i)),
                 m_ui.m_pComboboxAlarmInSchedule);
}

void CDeviceAlarmPage::OnShowAlarmOutSchedule()
{
    const size_t i = m_uCurrentOut;
    if (i >= size_t(kOutputs))
        return;
    EditSchedule(m_state.alarmOut.Edited(i).schedule, m_state.alarmOutHoliday.Edited(i).segment, OutputWeek(int(i)),
                 m_ui.m_pComboboxAlarmOutSchedule);
}

void CDeviceAlarmPage::SetAlarmInState()
{
    const Ui_DeviceWndConfig& ui = m_ui;
    const bool on = ui.m_pcheckBox_AlarmInEnable->isChecked();
    ui.m_pComboboxAlarmInSchedule->setEnabled(on);
    ui.m_ppushButton_AlarmInActionSet->setEnabled(on);
    if (!on || m_uCurrentIn >= unsigned(kInputs))
        return;
    CORLINK_ALARMINCFG_V30& input = m_inputs.Edited(m_uCurrentIn);
    if (input.handling != 0)
        return;
    // Newly armed: every day, all day.
    memset(&input.schedule, 0, sizeof input.schedule);
    for (auto& day : input.schedule.day)
        day[0] = { 0, 0, 24, 0 };
    SetScheduleText(ui.m_pComboboxAlarmInSchedule,
                    MakeScheduleWidget(ScheduleWidget::MotionSchedule)->GetTempTextByIndex(0));
}

void CDeviceAlarmPage::StoreInput()
{
    if (m_uCurrentIn >= unsigned(kInputs) || m_ui.m_pcomboBox_AlarmIn->count() == 0)
        return;
    const Ui_DeviceWndConfig& ui = m_ui;
    CORLINK_ALARMINCFG_V30& input = m_inputs.Edited(m_uCurrentIn);
    IpChannels::SetFieldText(input.name, ui.m_plineEdit_AlarmInName->text().trimmed());
    if (ui.m_pcomboBox_AlarmInStatus->currentIndex() >= 0)
        input.sensorType = uint8_t(ui.m_pcomboBox_AlarmInStatus->currentData().toUInt());
    input.handling = ui.m_pcheckBox_AlarmInEnable->isChecked() ? 1 : 0;
}

void CDeviceAlarmPage::StoreOutput()
{
    if (m_uCurrentOut >= unsigned(kOutputs) || m_ui.m_pcomboBox_AlarmOut->count() == 0)
        return;
    const QComboBox* delay = m_ui.m_pcomboBox_AlarmOutDelay;
    if (delay->currentIndex() >= 0)
        m_state.alarmOut.Edited(m_uCurrentOut).delay = delay->currentData().toUInt();
}

bool CDeviceAlarmPage::NameStorable(QLineEdit* field, const QString& text)
{
    if (qZelvio::DeviceCanStore(text))
        return true;
    m_window.ShowBadField(CDeviceConfig::kRowAlarm, field, qZelvio::DeviceCannotStoreMessage());
    return false;
}

bool CDeviceAlarmPage::InputNameStorable()
{
    QLineEdit* name = m_ui.m_plineEdit_AlarmInName;
    return m_uCurrentIn >= unsigned(kInputs) || m_ui.m_pcomboBox_AlarmIn->count() == 0
        || NameStorable(name, name->text().trimmed());
}

bool CDeviceAlarmPage::AuxNameStorable()
{
    // Only the PIR and the wireless alarms keep a name.
    if (!HasAuxAlarms() || (m_iCurrentAuxKind != kPir && m_iCurrentAuxKind != kWireless)
        || !AuxEntry(m_iCurrentAuxKind))
        return true;
    QLineEdit* name = m_ui.m_plineEdit_AlarmName;
    return NameStorable(name, name->text());
}

void CDeviceAlarmPage::GetAlarmIn(int row)
{
    // A name the device cannot store would be kept as "?": the input stays
    // shown, its name refused, until it is mended.
    if (row >= 0 && !InputNameStorable()) {
        KeepChoice(m_ui.m_pcomboBox_AlarmIn, m_uCurrentIn);
        return;
    }
    StoreInput();
    if (row < 0)
        return;
    m_uCurrentIn = m_ui.m_pcomboBox_AlarmIn->itemData(row).toUInt();
    ShowAlarmInAction(int(m_uCurrentIn));
}

void CDeviceAlarmPage::GetAlarmOut(int row)
{
    StoreOutput();
    if (row < 0)
        return;
    m_uCurrentOut = m_ui.m_pcomboBox_AlarmOut->itemData(row).toUInt();
    ShowAlarmOutAction(int(m_uCurrentOut));
}

void CDeviceAlarmPage::SetDeviceInfo_Alarm()
{
    StoreInput();
    StoreOutput();
    if (HasAuxAlarms())
        SetAuxAlarmSingle();
}

CORLINK_AUX_ALARM_ENTRY* CDeviceAlarmPage::AuxEntry(int kind)
{
    for (CORLINK_AUX_ALARM_ENTRY& entry : m_aux.Edited().entry) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

void CDeviceAlarmPage::ShowAuxAlarmSingle()
{
    const Ui_DeviceWndConfig& ui = m_ui;
    CORLINK_AUX_ALARM_ENTRY* entry = AuxEntry(m_iCurrentAuxKind);
    if (!entry)
        return;
    const auto rows = [&](bool wireless, bool named) {
        ui.m_plabel_AlarmInput->setVisible(wireless);
        ui.m_pcomboBox_AlarmInput->setVisible(wireless);
        ui.m_plabelAlarmName->setVisible(named);
        ui.m_plineEdit_AlarmName->setVisible(named);
    };
    switch (m_iCurrentAuxKind) {
    case kPir:
        ui.m_plineEdit_AlarmName->setText(DeviceText(entry->pir.alarm.name, sizeof entry->pir.alarm.name));
        ui.m_pcheckBox_EnableAlarm->setChecked(entry->pir.alarm.enabled != 0);
        ui.m_pcheckBox_EnableAlarm->setEnabled(true);
        rows(false, true);
        break;
    case kWireless: {
        if (m_iCurrentWireless < 0 || m_iCurrentWireless >= kWirelessAlarms)
            return;
        const CORLINK_AUX_ALARM_NAMED& alarm = entry->wireless[m_iCurrentWireless].alarm;
        ui.m_plineEdit_AlarmName->setText(DeviceText(alarm.name, sizeof alarm.name));
        ui.m_pcheckBox_EnableAlarm->setChecked(alarm.enabled != 0);
        ui.m_pcheckBox_EnableAlarm->setEnabled(true);
        rows(true, true);
        break;
    }
    case kEmergency:
        // Shown, never edited: the device arms it.
        ui.m_pcheckBox_EnableAlarm->setChecked(entry->emergency.enabled != 0);
        ui.m_pcheckBox_EnableAlarm->setEnabled(false);
        rows(false, false);
        break;
    default:
        break;
    }
    OnAlarmState();
}

void CDeviceAlarmPage::StoreWireless()
{
    CORLINK_AUX_ALARM_ENTRY* entry = AuxEntry(kWireless);
    if (!entry || m_iCurrentWireless < 0 || m_iCurrentWireless >= kWirelessAlarms)
        return;
    CORLINK_AUX_ALARM_NAMED& alarm = entry->wireless[m_iCurrentWireless].alarm;
    alarm.enabled = m_ui.m_pcheckBox_EnableAlarm->isChecked() ? 1 : 0;
    IpChannels::SetFieldText(alarm.name, m_ui.m_plineEdit_AlarmName->text());
}

void CDeviceAlarmPage::SetAuxAlarmSingle()
{
    if (m_iCurrentAuxKind == kPir) {
        if (CORLINK_AUX_ALARM_ENTRY* entry = AuxEntry(kPir)) {
            entry->pir.alarm.enabled = m_ui.m_pcheckBox_EnableAlarm->isChecked() ? 1 : 0;
            IpChannels::SetFieldText(entry->pir.alarm.name, m_ui.m_plineEdit_AlarmName->text());
        }
    } else if (m_iCurrentAuxKind == kWireless) {
        StoreWireless();
    }
}

void CDeviceAlarmPage::OnAlarmTypeChanged(int row)
{
    // As for the inputs: the alarm stays shown, its name refused.
    if (row >= 0 && !AuxNameStorable()) {
        KeepChoice(m_ui.m_pcomboBox_AlarmType, m_iCurrentAuxKind);
        return;
    }
    SetAuxAlarmSingle();
    m_iCurrentAuxKind = row >= 0 ? m_ui.m_pcomboBox_AlarmType->itemData(row).toInt() : kPir;
    ShowAuxAlarmSingle();
}

void CDeviceAlarmPage::OnWirelessChanged(int row)
{
    if (!AuxEntry(kWireless) || row < 0)
        return;
    if (!AuxNameStorable()) {
        KeepChoice(m_ui.m_pcomboBox_AlarmInput, m_iCurrentWireless);
        return;
    }
    StoreWireless();
    m_iCurrentWireless = m_ui.m_pcomboBox_AlarmInput->itemData(row).toInt();
    ShowAuxAlarmSingle();
}

void CDeviceAlarmPage::OnAlarmState()
{
    m_ui.m_ppushButton_ActionSet->setEnabled(m_ui.m_pcheckBox_EnableAlarm->isChecked());
}

void CDeviceAlarmPage::OnActionSet()
{
    CORLINK_AUX_ALARM_ENTRY* entry = AuxEntry(m_iCurrentAuxKind);
    if (!entry || (m_iCurrentAuxKind == kWireless && (m_iCurrentWireless < 0 || m_iCurrentWireless >= kWirelessAlarms)))
        return;
    static const char* const titles[] = { QT_TRANSLATE_NOOP("CDeviceConfig", "PIR Alarm Action Settings"),
        QT_TRANSLATE_NOOP("CDeviceConfig", "Wireless Alarm Action Settings"),
        QT_TRANSLATE_NOOP("CDeviceConfig", "Emergency Alarm Action Settings") };
    const int kind = m_iCurrentAuxKind;
    CAuxAlarmAction dialog(&m_window);
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr(titles[kind - 1]),
        [&](CAuxAlarmAction& d) {
            d.m_struDeviceCfg = m_state.devCfgV40.Edited();
            memcpy(d.m_struAlarmOutCfg.data(), m_state.alarmOut.EditedArray(), sizeof d.m_struAlarmOutCfg);
            if (kind == kPir)
                d.m_struPir = entry->pir;
            else if (kind == kWireless)
                d.m_struWireless = entry->wireless[m_iCurrentWireless];
            else
                d.m_struEmergency = entry->emergency;
        },
        [kind](CAuxAlarmAction& d) { d.ShowActionInfo(kind); },
        [&](CAuxAlarmAction& d) {
            if (kind == kPir)
                entry->pir = d.m_struPir;
            else if (kind == kWireless)
                entry->wireless[m_iCurrentWireless] = d.m_struWireless;
            else
                entry->emergency = d.m_struEmergency;
        });
}

void CDeviceAlarmPage::ShowAlarmInActionDlg()
{
    if (m_uCurrentIn >= unsigned(kInputs))
        return;
    CORLINK_ALARMINCFG_V30& input = m_inputs.Edited(m_uCurrentIn);
    const Zelvio::CDeviceCfgBusiness business;
    const bool v40 = m_state.bIpParaOk && m_state.ipParaV40.Allocated();
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    const bool ftp = basic.valid && basic.SoftwareCapability.valid
        ? basic.SoftwareCapability.UploadFTP
        : Zelvio::CDeviceAbilityMgr().IsSupportFtpSettings(m_state.DeviceType());
    CAlarmAction dialog(&m_window);
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("Alarm In Action Settings"),
        [&](CAlarmAction& d) {
            d.m_struAlarmInCfg = input;
            d.m_struDeviceCfg = m_state.devCfgV40.Edited();
            d.m_bIPParaV40 = v40;
            // The older record is read each time, and used only without the
            // newer one.
            const bool v31 = business.GetIPParameters(m_state.userId, &d.m_struIPParaCfgV31) == 0;
            if (v40)
                d.m_pIPParaCfgV40 = &m_state.ipParaV40.Edited();
            else
                d.m_bIPParaV31 = v31;
            memcpy(d.m_struAlarmOutCfg.data(), m_state.alarmOut.EditedArray(), sizeof d.m_struAlarmOutCfg);
            d.m_struIPAlarmOutCfg = m_state.ipAlarmOut;
        },
        [ftp](CAlarmAction& d) { d.ShowAlarmActionInfo(ftp); },
        [&](CAlarmAction& d) { input = d.m_struAlarmInCfg; });
}

bool CDeviceAlarmPage::HasPendingChanges() const
{
    const bool holidays = HasHolidays();
    return m_inputs.Differs() || m_state.alarmOut.Differs() || (holidays && m_inputHolidays.Differs())
        || (holidays && m_state.alarmOutHoliday.Differs()) || (HasAuxAlarms() && m_aux.Differs());
}

void CDeviceAlarmPage::SaveDeviceInfo_Alarm()
{
    using Log = Zelvio::tagOperationLog;
    const Zelvio::CDeviceCfgBusiness business;
    const int user = m_state.userId;
    std::array<int, CDeviceConfigState::kSaveItems>& results = m_state.saveResult;
    // Each group's loaded copies follow only once all of its writes went,
    // so a group with a refused record is sent again in full.
    if (SaveGroup(m_state.alarmOut, results[kEntryOutputs], [&](const CORLINK_ALARMOUTCFG_V30& r, int i) {
            return business.SetAlarmOutputSettings(user, &r, i);
        })) {
        m_state.alarmOut.Commit();
        m_window.AddItemLog(Log::AlarmOutParamConfig, QT_TRANSLATE_NOOP("QObject", "Alarm Out Param Configuration"));
    }
    const bool holidays = HasHolidays();
    if (holidays
        && SaveGroup(m_state.alarmOutHoliday, results[kEntryOutputHolidays],
            [&](const CORLINK_HOLIDAY_HANDLE& r, int i) { return business.SetAlarmOutHolidaySettings(user, &r, i); })) {
        m_state.alarmOutHoliday.Commit();
        m_window.AddItemLog(Log::AlarmOutParamConfig,
                            QT_TRANSLATE_NOOP("QObject", "Alarm Out Holiday Param Configuration"));
    }
    std::vector<int> written;
    const bool inputsSaved = SaveGroup(
        m_inputs, results[kEntryInputs],
        [&](const CORLINK_ALARMINCFG_V30& r, int i) { return business.SetAlarmInputSettings(user, &r, i); },
        &written);
    // The client's input takes the new name only once the device has it.
    const Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(user);
    for (int i : written) {
        const CORLINK_ALARMINCFG_V30& edited = m_inputs.Edited(size_t(i));
        const QString name = DeviceText(edited.name, sizeof edited.name);
        const CORLINK_ALARMINCFG_V30& loaded = m_inputs.Loaded(size_t(i));
        if (!device.Empty() && edited.size != 0 && name != DeviceText(loaded.name, sizeof loaded.name))
            device->SetAlarmInName(qZelvio::ConvertFromUnicodeQString(name, false), unsigned(i));
    }
    if (inputsSaved) {
        for (int i = 0; i < kInputs; ++i) {
            if (m_inputs.Edited(size_t(i)).sensorType != m_inputs.Loaded(size_t(i)).sensorType)
                m_state.bNeedReboot = true;
        }
        m_inputs.Commit();
        m_window.AddItemLog(Log::AlarmInParamConfig, QT_TRANSLATE_NOOP("QObject", "Alarm In Param Configuration"));
    }
    if (holidays
        && SaveGroup(m_inputHolidays, results[kEntryInputHolidays],
            [&](const CORLINK_HOLIDAY_HANDLE& r, int i) { return business.SetAlarmInHolidaySettings(user, &r, i); })) {
        m_inputHolidays.Commit();
        m_window.AddItemLog(Log::AlarmInParamConfig,
                            QT_TRANSLATE_NOOP("QObject", "Alarm In Holiday Param Configuration"));
    }
    if (HasAuxAlarms() && m_aux.Differs()) {
        results[kEntryAux] = business.SetAuxAlarmInfo(user, &m_aux.Edited());
        if (results[kEntryAux] == 0)
            m_aux.Commit();
    }
}
