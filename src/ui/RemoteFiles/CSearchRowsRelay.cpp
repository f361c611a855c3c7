#include "CSearchRowsRelay.h"

#include "Event/RemoteSearchEvents.h"
#include "Public/Table/CTableView.h"

#include <QCoreApplication>

CSearchRowsRelay::CSearchRowsRelay(QObject& window) : m_window(window) {}

int CSearchRowsRelay::Slot(int eventType)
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

void CSearchRowsRelay::RegisterTypes()
{
    qRegisterMetaType<QList<CTreeViewItem*>>("QList<CTreeViewItem*>");
    qRegisterMetaType<ProgressInfo>("ProgressInfo");
}

bool CSearchRowsRelay::IsSearchRows(const QEvent* event)
{
    return Slot(int(event->type())) >= 0;
}

void CSearchRowsRelay::SetTable(int eventType, CTableView* table)
{
    const int slot = Slot(eventType);
    if (slot >= 0)
        m_tables[size_t(slot)] = table;
}

void CSearchRowsRelay::SetWake(int eventType, std::function<void()> wake)
{
    const int slot = Slot(eventType);
    if (slot >= 0)
        m_wakes[size_t(slot)] = std::move(wake);
}

void CSearchRowsRelay::Post(int eventType, const QList<CTreeViewItem*>& items, int delivered, int total)
{
    QEvent* event = nullptr;
    switch (eventType) {
    case RemoteLogEvent::kType:
        event = new RemoteLogEvent(items, delivered, total);
        break;
    case RemoteFileEvent::kType:
        event = new RemoteFileEvent(items, delivered, total);
        break;
    case RemoteSnapshotEvent::kType:
        event = new RemoteSnapshotEvent(items, delivered, total);
        break;
    default:
        qDeleteAll(items);
        return;
    }
    QCoreApplication::postEvent(&m_window, event);
}

std::optional<ProgressInfo> CSearchRowsRelay::Show(QEvent* event)
{
    const int slot = Slot(int(event->type()));
    auto* rows = dynamic_cast<SearchRowsEvent*>(event);
    if (slot < 0 || !rows)
        return std::nullopt;
    const std::function<void()>& wake = m_wakes[size_t(slot)];
    CTableView* table = m_tables[size_t(slot)];
    if (!wake || !table)
        return std::nullopt;
    table->AddTopLevelItems(rows->TakeItems());
    if (QAbstractItemModel* model = table->model(); model && model->rowCount() > 0)
        table->scrollTo(model->index(model->rowCount() - 1, 0), QAbstractItemView::EnsureVisible);
    wake();
    return ProgressInfo { rows->Delivered(), rows->Total() };
}
