#include "CNTPSettings.h"

CNTPSettings::CNTPSettings(QWidget* parent) : CSettingsDialog(parent)
{
    setFixedSize(510, 290);
    BindRecord(m_NTPPara);
}

CNTPSettings::~CNTPSettings() = default;

void CNTPSettings::ShowNTPInfo()
{
    FillFields();
}
