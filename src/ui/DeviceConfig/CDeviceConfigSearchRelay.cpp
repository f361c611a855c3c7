// Pages of remote search results on their way from a search thread to the
// Files and Log pages' tables, one page at a time.
#include "CDeviceConfig.h"

#include "Event/RemoteSearchEvents.h"
#include "Form/Ui_DeviceWndConfig.h"
#include "Public/Table/CTableView.h"

#include <QCoreApplication>

namespace {

int SearchSlot(int eventType)
{
    switch (eventType) {
    case RemoteLogEvent::kType:
        return 0;
    case RemoteFileEvent::kType:
        return 1;
    case RemoteSnapshotEvent::kType:
        return 2;
    default:
        return -1;
    }
}

}  // namespace

void CDeviceConfig::RegisterSearchTypes()
{
    // the search threads hand their rows over by queued connections
    qRegisterMetaType<QList<CTreeViewItem*>>("QList<CTreeViewItem*>");
    qRegisterMetaType<ProgressInfo>("ProgressInfo");
}

void CDeviceConfig::SetSearchWake(int eventType, std::function<void()> wake)
{
    const int slot = SearchSlot(eventType);
    if (slot >= 0)
        m_searchWake[size_t(slot)] = std::move(wake);
}

void CDeviceConfig::OnSetLogInfoToView(QList<CTreeViewItem*> items, int delivered, int total)
{
    QCoreApplication::postEvent(this, new RemoteLogEvent(items, delivered, total));
}

void CDeviceConfig::OnSetFileInfoToView(QList<CTreeViewItem*> items, int delivered, int total)
{
    QCoreApplication::postEvent(this, new RemoteFileEvent(items, delivered, total));
}

void CDeviceConfig::OnSetSnapshotInfo(QList<CTreeViewItem*> items, int delivered, int total)
{
    QCoreApplication::postEvent(this, new RemoteSnapshotEvent(items, delivered, total));
}

bool CDeviceConfig::ShowSearchRows(QEvent* event)
{
    const int slot = SearchSlot(int(event->type()));
    auto* rows = dynamic_cast<SearchRowsEvent*>(event);
    if (slot < 0 || !rows)
        return false;
    // A page that comes after its search was cancelled goes with its event.
    const std::function<void()>& wake = m_searchWake[size_t(slot)];
    if (!wake)
        return true;
    CTableView* const tables[] = { m_ui->m_pLogTreeView, m_ui->m_pFileTableView, m_ui->m_pSnapshotFileList };
    CTableView* table = tables[slot];
    table->AddTopLevelItems(rows->TakeItems());
    if (QAbstractItemModel* model = table->model(); model && model->rowCount() > 0)
        table->scrollTo(model->index(model->rowCount() - 1, 0), QAbstractItemView::EnsureVisible);
    wake();
    emit SetProgressChanged(ProgressInfo { rows->Delivered(), rows->Total() });
    return true;
}
