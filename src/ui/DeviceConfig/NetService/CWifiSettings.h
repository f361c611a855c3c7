#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"
#include "InfoMgr/CapabilitySet/NetworkSetting.h"

#include <corlink/Corlink.h>

// The device's wireless network and WPS. Its certificate uploads, PIN
// update and WPS connection talk to the device with m_lUserID; after an
// accepted run the WPS, WPS connect, Wi-Fi and work mode records hold the
// edit.
class CWifiSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CWifiSettings(QWidget* parent);
    ~CWifiSettings() override;

    void ShowWifiInfo();

    int m_lUserID = -1;
    int m_iWorkModeResult = 0;
    Zelvio::NetworkSetting m_NetworkSetting;
    CORLINK_PIN_PARAM m_PinParam {};
    CORLINK_WPS_PARAM m_WPSParam {};
    CORLINK_WPS_CONNECT_PARAM m_WPSConnectParam {};
    CORLINK_WIFI_CFG m_WifiCfg {};
    CORLINK_WIFI_WORKMODE m_WifiWorkMode {};
};
