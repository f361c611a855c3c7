#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

// The device's HTTPS service. A form only: it takes and returns no data.
class CHTTPSCfg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CHTTPSCfg(QWidget* parent);
    ~CHTTPSCfg() override;
};
