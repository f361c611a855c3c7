#pragma once

#include <corlink/Corlink.h>

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;

// The backup disks a device offers and a backup it runs onto one of them,
// for a dialog with a disk list, a free-space label and a progress bar:
// lists the disks behind a prompt, shows the chosen one's free space, reads
// it again before a start, polls the started backup once a second and
// closes its handle on every end and when the run goes. The dialog keeps
// its texts: it is told when the list cannot be read, how a backup ended
// and when its controls may be used again. GUI thread only; the SDK calls
// block it.
class CBackupDiskRun : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 1000;

    enum class End { Complete, Abnormal };

    CBackupDiskRun(QComboBox* disks, QLabel* freeSpace, QProgressBar* bar, QObject* parent);
    ~CBackupDiskRun() override;

    void SetUser(int userId) { m_userId = userId; }
    // The list read again, the prompt chosen; false (Unreadable told) when
    // it cannot be read or holds no disk.
    bool Load();
    // The chosen disk's place in the list, -1 for the prompt.
    int Chosen() const;
    const CORLINK_BACKUP_DISK& Disk(int place) const { return m_pList->disk[place]; }
    // The chosen disk's free space read again; false (the list rebuilt)
    // when it cannot be read or another disk now stands in its place.
    bool Refresh();
    int64_t FreeSpace() const { return m_freeSpace; }

    // Follows a started backup's handle.
    void Follow(int32_t handle);
    // One poll, as the timer runs it.
    void Poll();
    // Ends the backup quietly, its handle closed.
    void Stop();
    bool IsRunning() const { return m_bRunning; }
    int32_t Handle() const { return m_handle; }
    QTimer* Timer() { return &m_timer; }

signals:
    void Unreadable();
    // The device reported the end; the handle is closed after this returns.
    void Ended(CBackupDiskRun::End how);
    // No backup runs any more.
    void Idle();

private:
    void ShowChosen();
    void ShowFreeSpace(int64_t megabytes);
    void Finish();

    QComboBox* m_pDisks;
    QLabel* m_pFreeSpace;
    QProgressBar* m_pBar;
    std::unique_ptr<CORLINK_DISKLIST> m_pList;
    int m_userId = -1;
    int64_t m_freeSpace = 0;
    int32_t m_handle = -1;
    bool m_bRunning = false;
    QTimer m_timer;
};
