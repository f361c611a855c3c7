/*
 * Takes tab drags and drops on an invisible rectangle that starts at the item's own origin. A move
 * or drop that carries a tab payload is accepted as a move action and reported by a signal, the
 * drop with the index read from the payload; other payloads are ignored.
 */
#include "CGraphicsItem.h"

#include "CTabItem.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

namespace {

// Drops this close to the left edge are taken for slips.
constexpr qreal kDeadZone = 20;

}  // namespace

CGraphicsItem::CGraphicsItem(double width, double height, CTabScene*) : m_width(width), m_height(height)
{
    setAcceptDrops(true);
}

QRectF CGraphicsItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

void CGraphicsItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

void CGraphicsItem::SetWidth(double width)
{
    // Must come before the new width is stored: the scene still needs the old bounding rectangle
    // to update its index and repaint.
    prepareGeometryChange();
    m_width = width;
}

void CGraphicsItem::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (event->pos().x() < kDeadZone)
        return;
    if (!CTabItem::HasTabPayload(event->mimeData())) {
        event->ignore();
        return;
    }
    emit SignalDragEnter();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CGraphicsItem::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    if (event->pos().x() < kDeadZone)
        return;
    if (!CTabItem::HasTabPayload(event->mimeData())) {
        event->ignore();
        return;
    }
    const int index = CTabItem::TabPayloadIndex(event->mimeData());
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit SignalDrop(index);
}
