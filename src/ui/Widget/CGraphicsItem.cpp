#include "CGraphicsItem.h"

#include "BusinessRelated/DragPayload.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

namespace {

const char* const kPayloadFormat = "TabItemData";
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
    prepareGeometryChange();
    m_width = width;
}

void CGraphicsItem::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (event->pos().x() < kDeadZone)
        return;
    if (!event->mimeData() || !event->mimeData()->hasFormat(QLatin1String(kPayloadFormat))) {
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
    if (!event->mimeData() || !event->mimeData()->hasFormat(QLatin1String(kPayloadFormat))) {
        event->ignore();
        return;
    }
    QByteArray payload = event->mimeData()->data(QLatin1String(kPayloadFormat));
    int index;
    int unused;
    ConvertArrayToInt(payload, index, unused);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit SignalDrop(index);
}
