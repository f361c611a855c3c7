#pragma once

#include "CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

class QTimer;
namespace Ui {
class CDeviceLogBackup;
}

// Has a recorder copy the logs of the disks the HDD page ticked onto one of
// its own backup disks: lists the disks the recorder offers with the chosen
// one's free space, starts the backup, follows it once a second and stops
// it. The copying runs on the recorder. Leaving the dialog in any way while
// a backup runs stops it first, so no backup handle outlives the dialog; the
// title-bar close does nothing until the backup has ended.
class CDeviceLogBackup : public CSettingsDialog {
    Q_OBJECT
public:
    static constexpr int kPollMs = 1000;

    explicit CDeviceLogBackup(QWidget* parent);
    ~CDeviceLogBackup() override;

    void SetBackupLogInfo(int userId, const CORLINK_BACKUP_LOG_PARAM& param);
    // Lists the backup disks; false when the list could not be read.
    bool ShowBackup();

    bool IsRunning() const { return m_bRunning; }
    int32_t Handle() const { return m_handle; }
    QTimer* Timer() const { return m_pTimer; }
    const CORLINK_BACKUP_LOG_PARAM& Param() const { return m_param; }

    void done(int result) override;

public slots:
    void OnClose();
    void OnStartBackup();
    void OnStopBackup();
    void OnBackupOnTimer();
    void OnDiskChange();
    void OnSlotSettings();

private:
    bool GetDiskInfo();
    // The chosen disk's free space read again; false (the list rebuilt)
    // when it cannot be read or the disk has gone.
    bool GetDisSpace();
    // The list entry of the current item, -1 for the prompt.
    int CurrentEntry() const;
    void ShowFreeSpace(const CORLINK_BACKUP_DISK& disk);
    // The backup stopped on the recorder and the controls back to idle.
    void EndBackup();

    std::unique_ptr<Ui::CDeviceLogBackup> m_pUi;
    int m_userId = -1;
    CORLINK_BACKUP_LOG_PARAM m_param {};
    std::unique_ptr<CORLINK_DISKLIST> m_pDiskList;
    int32_t m_handle = -1;
    bool m_bRunning = false;
    QTimer* m_pTimer = nullptr;
    int m_freeSpace = 0;
};
