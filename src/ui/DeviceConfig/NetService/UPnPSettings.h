#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

namespace Ui {
class UPnPSettings;
}

// Port mapping through the device's router: on or off, the HTTP, server
// and RTSP ports, and the state the router reported for them. The state is
// shown only; after an accepted run m_NatCfg holds the edit.
class UPnPSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit UPnPSettings(QWidget* parent);
    ~UPnPSettings() override;

    void InitialControls();
    void ShowUPnPInfo();

    CORLINK_NAT_CFG m_NatCfg {};
    CORLINK_UPNP_NAT_STATE m_NatState {};

public slots:
    void OnShowUPnPState(int state);
    void OnSlotSettings();

protected:
    void Store() override;
    // A refused port shows in a message box.
    void ShowRefusal(QWidget* field, const QString& message, bool takesFocus) override;

private:
    std::unique_ptr<Ui::UPnPSettings> m_pUi;
};
