#include "CDDNSSettings.h"

CDDNSSettings::CDDNSSettings(QWidget* parent) : CSettingsDialog(parent)
{
    HoldSecret(m_DDNSPara);
    setFixedSize(450, 320);
    BindRecord(m_DDNSPara);
}

CDDNSSettings::~CDDNSSettings() = default;

void CDDNSSettings::GetDDNSTypeCapInfo(const std::vector<int32_t>& types)
{
    m_hostTypes = types;
}

void CDDNSSettings::ShowDDNSInfo()
{
    FillFields();
}
