#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

// The device's SNMP agent. InitialControls offers the versions the device
// allows before the record is copied in; after an accepted run m_SNMPCfg
// holds the edit.
class CSNMPSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CSNMPSettings(QWidget* parent);
    ~CSNMPSettings() override;

    // The versions the device allows, before the record is copied in.
    void InitialControls(bool version1, bool version2, bool version3);
    void ShowSNMPInfo();

    CORLINK_SNMPCFG_V30 m_SNMPCfg {};
    bool m_bVersion1 = false;
    bool m_bVersion2 = false;
    bool m_bVersion3 = false;
};
