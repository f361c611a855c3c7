#include "CRemoteBackup.h"

#include "ui_CRemoteBackup.h"

#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Public/CComboBox.h"
#include "Widget/CPushButton.h"

#include <algorithm>
#include <cstring>

CRemoteBackup::CRemoteBackup(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 434, 310);
    TakeOverConfirm(&CRemoteBackup::SlotSettings);
    SetCloseBtnBehavior(false);
    // The buttons stay where they are when a disk's free space shows.
    QSizePolicy keep = m_pUi->m_plabelFreeSpace->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_pUi->m_plabelFreeSpace->setSizePolicy(keep);
    m_pRun = new CBackupDiskRun(m_pUi->m_pcomboBoxDisk, m_pUi->m_plabelFreeSpace, m_pUi->m_pprogressBar_Backup, this);
    connect(m_pRun, &CBackupDiskRun::Unreadable, this,
            [this] { Notice(tr("Failed to get available backup disk information!"), true); });
    connect(m_pRun, &CBackupDiskRun::Ended, this, &CRemoteBackup::TellEnd);
    connect(m_pRun, &CBackupDiskRun::Idle, this, [this] { EnableStart(true); });
    connect(m_pUi->m_pGetInfoBtn, &QPushButton::clicked, this, &CRemoteBackup::OnGetDiskInfo);
    connect(m_pUi->m_pStartBtn, &QPushButton::clicked, this, &CRemoteBackup::OnStartBackup);
    connect(m_pUi->m_pStopBtn, &QPushButton::clicked, this, &CRemoteBackup::OnStopBackup);
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CRemoteBackup::OnClose);
}

CRemoteBackup::~CRemoteBackup() = default;

void CRemoteBackup::SetBackupRecordInfo(int userId, int sizeMB, tagCORLINK_BACKUP_NAME_PARAM& request)
{
    m_lUserID = userId;
    m_pRun->SetUser(userId);
    m_iRequired = sizeMB;
    m_recordRequest = request;
}

void CRemoteBackup::SetBackupSnapshotInfo(int userId, int sizeKB, tagCORLINK_BACKUP_PICTURE_PARAM& request)
{
    m_lUserID = userId;
    m_pRun->SetUser(userId);
    m_iRequired = sizeKB;
    m_pictureRequest = request;
}

void CRemoteBackup::ShowBackup(bool recordFiles)
{
    m_bRecordFiles = recordFiles;
    QString size;
    if (recordFiles) {
        m_pUi->m_pcheckBoxPlayer->show();
        size = QString::number(quint64(m_iRequired)) + QStringLiteral("MB");
    } else {
        m_pUi->m_pcheckBoxPlayer->hide();
        size = QString::asprintf("%.2f", std::max(0.01, double(m_iRequired) / 1024.0)) + QStringLiteral("MB");
    }
    m_pUi->m_plabelRequireSpace->setText(tr("Space required for backup:") + size);
    m_pRun->Load();
}

// ------------------------------------------------------------------ disks

void CRemoteBackup::OnGetDiskInfo()
{
    m_pRun->Load();
}

// ----------------------------------------------------------------- backup

void CRemoteBackup::OnStartBackup()
{
    if (m_pRun->IsRunning())
        return;
    if (m_pRun->Chosen() < 0) {
        Notice(tr("Please select backup device."), false);
        return;
    }
    if (!m_pRun->Refresh())
        return;
    const int64_t required = m_bRecordFiles ? m_iRequired : (m_iRequired >> 10);
    if (m_pRun->FreeSpace() <= required
        && CWarningDlg::CheckMessageInfo(
               tr("Backup"), tr("The files size is bigger then free space, are you sure you want to continue?"), this)
            != 1)
        return;
    // The list's field as it is, so the device finds a name that fills it.
    const CORLINK_BACKUP_DISK& disk = m_pRun->Disk(m_pRun->Chosen());
    static_assert(sizeof(disk.name) == sizeof(m_recordRequest.diskName), "same width");
    static_assert(sizeof(disk.name) == sizeof(m_pictureRequest.diskName), "same width");
    memcpy(m_recordRequest.diskName, disk.name, sizeof disk.name);
    memcpy(m_pictureRequest.diskName, disk.name, sizeof disk.name);
    const bool player = m_pUi->m_pcheckBoxPlayer->isChecked();
    m_recordRequest.backupPlayer = player ? 1 : 0;
    if (player)
        m_pictureRequest.backupPlayer = 1;
    const int32_t handle = m_bRecordFiles ? CORLINK_BackupByName(m_lUserID, &m_recordRequest)
                                          : CORLINK_BackupPicture(m_lUserID, &m_pictureRequest);
    if (handle < 0) {
        switch (CORLINK_GetLastError()) {
        case 23: Notice(tr("Device doesn't support this function."), false); break;
        case 59: Notice(tr("No enough space, operation cannot continue."), true); break;
        case 60: Notice(tr("Cannot find the disk."), true); break;
        case 90: Notice(tr("File backup in progress."), false); break;
        default: Notice(tr("Failed to backup files!"), true); break;
        }
        return;
    }
    EnableStart(false);
    m_pRun->Follow(handle);
}

void CRemoteBackup::BackupOnTimer()
{
    m_pRun->Poll();
}

void CRemoteBackup::TellEnd(CBackupDiskRun::End how)
{
    if (how == CBackupDiskRun::End::Complete)
        Notice(tr("Backup is complete."), false);
    else
        Notice(tr("File backup abnormal!"), true);
}

void CRemoteBackup::OnStopBackup()
{
    m_pRun->Stop();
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
    if (m_pRun->Handle() < 0)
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
    QWidget* parent = const_cast<CRemoteBackup*>(this);
    if (event)
        CBusinessInterfaceMgr::ToastAndEvent(text, parent);
    else
        CBusinessInterfaceMgr::Toast(text, parent);
}
