#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

// The device's QoS marks. A form only: it takes and returns no data.
class CQosCfg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CQosCfg(QWidget* parent);
    ~CQosCfg() override;
};
