/*
 * Runs one day row of the schedule editor: it turns times into columns, holds the segments as
 * scene items and lets the user draw new ones. A press only arms the drawing, the first move
 * creates the segment, later moves resize it, and the release ends it. m_pAddingItem names the
 * segment being drawn in between, and GetRealMoveSize relies on it to find the neighbours. Changes
 * by the user end in SetModify, which tells listeners when the state flips.
 */
#include "ScheduleDayScene.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>
#include <cmath>
#include <vector>

ScheduleDayScene::ScheduleDayScene(double x, double y, double width, double height, QObject* parent)
    : QGraphicsScene(x, y, width, height, parent), m_rowRect(x, y, width, height)
{
    connect(this, &QGraphicsScene::selectionChanged, this, &ScheduleDayScene::OnTimeItemSelectChange);
}

ScheduleDayScene::~ScheduleDayScene()
{
    // The base class removes the segments after this part is gone; their
    // selection changes must not reach the slots of this part then.
    blockSignals(true);
    clear();
}

void ScheduleDayScene::SetMaxItemNum(int n)
{
    if (n >= 0 && n <= kMaxItems)
        m_iMaxItemNum = n;
}

int ScheduleDayScene::TimeToPos(QTime time) const
{
    // On a row 720 wide, 08:31 is 511 minutes, or 255.5, and goes to column 256; 23:59:59 counts
    // as 1439 minutes, or 719.5, and reaches the right end at 720.
    const double minutes = time.hour() * 60 + time.minute();
    return int(std::floor(minutes * m_rowRect.width() / 1440.0 + 0.5));
}

void ScheduleDayScene::AddTimeItem(QTime start, QTime end, ScheduleTimeItem::ScheduleItemType type)
{
    const int x1 = TimeToPos(start);
    const int x2 = TimeToPos(end);
    // This also drops the unused 00:00 to 00:00 segments that a device's week brings along, and
    // any whose end lies before its start.
    if (x2 - x1 < 1)
        return;
    auto* item = new ScheduleTimeItem(this);
    item->SetEnableEdit(m_bEditable);
    item->SetItemType(type);
    addItem(item);
    item->SetGeometry(x1, x2 - x1);
    // Connected last, so that nothing the setup signals can mark the row as modified.
    Connect(item);
}

QList<ScheduleTimeItem*> ScheduleDayScene::TimeItems() const
{
    QList<ScheduleTimeItem*> segments;
    for (QGraphicsItem* item : items(Qt::AscendingOrder))
        if (auto* segment = dynamic_cast<ScheduleTimeItem*>(item))
            segments.append(segment);
    return segments;
}

// Passes a segment's time changes on as the row's own signal, and lets its modifications mark the
// row.
void ScheduleDayScene::Connect(ScheduleTimeItem* item)
{
    connect(item, &ScheduleTimeItem::TimeItemChange, this, &ScheduleDayScene::TimeItemChange);
    connect(item, &ScheduleTimeItem::TimeItemModify, this, &ScheduleDayScene::OnTimeItemModify);
}

void ScheduleDayScene::SetSelected(bool selected)
{
    if (selected == m_bSelected)
        return;
    emit SceneSelectChaned();
    m_bSelected = selected;
    // Segments draw their outline only in the selected row.
    update();
}

void ScheduleDayScene::SetModify(bool modified)
{
    if (modified == m_bModified)
        return;
    // Sent before the member changes: a listener must use the argument, as HasModify() still gives
    // the old value.
    emit SetSaveBtnEnable(modified);
    m_bModified = modified;
}

void ScheduleDayScene::OnTimeItemModify()
{
    SetModify(true);
}

void ScheduleDayScene::SetEnableEdit(bool enable)
{
    // Remembered as well as applied, because segments made later take it from here.
    m_bEditable = enable;
    for (ScheduleTimeItem* segment : TimeItems())
        segment->SetEnableEdit(enable);
}

void ScheduleDayScene::OnTypeChange(ScheduleTimeItem::ScheduleItemType type)
{
    // Only segments drawn from now on get this type; SetSelectTimeItemType changes an existing
    // one.
    m_drawType = type;
}

void ScheduleDayScene::SetSelectTimeItemType(ScheduleTimeItem::ScheduleItemType type)
{
    for (QGraphicsItem* item : selectedItems()) {
        if (auto* segment = dynamic_cast<ScheduleTimeItem*>(item)) {
            // Only the first selected segment found is changed.
            segment->SetItemType(type);
            return;
        }
    }
}

void ScheduleDayScene::DeleteSelectItem()
{
    // Every row gets the request; only the day the user picked answers it.
    if (!m_bSelected)
        return;
    // The list is a copy, so removing items, which changes the selection, does not disturb the
    // loop.
    const QList<QGraphicsItem*> selected = selectedItems();
    for (QGraphicsItem* item : selected) {
        // Removing an item hands its ownership back to the caller, hence the delete.
        removeItem(item);
        delete item;
    }
    SetModify(true);
    emit TimeItemDeleteSelect();
}

void ScheduleDayScene::OnTimeItemSelectChange()
{
    emit SignalScenceSelect(!selectedItems().isEmpty());
}

// Keeps the pointer between the neighbours of the segment being drawn. With neighbours bordering
// at 200 and 300, a pointer at 350 gives 300 and one at 150 gives 200. When nothing is being
// drawn, no neighbour is found and only the row's ends limit it.
QPointF ScheduleDayScene::GetRealMoveSize(QPointF p) const
{
    std::vector<const ScheduleTimeItem*> row;
    for (const ScheduleTimeItem* segment : TimeItems())
        row.push_back(segment);
    // Neighbours are sought by position, while TimeItems() lists the segments in the order they
    // were added.
    std::stable_sort(row.begin(), row.end(),
                     [](const ScheduleTimeItem* a, const ScheduleTimeItem* b) { return a->pos().x() < b->pos().x(); });
    const ScheduleTimeItem* previous = nullptr;
    const ScheduleTimeItem* next = nullptr;
    const auto self = std::find(row.begin(), row.end(), m_pAddingItem);
    if (self != row.end()) {
        if (self != row.begin())
            previous = *(self - 1);
        if (self + 1 != row.end())
            next = *(self + 1);
    }
    double x = p.x();
    if (previous) {
        const double previousRight = previous->mapRectToScene(previous->GetBorderRect()).right();
        if (previousRight > p.x())
            x = previousRight;
    }
    if (next && p.x() > next->scenePos().x())
        x = next->scenePos().x();
    const double right = sceneRect().x() + sceneRect().width();
    const double left = sceneRect().x();
    if (x > right)
        x = right;
    else if (x < left)
        x = left;
    return QPointF(x, p.y());
}

void ScheduleDayScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press on a segment selects it; a left press on empty space clears
    // the selection.
    QGraphicsScene::mousePressEvent(event);
    // A row that already holds its maximum draws nothing, nor one that holds
    // more (a template shown from the database keeps all its periods).
    if (selectedItems().isEmpty() && !m_bAdding && TimeItems().size() < m_iMaxItemNum) {
        // Nothing is created yet, so a click without a move leaves the row unchanged.
        m_bAdding = true;
        // A press on the very right end would start a segment outside the
        // row; it starts in the last column instead.
        const double lastColumn = m_rowRect.x() + m_rowRect.width() - 1;
        m_pressPoint = QPointF(std::min(event->scenePos().x(), lastColumn), event->scenePos().y());
    }
}

void ScheduleDayScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseMoveEvent(event);
    if (!m_bAdding)
        return;
    const int pressX = int(m_pressPoint.x());
    // The segment must be in the scene before GetRealMoveSize is called below, which looks for it
    // in the row to find its neighbours.
    if (!m_pAddingItem) {
        m_pAddingItem = new ScheduleTimeItem(this);
        m_pAddingItem->SetEnableEdit(m_bEditable);
        m_pAddingItem->SetItemType(m_drawType);
        addItem(m_pAddingItem);
        m_pAddingItem->SetGeometry(pressX, 1);
        Connect(m_pAddingItem);
    }
    const QPointF q = GetRealMoveSize(event->scenePos());
    const int d = int(q.x() - m_pressPoint.x());
    // The press point stays one edge of the segment. Pressed at 250 and dragged to 200, d is -50
    // and the segment starts at 200, 50 wide; the width never falls below 1.
    if (d < 0)
        m_pAddingItem->SetGeometry(pressX + d, std::max(-d, 1));
    else
        m_pAddingItem->SetGeometry(pressX, std::max(d, 1));
    SetModify(true);
}

void ScheduleDayScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // The segment stays in the scene, which owns it; only the drawing state is dropped, before the
    // base class handles the release.
    m_bAdding = false;
    m_pAddingItem = nullptr;
    QGraphicsScene::mouseReleaseEvent(event);
}
