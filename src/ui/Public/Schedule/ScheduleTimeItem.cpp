/*
 * Draws one period of a day as a bar whose x and width in pixels are the only record of its times.
 * PosToTime turns them into clock times whenever they are asked for. A press uses GetMouseType to
 * choose between moving and resizing. Each mouse move then asks GetEnableMove or GetEnableSize how
 * far the bar may go before it meets the row's ends or a neighbour. Signals carry the new times
 * out after a press or a real change.
 */
#include "ScheduleTimeItem.h"

#include "ScheduleDayScene.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <vector>

namespace {

const int kSecondsPerDay = 86400;
// The last column of the 576-pixel row: a 1-pixel segment there has only a
// left grip.
const double kLastColumn = 575;

struct TypeLook {
    int type;
    QRgb fill;
    const char* cursor;
    int hotX;
};

// The last entry is the look of every type not listed.
const TypeLook kLooks[] = {
    {ScheduleTimeItem::Continuous, qRgb(103, 121, 254), ":/images/public/Schedule/Continuous.png", 1},
    {ScheduleTimeItem::Event, qRgb(255, 0, 0), ":/images/public/Schedule/Event.png", 1},
    {ScheduleTimeItem::Command, qRgb(141, 239, 41), ":/images/public/Schedule/Command.png", 1},
    {ScheduleTimeItem::Motion, qRgb(243, 186, 112), ":/images/public/Schedule/Motion.png", -1},
    {ScheduleTimeItem::Alarm, qRgb(187, 63, 72), ":/images/public/Schedule/Alarm.png", -1},
    {ScheduleTimeItem::EventCommand, qRgb(245, 150, 125), ":/images/public/Schedule/EventCommand.png", 1},
    {ScheduleTimeItem::Other, qRgb(170, 111, 254), ":/images/public/Schedule/IPCOtherEvent.png", 1},
    {0, qRgb(155, 190, 255), ":/images/public/Schedule/OtherEvent.png", 1},
};

// The loop stops before the last entry, which serves as the fallback for unlisted types, so the
// reference returned is valid for any number.
const TypeLook& LookOf(int type)
{
    const int count = int(sizeof(kLooks) / sizeof(kLooks[0]));
    for (int i = 0; i < count - 1; ++i)
        if (kLooks[i].type == type)
            return kLooks[i];
    return kLooks[count - 1];
}

}  // namespace

// The row's rectangle is copied once, so a later change of the scene's rectangle is not noticed.
// The item does not add itself to the scene. With a null scene the rectangle is empty, and
// PosToTime answers 00:00.
ScheduleTimeItem::ScheduleTimeItem(QGraphicsScene* scene)
    : m_rowRect(scene ? scene->sceneRect() : QRectF()), m_pScene(scene)
{
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable |
             QGraphicsItem::ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

void ScheduleTimeItem::SetGeometry(int x, int width)
{
    // Must come before the width changes: Qt needs the old bounding rectangle to keep its index
    // right and to repaint the area left behind.
    prepareGeometryChange();
    m_iWidth = width;
    // Twice, so the item repaints even when x stays.
    setPos(x - 1, m_rowRect.y());
    setPos(x, m_rowRect.y());
}

void ScheduleTimeItem::GetGeometry(QTime& start, QTime& end) const
{
    const int x = int(pos().x());
    start = PosToTime(x);
    end = PosToTime(x + m_iWidth);
}

// In a row 576 wide, one pixel is 150 seconds and seconds are cut to the full minute: x 24 gives
// 01:00, and x 1 gives 150 seconds, shown as 00:02. The right end, 86400 seconds, is not a valid
// time of day and would wrap to 00:00, so it becomes 23:59:59.
QTime ScheduleTimeItem::PosToTime(int x) const
{
    const int width = int(m_rowRect.width());
    if (width <= 0)
        return QTime(0, 0, 0);
    const int seconds = x * kSecondsPerDay / width;
    if (seconds == kSecondsPerDay)
        return QTime(23, 59, 59);
    return QTime(0, 0, 0).addSecs(seconds - seconds % 60);
}

QRectF ScheduleTimeItem::GetBorderRect() const
{
    return QRectF(0, 0, m_iWidth, m_rowRect.height());
}

// One pixel wider than the bar itself. Limits between neighbours use GetBorderRect instead, since
// the extra pixel would keep two segments from touching.
QRectF ScheduleTimeItem::boundingRect() const
{
    return QRectF(0, 0, m_iWidth + 1, m_rowRect.height());
}

void ScheduleTimeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const QRectF rect(0, 0, m_iWidth, m_rowRect.height());
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(QColor(FillColour(m_type)), Qt::SolidPattern));
    painter->drawRect(rect);
    // Each row has its own scene, so segments in several rows can be selected at once. The outline
    // is drawn just in the selected row.
    const auto* row = qobject_cast<const ScheduleDayScene*>(m_pScene);
    if ((option->state & QStyle::State_Selected) && row && row->IsSelected()) {
        painter->setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        // A one-pixel pen draws along the right and bottom edges just past the rectangle, so it is
        // made one smaller to stay inside the bar.
        painter->drawRect(QRectF(0, 0, m_iWidth - 1, m_rowRect.height() - 1));
    }
}

void ScheduleTimeItem::SetItemType(ScheduleItemType type)
{
    m_type = type;
    update(boundingRect());
}

// More than a query: over a grip it also stores the side in m_iResizeSide, which GetEnableSize
// uses during the drag. Grips are 2 pixels wide at each end. Where they overlap on a narrow bar
// the side is 0, and the drag direction decides it. A segment that may not be edited gives the
// arrow and so starts neither action.
Qt::CursorShape ScheduleTimeItem::GetMouseType(QPointF p)
{
    if (!m_bEditable)
        return Qt::ArrowCursor;
    double left = 2;
    double right = 2;
    // A bar one pixel wide is all grip. In the last column it can grow only to the left and in the
    // first only to the right, so just that grip remains; an empty rectangle contains no point.
    if (m_iWidth == 1) {
        const double sceneX = scenePos().x();
        if (sceneX == kLastColumn) {
            left = 1;
            right = 0;
        } else if (sceneX == 0) {
            left = 0;
            right = 1;
        } else {
            left = right = 1;
        }
    }
    const double height = m_rowRect.height();
    const bool inLeft = QRectF(0, 0, left, height).contains(p);
    const bool inRight = QRectF(m_iWidth - right, 0, right, height).contains(p);
    if (inLeft && inRight) {
        m_iResizeSide = 0;
        return Qt::SizeHorCursor;
    }
    if (inLeft) {
        m_iResizeSide = -1;
        return Qt::SizeHorCursor;
    }
    if (inRight) {
        m_iResizeSide = 1;
        return Qt::SizeHorCursor;
    }
    return Qt::OpenHandCursor;
}

// Sorts the segments of the scene by x, because the scene's own order says nothing about their
// place in the row. Both results are null when this item is not in a scene, and one is null at
// either end of the row.
void ScheduleTimeItem::Neighbours(const ScheduleTimeItem*& previous, const ScheduleTimeItem*& next) const
{
    previous = next = nullptr;
    if (!scene())
        return;
    std::vector<const ScheduleTimeItem*> row;
    for (const QGraphicsItem* item : scene()->items())
        if (const auto* segment = dynamic_cast<const ScheduleTimeItem*>(item))
            row.push_back(segment);
    std::stable_sort(row.begin(), row.end(),
                     [](const ScheduleTimeItem* a, const ScheduleTimeItem* b) { return a->pos().x() < b->pos().x(); });
    const auto self = std::find(row.begin(), row.end(), this);
    if (self == row.end())
        return;
    if (self != row.begin())
        previous = *(self - 1);
    if (self + 1 != row.end())
        next = *(self + 1);
}

namespace {

double RightEdge(const ScheduleTimeItem* item)
{
    return item->mapRectToScene(item->GetBorderRect()).right();
}

}  // namespace

// Limits a move to the row and then to the gap between the neighbours, in whole pixels. A bar at
// 100 with width 24 and its next neighbour at 130 may move 6 when the mouse asks for 10. Touching
// is allowed.
QPointF ScheduleTimeItem::GetEnableMove(QPointF delta) const
{
    const double sx = scenePos().x();
    const double w = m_iWidth;
    const double rowLeft = m_rowRect.x();
    const double rowRight = m_rowRect.x() + m_rowRect.width();
    double dx = delta.x();
    if (sx + dx < rowLeft)
        dx = rowLeft - sx;
    if (sx + w + delta.x() > rowRight)
        dx = rowRight - (sx + w);
    int e = int(dx);
    const ScheduleTimeItem* previous = nullptr;
    const ScheduleTimeItem* next = nullptr;
    Neighbours(previous, next);
    if (e < 0 && previous && RightEdge(previous) > sx + e)
        e = int(RightEdge(previous) - sx);
    else if (e > 0 && next && next->scenePos().x() < sx + w + e)
        e = int(next->scenePos().x() - (sx + w));
    return QPointF(e, 0);
}

// The result is the shift of the edge being dragged, not the new width. A bar never gets narrower
// than one pixel: with width 10, dragging the right edge by -12 gives -9, and dragging the left
// edge by 12 gives 9.
QPointF ScheduleTimeItem::GetEnableSize(QPointF delta)
{
    const double sx = scenePos().x();
    const int w = m_iWidth;
    const double rowLeft = m_rowRect.x();
    const double rowRight = m_rowRect.x() + m_rowRect.width();
    int e = int(delta.x());
    int r = 0;
    if (m_iResizeSide == 1) {
        if (sx + w + delta.x() > rowRight)
            e = int(rowRight - (sx + w));
        r = w + e >= 2 ? e : 1 - w;
    } else if (m_iResizeSide == -1) {
        if (sx + delta.x() < rowLeft)
            e = int(rowLeft - sx);
        r = w - e >= 2 ? e : w - 1;
    } else {
        // The grips overlapped at the press, so the direction of the first move picks the edge,
        // with no movement counting as right. Any distance not applied is still in the delta of
        // the next move.
        m_iResizeSide = e < 0 ? -1 : 1;
        r = 0;
    }
    const ScheduleTimeItem* previous = nullptr;
    const ScheduleTimeItem* next = nullptr;
    Neighbours(previous, next);
    if (e < 0 && m_iResizeSide == -1 && previous && RightEdge(previous) > sx + e)
        r = int(RightEdge(previous) - sx);
    else if (e > 0 && m_iResizeSide == 1 && next && next->scenePos().x() < sx + w + e)
        r = int(next->scenePos().x() - (sx + w));
    return QPointF(r, 0);
}

QColor ScheduleTimeItem::FillColour(int type)
{
    return QColor(LookOf(type).fill);
}

QCursor ScheduleTimeItem::DrawingCursor(int type)
{
    const TypeLook& look = LookOf(type);
    // A negative hot spot coordinate makes Qt use the middle of the pixmap.
    return QCursor(QPixmap(QString::fromLatin1(look.cursor)), look.hotX, -1);
}

// The cursor is set on the view under the mouse, not on the item. Null takes the view's own cursor
// away again.
void ScheduleTimeItem::SetViewCursor(const QCursor* cursor) const
{
    if (!m_pScene)
        return;
    for (QGraphicsView* view : m_pScene->views()) {
        if (!view->underMouse())
            continue;
        if (cursor)
            view->setCursor(*cursor);
        else
            view->unsetCursor();
    }
}

void ScheduleTimeItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // This call also stores the grip under the mouse for the coming drag.
    if (GetMouseType(event->pos()) == Qt::OpenHandCursor) {
        m_bMoving = true;
        const QCursor closed(Qt::ClosedHandCursor);
        SetViewCursor(&closed);
        m_movePress = event->scenePos();
        m_moveApplied = QPointF();
    } else if (GetMouseType(event->pos()) == Qt::SizeHorCursor) {
        m_bResizing = true;
        m_resizePress = event->scenePos();
        m_resizeApplied = QPointF();
    }
    GetGeometry(m_timeStart, m_timeEnd);
    emit TimeItemChange(m_timeStart, m_timeEnd, event->screenPos());
    // Selects this segment and grabs the mouse; a segment that may not be
    // edited is still selected and reports its times.
    QGraphicsObject::mousePressEvent(event);
}

void ScheduleTimeItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_bEditable)
        return;
    const int oldX = int(pos().x());
    const int oldWidth = m_iWidth;
    if (m_bMoving) {
        // Measured from the press, less what was already applied, so fractions and blocked
        // distance are not lost. A delta of 0.6 moves nothing, and when the mouse reaches 1.2 the
        // bar moves by 1. After hitting a neighbour, the bar stays until the mouse has come back.
        const QPointF applied = GetEnableMove(event->scenePos() - m_movePress - m_moveApplied);
        moveBy(applied.x(), 0);
        m_moveApplied += applied;
    }
    if (m_bResizing) {
        prepareGeometryChange();
        const QPointF applied = GetEnableSize(event->scenePos() - m_resizePress - m_resizeApplied);
        if (m_iResizeSide == 1) {
            m_iWidth = int(m_iWidth + applied.x());
            // No net move: only a repaint of the new width.
            moveBy(1, 0);
            moveBy(-1, 0);
        } else if (m_iResizeSide == -1) {
            // Shift and width change by the same amount, which keeps the right edge in place: x
            // 100 and width 20 with -5 become x 95 and width 25, ending at 120 both times.
            moveBy(applied.x(), 0);
            m_iWidth = int(m_iWidth - applied.x());
        }
        m_resizeApplied += applied;
    }
    // The standard move handling never runs: the segment moves only
    // horizontally, by whole pixels, within the limits above.
    if (int(pos().x()) == oldX && m_iWidth == oldWidth)
        return;
    GetGeometry(m_timeStart, m_timeEnd);
    emit TimeItemChange(m_timeStart, m_timeEnd, event->screenPos());
    emit TimeItemModify();
}

void ScheduleTimeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_bMoving) {
        const QCursor open(Qt::OpenHandCursor);
        SetViewCursor(&open);
        m_bMoving = false;
        m_movePress = m_moveApplied = QPointF();
    }
    if (m_bResizing) {
        m_bResizing = false;
        m_resizePress = m_resizeApplied = QPointF();
    }
    // Lets the base class finish the press that was passed on to it.
    QGraphicsObject::mouseReleaseEvent(event);
}

// Entering and moving both look up the cursor again, since the grips and the middle of the bar
// need different shapes.
void ScheduleTimeItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    const QCursor cursor(GetMouseType(event->pos()));
    SetViewCursor(&cursor);
}

void ScheduleTimeItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const QCursor cursor(GetMouseType(event->pos()));
    SetViewCursor(&cursor);
}

void ScheduleTimeItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    SetViewCursor(nullptr);
}
