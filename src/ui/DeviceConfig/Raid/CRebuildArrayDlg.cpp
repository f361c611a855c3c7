#include "CRebuildArrayDlg.h"

#include "ui_CRebuildArrayDlg.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/CComboBox.h"
#include "Public/GuiHelper.h"

#include <zorp/Zorp.h>

#include <QCoreApplication>

#include <cstring>

CRebuildArrayDlg::CRebuildArrayDlg(int userId, const tagCORLINK_ARRAY_INFO* array,
                                   const tagCORLINK_PHY_DISK_LIST* disks, QWidget* parent)
    : CSettingsDialog(parent), m_iUserId(userId), m_pArray(array), m_pDisks(disks)
{
    SetUpForm(m_pUi, 350, 260);
    // Without its records the dialog only shows its form; OK closes it.
    if (!array || !disks)
        return;
    m_pUi->m_pNameLabel->setText(GetNameStr(array->name));
    m_pUi->m_pTypeLabel->setText(GetArrayTypeStr(array->raidType));
    m_pUi->m_pDiskLabel->setText(GetDiskNumbersStr(array->disks, array->diskCount));
    // Only a general disk in no array can take the array's data.
    for (uint32_t i = 0; i < disks->count && i < std::size(disks->disk); ++i) {
        if (GetPhysicalDiskType(*disks, int(i)) == 0)
            m_pUi->m_pDiskCmb->addItem(tr("Disk %1").arg(disks->disk[i].number + 1), int(i));
    }
    TakeOverConfirm(&CRebuildArrayDlg::OnOK);
}

CRebuildArrayDlg::~CRebuildArrayDlg() = default;

void CRebuildArrayDlg::OnOK()
{
    const QVariant entry = m_pUi->m_pDiskCmb->currentData();
    if (!entry.isValid()) {
        Notify(QCoreApplication::translate("QObject", "Please select the physical disk."));
        return;
    }
    tagCORLINK_OPERATE_ARRAY_PARAM record {};
    record.raidType = m_pArray->raidType;
    record.diskCount = 1;
    record.id = m_pArray->id;
    record.disks[0] = m_pDisks->disk[entry.toInt()].number;
    memcpy(record.name, m_pArray->name, sizeof record.name);
    if (!CORLINK_RebuildArray(m_iUserId, &record)) {
        ReportSdkFailure(this, tr("Failed to rebuild array!"));
        return;
    }
    // The device takes a moment before the array reports its rebuild.
    ZORP_Sleep(m_uSettleMs);
    CBusinessInterfaceMgr::Toast(tr("Rebuild array succeed."), parentWidget());
    accept();
}
