#pragma once

#include "CRaidConfig.h"
#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <QItemSelection>

#include <memory>

namespace Ui {
class CCreateVirtualDiskDlgClass;
}
namespace Zelvio {
struct RAID;
}

// The space slots of one array: a virtual disk made in a free slot, or the
// one in an allocated slot deleted after a question. Each change is read
// back into the opener's lists at once.
class CCreateVirtualDiskDlg : public CSettingsDialog, public CRaidConfig {
    Q_OBJECT
public:
    // The lists stay the opener's; the dialog writes its fresh reads into
    // the virtual disks and the space.
    CCreateVirtualDiskDlg(int userId, int arrayIndex, const tagCORLINK_ARRAY_LIST* arrays,
                          tagCORLINK_VD_LIST* virtualDisks, tagCORLINK_ARRAY_SPACE_ALLOC_INFO* space,
                          const Zelvio::RAID* raid, QWidget* parent);
    ~CCreateVirtualDiskDlg() override;

    Ui::CCreateVirtualDiskDlgClass& Form() { return *m_pUi; }

public slots:
    void OnCreate();
    void OnDelete();
    void OnListSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

private:
    void UpdateList();
    void UpdateSelectInfo();
    bool GetArrayInfo();
    // The current row's slot place, -1 for none.
    int CurrentSlot() const;
    int GetAvailableSlot() const;
    QString VirtualDiskName(uint16_t id) const;

    std::unique_ptr<Ui::CCreateVirtualDiskDlgClass> m_pUi;
    int m_iUserId = -1;
    int m_iArrayIndex = -1;
    const tagCORLINK_ARRAY_LIST* m_pArrays = nullptr;
    tagCORLINK_VD_LIST* m_pVirtualDisks = nullptr;
    tagCORLINK_ARRAY_SPACE_ALLOC_INFO* m_pSpace = nullptr;
};
