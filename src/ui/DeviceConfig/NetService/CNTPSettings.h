#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

namespace Ui {
class DlgNTPSettings;
}

// The device's time server: on or off, server, port, interval and the
// offset from GMT picked from a list of zones. The opener copies its record
// into m_NTPPara and calls ShowNTPInfo; after an accepted run the record
// holds the edit. Bytes 69 and 72 to 79 are carried.
class CNTPSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CNTPSettings(QWidget* parent);
    ~CNTPSettings() override;

    void ShowNTPInfo();
    void ShowAllState(bool enabled);

    CORLINK_NTPPARA m_NTPPara {};

public slots:
    void SlotSettings();
    void ServerChange(int index);
    void SetAllState();
    void GetZoneTime();

private:
    std::unique_ptr<Ui::DlgNTPSettings> m_pUi;
};
