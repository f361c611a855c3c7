#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

// The device's e-mail sender, server and receivers. The opener copies the
// record, the device type, the family flag and the user id in and calls
// ShowEmailInfo; after an accepted run m_EmailCfg holds the edit.
class CEmailSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CEmailSettings(QWidget* parent);
    ~CEmailSettings() override;

    void ShowEmailInfo();

    unsigned short m_wDeviceType = 0;
    CORLINK_EMAILCFG_V30 m_EmailCfg {};
    bool m_bZK7700 = false;
    int m_lUserID = -1;
};
