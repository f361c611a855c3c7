#include "CTabBar.h"

#include <QWheelEvent>

CTabBar::CTabBar(QWidget* parent) : QTabBar(parent) {}

void CTabBar::wheelEvent(QWheelEvent* event)
{
    // Elsewhere the event stays accepted, so it reaches no parent either.
    if (rect().contains(event->position().toPoint()))
        QTabBar::wheelEvent(event);
}
