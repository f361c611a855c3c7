#include "RemoteSearchSupport.h"

#include <utility>

#include "BusinessRelated/UserPrivilege.h"
#include "Dialog/CProgress.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Playback/CRemotePlayWnd.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"
#include "RemoteFiles/RemoteFileSearchThread.h"
#include "RemoteFiles/CPagedSearchWorker.h"

#include <QComboBox>
#include <QPointer>

#include <shared_mutex>

namespace RemoteSearchSupport {

CORLINK_TIME DeviceTime(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return { uint32_t(date.year()), uint32_t(date.month()), uint32_t(date.day()), uint32_t(clock.hour()),
        uint32_t(clock.minute()), uint32_t(clock.second()) };
}

std::unique_ptr<CProgress> CancellableProgress(QWidget& window, const std::function<void()>& cancel)
{
    auto progress = std::make_unique<CProgress>(&window);
    QObject::connect(progress.get(), &CProgress::SignalCancel, &window, cancel);
    return progress;
}

void RunSearchProgress(CProgress& dialog, QPointer<CProgress>& progress)
{
    progress = &dialog;
    dialog.exec();
    progress = nullptr;
}

void CloseSearchProgress(QPointer<CProgress>& progress)
{
    const QPointer<CProgress> shown = std::exchange(progress, nullptr);
    if (shown && shown->isVisible())
        shown->reject();
}

bool TakePage(CPagedSearchWorker& worker, const QList<CTreeViewItem*>& rows, bool accepted)
{
    worker.ClaimPage(rows);
    if (!accepted)
        qDeleteAll(rows);
    return accepted;
}

unsigned DeviceKey(int userId)
{
    const Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(userId);
    if (device.Empty())
        return unsigned(-1);
    std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
    return device->m_struDevice.LSH;
}

void AddSearchLog(int userId, const QString& text)
{
    const unsigned device = DeviceKey(userId);
    if (device == unsigned(-1))
        return;
    Zelvio::tagOperationLog row = qZelvio::MakeOperationLog(Zelvio::tagOperationLog::RemoteFileQuery, text);
    row.DeviceLSH = device;
    qZelvio::AddOperationLog(row);
}

int CurrentCode(const QComboBox* box)
{
    return box->currentData(Qt::UserRole).toInt();
}

void CloseLogSearch(int handle)
{
    if (handle >= 0)
        CORLINK_FindLogClose_V30(handle);
}

void EnableQueryControls(int mode, QWidget* majorType, QWidget* minorType, QWidget* start, QWidget* stop)
{
    const bool types = mode != 0 && mode != 2;
    const bool times = mode != 0 && mode != 1;
    majorType->setEnabled(types);
    minorType->setEnabled(types);
    start->setEnabled(times);
    stop->setEnabled(times);
}

void PlayRecordFile(QPointer<CRemotePlayWnd>& player, QWidget& window, const CTableView& table, int row, int userId,
                    unsigned deviceKey, int channel)
{
    const QVariant value = table.SetIndex(row, RemoteFileSearchThread::kRecordColumn).data(Qt::UserRole);
    CORLINK_FINDDATA_V30 file {};
    if (value.canConvert<CORLINK_FINDDATA_V30>())
        file = value.value<CORLINK_FINDDATA_V30>();
    if (!player)
        player = new CRemotePlayWnd(&window);
    if (!player->isVisible())
        player->show();
    player->OnStopPlay();
    player->SetParams(userId, std::string(), deviceKey, unsigned(-1), unsigned(channel));
    player->SetPlaybackFile(file);
    player->OnStartPlay();
}

}  // namespace RemoteSearchSupport
