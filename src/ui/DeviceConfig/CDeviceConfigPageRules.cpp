// What the first load changes on the pages' controls for the device type and
// its capabilities, once the rows are decided.
#include "CDeviceConfig.h"

#include "Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "Public/CComboBox.h"
#include "Widget/CPushButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

void CDeviceConfig::ApplyDeviceTypePageRules()
{
    const Ui_DeviceWndConfig& ui = *m_ui;
    const CDeviceConfigState& s = *m_state;
    const unsigned short type = s.DeviceType();
    const Zelvio::CDeviceAbilityMgr abilities;
    const bool small = type == CDeviceConfigState::kTypeSmallRecorder;

    ui.m_pRefreshBtn->setVisible(abilities.IsSupportChannelRefresh(type));
    ui.m_pIPCNetCfgBtn->setVisible(abilities.IsSupportIPCNetCfg(type));
    ui.m_pIPCPasswordCfgBtn->setVisible(abilities.IsSupportIPCPassword(type));

    if (small) {
        // The small recorder picks its serial port and works it as a PTZ or
        // alarm box port; it has one link mode, no multicast, MTU, PPPoE,
        // alarm status, network disks, disk groups or remote upgrade.
        ui.m_plabel_COM->show();
        ui.m_pcomboBox_COM->show();
        ui.m_pcomboBox_Model->clear();
        ui.m_pcomboBox_Model->insertItem(0, QIcon(), tr("PTZ Mode"), 3);
        ui.m_pcomboBox_Model->insertItem(1, QIcon(), tr("Alarm Box Mode"), 4);
        ui.m_pcomboBox_NICType->setDisabled(true);
        for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_pMulticastLabel, ui.m_plineEdit_Multicast,
                                                                  ui.m_pMtuLabel, ui.m_plineEdit_MTU, ui.label_15,
                                                                  ui.pPPOEBtn, ui.label_136,
                                                                  ui.m_pcomboBox_AlarmInStatus, ui.m_pNFSBtn,
                                                                  ui.m_pHDDGroupBtn, ui.m_pHDDModBtn })
            widget->hide();
    } else if (s.basicCapability.valid && s.basicCapability.SoftwareCapability.valid) {
        const auto& software = s.basicCapability.SoftwareCapability;
        if (software.MaxNetworkHDNum == 0 && software.NasNumber == 0 && software.iSCSINum == 0)
            ui.m_pNFSBtn->hide();
    }
    if (small) {
        ui.m_pTabWidgetOther->removeTab(1);
        ui.m_pcomboBox_ExceptionType->clear();
        ui.m_pcomboBox_ExceptionType->insertItem(0, QIcon(), tr("HDD Fault"), 1);
        ui.m_pcomboBox_ExceptionType->insertItem(1, QIcon(), tr("Network Broken"), 2);
        ui.m_pcomboBox_ExceptionType->insertItem(2, QIcon(), tr("Illegal Access"), 4);
    }
    InitMainLogType();

    if (!s.alarmAbility.channelEntries.empty()) {
        const Zelvio::channelEntry& first = s.alarmAbility.channelEntries.front();
        const std::pair<bool, std::pair<const char*, int>> kinds[] = {
            { first.PIRAlarm.valid, { QT_TR_NOOP("Pir Alarm"), 1 } },
            { first.wirelessAlarm.valid, { QT_TR_NOOP("Wireless Alarm"), 2 } },
            { first.CallHelpAlarm.valid, { QT_TR_NOOP("Emergency Alarm"), 3 } },
        };
        for (const auto& kind : kinds) {
            if (kind.first)
                ui.m_pcomboBox_AlarmType->insertItem(ui.m_pcomboBox_AlarmType->count(), QIcon(),
                                                     tr(kind.second.first), kind.second.second);
        }
    }
}
