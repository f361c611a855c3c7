#include "CFTPSettings.h"

CFTPSettings::CFTPSettings(QWidget* parent) : CSettingsDialog(parent)
{
    HoldSecret(m_FTPCfg);
    HoldSecret(m_SecondFTPCfg);
    setFixedSize(480, 360);
}

CFTPSettings::~CFTPSettings() = default;

void CFTPSettings::ShowFTPInfo()
{
}
