// The Files page's copies of what it found: ticked record files or pictures
// onto a backup disk of the device, ticked pictures into a folder of the
// computer.
#include "CDeviceFilesPage.h"

#include "RemoteSearchSupport.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/CComboBox.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"
#include "Public/Utility.h"
#include "RemoteFiles/CExportPicture.h"
#include "RemoteFiles/CRemoteBackup.h"

#include <cstring>
#include <functional>
#include <memory>
#include <shared_mutex>

using namespace RemoteSearchSupport;

namespace {

constexpr int kMaxFiles = 20;
constexpr int kMaxPictures = 50;

bool Ticked(const CTableView& table, int row)
{
    return table.GetUserDefineData(row, 0, Qt::CheckStateRole).toBool();
}

Zelvio::CPictureFile* RowPicture(const CTableView& table, int row)
{
    return table.GetUserDefineData(row, RemoteSnapshotSearchThread::kPictureColumn).value<Zelvio::CPictureFile*>();
}

// Why a count of ticked rows cannot be backed up; empty when it can.
QString SelectionRefusal(int ticked, int most)
{
    if (ticked > most)
        return most == kMaxFiles ? CDeviceConfig::tr("Only support select 20 files.")
                                 : CDeviceConfig::tr("Only support select 50 files.");
    return ticked == 0 ? CDeviceConfig::tr("Please select one file at least.") : QString();
}

// The dialog over the request handed in; log 1216 once it is accepted.
void RunBackup(QWidget& window, int userId, bool recordFiles, const std::function<void(CRemoteBackup&)>& handIn,
               const QString& log)
{
    CRemoteBackup dialog(&window);
    dialog.SetTitle(CDeviceConfig::tr("Backup"));
    handIn(dialog);
    dialog.ShowBackup(recordFiles);
    if (dialog.exec() == 1)
        AddSearchLog(userId, log);
}

}  // namespace

void CDeviceFilesPage::BackupFile()
{
    if (m_bRecordFileView)
        BackupRecordFile();
    else
        BackupSnapshotFile();
}

void CDeviceFilesPage::BackupRecordFile()
{
    auto request = std::make_unique<tagCORLINK_BACKUP_NAME_PARAM>();
    const CTableView& table = *m_ui.m_pFileTableView;
    int ticked = 0;
    int sizeMB = 0;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        if (!Ticked(table, row))
            continue;
        if (ticked < kMaxFiles) {
            const QVariant data = table.GetUserDefineData(row, RemoteFileSearchThread::kRecordColumn);
            if (data.canConvert<CORLINK_FINDDATA_V30>()) {
                request->file[ticked] = data.value<CORLINK_FINDDATA_V30>();
                sizeMB += int(request->file[ticked].fileSize >> 20);
            }
            request->fileCount = uint32_t(ticked + 1);
        }
        ++ticked;
    }
    if (const QString refusal = SelectionRefusal(ticked, kMaxFiles); !refusal.isEmpty()) {
        ShowToast(refusal);
        return;
    }
    RunBackup(
        m_window, m_state.userId, true,
        [&](CRemoteBackup& dialog) { dialog.SetBackupRecordInfo(m_state.userId, sizeMB, *request); },
        CDeviceConfig::tr("Remote File Backup"));
}

void CDeviceFilesPage::BackupSnapshotFile()
{
    if (DeviceKey(m_state.userId) == unsigned(-1)
        || !Zelvio::CDeviceAbilityMgr().IsSupportSnapshotBackup(m_state.DeviceType()))
        return;
    auto request = std::make_unique<tagCORLINK_BACKUP_PICTURE_PARAM>();
    const CTableView& table = *m_ui.m_pSnapshotFileList;
    int ticked = 0;
    int sizeKB = 0;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const Zelvio::CPictureFile* picture = Ticked(table, row) ? RowPicture(table, row) : nullptr;
        if (!picture)
            continue;
        if (ticked < kMaxPictures) {
            CORLINK_BACKUP_PICTURE& entry = request->picture[ticked];
            Zelvio::CopyText(entry.fileName, picture->FileName);
            entry.time = Zelvio::ToDeviceTime(picture->Time);
            entry.fileSize = picture->FileSize;
            Zelvio::CopyText(entry.cardNumber, picture->CardNo);
            sizeKB += int(picture->FileSize >> 10);
            request->pictureCount = uint32_t(ticked + 1);
        }
        ++ticked;
    }
    if (const QString refusal = SelectionRefusal(ticked, kMaxPictures); !refusal.isEmpty()) {
        ShowToast(refusal);
        return;
    }
    RunBackup(
        m_window, m_state.userId, false,
        [&](CRemoteBackup& dialog) { dialog.SetBackupSnapshotInfo(m_state.userId, sizeKB, *request); },
        CDeviceConfig::tr("Remote SnapshotFile Backup"));
}

void CDeviceFilesPage::OnExportPicture()
{
    if (!Zelvio::CDeviceAbilityMgr().IsSupportSnapshotBackup(m_state.DeviceType()))
        return;
    const CTableView& table = *m_ui.m_pSnapshotFileList;
    std::vector<Zelvio::CPictureFile> pictures;
    qint64 total = 0;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const Zelvio::CPictureFile* picture = Ticked(table, row) ? RowPicture(table, row) : nullptr;
        if (!picture)
            continue;
        pictures.push_back(*picture);
        total += picture->FileSize;
    }
    if (table.GetRowCount() == 0) {
        ShowToast(CDeviceConfig::tr("No log files can be backed up."));
        return;
    }
    QString address;
    {
        const Zelvio::CHandle<Zelvio::CDevice> device
            = Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(m_state.userId);
        if (device.Empty())
            return;
        std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
        const char* field = device->m_struDevice.Address;
        address = qZelvio::ConvertToUnicode(std::string(field, strnlen(field, 64)).c_str());
    }
    CExportPicture dialog(pictures, total, m_state.userId, address, m_ui.m_pSnapshotChannelCmb->currentText(),
                          &m_window);
    if (dialog.exec() == 1)
        AddSearchLog(m_state.userId, CDeviceConfig::tr("Remote SnapshotFile Backup"));
}
