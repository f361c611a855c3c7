#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

// The device's time server: on or off, server, port, interval and the
// offset from GMT. After an accepted run m_NTPPara holds the edit.
class CNTPSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CNTPSettings(QWidget* parent);
    ~CNTPSettings() override;

    void ShowNTPInfo();

    CORLINK_NTPPARA m_NTPPara {};
};
