#include "CNetAdvanceSettings.h"

CNetAdvanceSettings::CNetAdvanceSettings(bool ipv4, QWidget* parent) : CSettingsDialog(parent), m_bIpv4(ipv4)
{
    setFixedSize(340, 220);
    BindRecord(m_AdvanceCfg);
}

CNetAdvanceSettings::~CNetAdvanceSettings() = default;

void CNetAdvanceSettings::ShowAdvanceInfo()
{
    FillFields();
}
