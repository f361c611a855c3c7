#include "CTabView.h"

#include <QResizeEvent>

CTabView::CTabView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent)
{
    setAcceptDrops(true);
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scene and view coordinates coincide, so the bar's layout is the view's.
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CTabView::resizeEvent(QResizeEvent* event)
{
    if (scene())
        scene()->setSceneRect(0, 0, width(), height());
    QGraphicsView::resizeEvent(event);
}
