#pragma once

#include "CSettingsDialog.h"

#include <corlink/Corlink.h>

namespace Ui {
class HDDAttribute;
}

// The group and, when the device stores by disk group, the attribute of one
// disk. Its opener fills the members, calls ShowHDDAttribute once and runs
// it; after an accepted run m_nAttribute and m_nGroupNo hold the choice.
class CHDDAttribute : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CHDDAttribute(QWidget* parent);
    ~CHDDAttribute() override;

    int m_nHDDIndex = 0;      // 0-based, shown + 1; negative shows nothing
    int m_nAttribute = 0;     // 0 read-write, 1 redundant, 2 read-only
    int m_nGroupNo = 0;       // 1 to 16
    int m_nStorageMode = 0;   // 0 disk groups: the attribute can be edited
    CORLINK_HDGROUP_CFG m_HDGroupCfg {};

public slots:
    void ShowHDDAttribute();
    void SaveHDDAttribute();

private:
    std::unique_ptr<Ui::HDDAttribute> m_pUi;
};
