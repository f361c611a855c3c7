/*
 * Lets QLabel handle the double click first, then emits the signal.
 */
#include "CLabel.h"

#include <QMouseEvent>

CLabel::CLabel(QWidget* parent) : QLabel(parent) {}

void CLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit SignalDoubleClicked();
}
