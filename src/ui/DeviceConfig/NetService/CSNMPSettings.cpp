#include "CSNMPSettings.h"

CSNMPSettings::CSNMPSettings(QWidget* parent) : CSettingsDialog(parent)
{
    HoldSecret(m_SNMPCfg);
    setFixedSize(400, 420);
    BindRecord(m_SNMPCfg);
}

CSNMPSettings::~CSNMPSettings() = default;

void CSNMPSettings::ShowSNMPInfo()
{
    FillFields();
}

void CSNMPSettings::InitialControls(bool version1, bool version2, bool version3)
{
    m_bVersion1 = version1;
    m_bVersion2 = version2;
    m_bVersion3 = version3;
}
