#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

// Port mapping of the device's router. The NAT state is shown only; after
// an accepted run m_NatCfg holds the edit.
class UPnPSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit UPnPSettings(QWidget* parent);
    ~UPnPSettings() override;

    void ShowUPnPInfo();

    CORLINK_NAT_CFG m_NatCfg {};
    CORLINK_UPNP_NAT_STATE m_NatState {};
};
