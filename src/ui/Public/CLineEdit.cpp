/*
 * Reports editing, clicks and focus as signals; the event handlers call QLineEdit first, so the
 * cursor position sent is the one the click has set.
 */
#include "CLineEdit.h"

CLineEdit::CLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, &CLineEdit::OnEditingFinished);
}

void CLineEdit::OnEditingFinished()
{
    emit SignalEditingFinished(text());
}

void CLineEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    emit SignalCursorPosition(cursorPosition());
}

void CLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit SignalFocusIn();
}
