// The Status page and the network flow tests that keep its rates current.
#include "CDeviceConfig.h"

#include "CDeviceConfigState.h"
#include "Event/CCustomEvent.h"
#include "Event/PostEvent.h"
#include "Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "Public/GuiHelper.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <cstring>

namespace {

// A device text that may fill its field without a terminator.
template <size_t N> QByteArray FieldBytes(const char (&field)[N])
{
    return QByteArray(field, int(strnlen(field, N)));
}

void PostFlowEvent(int type, const CORLINK_DEVICE_FLOW_RECORD* info, void* user)
{
    if (!info || !user)
        return;
    auto* event = new qZelvio::CCustomEvent(type);
    event->SetData(QString::number(info->sendRate), CDeviceConfig::kSendRateRole);
    event->SetData(QString::number(info->receiveRate), CDeviceConfig::kReceiveRateRole);
    qZelvio::PostEvent(static_cast<QObject*>(user), event);
}

}  // namespace

void CDeviceConfig::FlowTestCallback(int32_t, CORLINK_DEVICE_FLOW_RECORD* info, void* user)
{
    PostFlowEvent(kFlowEventLan1, info, user);
}

void CDeviceConfig::FlowTestCallback2(int32_t, CORLINK_DEVICE_FLOW_RECORD* info, void* user)
{
    PostFlowEvent(kFlowEventLan2, info, user);
}

void CDeviceConfig::ShowDeviceInfo_Status()
{
    Ui_DeviceWndConfig& ui = *m_ui;
    CDeviceConfigState& s = *m_state;
    const CORLINK_DEVICECFG_V40& v40 = s.devCfgV40.Edited();
    const CORLINK_DEVICECFG& device = v40.device;
    ui.m_plineEdit_DeviceType->setText(qZelvio::ConvertToUnicode(FieldBytes(v40.typeName).constData(), true));
    ui.m_plineEdit_ChannelNumber->setText(QString::number(device.channelCount));
    ui.m_plineEdit_HDDNumber->setText(QString::number(device.diskCount));
    ui.m_plineEdit_AlarmInNumber->setText(QString::number(device.alarmInCount));
    ui.m_plineEdit_AlarmOutNumber->setText(QString::number(device.alarmOutCount));
    ui.m_plineEdit_SerialNumber->setText(QString::fromLatin1(FieldBytes(device.serialNumber)));
    const Zelvio::CDeviceCfgBusiness business;
    ui.m_plabel_Version->setText(QString::fromStdString(
        business.GetDeviceSoftwareVersion(device.softwareVersion, device.softwareBuildDate)));
    ui.m_plabel_EncodeVersion->setText(
        QString::fromStdString(business.GetDeviceDSPVersion(device.dspVersion, device.dspBuildDate)));
    ui.m_plabel_PanelVersion->setText(QStringLiteral("V%1").arg(device.panelVersion));
    ui.m_plabel_HardwareVersion->setText(QStringLiteral("0x%1").arg(device.hardwareVersion, 0, 16));

    const unsigned short type = s.DeviceType();
    if (!Zelvio::CDeviceAbilityMgr().IsSupportNetworkStatus(type)) {
        for (QLabel* label : { ui.label_36, ui.m_pLan1FlowLable, ui.label_37, ui.m_pLan2FlowLable })
            label->hide();
    } else {
        business.GetNetBondingParameters(m_iUserID, &s.bonding.Edited());
        business.GetMutilNetParameters(m_iUserID, &s.multiNet.Edited());
        for (QLabel* label : { ui.label_37, ui.m_pLan2FlowLable, ui.label_42 })
            label->hide();
        int32_t firstCard = 0;
        if (s.bonding.Edited().enabled) {
            firstCard = CORLINK_FLOW_BONDED_INTERFACE;
            ui.label_36->setText(tr("bonding:"));
        } else {
            ui.label_36->setText(tr("LAN1:"));
            // The multi-card record has no work mode of its own: two cards
            // without bonding work apart.
            if (s.multiNet.Edited().interfaceCount == 2) {
                for (QLabel* label : { ui.label_37, ui.m_pLan2FlowLable, ui.label_42 })
                    label->show();
                m_lFlowTestHandle[1] = StartFlowTest(1, &CDeviceConfig::FlowTestCallback2);
                if (m_lFlowTestHandle[1] == -1) {
                    ui.label_37->hide();
                    ui.m_pLan2FlowLable->hide();
                }
            }
        }
        m_lFlowTestHandle[0] = StartFlowTest(firstCard, &CDeviceConfig::FlowTestCallback);
        if (m_lFlowTestHandle[0] == -1) {
            ui.label_36->hide();
            ui.m_pLan1FlowLable->hide();
        }
    }

    if (type == CDeviceConfigState::kTypeWithoutNumber) {
        for (QWidget* widget : { static_cast<QWidget*>(ui.label_7), static_cast<QWidget*>(ui.m_plineEdit_ChannelNumber),
                                 static_cast<QWidget*>(ui.label_8), static_cast<QWidget*>(ui.m_plineEdit_HDDNumber),
                                 static_cast<QWidget*>(ui.label_12), static_cast<QWidget*>(ui.m_plineEdit_AlarmInNumber),
                                 static_cast<QWidget*>(ui.label_9), static_cast<QWidget*>(ui.m_plineEdit_AlarmOutNumber),
                                 static_cast<QWidget*>(ui.label_28), static_cast<QWidget*>(ui.m_plabel_PanelVersion),
                                 static_cast<QWidget*>(ui.label_29), static_cast<QWidget*>(ui.m_plabel_HardwareVersion),
                                 static_cast<QWidget*>(ui.label_27), static_cast<QWidget*>(ui.m_plabel_EncodeVersion) })
            widget->hide();
    }
}

int32_t CDeviceConfig::StartFlowTest(int32_t card, CORLINK_FLOWTEST_CALLBACK callback)
{
    CORLINK_FLOW_TEST_PARAM request {};
    request.interfaceIndex = card;
    request.interval = 10;
    return CORLINK_StartNetworkFlowTest(m_iUserID, &request, callback, this);
}

void CDeviceConfig::StopNetworkFlowTest()
{
    if (!Zelvio::CDeviceAbilityMgr().IsSupportNetworkStatus(m_state->DeviceType()))
        return;
    for (int32_t& handle : m_lFlowTestHandle) {
        if (handle != -1) {
            CORLINK_StopNetworkFlowTest(handle);
            handle = -1;
        }
    }
}
