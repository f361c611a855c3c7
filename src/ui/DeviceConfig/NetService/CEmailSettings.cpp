#include "CEmailSettings.h"

CEmailSettings::CEmailSettings(QWidget* parent) : CSettingsDialog(parent)
{
    HoldSecret(m_EmailCfg);
    setFixedSize(480, 420);
    BindRecord(m_EmailCfg);
}

CEmailSettings::~CEmailSettings() = default;

void CEmailSettings::ShowEmailInfo()
{
    FillFields();
}
