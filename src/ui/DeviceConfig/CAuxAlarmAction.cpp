#include "CAuxAlarmAction.h"

#include "ui_CAuxAlarmAction.h"

#include "Public/Table/CTableView.h"

#include <QCheckBox>
#include <QHeaderView>

#include <cstring>

CAuxAlarmAction::CAuxAlarmAction(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 450, 480);
    TakeOverConfirm(&CAuxAlarmAction::OnSaveActionInfo);
    m_pUi->m_ptableWidget_Alarmout->header()->hide();
    m_pUi->m_ptableWidget_Record->header()->hide();
    connect(m_pUi->m_pcheckBox_Alarmout, &QCheckBox::stateChanged, this, &CAuxAlarmAction::OnAlarmCheckChanged);
}

CAuxAlarmAction::~CAuxAlarmAction() = default;

std::vector<AlarmRows::ActionBox> CAuxAlarmAction::Actions() const
{
    const Ui::CAuxAlarmAction& ui = *m_pUi;
    return { { ui.m_pcheckBox_Monitor, CORLINK_ACTION_MONITOR }, { ui.m_pcheckBox_Audio, CORLINK_ACTION_AUDIO },
        { ui.m_pcheckBox_Upcenter, CORLINK_ACTION_CENTER }, { ui.m_pcheckBox_Alarmout, CORLINK_ACTION_ALARMOUT },
        { ui.m_pcheckBox_Email, CORLINK_ACTION_EMAIL }, { ui.m_pWerelessAlarmCheck, CORLINK_ACTION_WIRELESS },
        { ui.m_pPicToFtpAlarmCheck, CORLINK_ACTION_FTP } };
}

CORLINK_ALARM_LINKAGE* CAuxAlarmAction::Linkage()
{
    switch (m_iKind) {
    case kPir: return &m_struPir.alarm.linkage;
    case kWireless: return &m_struWireless.alarm.linkage;
    case kEmergency: return &m_struEmergency.linkage;
    default: return nullptr;
    }
}

uint8_t* CAuxAlarmAction::RecordChannels()
{
    switch (m_iKind) {
    case kPir: return m_struPir.alarm.recordChannel;
    case kWireless: return m_struWireless.alarm.recordChannel;
    case kEmergency: return m_struEmergency.recordChannel;
    default: return nullptr;
    }
}

void CAuxAlarmAction::ShowActionInfo(int kind)
{
    m_iKind = kind;
    const Ui::CAuxAlarmAction& ui = *m_pUi;
    static const uint8_t none[AlarmRows::kOutputFlags] = {};
    const CORLINK_ALARM_LINKAGE* linkage = Linkage();
    const uint8_t* channels = RecordChannels();
    {
        // The table is greyed only once the box is toggled.
        const QSignalBlocker blocker(ui.m_pcheckBox_Alarmout);
        AlarmRows::ShowActions(Actions(), linkage ? linkage->actions : 0);
    }
    m_channels = AlarmRows::ChannelRows(m_struDeviceCfg.device.channelCount, nullptr, nullptr);
    AlarmRows::Fill(ui.m_ptableWidget_Record, m_channels, channels ? channels : none, AlarmRows::kChannelFlags);
    m_outputs = AlarmRows::OutputRows(m_struAlarmOutCfg.data(), nullptr, nullptr, nullptr, false);
    for (AlarmRows::Row& row : m_outputs)
        row.text = tr("Analog AlarmOut ") + QString::number(row.flag + 1);
    AlarmRows::Fill(ui.m_ptableWidget_Alarmout, m_outputs, linkage ? linkage->alarmOut : none,
                    AlarmRows::kOutputFlags);
}

void CAuxAlarmAction::OnAlarmCheckChanged(int state)
{
    m_pUi->m_ptableWidget_Alarmout->setEnabled(state != 0);
}

void CAuxAlarmAction::OnSaveActionInfo()
{
    CORLINK_ALARM_LINKAGE* linkage = Linkage();
    uint8_t* channels = RecordChannels();
    if (linkage && channels) {
        const Ui::CAuxAlarmAction& ui = *m_pUi;
        linkage->actions = AlarmRows::ActionWord(Actions());
        memset(linkage->alarmOut, 0,
               std::min<size_t>(m_struDeviceCfg.device.alarmOutCount, AlarmRows::kLocalOutputs));
        AlarmRows::Store(ui.m_ptableWidget_Alarmout, m_outputs, linkage->alarmOut, AlarmRows::kOutputFlags);
        memset(channels, 0, std::min<size_t>(m_struDeviceCfg.device.channelCount, AlarmRows::kChannelFlags));
        AlarmRows::Store(ui.m_ptableWidget_Record, m_channels, channels, AlarmRows::kChannelFlags);
    }
    accept();
}
