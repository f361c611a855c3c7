#include "CPPPOESettings.h"

CPPPOESettings::CPPPOESettings(QWidget* parent) : CSettingsDialog(parent)
{
    HoldSecret(m_PPPOECfg);
    setFixedSize(400, 260);
    BindRecord(m_PPPOECfg);
}

CPPPOESettings::~CPPPOESettings() = default;

void CPPPOESettings::ShowPPPOEInfo(bool)
{
    FillFields();
}
