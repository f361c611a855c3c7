/*
 * Shows one day row without frame or scroll bars and picks its cursor. Enter and move events over
 * empty space set the drawing cursor, and leaving clears it. While m_bLocked is set, those events
 * end here and the scene never sees them.
 */
#include "CGraphicsView.h"

#include "ScheduleDayScene.h"
#include "ScheduleTimeItem.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>

CGraphicsView::CGraphicsView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent)
{
    // Moves must arrive with no button held, or the cursor would not follow the pointer between
    // segments and empty space.
    setMouseTracking(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row's pixels are the scene's: no frame shifts them.
    setFrameShape(QFrame::NoFrame);
}

void CGraphicsView::SetDrawingCursor()
{
    // With no scene, or one of another class, the cursor stays as it is.
    if (const auto* row = qobject_cast<const ScheduleDayScene*>(scene()))
        setCursor(ScheduleTimeItem::DrawingCursor(row->GetDrawType()));
}

bool CGraphicsView::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_bLocked) {
        if (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::GraphicsSceneMouseMove) {
            if (underMouse())
                unsetCursor();
            // Reported as handled, so the base class does not act on it; other events, presses
            // among them, still go on to it.
            return true;
        }
    } else if (type == QEvent::Enter) {
        if (!itemAt(mapFromGlobal(QCursor::pos())))
            SetDrawingCursor();
    }
    if (type == QEvent::Leave)
        unsetCursor();
    return QGraphicsView::event(event);
}

void CGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bLocked)
        return;
    // Over a segment the cursor is the segment's own hover choice.
    if (!itemAt(event->position().toPoint()))
        SetDrawingCursor();
    QGraphicsView::mouseMoveEvent(event);
}
