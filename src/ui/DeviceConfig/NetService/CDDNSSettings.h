#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <vector>

// The device's dynamic DNS services. After an accepted run m_DDNSPara holds
// the edit.
class CDDNSSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CDDNSSettings(QWidget* parent);
    ~CDDNSSettings() override;

    // The DDNS host types of the device's capability.
    void GetDDNSTypeCapInfo(const std::vector<int32_t>& types);
    void ShowDDNSInfo();

    bool m_bCapability = false;
    unsigned short m_wDeviceType = 0;
    int m_lUserID = -1;
    CORLINK_DDNSPARA_V30 m_DDNSPara {};

private:
    std::vector<int32_t> m_hostTypes;
};
