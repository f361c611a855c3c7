#include "CRemoteControlSet.h"

CRemoteControlSet::CRemoteControlSet(QWidget* parent) : CSettingsDialog(parent)
{
    setFixedSize(600, 250);
}

CRemoteControlSet::~CRemoteControlSet() = default;

void CRemoteControlSet::SetInfo(int userId)
{
    m_iUserID = userId;
}
