/*
 * Shows the map picture, keeps its moves inside a range and reports moves, zooms and dropped
 * cameras to the page by signals. A position change is clamped first, then announced and saved
 * after a pause in the movement. The marks are child items placed in the picture's own units, so
 * they follow a move by themselves but need SizeChanged to correct their place after a zoom.
 */
#include "CEMapNode.h"

#include "CEMapGroupView.h"

#include "BusinessRelated/DragPayload.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const char kDragFormat[] = "Group/StreamMap";

}  // namespace

CEMapNode::CEMapNode(QPixmap& picture, QGraphicsItem* parent)
    : QObject(nullptr),
      QGraphicsPixmapItem(picture, parent),
      m_nWidth(picture.width()),
      m_nHeight(picture.height()),
      m_pSaveTimer(new QTimer(this))
{
    setFlags(ItemIsMovable | ItemSendsGeometryChanges);
    setCacheMode(DeviceCoordinateCache);
    setAcceptDrops(true);
    m_pSaveTimer->setSingleShot(true);
    connect(m_pSaveTimer, &QTimer::timeout, this, &CEMapNode::SavePos);
}

void CEMapNode::SetMapOriginalSize(int width, int height)
{
    // The scene has to be told before the bounds change, or its item index goes stale. The pixmap
    // itself is kept; paint stretches it to the new size.
    prepareGeometryChange();
    m_nWidth = width;
    m_nHeight = height;
}

bool CEMapNode::SetMoveRange(int left, int top, int right, int bottom)
{
    if (!m_range.Set(left, top, right, bottom))
        return false;
    m_bRangeActive = true;
    return true;
}

bool CEMapNode::SetZoomRatio(double ratio)
{
    if (ratio <= 0)
        return false;
    // The scale is set before the signal because the marks read it from their parent while they
    // place themselves for the new ratio.
    setScale(ratio);
    emit SizeChanged(ratio);
    return true;
}

void CEMapNode::SetNewPos(bool notify, double x, double y)
{
    // This silences PosChanged alone: the position is still clamped to the range and the save
    // timer still starts. The flag goes back on afterwards so that drags are reported.
    m_bEmitPos = notify;
    setPos(x, y);
    m_bEmitPos = true;
}

void CEMapNode::SetEditable(bool editable)
{
    m_bEditable = editable;
    setFlag(ItemIsMovable, editable);
}

bool CEMapNode::IsAcceptableDragInfo(QWidget* widget)
{
    return qobject_cast<CEMapGroupView*>(widget) != nullptr;
}

QRectF CEMapNode::boundingRect() const
{
    return QRectF(0, 0, m_nWidth, m_nHeight);
}

QPainterPath CEMapNode::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void CEMapNode::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF bounds = boundingRect();
    const QRect target(int(std::lround(bounds.x())), int(std::lround(bounds.y())), int(std::lround(bounds.width())),
                       int(std::lround(bounds.height())));
    painter->drawPixmap(target, pixmap());
}

QVariant CEMapNode::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionChange && m_bRangeActive) {
        const QPointF p = value.toPointF();
        return QPointF(std::min(std::max(p.x(), double(m_range.left)), double(m_range.right)),
                       std::min(std::max(p.y(), double(m_range.top)), double(m_range.bottom)));
    }
    if (change == ItemPositionHasChanged) {
        if (m_bEmitPos)
            emit PosChanged(pos().x(), pos().y());
        m_pSaveTimer->start(kSaveDelayMs);
    }
    return QGraphicsPixmapItem::itemChange(change, value);
}

void CEMapNode::SavePos()
{
    m_pSaveTimer->stop();
    if (m_bSaveEnabled)
        emit WriteMapPosToDB(pos().x(), pos().y());
}

void CEMapNode::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kDragFormat))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CEMapNode::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kDragFormat))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void CEMapNode::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // Only drags started in this program.
    if (!event->source())
        return;
    if (event->mimeData()->hasFormat(QLatin1String(kDragFormat))) {
        QByteArray data = event->mimeData()->data(QLatin1String(kDragFormat));
        int group = -1;
        int camera = -1;
        // These are the row numbers packed by CEMapGroupView::CreateDragData, group before camera.
        ConvertArrayToInt(data, group, camera);
        // The point is in the picture's own coordinates, with the zoom already taken out: at a
        // ratio of 2, a drop 200 screen pixels from the left edge gives x 100.
        const QPointF at = event->pos();
        emit DropSig(group, camera, int(at.x()), int(at.y()));
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
