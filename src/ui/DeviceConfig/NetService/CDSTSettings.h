#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

// The device's daylight saving time. After an accepted run m_ZoneAndDST
// holds the edit.
class CDSTSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CDSTSettings(QWidget* parent);
    ~CDSTSettings() override;

    void ShowDSTInfo();

    CORLINK_ZONEANDDST m_ZoneAndDST {};
};
