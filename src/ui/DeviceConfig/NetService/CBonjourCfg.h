#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <memory>

namespace Ui {
class CBonjourCfg;
}

// The device's Bonjour announcement laid out: on or off and the friendly
// name. A form only: it takes and returns no data.
class CBonjourCfg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CBonjourCfg(QWidget* parent);
    ~CBonjourCfg() override;

public slots:
    void OnBonjourStateChanged(int state);

private:
    std::unique_ptr<Ui::CBonjourCfg> m_pUi;
};

// Whether a friendly name has the form a Bonjour name takes. Nothing calls
// it yet.
bool PraseFriendlyName(const QString& name);
