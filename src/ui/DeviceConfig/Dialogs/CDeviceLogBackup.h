#pragma once

#include "CBackupDiskRun.h"
#include "CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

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
    static constexpr int kPollMs = CBackupDiskRun::kPollMs;

    explicit CDeviceLogBackup(QWidget* parent);
    ~CDeviceLogBackup() override;

    void SetBackupLogInfo(int userId, const CORLINK_BACKUP_LOG_PARAM& param);
    // Lists the backup disks; false when the list could not be read.
    bool ShowBackup();

    bool IsRunning() const { return m_pRun->IsRunning(); }
    int32_t Handle() const { return m_pRun->Handle(); }
    QTimer* Timer() const { return m_pRun->Timer(); }
    const CORLINK_BACKUP_LOG_PARAM& Param() const { return m_param; }

    void done(int result) override;

public slots:
    void OnClose();
    void OnStartBackup();
    void OnStopBackup();
    void OnBackupOnTimer();
    void OnSlotSettings();

private:
    void TellEnd(CBackupDiskRun::End how);
    void EnableStart(bool enable);

    std::unique_ptr<Ui::CDeviceLogBackup> m_pUi;
    int m_userId = -1;
    CORLINK_BACKUP_LOG_PARAM m_param {};
    CBackupDiskRun* m_pRun = nullptr;
};
