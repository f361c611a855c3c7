/*
 * Turns clicks in the editor's text into a signal and writes a single number back into the section
 * the cursor is in. The current section links the two: the click selects it, and OnChangeTime
 * reads it when the number arrives.
 */
#include "CTimeEdit.h"

#include "Public/DateTimeTyping.h"

#include <QEvent>
#include <QLineEdit>

CTimeEdit::CTimeEdit(QWidget* parent)
    : QTimeEdit(parent)
{
    Init();
}

CTimeEdit::CTimeEdit(const QTime& time, QWidget* parent)
    : QTimeEdit(time, parent)
{
    Init();
}

void CTimeEdit::Init()
{
    setDisplayFormat(QStringLiteral("hh:mm:ss"));
    lineEdit()->installEventFilter(this);
    qZelvio::TakeTypedDates(this);
}

bool CTimeEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Sent on release, when the press has already moved the cursor to the clicked section.
    // Returning false lets the line edit handle the event as usual.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
        emit SignalClicked();
    return false;
}

void CTimeEdit::OnChangeTime(int n)
{
    const QTime old = time();
    int hour = old.hour();
    int minute = old.minute();
    int second = old.second();
    switch (currentSection()) {
    case SecondSection:
        second = n;
        break;
    case MinuteSection:
        minute = n;
        break;
    case HourSection:
        hour = n;
        break;
    default:
        return;
    }
    // With 10:20:30 and the minute section current, 45 gives 10:45:30; the milliseconds carry over
    // too.
    setTime(QTime(hour, minute, second, old.msec()));
}
