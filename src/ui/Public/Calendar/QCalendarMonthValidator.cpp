/*
 * Handles the month of a typed date, limiting it to 12 and keeping the date valid when the new
 * month is shorter.
 */
#include "QCalendarMonthValidator.h"

QCalendarMonthValidator::QCalendarMonthValidator() = default;

QCalendarMonthValidator::~QCalendarMonthValidator() = default;

QCalendarDateSectionValidator::Section QCalendarMonthValidator::handleKey(int key)
{
    return handleTwoDigitKey(key, 12);
}

QDate QCalendarMonthValidator::applyToDate(const QDate& date) const
{
    const int month = qBound(1, m_value, 12);
    // 31 January 2023 moved to February becomes the 28th. Unclipped, the date would be invalid and
    // the day validator, which runs next, would have no month length to use.
    const int day = qMin(date.day(), QDate(date.year(), month, 1).daysInMonth());
    return QDate(date.year(), month, day);
}

void QCalendarMonthValidator::setDate(const QDate& date)
{
    m_value = m_oldValue = date.month();
    m_pos = 0;
}

QString QCalendarMonthValidator::text() const
{
    return twoDigitText();
}

QString QCalendarMonthValidator::text(const QDate& date, int repeat) const
{
    if (repeat <= 2)
        return numberText(date.month(), repeat);
    // Standalone names are the forms for a month without a day, which differ in some languages.
    if (repeat == 3)
        return m_locale.standaloneMonthName(date.month(), QLocale::ShortFormat);
    return m_locale.standaloneMonthName(date.month(), QLocale::LongFormat);
}
