#include "CWifiSettings.h"

CWifiSettings::CWifiSettings(QWidget* parent) : CSettingsDialog(parent)
{
    HoldSecret(m_WPSParam);
    HoldSecret(m_WPSConnectParam);
    HoldSecret(m_WifiCfg);
    HoldSecret(m_WifiWorkMode);
    setFixedSize(560, 480);
}

CWifiSettings::~CWifiSettings() = default;

void CWifiSettings::ShowWifiInfo()
{
}
