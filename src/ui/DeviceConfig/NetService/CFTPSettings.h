#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

// The device's FTP servers: the main one and, when the device has one, the
// second. After an accepted run both records hold the edit.
class CFTPSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CFTPSettings(QWidget* parent);
    ~CFTPSettings() override;

    void ShowFTPInfo();

    CORLINK_FTPCFG m_FTPCfg {};
    CORLINK_FTPCFG m_SecondFTPCfg {};
    bool m_bSecondFTP = false;
};
