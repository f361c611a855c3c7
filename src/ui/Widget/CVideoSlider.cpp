/*
 * Drops mouse events in event(), before Qt hands them to the handlers, so a slider told not to
 * respond neither follows the mouse nor emits SliderRelease, while keys and the wheel still reach
 * the base class.
 */
#include "CVideoSlider.h"

#include <QEvent>

CVideoSlider::CVideoSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::NoTicks);
}

bool CVideoSlider::event(QEvent* event)
{
    if (!m_bMouseRespond) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return false;
        default:
            break;
        }
    }
    return QSlider::event(event);
}

void CVideoSlider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    emit SliderRelease();
}
