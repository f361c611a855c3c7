#pragma once

#include "Dialog/CBaseDialog.h"

// The first-run guide. This is its welcome step; the steps that embed the
// device, group and import pages come with those pages.
class CGuideDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CGuideDialog(QWidget* parent = nullptr);
};
