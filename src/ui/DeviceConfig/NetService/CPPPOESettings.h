#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

namespace Ui {
class DlgPPPOESettings;
}

// The device's PPPoE dial-up: on or off, the account with its password
// typed twice, and the address the dial-up obtained (shown only). After an
// accepted run m_PPPOECfg holds the edit.
class CPPPOESettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CPPPOESettings(QWidget* parent);
    ~CPPPOESettings() override;

    // dhcp: the page obtains its address automatically, so PPPoE cannot be
    // switched here.
    void ShowPPPOEInfo(bool dhcp);
    void ShowAllState(bool enabled);

    CORLINK_PPPOE_BLOCK m_PPPOECfg {};

public slots:
    void SetAllState();
    void SlotSettings();

private:
    std::unique_ptr<Ui::DlgPPPOESettings> m_pUi;
};
