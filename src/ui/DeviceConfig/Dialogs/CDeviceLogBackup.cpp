/*
 * Connects a disk list, a free-space label, a progress bar and the start and stop buttons to a
 * CBackupDiskRun, and starts the log backup on the recorder. SetBackupLogInfo must come before
 * ShowBackup, because the run refuses to list disks without a user id. A start disables the start
 * button and the disk list, and the run's Idle signal enables them again however the backup ended.
 */
#include "CDeviceLogBackup.h"

#include "ui_CDeviceLogBackup.h"

#include "Dialog/CWarningDlg.h"

#include <cstring>

namespace {

enum BackupError {
    kNoSpace = 503,
    kNoBackupDisk = 506,
    kNoLog = 510,
};

}  // namespace

CDeviceLogBackup::CDeviceLogBackup(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 396, 271);
    SetCloseBtnBehavior(false);
    m_pRun = new CBackupDiskRun(m_pUi->m_pcomboBoxDisk, m_pUi->m_plabelFreeSpace, m_pUi->m_pprogressBarBackup, this);
    connect(m_pRun, &CBackupDiskRun::Unreadable, this, [this] {
        CWarningDlg::ShowMessageInfo(tr("Error"), tr("Failed to get available backup disk information!"), this,
                                     false);
    });
    connect(m_pRun, &CBackupDiskRun::Ended, this, &CDeviceLogBackup::TellEnd);
    connect(m_pRun, &CBackupDiskRun::Idle, this, [this] { EnableStart(true); });
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CDeviceLogBackup::OnClose);
    connect(m_pUi->m_ppushButtonStart, &QPushButton::clicked, this, &CDeviceLogBackup::OnStartBackup);
    connect(m_pUi->m_ppushButtonStop, &QPushButton::clicked, this, &CDeviceLogBackup::OnStopBackup);
    TakeOverConfirm(&CDeviceLogBackup::OnSlotSettings);
}

CDeviceLogBackup::~CDeviceLogBackup() = default;

void CDeviceLogBackup::SetBackupLogInfo(int userId, const CORLINK_BACKUP_LOG_PARAM& param)
{
    m_userId = userId;
    // Kept by value; each start writes the chosen disk's name into this copy.
    m_param = param;
    m_pRun->SetUser(userId);
}

bool CDeviceLogBackup::ShowBackup()
{
    return m_pRun->Load();
}

void CDeviceLogBackup::OnStartBackup()
{
    if (m_pRun->IsRunning())
        return;
    if (m_pRun->Chosen() < 0) {
        CWarningDlg::ShowMessageInfo(tr("Information"), tr("Please select backup device."), this, false);
        return;
    }
    // The disks may have changed since they were listed. On false the list has been rebuilt with
    // the prompt chosen, so going on would leave no valid place for Disk.
    if (!m_pRun->Refresh())
        return;
    // The name as the recorder gave it, byte for byte.
    const CORLINK_BACKUP_DISK& disk = m_pRun->Disk(m_pRun->Chosen());
    // Cleared first, so a shorter name leaves no tail of the one used by an earlier start.
    memset(m_param.diskName, 0, sizeof(m_param.diskName));
    memcpy(m_param.diskName, disk.name, strnlen(disk.name, sizeof(disk.name)));
    const int32_t handle = CORLINK_Backup(m_userId, CORLINK_BACKUP_LOG, &m_param, sizeof(m_param));
    if (handle < 0) {
        // Asked right after the failed call, before a message box can lead to other SDK calls. The
        // controls are still enabled here, so the user can try again.
        switch (CORLINK_GetLastError()) {
        case kNoLog:
            CWarningDlg::ShowMessageInfo(tr("Information"), tr("Device do not have log"), this, false);
            break;
        case kNoBackupDisk:
            CWarningDlg::ShowMessageInfo(tr("Warning"), tr("Backup device not exist"), this, false);
            break;
        case kNoSpace:
            CWarningDlg::ShowMessageInfo(tr("Warning"), tr("No enough space, operation cannot continue."), this,
                                         false);
            break;
        default:
            CWarningDlg::ShowMessageInfo(tr("Error"), tr("Failed to backup files!"), this, false);
            break;
        }
        return;
    }
    EnableStart(false);
    m_pRun->Follow(handle);
}

void CDeviceLogBackup::OnBackupOnTimer()
{
    m_pRun->Poll();
}

// Runs inside the run's Ended signal: the handle is closed and the controls are enabled once the
// message has been dismissed.
void CDeviceLogBackup::TellEnd(CBackupDiskRun::End how)
{
    if (how == CBackupDiskRun::End::Complete)
        CWarningDlg::ShowMessageInfo(tr("Information"), tr("Backup is complete."), this, false);
    else
        CWarningDlg::ShowMessageInfo(tr("Error"), tr("File backup abnormal!"), this, false);
}

void CDeviceLogBackup::EnableStart(bool enable)
{
    m_pUi->m_ppushButtonStart->setEnabled(enable);
    m_pUi->m_pcomboBoxDisk->setEnabled(enable);
}

void CDeviceLogBackup::OnStopBackup()
{
    m_pRun->Stop();
}

// Tests the handle and not IsRunning: while the end message is open the run no longer counts as
// running, but its handle is still to be closed.
void CDeviceLogBackup::OnClose()
{
    if (m_pRun->Handle() < 0)
        close();
}

// Goes through done, which stops a running backup.
void CDeviceLogBackup::OnSlotSettings()
{
    accept();
}

void CDeviceLogBackup::done(int result)
{
    // Confirm, Cancel: the recorder's backup stops with the dialog.
    m_pRun->Stop();
    CSettingsDialog::done(result);
}
