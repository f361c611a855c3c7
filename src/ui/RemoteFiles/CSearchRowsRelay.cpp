#include "CSearchRowsRelay.h"

#include "Event/RemoteSearchEvents.h"
#include "Event/PostEvent.h"
#include "Public/Table/CTableView.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <utility>

CSearchRowsRelay::CSearchRowsRelay(QObject& window) : m_window(window)
{
    for (size_t slot = 0; slot < m_pending.size(); ++slot) {
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        timer->callOnTimeout([this, slot] { ShowPending(int(slot)); });
        m_pending[slot].timer = std::move(timer);
    }
}

CSearchRowsRelay::~CSearchRowsRelay()
{
    for (size_t slot = 0; slot < m_pending.size(); ++slot)
        Drop(int(slot));
}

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
    if (slot < 0)
        return;
    m_pending[size_t(slot)].wakeHeld = false;
    if (wake) {
        Drop(slot);
        m_pending[size_t(slot)].shownOnce = false;
    } else {
        ShowPending(slot);
    }
    m_wakes[size_t(slot)] = std::move(wake);
}

qint64 CSearchRowsRelay::GapMs(const Pending& pending) const
{
    return std::max<qint64>(kMinGapMs, kGapPerCost * pending.lastCostMs);
}

qsizetype CSearchRowsRelay::RowsWithinBudget(const Pending& pending)
{
    if (pending.rowCostNs <= 0)
        return kUnmeasuredRows;
    const qint64 forRows = std::max(kAppendBudgetMs * 1000000LL - pending.layoutNs, pending.layoutNs / kLayoutShare);
    return std::max<qsizetype>(1, qsizetype(forRows / pending.rowCostNs));
}

void CSearchRowsRelay::ShowPending(int slot)
{
    Pending& pending = m_pending[size_t(slot)];
    pending.timer->stop();
    CTableView* table = m_tables[size_t(slot)];
    if (pending.rows.isEmpty() || !table)
        return;
    QElapsedTimer cost;
    cost.start();
    const qsizetype rows = pending.rows.size();
    table->AddTopLevelItems(std::exchange(pending.rows, {}));
    const qint64 addedNs = cost.nsecsElapsed();
    // Scrolling lays the table out.
    if (QAbstractItemModel* model = table->model(); model && model->rowCount() > 0)
        table->scrollTo(model->index(model->rowCount() - 1, 0), QAbstractItemView::EnsureVisible);
    const qint64 costNs = cost.nsecsElapsed();
    pending.lastCostMs = costNs / 1000000;
    if (rows >= kUnmeasuredRows)
        pending.rowCostNs = std::max<qint64>(1, addedNs / rows);
    pending.layoutNs = costNs - addedNs;
    pending.shownOnce = true;
    pending.sinceShown.start();
    if (std::exchange(pending.wakeHeld, false)) {
        if (const std::function<void()>& wake = m_wakes[size_t(slot)])
            wake();
    }
}

void CSearchRowsRelay::Drop(int slot)
{
    Pending& pending = m_pending[size_t(slot)];
    pending.timer->stop();
    qDeleteAll(std::exchange(pending.rows, {}));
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
    qZelvio::PostEvent(&m_window, event);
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
    Pending& pending = m_pending[size_t(slot)];
    pending.rows.append(rows->TakeItems());
    const bool last = rows->Delivered() >= rows->Total();
    if (last || !pending.shownOnce || pending.sinceShown.elapsed() >= GapMs(pending)
        || (pending.rowCostNs <= 0 && pending.rows.size() >= kUnmeasuredRows))
        ShowPending(slot);
    else if (!pending.timer->isActive())
        pending.timer->start(int(GapMs(pending) - pending.sinceShown.elapsed()));
    // Held while the rows waiting cost an append's budget; the append wakes.
    if (pending.rows.size() >= RowsWithinBudget(pending))
        pending.wakeHeld = true;
    else
        wake();
    return ProgressInfo { rows->Delivered(), rows->Total() };
}
