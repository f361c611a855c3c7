#include "CSocksCfg.h"

CSocksCfg::CSocksCfg(QWidget* parent) : CSettingsDialog(parent)
{
    setFixedSize(400, 260);
}

CSocksCfg::~CSocksCfg() = default;
