#pragma once

#include <corlink/Corlink.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class CDeviceConfig;
class CPagedSearchWorker;
class CProgress;
class CTreeViewItem;

// What the Files and Log pages' searches of a device share.
namespace RemoteSearchSupport {

// A time of the search form as the device takes it.
CORLINK_TIME DeviceTime(const QDateTime& time);
// Whether an SDK error says the login may not do it.
bool IsRightRefused(uint32_t error);
// The modal progress of one search: it follows the window's progress and
// calls cancel when the operator cancels or closes it.
std::unique_ptr<CProgress> SearchProgress(CDeviceConfig& window, const std::function<void()>& cancel);
// Operation log 1216 of a started search, under the window's device; none
// when no device has the login any more.
void AddSearchLog(int userId, const QString& text);
// A page of rows its worker handed over, claimed from it; freed, and false,
// once its search was cancelled.
bool TakePage(CPagedSearchWorker& worker, const QList<CTreeViewItem*>& rows, bool accepted);
// The key of the device with the login, -1 for none.
unsigned DeviceKey(int userId);

}  // namespace RemoteSearchSupport
