#pragma once

#include "CNVRRecordsPage.h"
#include "DeviceConfig/Dialogs/SettingsTables.h"
#include "DeviceConfig/NetService/CNetAdvanceSettings.h"

// The Network row: the NVR's first network card (address, mask, gateway,
// port; NIC type and MAC shown only) and the NTP, DDNS and advanced
// dialogs on the page's copies, which reach the NVR at the next save.
class CNVRNetworkPage : public CNVRRecordsPage {
    Q_OBJECT
public:
    explicit CNVRNetworkPage(const Context& context);

    void FirstSelection() override;
    void Store() override;
    bool Check() override;
    void Save() override;

public slots:
    void ShowNTPSettingsDlg();
    void ShowDDNSSettingsDlg();
    void ShowAdvanceSettingsDlg();

private:
    void ShowDeviceInfo_Network();
    void SetDeviceInfo_Network();
    // Whether the written record asks the NVR to restart.
    bool NeedsReboot() const;

    SettingsFieldTable m_fields;
    SettingsCheckTable m_checks;
    NetAdvanceRecord m_advance {};
};
