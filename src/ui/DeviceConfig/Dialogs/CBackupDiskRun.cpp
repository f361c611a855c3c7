/*
 * Fills a dialog's disk list from the device, keeps the free-space label in step with the choice
 * and follows one backup by its handle until it ends. The combo items carry places in m_pList, so
 * the list and the combo are rebuilt together in Load. The dialog calls SetUser, Load and Refresh,
 * starts the backup itself and hands the handle to Follow. From there the timer drives Poll, which
 * emits Ended and then closes the handle through Finish, and Finish emits Idle.
 */
#include "CBackupDiskRun.h"

#include "Public/GuiHelper.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QtDebug>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

enum BackupState {
    kBackupDone = 100,
    kBackupAbnormal = 101,
    kBackupFailed = 400,
    kBackupLastFailure = 499,
};

// A device may report more disks than its list holds.
int ListedDisks(const CORLINK_DISKLIST& list)
{
    return int(std::min<uint32_t>(list.count, uint32_t(std::size(list.disk))));
}

std::string DiskName(const CORLINK_BACKUP_DISK& disk)
{
    // The length is bounded by the array, since a name may fill it with no terminating zero.
    return std::string(disk.name, strnlen(disk.name, sizeof(disk.name)));
}

}  // namespace

CBackupDiskRun::CBackupDiskRun(QComboBox* disks, QLabel* freeSpace, QProgressBar* bar, QObject* parent)
    : QObject(parent),
      m_pDisks(disks),
      m_pFreeSpace(freeSpace),
      m_pBar(bar),
      m_pList(std::make_unique<CORLINK_DISKLIST>())
{
    memset(m_pList.get(), 0, sizeof(CORLINK_DISKLIST));
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &CBackupDiskRun::Poll);
    connect(m_pDisks, qOverload<int>(&QComboBox::currentIndexChanged), this, &CBackupDiskRun::ShowChosen);
}

// Closes the handle directly and not through Finish, which would touch the progress bar and emit
// Idle while a parent may already be destroying its children.
CBackupDiskRun::~CBackupDiskRun()
{
    if (m_handle >= 0)
        CORLINK_StopBackup(m_handle);
}

bool CBackupDiskRun::Load()
{
    memset(m_pList.get(), 0, sizeof(CORLINK_DISKLIST));
    {
        // Clearing and refilling would otherwise fire currentIndexChanged and run ShowChosen on a
        // half-built list.
        const QSignalBlocker quiet(m_pDisks);
        m_pDisks->clear();
        m_pDisks->addItem(tr("Select backup device"));
        m_pDisks->setItemData(0, m_pDisks->itemText(0), Qt::ToolTipRole);
        m_pDisks->setCurrentIndex(0);
    }
    m_pFreeSpace->hide();
    if (m_userId < 0) {
        emit Unreadable();
        return false;
    }
    if (!CORLINK_GetDiskList(m_userId, m_pList.get()) || m_pList->count == 0) {
        qDebug() << "backup disk list refused:" << CORLINK_GetLastError();
        // A refused call may have left part of an answer behind; zeroing brings the count back to
        // 0, so no place passes the range check in Chosen.
        memset(m_pList.get(), 0, sizeof(CORLINK_DISKLIST));
        emit Unreadable();
        return false;
    }
    const QSignalBlocker quiet(m_pDisks);
    for (int i = 0; i < ListedDisks(*m_pList); ++i) {
        const QString name = qZelvio::ConvertToUnicode(DiskName(m_pList->disk[i]).c_str(), true);
        m_pDisks->addItem(name, i);
        m_pDisks->setItemData(m_pDisks->count() - 1, name, Qt::ToolTipRole);
    }
    return true;
}

int CBackupDiskRun::Chosen() const
{
    // The prompt at row 0 carries no user data, which would read as 0 and pass for the first disk,
    // so it is ruled out by its row.
    if (m_pDisks->currentIndex() <= 0)
        return -1;
    const int place = m_pDisks->currentData(Qt::UserRole).toInt();
    return place >= 0 && place < ListedDisks(*m_pList) ? place : -1;
}

void CBackupDiskRun::ShowFreeSpace(int64_t megabytes)
{
    m_freeSpace = megabytes;
    m_pFreeSpace->setText(tr("Free Space(MB):") + QString::number(megabytes) + QStringLiteral("MB"));
    m_pFreeSpace->show();
}

void CBackupDiskRun::ShowChosen()
{
    const int place = Chosen();
    if (place < 0) {
        m_pFreeSpace->hide();
        return;
    }
    ShowFreeSpace(int32_t(m_pList->disk[place].freeSpace));
}

bool CBackupDiskRun::Refresh()
{
    const int place = Chosen();
    if (place < 0) {
        m_pFreeSpace->hide();
        return false;
    }
    // Read into a separate list, so that the names the user chose from are still there to compare
    // with.
    auto fresh = std::make_unique<CORLINK_DISKLIST>();
    memset(fresh.get(), 0, sizeof(CORLINK_DISKLIST));
    if (!CORLINK_GetDiskList(m_userId, fresh.get())) {
        qDebug() << "backup disk space unread:" << CORLINK_GetLastError();
        // Load puts the prompt back, so the user has to choose a disk again before a start.
        Load();
        return false;
    }
    // The same place must still hold the same disk: another one moved up
    // into a vanished disk's place has another free space.
    if (place < ListedDisks(*fresh) && DiskName(fresh->disk[place]) == DiskName(m_pList->disk[place])) {
        m_pList->disk[place].freeSpace = fresh->disk[place].freeSpace;
        ShowFreeSpace(int32_t(fresh->disk[place].freeSpace));
        return true;
    }
    Load();
    return false;
}

// Expects a handle of 0 or more: with a negative one Poll and Stop would return at once and
// IsRunning would stay true.
void CBackupDiskRun::Follow(int32_t handle)
{
    m_handle = handle;
    m_bRunning = true;
    m_pBar->setValue(0);
    m_timer.start();
}

void CBackupDiskRun::Poll()
{
    if (m_handle < 0)
        return;
    // An unanswered poll reads as 0.
    int32_t state = 0;
    CORLINK_GetBackupProgress(m_handle, &state);
    if (state >= 0 && state < kBackupDone) {
        m_pBar->setValue(state);
        return;
    }
    // For example, 42 is progress and returned above, 100 is the end, and 101, 400, 500 or -1 are
    // abnormal. A code such as 250 is none of these: the timer keeps going and the next poll asks
    // again.
    const bool abnormal =
        state == kBackupAbnormal || state == kBackupFailed || state > kBackupLastFailure || state < 0;
    if (state != kBackupDone && !abnormal)
        return;
    // No poll may run while the dialog tells the end.
    m_timer.stop();
    Refresh();
    m_bRunning = false;
    if (!abnormal)
        m_pBar->setValue(100);
    // A slot of Ended may open a message with its own event loop, in which this object can be
    // deleted. Finish is then skipped, as the destructor has already closed the handle.
    const QPointer<CBackupDiskRun> alive(this);
    emit Ended(abnormal ? End::Abnormal : End::Complete);
    if (alive)
        Finish();
}

void CBackupDiskRun::Stop()
{
    if (m_handle >= 0)
        Finish();
}

void CBackupDiskRun::Finish()
{
    m_pBar->setValue(0);
    if (m_handle >= 0 && !CORLINK_StopBackup(m_handle))
        qDebug() << "backup handle not closed:" << CORLINK_GetLastError();
    // Dropped even when closing failed, so it is not closed twice, and before Idle, so its slots
    // find the run at rest.
    m_handle = -1;
    m_timer.stop();
    m_bRunning = false;
    emit Idle();
}
