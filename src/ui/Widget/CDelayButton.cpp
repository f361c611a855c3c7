/*
 * Runs one timer between the mouse release and the signal: each release restarts it, and whenever
 * it fires the checked state decides between another full wait and the signal.
 */
#include "CDelayButton.h"

#include <QTimerEvent>

CDelayButton::CDelayButton(QWidget* parent) : CPushButton(parent) {}

CDelayButton::CDelayButton(const QString& text, QWidget* parent) : CPushButton(text, parent) {}

CDelayButton::CDelayButton(const QIcon& icon, const QString& text, QWidget* parent) : CPushButton(icon, text, parent) {}

void CDelayButton::mouseReleaseEvent(QMouseEvent* event)
{
    CPushButton::mouseReleaseEvent(event);
    m_delayTimer.start(kDelayMs, this);
}

void CDelayButton::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_delayTimer.timerId()) {
        CPushButton::timerEvent(event);
        return;
    }
    if (isChecked()) {
        m_delayTimer.start(kDelayMs, this);
        return;
    }
    // A QBasicTimer repeats until stopped; without this the signal would come again every two
    // seconds.
    m_delayTimer.stop();
    emit SignalDelayRelease();
}
