#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

namespace Ui {
class DlgWifiSelect;
}

// The wireless networks the device sees, read from it once when shown. The
// one chosen gives m_WifiCfg its SSID, working mode and security mode; the
// rest of the record stays as handed in.
class CWifiSelect : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CWifiSelect(QWidget* parent);
    ~CWifiSelect() override;

    void InitControls();
    void ShowWifiInfo();

    int m_lUserID = -1;
    CORLINK_WIFI_CFG m_WifiCfg {};

public slots:
    void SlotSettings();

private:
    std::unique_ptr<Ui::DlgWifiSelect> m_pUi;
    CORLINK_AP_INFO_LIST m_ApList {};
};
