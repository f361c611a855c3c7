#include "UPnPSettings.h"

UPnPSettings::UPnPSettings(QWidget* parent) : CSettingsDialog(parent)
{
    setFixedSize(520, 400);
    BindRecord(m_NatCfg);
}

UPnPSettings::~UPnPSettings() = default;

void UPnPSettings::ShowUPnPInfo()
{
    FillFields();
}
