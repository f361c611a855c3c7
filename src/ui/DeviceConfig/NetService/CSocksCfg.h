#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <memory>

namespace Ui {
class CSocksCfg;
}

// The device's SOCKS proxy laid out: version, proxy address and port, the
// account of version 5 and the local addresses. A form only: it takes and
// returns no data.
class CSocksCfg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CSocksCfg(QWidget* parent);
    ~CSocksCfg() override;

public slots:
    void OnVersionChanged(int index);

private:
    std::unique_ptr<Ui::CSocksCfg> m_pUi;
};
