#pragma once

#include "Dialog/CProgress.h"

#include <corlink/Corlink.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <QPointer>

#include <functional>
#include <memory>

class CPagedSearchWorker;
class CRemotePlayWnd;
class CTableView;
class QComboBox;
class QWidget;

template <typename T> class QPointer;
class CTreeViewItem;

// What the Files and Log pages' searches of a device or an NVR share.
namespace RemoteSearchSupport {

// A time of the search form as the device takes it.
CORLINK_TIME DeviceTime(const QDateTime& time);
// The modal progress of one search: it follows the window's progress and
// calls cancel when the operator cancels or closes it. Window is a
// configuration window with the signal SetProgressChanged.
// The progress without its window's progress signal.
std::unique_ptr<CProgress> CancellableProgress(QWidget& window, const std::function<void()>& cancel);
template <typename Window>
std::unique_ptr<CProgress> SearchProgress(Window& window, const std::function<void()>& cancel)
{
    std::unique_ptr<CProgress> progress = CancellableProgress(window, cancel);
    QObject::connect(&window, &Window::SetProgressChanged, progress.get(),
                     qOverload<ProgressInfo>(&CProgress::OnProgressChanged));
    return progress;
}
// Operation log 1216 of a started search, under the window's device; none
// when no device has the login any more.
void AddSearchLog(int userId, const QString& text);
// A page of rows its worker handed over, claimed from it; freed, and false,
// once its search was cancelled.
bool TakePage(CPagedSearchWorker& worker, const QList<CTreeViewItem*>& rows, bool accepted);
// The key of the device with the login, -1 for none.
unsigned DeviceKey(int userId);
// The code of the box's current item.
int CurrentCode(const QComboBox* box);
// Runs the search's dialog, known as progress while it is up.
void RunSearchProgress(CProgress& dialog, QPointer<CProgress>& progress);
// A search's dialog that is up closes: the window that holds it is closing.
void CloseSearchProgress(QPointer<CProgress>& progress);
// A log search the device opened, closed; a failed one is not.
void CloseLogSearch(int handle);
// The query mode's rule: mode 0 asks for no type and no time, 1 types
// only, 2 times only, any other both.
void EnableQueryControls(int mode, QWidget* majorType, QWidget* minorType, QWidget* start, QWidget* stop);
// The record file of a row of the files table played in the window's
// remote player, which is made at the first play and kept.
void PlayRecordFile(QPointer<CRemotePlayWnd>& player, QWidget& window, const CTableView& table, int row, int userId,
                    unsigned deviceKey, int channel);

}  // namespace RemoteSearchSupport
