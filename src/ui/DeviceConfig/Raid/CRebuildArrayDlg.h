#pragma once

#include "CRaidConfig.h"
#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

namespace Ui {
class CRebuildArrayDlgClass;
}

// Rebuilds an array onto one free disk; closes once the device took it.
class CRebuildArrayDlg : public CSettingsDialog, public CRaidConfig {
    Q_OBJECT
public:
    // The array and the disks stay the opener's.
    CRebuildArrayDlg(int userId, const tagCORLINK_ARRAY_INFO* array, const tagCORLINK_PHY_DISK_LIST* disks,
                     QWidget* parent);
    ~CRebuildArrayDlg() override;

    Ui::CRebuildArrayDlgClass& Form() { return *m_pUi; }
    // The pause between the device's yes and the notice (one second).
    void SetSettleMs(unsigned milliseconds) { m_uSettleMs = milliseconds; }

public slots:
    void OnOK();

private:
    std::unique_ptr<Ui::CRebuildArrayDlgClass> m_pUi;
    const int m_iUserId;
    const tagCORLINK_ARRAY_INFO* m_pArray;
    const tagCORLINK_PHY_DISK_LIST* m_pDisks;
    unsigned m_uSettleMs = 1000;
};
