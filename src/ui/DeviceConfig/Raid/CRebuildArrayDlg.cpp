#include "CRebuildArrayDlg.h"

#include "ui_CRebuildArrayDlg.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/CComboBox.h"
#include "Public/GuiHelper.h"

#include <zorp/Zorp.h>

#include <QCoreApplication>

#include <cstring>

namespace {

constexpr uint16_t kNoArray = 0xFFFF;
constexpr uint32_t kMaxDisks = 16;

}  // namespace

CRebuildArrayDlg::CRebuildArrayDlg(int userId, const tagCORLINK_ARRAY_INFO* array,
                                   const tagCORLINK_PHY_DISK_LIST* disks, QWidget* parent)
    : CSettingsDialog(parent), m_iUserId(userId), m_pArray(array), m_pDisks(disks)
{
    SetUpForm(m_pUi, 350, 260);
    // Without its records the dialog only shows its form; OK closes it.
    if (!array || !disks)
        return;
    char name[17] = {};
    memcpy(name, array->name, sizeof array->name);
    m_pUi->m_pNameLabel->setText(qZelvio::ConvertToUnicode(name, true));
    m_pUi->m_pTypeLabel->setText(GetArrayTypeStr(array->raidType));
    m_pUi->m_pDiskLabel->setText(GetDiskNumbersStr(array->disks, array->diskCount));
    // Only a general disk in no array can take the array's data.
    for (uint32_t i = 0; i < disks->count && i < kMaxDisks; ++i) {
        const tagCORLINK_PHY_DISK_INFO& disk = disks->disk[i];
        if (disk.type == 0 && disk.arrayId == kNoArray)
            m_pUi->m_pDiskCmb->addItem(tr("Disk %1").arg(disk.number + 1), int(i));
    }
    TakeOverConfirm(&CRebuildArrayDlg::OnOK);
}

CRebuildArrayDlg::~CRebuildArrayDlg() = default;

void CRebuildArrayDlg::OnOK()
{
    CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance;
    const QVariant entry = m_pUi->m_pDiskCmb->currentData();
    if (!entry.isValid()) {
        if (presenter)
            presenter->ShowInformationAtScreenRightBottom(
                QCoreApplication::translate("QObject", "Please select the physical disk."), this, false);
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
    if (presenter)
        presenter->ShowInformationAtScreenRightBottom(tr("Rebuild array succeed."), parentWidget(), false);
    accept();
}
