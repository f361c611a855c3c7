#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

// The device's SOCKS proxy. A form only: it takes and returns no data.
class CSocksCfg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CSocksCfg(QWidget* parent);
    ~CSocksCfg() override;
};
