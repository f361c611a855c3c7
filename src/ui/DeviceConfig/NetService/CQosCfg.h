#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <memory>

namespace Ui {
class CQosCfg;
}

// The device's QoS marks laid out: the DSCP of management, alarm, video
// and audio traffic. A form only: it takes and returns no data.
class CQosCfg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CQosCfg(QWidget* parent);
    ~CQosCfg() override;

public slots:
    void OnQosStateChanged(int state);

private:
    std::unique_ptr<Ui::CQosCfg> m_pUi;
};
