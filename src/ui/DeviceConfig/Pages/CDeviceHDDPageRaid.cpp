// The HDD page's RAID actions, which act on the device at once: the x86
// NVR's RAID switch and the RAID configuration dialog.
#include "CDeviceHDDPage.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "DeviceConfig/Raid/CRaidConfigDlg.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>

void CDeviceHDDPage::OnRaidEnabled()
{
    QCheckBox* box = m_ui.m_pcheckBoxRaid;
    const bool checked = box->isChecked();
    // Putting the box back does not ask again.
    const auto putBack = [box, checked] {
        const QSignalBlocker blocker(box);
        box->setChecked(!checked);
    };
    if (CWarningDlg::CheckMessageInfo(CDeviceConfig::tr("Raid Switch"),
                                      CDeviceConfig::tr("Switch of the raid will take effect after rebooting device and "
                                                        "it will close the config window, are you sure you want to "
                                                        "continue?"),
                                      &m_window)
        != 1) {
        putBack();
        return;
    }
    tagCORLINK_DISK_RAID_INFO record = m_raidInfo;
    record.data[0] = checked ? 1 : 0;
    if (Zelvio::CDeviceCfgBusiness().SetDiskRaidInfo(m_state.userId, &record) != 0) {
        putBack();
        CWarningDlg::ShowMessageInfo(CDeviceConfig::tr("Error"), CDeviceConfig::tr("Failed to save RAID information!"),
                                     &m_window, false);
        return;
    }
    m_raidInfo = record;
    m_window.CloseWithoutSaving();
}

void CDeviceHDDPage::OnRaidConfigBtnClick()
{
    const int user = m_state.userId;
    tagCORLINK_RAID_ADAPTER_INFO adapter {};
    if (Zelvio::CDeviceCfgBusiness().GetAdapterParameters(user, &adapter) < 0) {
        ShowDeviceEvent(CDeviceConfig::tr("Failed to get the information of RAID adapter!"));
        return;
    }
    if (!m_state.bX86NVR
        && CWarningDlg::CheckMessageInfo(
               CDeviceConfig::tr("Array Settings"),
               CDeviceConfig::tr("Entrance array setting will reset HDD parameters, are you sure you want to continue?"),
               &m_window)
            != 1)
        return;
    {
        CRaidConfigDlg dialog(user, &m_window);
        dialog.SetTitle(CDeviceConfig::tr("Array Settings"));
        dialog.m_pRaidAbility = &m_raidAbility;
        dialog.m_uAbilityError = m_uRaidError;
        dialog.SetSupportRaidType(adapter.raidTypes);
        dialog.SetDeviceX86NVR(m_state.bX86NVR);
        dialog.exec();
    }
    // What the dialog changed on the device replaces the page's edits.
    GetDeviceConfig_HDD();
    ShowDeviceInfo_HDD();
    m_ui.m_pHDDModBtn->setEnabled(false);
}
