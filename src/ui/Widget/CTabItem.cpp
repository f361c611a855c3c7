/*
 * Draws a tab and turns mouse, hover and drag events into repaints and signals. Width and close
 * rectangle both derive from the text in Resize, and painting and hit tests use them. While a tab
 * is dragged over, dragEnterEvent shows the marker, dragMoveEvent picks its side, and dropEvent
 * passes that side on with the index read from the payload. Selecting, closing or moving tabs is
 * left to whoever receives the signals, apart from a pressed tab marking itself selected.
 */
#include "CTabItem.h"

#include "BusinessRelated/DragPayload.h"

#include <QFontMetricsF>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPainter>

namespace {

const char* const kPayloadFormat = "TabItemData";
// The name's baseline starts right of the 32-pixel icon.
const QPointF kTextOrigin(45, 25);

// Measuring and drawing must share this font, or the tab's width and TextRect would no longer fit
// the painted name.
QFont TabFont()
{
    return QFont(QStringLiteral("Arial"), 12, QFont::Normal);
}

QBrush PictureBrush(const QString& path)
{
    const QPixmap picture(path);
    return QBrush(picture.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

bool HasPayload(const QGraphicsSceneDragDropEvent* event)
{
    return CTabItem::HasTabPayload(event->mimeData());
}

}  // namespace

// Null data counts as no payload, so the drag handlers can pass on what the event gives them.
bool CTabItem::HasTabPayload(const QMimeData* data)
{
    return data && data->hasFormat(QLatin1String(kPayloadFormat));
}

// Needs data that passed HasTabPayload, as null is not checked here. The payload unpacks into two
// numbers, of which the first is the index.
int CTabItem::TabPayloadIndex(const QMimeData* data)
{
    QByteArray payload = data->data(QLatin1String(kPayloadFormat));
    int index;
    int unused;
    ConvertArrayToInt(payload, index, unused);
    return index;
}

CTabItem::CTabItem(const QIcon& icon, const QString& text, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_strText(text), m_icon(icon)
{
    Resize();
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
}

// The 80 covers 45 before the text and 35 after it. A text 60 wide gives a tab of 140: the name
// runs from 45 to 105 and the close button from 115 to 135.
qreal CTabItem::TabWidth(const QString& text)
{
    return QFontMetricsF(TabFont()).horizontalAdvance(text) + 80;
}

void CTabItem::Resize()
{
    // Has to come before m_width changes, since boundingRect depends on it and the scene must
    // still know the old area.
    prepareGeometryChange();
    m_width = TabWidth(m_strText);
    m_rectClose = QRectF(m_width - 20 - 5, 2, 20, 20);
}

QRectF CTabItem::boundingRect() const
{
    return QRectF(0, 0, m_width, Height);
}

void CTabItem::SetText(const QString& text)
{
    if (text == m_strText)
        return;
    m_strText = text;
    Resize();
    update();
}

void CTabItem::SetIcon(const QIcon& icon)
{
    m_icon = icon;
    update();
}

// Sends no signal and touches no other tab, so the previously selected one must be cleared
// separately.
void CTabItem::SetSelected(bool selected)
{
    if (m_bSelected == selected)
        return;
    m_bSelected = selected;
    update();
}

void CTabItem::SetLineAtEnd(bool dragOver)
{
    SetDragMarker(dragOver, false);
}

void CTabItem::SetDragMarker(bool dragOver, bool putFront)
{
    // Called on every move of a drag: repaint only when the marker moves.
    if (dragOver == m_bDragOver && putFront == m_bPutFront)
        return;
    m_bDragOver = dragOver;
    m_bPutFront = putFront;
    update();
}

QRectF CTabItem::TextRect() const
{
    const QFontMetricsF metrics(TabFont());
    // The origin is the baseline, as drawText takes it, so the top lies one ascent higher.
    return QRectF(kTextOrigin.x(), kTextOrigin.y() - metrics.ascent(), metrics.horizontalAdvance(m_strText),
                  metrics.height());
}

bool CTabItem::IsClickCloseBtn(QPointF scenePoint) const
{
    return mapRectToScene(m_rectClose).contains(scenePoint);
}

void CTabItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF rect = boundingRect();
    painter->setPen(Qt::NoPen);
    painter->setBrush(PictureBrush(m_bSelected ? QStringLiteral(":/images/Tab/TabSelect.png")
                                               : QStringLiteral(":/images/Tab/TabUnselect.png")));
    // Leaves 1.5 free on each side, half the width of the marker drawn at the edges.
    painter->drawRect(rect.adjusted(1.5, 0, -1.5, 0));

    // The insertion marker shows only while a dragged tab hovers.
    painter->setBrush(m_bDragOver ? QBrush(QColor(0, 0, 255)) : QBrush(Qt::NoBrush));
    painter->drawRect(m_bPutFront ? QRectF(-1.5, -6, 3, 45) : QRectF(m_width - 1.5, -6, 3, 45));

    painter->setBrush(Qt::NoBrush);
    painter->drawPixmap(QPointF(5, 2), m_icon.pixmap(32, 32, QIcon::Normal, QIcon::Off));
    painter->setFont(TabFont());
    painter->setPen(QPen(QColor(255, 255, 255), 4));
    painter->drawText(kTextOrigin, m_strText);

    const QPointF closeAt(m_width - 25, 2);
    // The selected tab always shows its close button; another tab shows it just while the pointer
    // is on its place. A press there closes in either case.
    if (m_bSelected)
        painter->drawPixmap(closeAt, QPixmap(QStringLiteral(":/images/Tab/TabClose.png"))
                                         .scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    if (m_bCloseHover)
        painter->drawPixmap(closeAt, QPixmap(QStringLiteral(":/images/Tab/TabCloseHover.png"))
                                         .scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void CTabItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The owner may remove this tab while the signal runs: touch nothing after.
    if (m_rectClose.contains(event->pos())) {
        emit SignalCloseTabItem();
        return;
    }
    // Set at once, before the owner reacts. The signal follows even when the tab was selected
    // already.
    m_bSelected = true;
    update();
    emit SignalItemSelected();
}

void CTabItem::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!HasPayload(event)) {
        event->ignore();
        return;
    }
    m_bDragOver = true;
    update();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CTabItem::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!HasPayload(event)) {
        event->ignore();
        return;
    }
    // The left half means in front, the right half behind: on a tab 140 wide, 69 is in front and
    // 70 behind. A fixed tab lets nothing in front of it.
    const bool putFront = !m_bFixed && event->pos().x() < m_width / 2;
    if (putFront != m_bPutFront) {
        m_bPutFront = putFront;
        update();
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CTabItem::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!HasPayload(event)) {
        event->ignore();
        return;
    }
    m_bDragOver = false;
    update();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CTabItem::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    m_bDragOver = false;
    if (!HasPayload(event)) {
        event->ignore();
        return;
    }
    const int index = TabPayloadIndex(event->mimeData());
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // The side is the one the last move chose. The item repaints after the signal, so a receiver
    // must not delete it directly.
    emit SignalDragDropItem(index, m_bPutFront);
    update();
}

void CTabItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const bool hover = m_rectClose.contains(event->pos());
    // Moves arrive in quick succession, so it repaints just when the pointer crosses the button's
    // border.
    if (hover != m_bCloseHover) {
        m_bCloseHover = hover;
        update();
    }
}

void CTabItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    // Past the tab's edge no more hover moves arrive, so without this the hover picture would
    // stay.
    m_bCloseHover = false;
    update();
}
