/*
 * Handles the year of a typed date, whose four digits enter from the right while the untyped ones
 * on the left stay.
 */
#include "QCalendarYearValidator.h"

QCalendarYearValidator::QCalendarYearValidator()
{
    m_value = m_oldValue = 2000;
}

QCalendarYearValidator::~QCalendarYearValidator() = default;

int QCalendarYearValidator::pow10(int n)
{
    int power = 1;
    for (int i = 0; i < n; ++i)
        power *= 10;
    return power;
}

QCalendarDateSectionValidator::Section QCalendarYearValidator::handleKey(int key)
{
    if (key == Qt::Key_Right || key == Qt::Key_Left) {
        m_pos = 0;
        return ThisSection;
    }
    if (key == Qt::Key_Up) {
        m_pos = 0;
        ++m_value;
        return ThisSection;
    }
    if (key == Qt::Key_Down) {
        m_pos = 0;
        --m_value;
        return ThisSection;
    }
    // Undoes one digit, refilling the left from m_oldValue: with 2024 as the old year, 2019 after
    // two digits returns to 2021, then to 2024 and PrevSection. At position 0 it reopens a
    // finished year, so 1995 becomes 2199.
    if (key == Qt::Key_Backspace || key == Qt::Key_Back) {
        if (--m_pos < 0)
            m_pos = 3;
        const int p = pow10(m_pos);
        m_value = (m_oldValue / p) * p + (m_value % (p * 10)) / 10;
        return m_pos == 0 ? PrevSection : ThisSection;
    }
    if (key < Qt::Key_0 || key > Qt::Key_9)
        return ThisSection;
    const int digit = key - Qt::Key_0;
    const int p = pow10(m_pos);
    // Typing 1995 over 2024 gives 2021, 2019, 2199 and 1995. The first part keeps the digits not
    // yet reached, the second shifts those typed.
    m_value = (m_value / (p * 10)) * (p * 10) + (m_value % p) * 10 + digit;
    if (++m_pos > 3) {
        m_pos = 0;
        return NextSection;
    }
    return ThisSection;
}

QDate QCalendarYearValidator::applyToDate(const QDate& date) const
{
    // Down has no lower limit, so years below 1 are raised here. 29 February 2024 moved to 2023
    // becomes the 28th.
    const int year = m_value < 1 ? 1 : m_value;
    const int day = qMin(date.day(), QDate(year, date.month(), 1).daysInMonth());
    return QDate(year, date.month(), day);
}

void QCalendarYearValidator::setDate(const QDate& date)
{
    m_value = m_oldValue = date.year();
    m_pos = 0;
}

QString QCalendarYearValidator::text() const
{
    const QString str = QString::number(m_value).rightJustified(4, QLatin1Char('0'));
    return highlightString(str, m_pos);
}

QString QCalendarYearValidator::text(const QDate& date, int repeat) const
{
    // Fewer than four letters show two digits, 2024 as "24".
    if (repeat < 4)
        return QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'));
    return QString::number(date.year());
}
