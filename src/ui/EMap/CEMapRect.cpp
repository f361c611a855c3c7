/*
 * Marks the visible part of the map on the navigation picture and pans the main map when it is
 * moved. itemChange clamps each move to the parent and passes the result to the page as fractions
 * of the picture, so the two views need not share a scale.
 */
#include "CEMapRect.h"

#include "ElectronicMap/CElectronicMap.h"

#include <QBrush>
#include <QPen>

#include <algorithm>

CEMapRect::CEMapRect(QGraphicsItem* parent) : QGraphicsRectItem(parent)
{
    setFlags(ItemIsMovable | ItemSendsGeometryChanges);
    setCacheMode(DeviceCoordinateCache);
    QPen pen;
    pen.setWidthF(m_fPenWidth);
    setPen(pen);
    setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
    setOpacity(0.5);
}

void CEMapRect::SetNewRect(double x, double y, double width, double height)
{
    // Half the outline inside on each side, so its outer edge is the rectangle.
    const double inset = m_fPenWidth / 2;
    // With a pen of 4, a request for x 0 and width 100 gives a rectangle from 2 to 98, painted
    // from 0 to 100. Sizes of 8 or less all end up with an inner size of 4.
    setRect(x + inset, y + inset, width > m_fPenWidth ? width - m_fPenWidth : m_fPenWidth,
            height > m_fPenWidth ? height - m_fPenWidth : m_fPenWidth);
}

void CEMapRect::SetNewPos(bool notify, double x, double y)
{
    // Lets the page move the rectangle without being called back; the clamping still applies.
    m_bNotify = notify;
    setPos(x, y);
    m_bNotify = true;
}

bool CEMapRect::SetMoveRange(int left, int top, int right, int bottom)
{
    if (!m_range.Set(left, top, right, bottom))
        return false;
    m_bClamp = true;
    return true;
}

bool CEMapRect::SetSlotObject(QObject* page)
{
    m_pPage = qobject_cast<CElectronicMap*>(page);
    return true;
}

QVariant CEMapRect::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionChange && m_bClamp && parentItem()) {
        const QRectF parent = parentItem()->boundingRect();
        const QRectF own = boundingRect();
        QPointF p = value.toPointF();
        p.setX(std::min(std::max(p.x(), 0.0), parent.width() - own.width()));
        p.setY(std::min(std::max(p.y(), 0.0), parent.height() - own.height()));
        // On a picture 200 wide with a rectangle of 50, a drag to 180 is clamped to 150 and
        // reported as 0.75. An empty picture is left out, as it would divide by zero.
        if (m_bNotify && m_pPage && parent.width() > 0 && parent.height() > 0)
            m_pPage->SetMapItemPosByProportion(false, p.x() / parent.width(), p.y() / parent.height());
        return p;
    }
    return QGraphicsRectItem::itemChange(change, value);
}
