#pragma once

#include "CRaidConfig.h"
#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <QModelIndex>

#include <memory>

namespace Ui {
class CCreateArrayDlgClass;
}
namespace Zelvio {
struct RAID;
}

// Builds arrays from the free disks, showing the capacity the device
// computes as the user chooses. Stays open after each array so another can
// follow; the disks used leave its list.
class CCreateArrayDlg : public CSettingsDialog, public CRaidConfig {
    Q_OBJECT
public:
    // The disk list is copied; the capability stays the opener's.
    CCreateArrayDlg(int userId, int supportedRaidTypes, const tagCORLINK_PHY_DISK_LIST* disks,
                    const Zelvio::RAID* raid, QWidget* parent);
    ~CCreateArrayDlg() override;

    Ui::CCreateArrayDlgClass& Form() { return *m_pUi; }

public slots:
    void OnOK();
    void OnUpDateArraySize();
    void OnRaidTypeChanged(int index);
    void OnDiskListDataChanged(const QModelIndex& index);

private:
    void InitUi();
    void GetOperArrayInfo();
    QString CalcArraySize();
    bool GetPhysicalDiskInfo(tagCORLINK_PHY_DISK_LIST& list);
    bool HasInitType() const;

    std::unique_ptr<Ui::CCreateArrayDlgClass> m_pUi;
    const int m_iUserId;
    const int m_iSupportedRaidTypes;
    const Zelvio::RAID* m_pRaid;
    std::unique_ptr<tagCORLINK_PHY_DISK_LIST> m_pDisks;
    tagCORLINK_OPERATE_ARRAY_PARAM m_operArray {};
};
