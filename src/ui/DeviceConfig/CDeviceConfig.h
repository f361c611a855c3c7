#pragma once

#include "Dialog/CBaseDialog.h"

class QLabel;

// The configuration window of a logged-in device, given its SDK login
// handle. For now it shows the device's name, serial number and firmware
// version; the configuration pages come with their own work. Closing it
// with its confirm action accepts it (result 1), after which the caller
// logs the remote setting.
class CDeviceConfig : public CBaseDialog {
    Q_OBJECT
public:
    CDeviceConfig(int loginHandle, QWidget* parent);

    // Reads the device's parameters; false when the device is offline or the
    // read fails.
    bool ShowDeviceInfo();

private:
    int m_iLoginHandle;
    QLabel* m_pNameLabel = nullptr;
    QLabel* m_pSerialLabel = nullptr;
    QLabel* m_pVersionLabel = nullptr;
};
