#include "CDSTSettings.h"

CDSTSettings::CDSTSettings(QWidget* parent) : CSettingsDialog(parent)
{
    setFixedSize(460, 300);
    BindRecord(m_ZoneAndDST);
}

CDSTSettings::~CDSTSettings() = default;

void CDSTSettings::ShowDSTInfo()
{
    FillFields();
}
