// What the first load changes on the Network, Other and Log pages for the
// device type, once the rows are decided.
#include "CDeviceConfig.h"

#include "Form/Ui_DeviceWndConfig.h"
#include "Public/CComboBox.h"
#include "Widget/CPushButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

void CDeviceConfig::ApplyDeviceTypePageRules()
{
    const Ui_DeviceWndConfig& ui = *m_ui;
    if (m_state->DeviceType() == CDeviceConfigState::kTypeSmallRecorder) {
        // The small recorder picks its serial port and works it as a PTZ or
        // alarm box port; it has one link mode, no multicast, MTU, PPPoE or
        // remote upgrade.
        ui.m_plabel_COM->show();
        ui.m_pcomboBox_COM->show();
        ui.m_pcomboBox_Model->clear();
        ui.m_pcomboBox_Model->insertItem(0, QIcon(), tr("PTZ Mode"), 3);
        ui.m_pcomboBox_Model->insertItem(1, QIcon(), tr("Alarm Box Mode"), 4);
        ui.m_pcomboBox_NICType->setDisabled(true);
        for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_pMulticastLabel, ui.m_plineEdit_Multicast,
                                                                  ui.m_pMtuLabel, ui.m_plineEdit_MTU, ui.label_15,
                                                                  ui.pPPOEBtn })
            widget->hide();
        ui.m_pTabWidgetOther->removeTab(1);
    }
    InitMainLogType();
}
