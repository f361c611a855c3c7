#include "CRemoteBackup.h"

#include "ui_CRemoteBackup.h"

#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Public/CComboBox.h"
#include "Public/GuiHelper.h"
#include "Widget/CPushButton.h"

#include <QtDebug>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kComplete = 100;

// A device may report more disks than its list holds.
uint32_t ListedDisks(const tagCORLINK_DISKLIST& list)
{
    return std::min<uint32_t>(list.count, uint32_t(std::size(list.disk)));
}

std::string DiskName(const CORLINK_BACKUP_DISK& disk)
{
    return std::string(disk.name, strnlen(disk.name, sizeof(disk.name)));
}

int32_t FreeMegabytes(const CORLINK_BACKUP_DISK& disk)
{
    return int32_t(disk.freeSpace);
}

}  // namespace

CRemoteBackup::CRemoteBackup(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 434, 310);
    TakeOverConfirm(&CRemoteBackup::SlotSettings);
    SetCloseBtnBehavior(false);
    // The buttons stay where they are when a disk's free space shows.
    QSizePolicy keep = m_pUi->m_plabelFreeSpace->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_pUi->m_plabelFreeSpace->setSizePolicy(keep);
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &CRemoteBackup::BackupOnTimer);
    connect(m_pUi->m_pGetInfoBtn, &QPushButton::clicked, this, &CRemoteBackup::OnGetDiskInfo);
    connect(m_pUi->m_pStartBtn, &QPushButton::clicked, this, &CRemoteBackup::OnStartBackup);
    connect(m_pUi->m_pStopBtn, &QPushButton::clicked, this, &CRemoteBackup::OnStopBackup);
    connect(m_pUi->m_pcomboBoxDisk, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CRemoteBackup::DiskChange);
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CRemoteBackup::OnClose);
}

CRemoteBackup::~CRemoteBackup()
{
    OnStopBackup();
}

void CRemoteBackup::SetBackupRecordInfo(int userId, int sizeMB, tagCORLINK_BACKUP_NAME_PARAM& request)
{
    m_lUserID = userId;
    m_iRequired = sizeMB;
    m_recordRequest = request;
}

void CRemoteBackup::SetBackupSnapshotInfo(int userId, int sizeKB, tagCORLINK_BACKUP_PICTURE_PARAM& request)
{
    m_lUserID = userId;
    m_iRequired = sizeKB;
    m_pictureRequest = request;
}

void CRemoteBackup::ShowBackup(bool recordFiles)
{
    m_bRecordFiles = recordFiles;
    m_bRunning = false;
    m_lHandle = -1;
    memset(&m_diskList, 0, sizeof m_diskList);
    QString size;
    if (recordFiles) {
        m_pUi->m_pcheckBoxPlayer->show();
        size = QString::number(quint64(m_iRequired)) + QStringLiteral("MB");
    } else {
        m_pUi->m_pcheckBoxPlayer->hide();
        size = QString::asprintf("%.2f", std::max(0.01, double(m_iRequired) / 1024.0)) + QStringLiteral("MB");
    }
    m_pUi->m_plabelRequireSpace->setText(tr("Space required for backup:") + size);
    m_pUi->m_plabelFreeSpace->hide();
    GetDiskInfo();
}

// ------------------------------------------------------------------ disks

void CRemoteBackup::OnGetDiskInfo()
{
    GetDiskInfo();
}

bool CRemoteBackup::GetDiskInfo()
{
    memset(&m_diskList, 0, sizeof m_diskList);
    QComboBox* disks = m_pUi->m_pcomboBoxDisk;
    {
        const QSignalBlocker quiet(disks);
        disks->clear();
        disks->addItem(tr("Select backup device"));
        disks->setItemData(0, disks->itemText(0), Qt::ToolTipRole);
        disks->setCurrentIndex(0);
    }
    m_pUi->m_plabelFreeSpace->hide();
    const QString failed = tr("Failed to get available backup disk information!");
    if (m_lUserID < 0) {
        Notice(failed, true);
        return false;
    }
    if (!CORLINK_GetDiskList(m_lUserID, &m_diskList) || m_diskList.count == 0) {
        qDebug("---------GetDiskInfo--------error = %d", int(CORLINK_GetLastError()));
        memset(&m_diskList, 0, sizeof m_diskList);
        Notice(failed, true);
        return false;
    }
    const QSignalBlocker quiet(disks);
    for (uint32_t i = 0; i < ListedDisks(m_diskList); ++i) {
        const QString name = qZelvio::ConvertToUnicode(DiskName(m_diskList.disk[i]).c_str(), true);
        disks->addItem(name, int(i));
        disks->setItemData(disks->count() - 1, name, Qt::ToolTipRole);
    }
    return true;
}

int CRemoteBackup::ChosenDisk() const
{
    const QComboBox* disks = m_pUi->m_pcomboBoxDisk;
    if (disks->currentIndex() <= 0)
        return -1;
    const int position = disks->currentData(Qt::UserRole).toInt();
    return position >= 0 && uint32_t(position) < ListedDisks(m_diskList) ? position : -1;
}

void CRemoteBackup::ShowFreeSpace(int32_t megabytes)
{
    m_iFreeSpace = megabytes;
    m_pUi->m_plabelFreeSpace->setText(tr("Free Space(MB):") + QString::number(megabytes) + QStringLiteral("MB"));
    m_pUi->m_plabelFreeSpace->show();
}

void CRemoteBackup::DiskChange()
{
    const int disk = ChosenDisk();
    if (disk < 0) {
        m_pUi->m_plabelFreeSpace->hide();
        return;
    }
    ShowFreeSpace(FreeMegabytes(m_diskList.disk[disk]));
}

bool CRemoteBackup::GetDisSpace()
{
    const int disk = ChosenDisk();
    if (disk < 0) {
        m_pUi->m_plabelFreeSpace->hide();
        return false;
    }
    auto fresh = std::make_unique<tagCORLINK_DISKLIST>();
    if (!CORLINK_GetDiskList(m_lUserID, fresh.get())) {
        qDebug("---------GetDisSpace--------error = %d", int(CORLINK_GetLastError()));
        GetDiskInfo();
        return false;
    }
    // The same place must still hold the same disk: another one moved up
    // into a vanished disk's place has another free space.
    if (uint32_t(disk) < ListedDisks(*fresh) && DiskName(fresh->disk[disk]) == DiskName(m_diskList.disk[disk])) {
        m_diskList.disk[disk].freeSpace = fresh->disk[disk].freeSpace;
        ShowFreeSpace(FreeMegabytes(fresh->disk[disk]));
        return true;
    }
    GetDiskInfo();
    return false;
}

// ----------------------------------------------------------------- backup

void CRemoteBackup::OnStartBackup()
{
    if (m_bRunning)
        return;
    if (ChosenDisk() < 0) {
        Notice(tr("Please select backup device."), false);
        return;
    }
    if (!GetDisSpace())
        return;
    const int64_t required = m_bRecordFiles ? m_iRequired : (m_iRequired >> 10);
    if (m_iFreeSpace <= required
        && CWarningDlg::CheckMessageInfo(
               tr("Backup"), tr("The files size is bigger then free space, are you sure you want to continue?"), this)
            != 1)
        return;
    // The list's field as it is, so the device finds a name that fills it.
    const CORLINK_BACKUP_DISK& disk = m_diskList.disk[ChosenDisk()];
    static_assert(sizeof(disk.name) == sizeof(m_recordRequest.diskName), "same width");
    static_assert(sizeof(disk.name) == sizeof(m_pictureRequest.diskName), "same width");
    memcpy(m_recordRequest.diskName, disk.name, sizeof disk.name);
    memcpy(m_pictureRequest.diskName, disk.name, sizeof disk.name);
    const bool player = m_pUi->m_pcheckBoxPlayer->isChecked();
    m_recordRequest.backupPlayer = player ? 1 : 0;
    if (player)
        m_pictureRequest.backupPlayer = 1;
    m_lHandle = m_bRecordFiles ? CORLINK_BackupByName(m_lUserID, &m_recordRequest)
                               : CORLINK_BackupPicture(m_lUserID, &m_pictureRequest);
    if (m_lHandle < 0) {
        m_lHandle = -1;
        switch (CORLINK_GetLastError()) {
        case 23: Notice(tr("Device doesn't support this function."), false); break;
        case 59: Notice(tr("No enough space, operation cannot continue."), true); break;
        case 60: Notice(tr("Cannot find the disk."), true); break;
        case 90: Notice(tr("File backup in progress."), false); break;
        default: Notice(tr("Failed to backup files!"), true); break;
        }
        return;
    }
    m_bRunning = true;
    m_pUi->m_pprogressBar_Backup->setValue(0);
    EnableStart(false);
    m_timer.start();
}

void CRemoteBackup::BackupOnTimer()
{
    if (m_lHandle < 0)
        return;
    int32_t code = 0;
    CORLINK_GetBackupProgress(m_lHandle, &code);
    if (code >= 0 && code < kComplete) {
        m_pUi->m_pprogressBar_Backup->setValue(code);
    } else if (code == kComplete) {
        qDebug("---------success");
        GetDisSpace();
        m_bRunning = false;
        m_pUi->m_pprogressBar_Backup->setValue(100);
        Notice(tr("Backup is complete."), false);
    } else if (code == 101 || code == 400 || code > 499 || code < 0) {
        GetDisSpace();
        m_bRunning = false;
        Notice(tr("File backup abnormal!"), true);
    }
    if (!m_bRunning) {
        m_pUi->m_pprogressBar_Backup->setValue(0);
        EnableStart(true);
        CORLINK_StopBackup(m_lHandle);
        qDebug("---------close handle");
        m_lHandle = -1;
        m_timer.stop();
    }
}

void CRemoteBackup::OnStopBackup()
{
    if (!m_bRunning || m_lHandle < 0)
        return;
    EnableStart(true);
    if (CORLINK_StopBackup(m_lHandle))
        qDebug("---------close handle sucessed.");
    else
        qDebug("---------close handle failed:%d", int(CORLINK_GetLastError()));
    m_lHandle = -1;
    m_timer.stop();
    m_bRunning = false;
    m_pUi->m_pprogressBar_Backup->setValue(0);
}

void CRemoteBackup::EnableStart(bool enable)
{
    for (QWidget* control : std::initializer_list<QWidget*> { m_pUi->m_pStartBtn, m_pUi->m_pGetInfoBtn,
             m_pUi->m_pcomboBoxDisk, m_pUi->m_pcheckBoxPlayer })
        control->setEnabled(enable);
}

// ---------------------------------------------------------------- closing

void CRemoteBackup::OnClose()
{
    if (m_lHandle < 0)
        close();
}

void CRemoteBackup::SlotSettings()
{
    accept();
}

void CRemoteBackup::done(int result)
{
    // Confirm and cancel leave at any time; the device's backup does not
    // outlive the dialog that watches it.
    OnStopBackup();
    CSettingsDialog::done(result);
}

void CRemoteBackup::Notice(const QString& text, bool event) const
{
    CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance;
    if (!presenter)
        return;
    QWidget* parent = const_cast<CRemoteBackup*>(this);
    if (event)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, parent, false);
    else
        presenter->ShowInformationAtScreenRightBottom(text, parent, false);
}
