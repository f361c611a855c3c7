#pragma once

#include "DeviceConfig/Dialogs/CBackupDiskRun.h"
#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

namespace Ui {
class RemoteBackup;
}

// Has a device copy ticked record files or pictures onto one of the backup
// disks it offers: the disk and its free space, the start with the space
// question, progress polled once a second and the stop. Nothing reaches the
// computer. Whatever ends the dialog stops a backup under way first, so no
// backup handle outlives it. GUI thread only; the SDK calls block it.
class CRemoteBackup : public CSettingsDialog {
    Q_OBJECT
public:
    static constexpr int kPollMs = CBackupDiskRun::kPollMs;

    explicit CRemoteBackup(QWidget* parent);
    ~CRemoteBackup() override;

    // The login, the required size (megabytes for files, kilobytes for
    // pictures) and a copy of the request.
    void SetBackupRecordInfo(int userId, int sizeMB, tagCORLINK_BACKUP_NAME_PARAM& request);
    void SetBackupSnapshotInfo(int userId, int sizeKB, tagCORLINK_BACKUP_PICTURE_PARAM& request);
    // After the Set call and before exec().
    void ShowBackup(bool recordFiles);

    bool IsRunning() const { return m_pRun->IsRunning(); }

    void done(int result) override;

public slots:
    void OnGetDiskInfo();
    void OnStartBackup();
    void OnStopBackup();
    void BackupOnTimer();
    void OnClose();
    void SlotSettings();

private:
    void TellEnd(CBackupDiskRun::End how);
    void EnableStart(bool enable);
    void Notice(const QString& text, bool event) const;

    std::unique_ptr<Ui::RemoteBackup> m_pUi;
    int m_lUserID = -1;
    int64_t m_iRequired = -1;
    bool m_bRecordFiles = true;
    tagCORLINK_BACKUP_NAME_PARAM m_recordRequest {};
    tagCORLINK_BACKUP_PICTURE_PARAM m_pictureRequest {};
    CBackupDiskRun* m_pRun = nullptr;
};
