#include "QCalendarDayValidator.h"

QCalendarDayValidator::QCalendarDayValidator() = default;

QCalendarDayValidator::~QCalendarDayValidator() = default;

QCalendarDateSectionValidator::Section QCalendarDayValidator::handleKey(int key)
{
    if (key == Qt::Key_Right || key == Qt::Key_Left) {
        m_pos = 0;
        return ThisSection;
    }
    if (key == Qt::Key_Up) {
        m_pos = 0;
        if (++m_value > 31)
            m_value = 1;
        return ThisSection;
    }
    if (key == Qt::Key_Down) {
        m_pos = 0;
        if (--m_value < 1)
            m_value = 31;
        return ThisSection;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Back) {
        if (m_pos == 0) {
            m_pos = 1;
            m_value /= 10;
            return ThisSection;
        }
        m_pos = 0;
        m_value = m_oldValue;
        return PrevSection;
    }
    if (key < Qt::Key_0 || key > Qt::Key_9)
        return ThisSection;
    const int digit = key - Qt::Key_0;
    m_value = m_pos == 0 ? digit : (m_value % 10) * 10 + digit;
    if (m_value > 31)
        m_value = 31;
    if (++m_pos > 1) {
        m_pos = 0;
        return NextSection;
    }
    return ThisSection;
}

QDate QCalendarDayValidator::applyToDate(const QDate& date) const
{
    const int day = qBound(1, qBound(1, m_value, 31), date.daysInMonth());
    return QDate(date.year(), date.month(), day);
}

void QCalendarDayValidator::setDate(const QDate& date)
{
    m_value = m_oldValue = date.day();
    m_pos = 0;
}

QString QCalendarDayValidator::text() const
{
    QString str;
    if (m_value / 10 == 0)
        str += QLatin1Char('0');
    str += QString::number(m_value);
    return highlightString(str, m_pos);
}

QString QCalendarDayValidator::text(const QDate& date, int repeat) const
{
    if (repeat <= 1)
        return QString::number(date.day());
    if (repeat == 2)
        return QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
    if (repeat == 3)
        return m_locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    return m_locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
}
