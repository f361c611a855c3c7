#include "QCalendarMonthValidator.h"

QCalendarMonthValidator::QCalendarMonthValidator() = default;

QCalendarMonthValidator::~QCalendarMonthValidator() = default;

QCalendarDateSectionValidator::Section QCalendarMonthValidator::handleKey(int key)
{
    if (key == Qt::Key_Right || key == Qt::Key_Left) {
        m_pos = 0;
        return ThisSection;
    }
    if (key == Qt::Key_Up) {
        m_pos = 0;
        if (++m_value > 12)
            m_value = 1;
        return ThisSection;
    }
    if (key == Qt::Key_Down) {
        m_pos = 0;
        if (--m_value < 1)
            m_value = 12;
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
    if (m_value > 12)
        m_value = 12;
    if (++m_pos > 1) {
        m_pos = 0;
        return NextSection;
    }
    return ThisSection;
}

QDate QCalendarMonthValidator::applyToDate(const QDate& date) const
{
    const int month = qBound(1, m_value, 12);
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
    QString str;
    if (m_value / 10 == 0)
        str += QLatin1Char('0');
    str += QString::number(m_value);
    return highlightString(str, m_pos);
}

QString QCalendarMonthValidator::text(const QDate& date, int repeat) const
{
    if (repeat <= 1)
        return QString::number(date.month());
    if (repeat == 2)
        return QString::number(date.month()).rightJustified(2, QLatin1Char('0'));
    if (repeat == 3)
        return m_locale.standaloneMonthName(date.month(), QLocale::ShortFormat);
    return m_locale.standaloneMonthName(date.month(), QLocale::LongFormat);
}
