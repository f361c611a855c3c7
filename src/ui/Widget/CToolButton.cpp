/*
 * Rate-limits clicks: with the check on, an accepted release starts a timer, and presses and
 * releases are ignored until it fires.
 */
#include "CToolButton.h"

#include <QMouseEvent>
#include <QTimerEvent>

CToolButton::CToolButton(QWidget* parent) : QToolButton(parent) {}

void CToolButton::mousePressEvent(QMouseEvent* event)
{
    if (m_bIntervalCheck && m_intervalTimer.isActive()) {
        event->ignore();
        return;
    }
    QToolButton::mousePressEvent(event);
}

void CToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bIntervalCheck) {
        if (m_intervalTimer.isActive()) {
            event->ignore();
            return;
        }
        m_intervalTimer.start(m_iInterval, this);
    }
    QToolButton::mouseReleaseEvent(event);
}

void CToolButton::timerEvent(QTimerEvent* event)
{
    // Other timers of the base class arrive here too; only this one ends the interval.
    if (event->timerId() == m_intervalTimer.timerId())
        m_intervalTimer.stop();
    QToolButton::timerEvent(event);
}
