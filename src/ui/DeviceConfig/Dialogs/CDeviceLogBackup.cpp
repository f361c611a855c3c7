#include "CDeviceLogBackup.h"

#include "ui_CDeviceLogBackup.h"

#include "Dialog/CWarningDlg.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxDisks = 256;
constexpr size_t kNameBytes = sizeof(CORLINK_BACKUP_DISK::name);

enum BackupState {
    kBackupDone = 100,
    kBackupAbnormal = 101,
    kBackupFailed = 400,
    kBackupLastFailure = 499,
};

enum BackupError {
    kNoSpace = 503,
    kNoBackupDisk = 506,
    kNoLog = 510,
};

// Entries the list holds: a count above the list's room reads as its room.
int ListedDisks(const CORLINK_DISKLIST& list)
{
    return int(std::min<uint32_t>(list.count, kMaxDisks));
}

bool ReadDiskList(int userId, CORLINK_DISKLIST* list)
{
    memset(list, 0, sizeof(*list));
    return CORLINK_GetDiskList(userId, list) && list->count > 0;
}

}  // namespace

CDeviceLogBackup::CDeviceLogBackup(QWidget* parent)
    : CSettingsDialog(parent), m_pDiskList(std::make_unique<CORLINK_DISKLIST>())
{
    SetUpForm(m_pUi, 396, 271);
    SetCloseBtnBehavior(false);
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CDeviceLogBackup::OnClose);
    connect(m_pUi->m_ppushButtonStart, &QPushButton::clicked, this, &CDeviceLogBackup::OnStartBackup);
    connect(m_pUi->m_ppushButtonStop, &QPushButton::clicked, this, &CDeviceLogBackup::OnStopBackup);
    connect(m_pUi->m_pcomboBoxDisk, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDeviceLogBackup::OnDiskChange);
    TakeOverConfirm(&CDeviceLogBackup::OnSlotSettings);
    memset(m_pDiskList.get(), 0, sizeof(CORLINK_DISKLIST));
}

CDeviceLogBackup::~CDeviceLogBackup()
{
    if (m_handle >= 0)
        CORLINK_StopBackup(m_handle);
}

void CDeviceLogBackup::SetBackupLogInfo(int userId, const CORLINK_BACKUP_LOG_PARAM& param)
{
    m_userId = userId;
    m_param = param;
}

bool CDeviceLogBackup::ShowBackup()
{
    m_bRunning = false;
    m_handle = -1;
    memset(m_pDiskList.get(), 0, sizeof(CORLINK_DISKLIST));
    return GetDiskInfo();
}

bool CDeviceLogBackup::GetDiskInfo()
{
    memset(m_pDiskList.get(), 0, sizeof(CORLINK_DISKLIST));
    QComboBox* combo = m_pUi->m_pcomboBoxDisk;
    {
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItem(tr("Select backup device"));
        combo->setCurrentIndex(0);
    }
    OnDiskChange();
    if (m_userId < 0 || !ReadDiskList(m_userId, m_pDiskList.get())) {
        if (m_userId >= 0)
            qDebug() << "backup disk list refused:" << CORLINK_GetLastError();
        memset(m_pDiskList.get(), 0, sizeof(CORLINK_DISKLIST));
        CWarningDlg::ShowMessageInfo(tr("Error"), tr("Failed to get available backup disk information!"), this,
                                     false);
        return false;
    }
    const QSignalBlocker blocker(combo);
    const RecordView list = RecordView::Of(*m_pDiskList);
    for (int i = 0; i < ListedDisks(*m_pDiskList); ++i)
        combo->addItem(list.Text(offsetof(CORLINK_DISKLIST, disk) + sizeof(CORLINK_BACKUP_DISK) * size_t(i)
                                     + offsetof(CORLINK_BACKUP_DISK, name),
                                 kNameBytes),
                       i);
    return true;
}

int CDeviceLogBackup::CurrentEntry() const
{
    const QVariant data = m_pUi->m_pcomboBoxDisk->currentData();
    return data.isValid() ? data.toInt() : -1;
}

void CDeviceLogBackup::ShowFreeSpace(const CORLINK_BACKUP_DISK& disk)
{
    m_freeSpace = int32_t(disk.freeSpace);
    m_pUi->m_plabelFreeSpace->setText(tr("Free Space(MB):") + QString::asprintf("%dMB", m_freeSpace));
    m_pUi->m_plabelFreeSpace->show();
}

void CDeviceLogBackup::OnDiskChange()
{
    const int entry = CurrentEntry();
    if (entry < 0 || entry >= ListedDisks(*m_pDiskList)) {
        m_pUi->m_plabelFreeSpace->hide();
        return;
    }
    ShowFreeSpace(m_pDiskList->disk[entry]);
}

bool CDeviceLogBackup::GetDisSpace()
{
    const int entry = CurrentEntry();
    if (entry < 0) {
        m_pUi->m_plabelFreeSpace->hide();
        return false;
    }
    auto fresh = std::make_unique<CORLINK_DISKLIST>();
    if (!ReadDiskList(m_userId, fresh.get()) || entry >= ListedDisks(*fresh)) {
        GetDiskInfo();
        return false;
    }
    ShowFreeSpace(fresh->disk[entry]);
    return true;
}

void CDeviceLogBackup::OnStartBackup()
{
    if (m_bRunning)
        return;
    if (CurrentEntry() < 0) {
        CWarningDlg::ShowMessageInfo(tr("Information"), tr("Please select backup device."), this, false);
        return;
    }
    if (!GetDisSpace())
        return;
    // The name as the recorder gave it, byte for byte.
    const CORLINK_BACKUP_DISK& disk = m_pDiskList->disk[CurrentEntry()];
    memset(m_param.diskName, 0, sizeof(m_param.diskName));
    memcpy(m_param.diskName, disk.name, strnlen(disk.name, kNameBytes));
    m_handle = CORLINK_Backup(m_userId, CORLINK_BACKUP_LOG, &m_param, sizeof(m_param));
    if (m_handle < 0) {
        m_handle = -1;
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
    m_bRunning = true;
    m_pUi->m_pprogressBarBackup->setValue(0);
    m_pUi->m_ppushButtonStart->setEnabled(false);
    m_pUi->m_pcomboBoxDisk->setEnabled(false);
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &CDeviceLogBackup::OnBackupOnTimer);
    }
    m_pTimer->start(kPollMs);
}

void CDeviceLogBackup::OnBackupOnTimer()
{
    if (m_handle < 0)
        return;
    // An unanswered poll reads as 0.
    int32_t state = 0;
    CORLINK_GetBackupProgress(m_handle, &state);
    if (state >= 0 && state < kBackupDone) {
        m_pUi->m_pprogressBarBackup->setValue(state);
    } else if (state == kBackupDone) {
        // No poll may run while the message is up.
        m_pTimer->stop();
        GetDisSpace();
        m_bRunning = false;
        m_pUi->m_pprogressBarBackup->setValue(100);
        CWarningDlg::ShowMessageInfo(tr("Information"), tr("Backup is complete."), this, false);
    } else if (state == kBackupAbnormal || state == kBackupFailed || state > kBackupLastFailure || state < 0) {
        m_pTimer->stop();
        GetDisSpace();
        m_bRunning = false;
        CWarningDlg::ShowMessageInfo(tr("Error"), tr("File backup abnormal!"), this, false);
    }
    if (!m_bRunning)
        EndBackup();
}

void CDeviceLogBackup::EndBackup()
{
    m_pUi->m_pprogressBarBackup->setValue(0);
    m_pUi->m_ppushButtonStart->setEnabled(true);
    m_pUi->m_pcomboBoxDisk->setEnabled(true);
    if (m_handle >= 0)
        CORLINK_StopBackup(m_handle);
    m_handle = -1;
    if (m_pTimer && m_pTimer->isActive())
        m_pTimer->stop();
    m_bRunning = false;
}

void CDeviceLogBackup::OnStopBackup()
{
    if (m_bRunning)
        EndBackup();
}

void CDeviceLogBackup::OnClose()
{
    if (m_handle < 0)
        close();
}

void CDeviceLogBackup::OnSlotSettings()
{
    accept();
}

void CDeviceLogBackup::done(int result)
{
    // Confirm, Cancel: the recorder's backup stops with the dialog.
    if (m_handle >= 0)
        EndBackup();
    CSettingsDialog::done(result);
}
