// The Other page's "Update and Control" tab: the firmware upgrade, which
// the device takes in the background while the window polls it once a
// second with the controls that could disturb it locked, and the remote
// controls' dialog.
#include "CDeviceConfig.h"

#include "DeviceConfig/DeviceSdkError.h"
#include "Dialog/CWarningDlg.h"
#include "Dialogs/CRemoteControlSet.h"
#include "Form/Ui_DeviceWndConfig.h"
#include "UpgradeStates.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/CComboBox.h"
#include "Public/CPathComboBox.h"
#include "ToolTip/CToolTip.h"
#include "Widget/CPushButton.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

void CDeviceConfig::UpgradeDevice()
{
    CPathComboBox* chooser = m_ui->m_pcomboBox_Updatefile;
    const QString path = chooser->currentText().trimmed();
    if (path.isEmpty()) {
        chooser->setFocus(Qt::OtherFocusReason);
        CToolTip::showText(CToolTip::AtField(chooser), tr("Update file path cannot be empty."), nullptr);
        return;
    }
    QByteArray encoded;
    if (!SdkFilePath(path, kFirmwarePathBytes, &encoded))
        return;
    m_lUpgradeHandle = CORLINK_Upgrade(m_iUserID, encoded.constData());
    if (m_lUpgradeHandle < 0) {
        m_lUpgradeHandle = -1;
        ShowDeviceEvent(tr("Upgrade failed!") + QLatin1Char(' ') + DeviceSdkError::LastErrorText());
        return;
    }
    m_ui->m_pprogressBar_Update->setValue(0);
    if (!m_pTimerUpgrade) {
        m_pTimerUpgrade = new QTimer(this);
        m_pTimerUpgrade->setInterval(kUpgradePollMs);
        connect(m_pTimerUpgrade, &QTimer::timeout, this, &CDeviceConfig::UpdateOnTimer);
    }
    m_pTimerUpgrade->start();
    SetUpgradeLocked(true);
}

void CDeviceConfig::UpdateOnTimer()
{
    if (m_lUpgradeHandle < 0)
        return;
    const int state = CORLINK_GetUpgradeState(m_lUpgradeHandle);
    const int progress = CORLINK_GetUpgradeProgress(m_lUpgradeHandle);
    if (progress > 0)
        m_ui->m_pprogressBar_Update->setValue(progress);
    switch (state) {
    case kUpgradeRunning:
        return;
    case kUpgradeDone:
        // No tick may run while the question is open.
        m_pTimerUpgrade->stop();
        m_ui->m_pprogressBar_Update->setValue(100);
        if (CWarningDlg::CheckMessageInfo(
                tr("Information"), tr("Upgrade is successful. This will take effect after rebooting device, reboot now?"),
                this)
            == 1) {
            if (Zelvio::CDeviceCfgBusiness().RebootDevice(m_iUserID) > 0)
                ShowToast(tr("Reboot successful."));
            else
                ShowDeviceEvent(tr("Reboot failed!"));
        }
        break;
    case kUpgradeFailed:
    case kUpgradeQueryFailed:
        ShowDeviceEvent(tr("Upgrade failed!"));
        break;
    case kUpgradeNoAnswer:
        ShowDeviceEvent(tr("Receive data from the device failure or other unknown errors."));
        break;
    case kUpgradeLanguageMismatch:
        ShowDeviceEvent(tr("Document language upgrade version does not match."));
        break;
    default:
        break;
    }
    EndUpgrade();
}

void CDeviceConfig::EndUpgrade()
{
    CORLINK_CloseUpgradeHandle(m_lUpgradeHandle);
    m_lUpgradeHandle = -1;
    if (m_pTimerUpgrade)
        m_pTimerUpgrade->stop();
    SetUpgradeLocked(false);
}

void CDeviceConfig::SetUpgradeLocked(bool locked)
{
    const Ui_DeviceWndConfig& ui = *m_ui;
    for (QWidget* widget : std::initializer_list<QWidget*> {
             ui.m_pListWidget, ui.m_pDefaultBtn, ui.m_pRebootBtn, ui.m_pSaveBtn, ui.m_pImportCfgBtn,
             ui.m_pExportCfgBtn, ui.m_ppushButton_Update, ui.m_pcomboBox_bps, ui.m_pcomboBox_Databits,
             ui.m_pcomboBox_Stopbits, ui.m_pcomboBox_Parity, ui.m_pcomboBox_FlowControl, ui.m_pcomboBox_Model })
        widget->setEnabled(!locked);
}

void CDeviceConfig::OnRemoteControlSet()
{
    CRemoteControlSet dialog(this);
    dialog.SetTitle(tr("Remote Control Config"));
    dialog.SetInfo(m_iUserID);
    dialog.exec();
}
