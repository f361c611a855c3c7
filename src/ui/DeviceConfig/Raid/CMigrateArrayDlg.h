#pragma once

#include "CRaidConfig.h"
#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <QList>

#include <memory>

namespace Ui {
class CMigrateArrayDlgClass;
}
namespace Zelvio {
struct RAID;
}

// Hands an array the free disks the user checks to migrate onto; closes
// once the device took it.
class CMigrateArrayDlg : public CSettingsDialog, public CRaidConfig {
    Q_OBJECT
public:
    // The array, the disks and the capability stay the opener's.
    CMigrateArrayDlg(int userId, const tagCORLINK_ARRAY_INFO* array, const tagCORLINK_PHY_DISK_LIST* disks,
                     const QList<int>& migrateTypes, const Zelvio::RAID* raid, QWidget* parent);
    ~CMigrateArrayDlg() override;

    Ui::CMigrateArrayDlgClass& Form() { return *m_pUi; }
    // The pause between the device's yes and the notice (one second).
    void SetSettleMs(unsigned milliseconds) { m_uSettleMs = milliseconds; }

public slots:
    void OnOK();

private:
    std::unique_ptr<Ui::CMigrateArrayDlgClass> m_pUi;
    const int m_iUserId;
    const tagCORLINK_ARRAY_INFO* m_pArray;
    const tagCORLINK_PHY_DISK_LIST* m_pDisks;
    unsigned m_uSettleMs = 1000;
};
