#include "CAlarmAction.h"

#include "ui_CAlarmAction.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/IPParametersRecord.h"
#include "Public/CComboBox.h"
#include "Public/Table/CTableView.h"

#include <QCheckBox>
#include <QSpinBox>

#include <cstring>

namespace {

constexpr unsigned short kTypeWithoutNumber = 2301;
// What such a recorder records at most for one input.
constexpr int kMostRecordedChannels = 8;

}  // namespace

CAlarmAction::CAlarmAction(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 480, 590);
    TakeOverConfirm(&CAlarmAction::SaveAlarmActionInfo);
    const Ui::DlgAlarmAction& ui = *m_pUi;
    ui.m_pspinBox_Preset->setRange(1, 255);
    ui.m_pspinBox_Patrol->setRange(1, 16);
    ui.m_pspinBox_Pattern->setRange(1, 6);
    for (QCheckBox* box : { ui.m_pcheckBox_Preset, ui.m_pcheckBox_Patrol, ui.m_pcheckBox_Pattern })
        box->setChecked(false);
    for (QSpinBox* spin : { ui.m_pspinBox_Preset, ui.m_pspinBox_Patrol, ui.m_pspinBox_Pattern })
        spin->setEnabled(false);
    connect(ui.m_pcomboBox_Channel, qOverload<int>(&QComboBox::currentIndexChanged), this, &CAlarmAction::GetChannelNO);
    connect(ui.m_pcheckBox_Preset, &QCheckBox::stateChanged, this, &CAlarmAction::ChangeStatePreset);
    connect(ui.m_pcheckBox_Patrol, &QCheckBox::stateChanged, this, &CAlarmAction::ChangeStatePatrol);
    connect(ui.m_pcheckBox_Pattern, &QCheckBox::stateChanged, this, &CAlarmAction::ChangeStatePattern);
    connect(ui.m_pcheckBox_Alarmout, &QCheckBox::stateChanged, this, &CAlarmAction::SetAlarmOutState);
    connect(ui.m_ptableWidget_Record->model(), &QAbstractItemModel::dataChanged, this, &CAlarmAction::OnClickTree);
}

CAlarmAction::~CAlarmAction() = default;

std::vector<AlarmRows::ActionBox> CAlarmAction::Actions() const
{
    const Ui::DlgAlarmAction& ui = *m_pUi;
    return { { ui.m_pcheckBox_Monitor, CORLINK_ACTION_MONITOR }, { ui.m_pcheckBox_Audio, CORLINK_ACTION_AUDIO },
        { ui.m_pcheckBox_Upcenter, CORLINK_ACTION_CENTER }, { ui.m_pcheckBox_Alarmout, CORLINK_ACTION_ALARMOUT },
        { ui.m_pcheckBox_Email, CORLINK_ACTION_EMAIL }, { ui.m_pPicToFtpAlarmCheck, CORLINK_ACTION_FTP } };
}

void CAlarmAction::ShowAlarmActionInfo(bool ftpSupported)
{
    const Ui::DlgAlarmAction& ui = *m_pUi;
    m_bFtp = ftpSupported;
    ui.m_pPicToFtpAlarmCheck->setVisible(ftpSupported);
    AlarmRows::ShowActions(Actions(), m_struAlarmInCfg.linkage.actions);
    const unsigned short type = m_struDeviceCfg.deviceType;
    m_outputs = AlarmRows::OutputRows(m_struAlarmOutCfg.data(), &m_struIPAlarmOutCfg, V40(), V31(),
                                      type == kTypeWithoutNumber);
    AlarmRows::Fill(ui.m_ptableWidget_Alarmout, m_outputs, m_struAlarmInCfg.linkage.alarmOut,
                    sizeof m_struAlarmInCfg.linkage.alarmOut);
    SetAlarmOutState();
    m_channels = AlarmRows::ChannelRows(m_struDeviceCfg.device.channelCount, V40(), V31());
    {
        const QSignalBlocker blocker(ui.m_ptableWidget_Record->model());
        AlarmRows::Fill(ui.m_ptableWidget_Record, m_channels, m_struAlarmInCfg.recordChannel,
                        sizeof m_struAlarmInCfg.recordChannel);
    }
    {
        const QSignalBlocker blocker(ui.m_pcomboBox_Channel);
        ui.m_pcomboBox_Channel->clear();
        for (const AlarmRows::Row& row : m_channels)
            ui.m_pcomboBox_Channel->addItem(row.text, row.flag);
    }
    m_iCurChannel = m_channels.empty() ? 0 : m_channels.front().flag;
    ShowPTZInfo();
    if (Zelvio::CDeviceAbilityMgr().IsDecoderDevice(type)) {
        for (QWidget* widget : std::initializer_list<QWidget*> { ui.label_74, ui.label_76, ui.m_pcomboBox_Channel,
                 ui.m_pcheckBox_Preset, ui.m_pspinBox_Preset, ui.m_pcheckBox_Patrol, ui.m_pspinBox_Patrol,
                 ui.m_pcheckBox_Pattern, ui.m_pspinBox_Pattern, ui.m_pcheckBox_Email, ui.m_pcheckBox_Monitor,
                 ui.label_75, ui.m_ptableWidget_Record })
            widget->hide();
        setFixedSize(380, 440);
    }
    if (type == kTypeWithoutNumber)
        ui.m_pcheckBox_Monitor->hide();
}

void CAlarmAction::ShowPTZInfo()
{
    const Ui::DlgAlarmAction& ui = *m_pUi;
    const int c = m_iCurChannel;
    if (c < 0 || c >= AlarmRows::kChannelFlags)
        return;
    const CORLINK_ALARMINCFG_V30& in = m_struAlarmInCfg;
    ui.m_pcheckBox_Preset->setChecked(in.presetEnabled[c] != 0);
    ui.m_pcheckBox_Patrol->setChecked(in.cruiseEnabled[c] != 0);
    ui.m_pcheckBox_Pattern->setChecked(in.trackEnabled[c] != 0);
    ui.m_pspinBox_Preset->setValue(in.preset[c]);
    ui.m_pspinBox_Patrol->setValue(in.cruise[c]);
    ui.m_pspinBox_Pattern->setValue(in.track[c]);
}

void CAlarmAction::Exclusive(int chosen)
{
    const Ui::DlgAlarmAction& ui = *m_pUi;
    QCheckBox* const boxes[] = { ui.m_pcheckBox_Preset, ui.m_pcheckBox_Patrol, ui.m_pcheckBox_Pattern };
    QSpinBox* const spins[] = { ui.m_pspinBox_Preset, ui.m_pspinBox_Patrol, ui.m_pspinBox_Pattern };
    const bool on = boxes[chosen]->isChecked();
    spins[chosen]->setEnabled(on);
    if (!on)
        return;
    for (int other = 0; other < 3; ++other) {
        if (other == chosen)
            continue;
        boxes[other]->setChecked(false);
        spins[other]->setEnabled(false);
    }
}

void CAlarmAction::ChangeStatePreset()
{
    Exclusive(0);
}

void CAlarmAction::ChangeStatePatrol()
{
    Exclusive(1);
}

void CAlarmAction::ChangeStatePattern()
{
    Exclusive(2);
}

void CAlarmAction::StorePTZ()
{
    const Ui::DlgAlarmAction& ui = *m_pUi;
    const int c = m_iCurChannel;
    if (c < 0 || c >= AlarmRows::kChannelFlags)
        return;
    CORLINK_ALARMINCFG_V30& in = m_struAlarmInCfg;
    in.presetEnabled[c] = ui.m_pcheckBox_Preset->isChecked() ? 1 : 0;
    in.cruiseEnabled[c] = ui.m_pcheckBox_Patrol->isChecked() ? 1 : 0;
    in.trackEnabled[c] = ui.m_pcheckBox_Pattern->isChecked() ? 1 : 0;
    in.preset[c] = uint8_t(ui.m_pspinBox_Preset->value());
    in.cruise[c] = uint8_t(ui.m_pspinBox_Patrol->value());
    in.track[c] = uint8_t(ui.m_pspinBox_Pattern->value());
}

void CAlarmAction::GetChannelNO(int row)
{
    if (row < 0)
        return;
    const int channel = m_pUi->m_pcomboBox_Channel->itemData(row).toInt();
    if (channel == m_iCurChannel)
        return;
    StorePTZ();
    m_iCurChannel = channel;
    ShowPTZInfo();
}

void CAlarmAction::SetAlarmOutState()
{
    // Greyed, the ticks stay and are saved as they are.
    m_pUi->m_ptableWidget_Alarmout->setEnabled(m_pUi->m_pcheckBox_Alarmout->isChecked());
}

void CAlarmAction::OnClickTree(const QModelIndex&, const QModelIndex&)
{
    if (m_struDeviceCfg.deviceType != kTypeWithoutNumber || m_bTrimming)
        return;
    m_bTrimming = true;
    CTableView* table = m_pUi->m_ptableWidget_Record;
    int ticked = 0;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        if (AlarmRows::Ticked(table, row) && ++ticked > kMostRecordedChannels)
            table->SetCheckState(row, 0, false);
    }
    m_bTrimming = false;
}

void CAlarmAction::SaveAlarmActionInfo()
{
    const Ui::DlgAlarmAction& ui = *m_pUi;
    CORLINK_ALARMINCFG_V30& in = m_struAlarmInCfg;
    // The whole word from the boxes: a bit the dialog does not show goes.
    in.linkage.actions = AlarmRows::ActionWord(Actions());
    // Outputs and channels without a row are not triggered; local outputs
    // past the device's count keep their flags.
    const size_t local = std::min<size_t>(m_struDeviceCfg.device.alarmOutCount, AlarmRows::kLocalOutputs);
    memset(in.linkage.alarmOut, 0, local);
    memset(in.linkage.alarmOut + AlarmRows::kLocalOutputs, 0, AlarmRows::kOutputFlags - AlarmRows::kLocalOutputs);
    AlarmRows::Store(ui.m_ptableWidget_Alarmout, m_outputs, in.linkage.alarmOut, sizeof in.linkage.alarmOut);
    memset(in.recordChannel, 0, std::min<size_t>(m_struDeviceCfg.device.channelCount, AlarmRows::kChannelFlags));
    if (const CORLINK_IPPARACFG_V40* v40 = V40()) {
        for (int e = 0; e < 64; ++e) {
            const int64_t channel = Zelvio::DigitalChannelIndex(*v40, e);
            if (channel >= 0 && channel < AlarmRows::kChannelFlags)
                in.recordChannel[channel] = 0;
        }
    } else if (V31()) {
        memset(in.recordChannel + 32, 0, 32);
    }
    AlarmRows::Store(ui.m_ptableWidget_Record, m_channels, in.recordChannel, sizeof in.recordChannel);
    StorePTZ();
    accept();
}
