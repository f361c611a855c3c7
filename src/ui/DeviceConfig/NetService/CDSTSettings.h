#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

namespace Ui {
class DlgDSTSettings;
}

// The device's daylight saving: on or off, the start and end (month, week
// of the month, day, hour) and the bias. It refuses nothing. After an
// accepted run m_ZoneAndDST holds the edit; the zone bytes and the points'
// minutes are carried.
class CDSTSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CDSTSettings(QWidget* parent);
    ~CDSTSettings() override;

    void ShowDSTInfo();

    CORLINK_ZONEANDDST m_ZoneAndDST {};

public slots:
    void OnEnableDSTChecked(int state);
    void SlotSettings();

private:
    std::unique_ptr<Ui::DlgDSTSettings> m_pUi;
};
