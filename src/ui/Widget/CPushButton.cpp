/*
 * Adds enter and leave signals to a push button and decides which points count as a hit. The
 * signals go out before QPushButton handles the event, so directly connected slots run first.
 */
#include "CPushButton.h"

CPushButton::CPushButton(QWidget* parent) : QPushButton(parent) {}

CPushButton::CPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

CPushButton::CPushButton(const QIcon& icon, const QString& text, QWidget* parent) : QPushButton(icon, text, parent) {}

void CPushButton::enterEvent(QEnterEvent* event)
{
    emit SignalMouseEnter();
    QPushButton::enterEvent(event);
}

void CPushButton::leaveEvent(QEvent* event)
{
    emit SignalMouseLeave();
    QPushButton::leaveEvent(event);
}

bool CPushButton::hitButton(const QPoint& pos) const
{
    // The style's bevel is smaller than the picture the style sheet draws.
    return rect().contains(pos);
}
