#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

// The device's Bonjour announcement. A form only: it takes and returns no data.
class CBonjourCfg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CBonjourCfg(QWidget* parent);
    ~CBonjourCfg() override;
};
