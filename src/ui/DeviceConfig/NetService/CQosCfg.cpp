#include "CQosCfg.h"

CQosCfg::CQosCfg(QWidget* parent) : CSettingsDialog(parent)
{
    setFixedSize(400, 260);
}

CQosCfg::~CQosCfg() = default;
