#include "CBonjourCfg.h"

CBonjourCfg::CBonjourCfg(QWidget* parent) : CSettingsDialog(parent)
{
    setFixedSize(400, 260);
}

CBonjourCfg::~CBonjourCfg() = default;
