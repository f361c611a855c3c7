#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <memory>

namespace Ui {
class CHTTPSCfg;
}

// The device's HTTPS service laid out: port, self-signed certificate,
// certificate request and a signed certificate to install. A form only: it
// takes and returns no data.
class CHTTPSCfg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CHTTPSCfg(QWidget* parent);
    ~CHTTPSCfg() override;

public slots:
    void OnHTTPSStateChanged(int state);

private:
    std::unique_ptr<Ui::CHTTPSCfg> m_pUi;
};
