#include "CHTTPSCfg.h"

CHTTPSCfg::CHTTPSCfg(QWidget* parent) : CSettingsDialog(parent)
{
    setFixedSize(400, 260);
}

CHTTPSCfg::~CHTTPSCfg() = default;
