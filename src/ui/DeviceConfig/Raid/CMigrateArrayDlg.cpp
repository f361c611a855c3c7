#include "CMigrateArrayDlg.h"

#include "ui_CMigrateArrayDlg.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"

#include <zorp/Zorp.h>

#include <QCoreApplication>

#include <cstring>

CMigrateArrayDlg::CMigrateArrayDlg(int userId, const tagCORLINK_ARRAY_INFO* array,
                                   const tagCORLINK_PHY_DISK_LIST* disks, const QList<int>& /*migrateTypes*/,
                                   const Zelvio::RAID* /*raid*/, QWidget* parent)
    : CSettingsDialog(parent), m_iUserId(userId), m_pArray(array), m_pDisks(disks)
{
    SetUpForm(m_pUi, 400, 320);
    // The device migrates to the level of its own choosing; the list only
    // names it.
    m_pUi->m_pTypeCombox->addItem(QStringLiteral("RAID5"), 5);
    // Without its records the dialog only shows its form; OK closes it.
    if (!array || !disks)
        return;
    m_pUi->m_pNameLabel->setText(GetNameStr(array->name));
    m_pUi->m_pDiskLabel->setText(GetDiskNumbersStr(array->disks, array->diskCount));
    FillFreeDiskChecks(m_pUi->m_pDiskList, *disks);
    TakeOverConfirm(&CMigrateArrayDlg::OnOK);
}

CMigrateArrayDlg::~CMigrateArrayDlg() = default;

void CMigrateArrayDlg::OnOK()
{
    tagCORLINK_OPERATE_ARRAY_PARAM record {};
    record.diskCount = CheckedDiskNumbers(m_pUi->m_pDiskList, *m_pDisks, record.disks);
    if (record.diskCount == 0) {
        Notify(QCoreApplication::translate("QObject", "Please select the physical disk."));
        return;
    }
    record.raidType = m_pArray->raidType;
    record.id = m_pArray->id;
    memcpy(record.name, m_pArray->name, sizeof record.name);
    if (!CORLINK_MigrateArray(m_iUserId, &record)) {
        ReportSdkFailure(this, tr("Failed to migrate array!"));
        return;
    }
    // The device takes a moment before the array reports its migration.
    ZORP_Sleep(m_uSettleMs);
    CBusinessInterfaceMgr::Toast(QCoreApplication::translate("QObject",
                "Array start to migrate, during the migrate process please do not pull out the physical "
                "disks.After migration completes, please reboot the device."), parentWidget());
    accept();
}
