#pragma once

#include "CSettingsDialog.h"

// The device's wireless remote controls: each command goes to the device
// at once; the dialog hands nothing back.
class CRemoteControlSet : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CRemoteControlSet(QWidget* parent);
    ~CRemoteControlSet() override;

    // The SDK user id the commands go to.
    void SetInfo(int userId);
    int UserId() const { return m_iUserID; }

private:
    int m_iUserID = -1;
};
