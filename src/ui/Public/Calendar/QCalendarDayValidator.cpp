/*
 * Handles the day of a typed date, accepting up to 31 while typing and fitting the number to the
 * month only when it is applied.
 */
#include "QCalendarDayValidator.h"

QCalendarDayValidator::QCalendarDayValidator() = default;

QCalendarDayValidator::~QCalendarDayValidator() = default;

QCalendarDateSectionValidator::Section QCalendarDayValidator::handleKey(int key)
{
    return handleTwoDigitKey(key, 31);
}

QDate QCalendarDayValidator::applyToDate(const QDate& date) const
{
    // A 0 left by a first digit counts as 1, and 31 in April becomes 30; m_value itself is not
    // changed.
    const int day = qBound(1, qBound(1, m_value, 31), date.daysInMonth());
    return QDate(date.year(), date.month(), day);
}

void QCalendarDayValidator::setDate(const QDate& date)
{
    // Backspace falls back to this day, and the next digit starts a new number.
    m_value = m_oldValue = date.day();
    m_pos = 0;
}

QString QCalendarDayValidator::text() const
{
    return twoDigitText();
}

QString QCalendarDayValidator::text(const QDate& date, int repeat) const
{
    if (repeat <= 2)
        return numberText(date.day(), repeat);
    if (repeat == 3)
        return m_locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    return m_locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
}
