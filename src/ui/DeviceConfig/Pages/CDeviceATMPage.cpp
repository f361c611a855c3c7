#include "CDeviceATMPage.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Dialogs/CPacketSet.h"
#include "DeviceConfig/Dialogs/CTransactionSet.h"
#include "DeviceConfig/Dialogs/CTriggerSet.h"
#include "DeviceConfig/Dialogs/RecordView.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>

namespace {

constexpr int kEntryAtm = 16;

enum InputMode { kNetListen, kNetProtocol, kSerialListen, kSerialProtocol };

// A stretch of the record as the dialog's own record; the copy back only
// once the dialog was accepted.
template <size_t N> void CopyStretch(uint8_t (&to)[N], const uint8_t (&from)[N])
{
    memcpy(to, from, N);
}

}  // namespace

CDeviceATMPage::CDeviceATMPage(const Context& context)
    : CDeviceConfigPage(context), m_atmProtocol(std::make_unique<CORLINK_ATM_PROTOCOL>())
{
    connect(m_ui.m_pcheckBox_EnableATM, &QCheckBox::stateChanged, this, &CDeviceATMPage::OnSetATMEnable);
    connect(m_ui.m_pcomboBox_InputMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDeviceATMPage::OnInputModeChanged);
    connect(m_ui.m_pcomboBox_ATM_Type, &QComboBox::currentTextChanged, this, &CDeviceATMPage::OnATMTypeChanged);
    connect(m_ui.m_pButton_Packet_Set, &QPushButton::clicked, this, &CDeviceATMPage::OnClickPacketSet);
    connect(m_ui.m_pButton_Transaction_Set, &QPushButton::clicked, this, &CDeviceATMPage::OnClickTransactionSet);
    connect(m_ui.m_pButton_Channel_Set, &QPushButton::clicked, this, &CDeviceATMPage::OnClickChannelSet);
}

CDeviceATMPage::~CDeviceATMPage() = default;

const CORLINK_ATM_PROTOCOL_LIST& CDeviceATMPage::ProtocolList(int inputMode) const
{
    switch (inputMode) {
    case kNetListen:
        return m_atmProtocol->netListen;
    case kNetProtocol:
        return m_atmProtocol->netProtocol;
    case kSerialListen:
        return m_atmProtocol->serialListen;
    default:
        return m_atmProtocol->serialProtocol;
    }
}

void CDeviceATMPage::FirstSelection()
{
    // Failed reads leave zeros: the input off, and only "Customize" once on.
    const Zelvio::CDeviceCfgBusiness business;
    business.GetATMConfig(m_state.userId, &m_atmFrame.Edited());
    business.GetATMProtocol(m_state.userId, m_atmProtocol.get());
    m_atmFrame.Commit();
    ShowDeviceInfo_ATM();
}

void CDeviceATMPage::ShowDeviceInfo_ATM()
{
    m_ui.m_pcomboBox_ATM_Num->addItem(QStringLiteral("ATM1"));
    m_ui.m_pcomboBox_ATM_Num->setCurrentIndex(0);
    m_ui.m_pcomboBox_ATM_Num->setEnabled(false);
    const CORLINK_ATM_FRAMEFORMAT_V30& frame = m_atmFrame.Edited();
    m_ui.m_pcheckBox_EnableATM->setChecked(frame.enable == 1);
    m_ui.m_pcomboBox_InputMode->setCurrentIndex(frame.inputMode);
    OnSetATMEnable();
}

void CDeviceATMPage::OnSetATMEnable()
{
    const Ui_DeviceWndConfig& ui = m_ui;
    if (!ui.m_pcheckBox_EnableATM->isChecked()) {
        for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_pcomboBox_InputMode, ui.m_pcomboBox_ATM_Type,
                 ui.m_plineEdit_IP, ui.m_plineEdit_Port, ui.m_pButton_Packet_Set, ui.m_pButton_Transaction_Set,
                 ui.m_pButton_Channel_Set })
            widget->setEnabled(false);
        return;
    }
    ui.m_pcomboBox_InputMode->setEnabled(true);
    ui.m_pcomboBox_ATM_Type->setEnabled(true);
    const int index = ui.m_pcomboBox_InputMode->currentIndex();
    ui.m_plineEdit_IP->setEnabled(index == kNetListen);
    ui.m_plineEdit_Port->setEnabled(index == kNetProtocol);
    OnInputModeChanged(index >= kNetListen && index <= kSerialListen ? index : kSerialProtocol);
}

void CDeviceATMPage::OnInputModeChanged(int mode)
{
    const CORLINK_ATM_FRAMEFORMAT_V30& frame = m_atmFrame.Edited();
    const Ui_DeviceWndConfig& ui = m_ui;
    // The fields show the record, not what was typed before.
    ui.m_plineEdit_IP->setText(mode == kNetListen ? RecordView::Of(frame).Text(offsetof(CORLINK_ATM_FRAMEFORMAT_V30,
                                                        atmIp), sizeof frame.atmIp, RecordCodec::Ascii)
                                                  : QString());
    ui.m_plineEdit_IP->setEnabled(mode == kNetListen);
    ui.m_plineEdit_Port->setText(mode == kNetProtocol ? QString::number(frame.atmPort) : QString());
    ui.m_plineEdit_Port->setEnabled(mode == kNetProtocol);
    SetATMType(mode);
}

void CDeviceATMPage::SetATMType(int inputMode)
{
    QComboBox* types = m_ui.m_pcomboBox_ATM_Type;
    types->clear();
    const CORLINK_ATM_PROTOCOL_LIST& list = ProtocolList(inputMode);
    for (uint32_t i = 0; i < std::min(list.count, kMaxProtocols); ++i) {
        const CORLINK_ATM_PROTOCOL_ENTRY& entry = list.entry[i];
        types->addItem(RecordView::Of(entry).Text(offsetof(CORLINK_ATM_PROTOCOL_ENTRY, name), sizeof entry.name),
                       entry.code);
    }
    if (inputMode == kNetListen || inputMode == kSerialListen)
        types->addItem(CDeviceConfig::tr("Customize"), m_atmProtocol->customCode);
    const CORLINK_ATM_FRAMEFORMAT_V30& frame = m_atmFrame.Edited();
    const int known = inputMode == frame.inputMode ? types->findData(frame.atmType) : -1;
    types->setCurrentIndex(known < 0 ? 0 : known);
}

void CDeviceATMPage::OnATMTypeChanged(const QString& text)
{
    const bool custom = text == CDeviceConfig::tr("Customize");
    for (QPushButton* button : { m_ui.m_pButton_Packet_Set, m_ui.m_pButton_Transaction_Set, m_ui.m_pButton_Channel_Set })
        button->setEnabled(custom);
}

void CDeviceATMPage::OnClickPacketSet()
{
    CPacketSet dialog(&m_window);
    CORLINK_ATM_FRAMEFORMAT_V30& frame = m_atmFrame.Edited();
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("Packet Analysis"),
        [&](CPacketSet& packet) { CopyStretch(packet.m_packet, frame.packetAnalysis); },
        [](CPacketSet& packet) { packet.SetPacketInfo(); },
        [&](CPacketSet& packet) { CopyStretch(frame.packetAnalysis, packet.m_packet); });
}

void CDeviceATMPage::OnClickTransactionSet()
{
    CTransactionSet dialog(&m_window);
    CORLINK_ATM_FRAMEFORMAT_V30& frame = m_atmFrame.Edited();
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("Trading information Analysis"),
        [&](CTransactionSet& rules) {
            CopyStretch(rules.m_cardNumber, frame.cardNumber);
            memcpy(rules.m_tradeActions, frame.tradeActions, sizeof frame.tradeActions);
            CopyStretch(rules.m_amount, frame.amount);
            CopyStretch(rules.m_serialNumber, frame.serialNumber);
        },
        [](CTransactionSet& rules) { rules.SetInitInfo(); },
        [&](CTransactionSet& rules) {
            CopyStretch(frame.cardNumber, rules.m_cardNumber);
            memcpy(frame.tradeActions, rules.m_tradeActions, sizeof frame.tradeActions);
            CopyStretch(frame.amount, rules.m_amount);
            CopyStretch(frame.serialNumber, rules.m_serialNumber);
        });
}

void CDeviceATMPage::OnClickChannelSet()
{
    CTriggerSet dialog(&m_window);
    CORLINK_ATM_FRAMEFORMAT_V30& frame = m_atmFrame.Edited();
    const CORLINK_DEVICECFG& device = m_state.devCfgV40.Loaded().device;
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("Trigger Channel"),
        [&](CTriggerSet& trigger) {
            CopyStretch(trigger.m_trigger, frame.triggerChannel);
            trigger.m_iChannelNum = device.channelCount;
            trigger.m_iStartChannel = device.firstChannel;
        },
        [](CTriggerSet& trigger) { trigger.SetInitInfo(); },
        [&](CTriggerSet& trigger) { CopyStretch(frame.triggerChannel, trigger.m_trigger); });
}

void CDeviceATMPage::Store()
{
    CORLINK_ATM_FRAMEFORMAT_V30& frame = m_atmFrame.Edited();
    if (!m_ui.m_pcheckBox_EnableATM->isChecked()) {
        frame.enable = 0;
        return;
    }
    frame.enable = 1;
    frame.inputMode = uint8_t(m_ui.m_pcomboBox_InputMode->currentIndex());
    if (frame.inputMode == kNetProtocol)
        frame.atmPort = m_ui.m_plineEdit_Port->text().trimmed().toUShort();
    if (frame.inputMode == kNetListen)
        RecordView::Of(frame).SetText(offsetof(CORLINK_ATM_FRAMEFORMAT_V30, atmIp), sizeof frame.atmIp,
                                      m_ui.m_plineEdit_IP->text().trimmed(), RecordCodec::Ascii);
    frame.atmType = uint32_t(m_ui.m_pcomboBox_ATM_Type->currentData().toInt());
}

void CDeviceATMPage::Save()
{
    const Zelvio::CDeviceCfgBusiness business;
    const int user = m_state.userId;
    if (m_window.SaveItem(m_atmFrame, kEntryAtm,
            [&](const CORLINK_ATM_FRAMEFORMAT_V30& record) { return business.SetATMConfig(user, &record); },
            Zelvio::tagOperationLog::OtherParamConfig, QT_TRANSLATE_NOOP("QObject", "ATM Param Configuration")))
        m_state.bNeedReboot = true;
}

bool CDeviceATMPage::HasPendingChanges() const
{
    return m_atmFrame.Differs();
}
