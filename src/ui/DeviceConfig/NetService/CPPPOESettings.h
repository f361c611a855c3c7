#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

// The device's PPPoE dial-up. After an accepted run m_PPPOECfg holds the
// edit.
class CPPPOESettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CPPPOESettings(QWidget* parent);
    ~CPPPOESettings() override;

    void ShowPPPOEInfo(bool dhcp);

    CORLINK_PPPOE_BLOCK m_PPPOECfg {};
};
