/*
 * Holds the typing rules shared by the date sections: m_value is the number so far, m_pos counts
 * the digits typed, and m_oldValue is what Backspace can restore. The returned Section tells the
 * caller where to go next.
 */
#include "QCalendarDateSectionValidator.h"

#include <QtGlobal>

QCalendarDateSectionValidator::~QCalendarDateSectionValidator() = default;

QString QCalendarDateSectionValidator::highlightString(const QString& str, int pos) const
{
    if (pos == 0)
        return QLatin1String("<b>") + str + QLatin1String("</b>");
    const int start = int(str.size()) - pos;
    return str.left(start) + QLatin1String("<b>") + str.mid(start) + QLatin1String("</b>");
}

// With a maximum of 31, typing 2 then 5 gives 2, then 25 and NextSection; 4 then 5 is held at 31.
// A lone 0 stays as 0 until the next digit, so that 07 can be typed.
QCalendarDateSectionValidator::Section QCalendarDateSectionValidator::handleTwoDigitKey(int key, int maxValue)
{
    if (key == Qt::Key_Right || key == Qt::Key_Left) {
        m_pos = 0;
        return ThisSection;
    }
    if (key == Qt::Key_Up) {
        m_pos = 0;
        if (++m_value > maxValue)
            m_value = 1;
        return ThisSection;
    }
    if (key == Qt::Key_Down) {
        m_pos = 0;
        if (--m_value < 1)
            m_value = maxValue;
        return ThisSection;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Back) {
        // The first Backspace turns 25 into 2 and waits for a new second digit; the next one
        // restores the old value and steps back a section.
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
    if (m_value > maxValue)
        m_value = maxValue;
    if (++m_pos > 1) {
        m_pos = 0;
        return NextSection;
    }
    return ThisSection;
}

QString QCalendarDateSectionValidator::twoDigitText() const
{
    QString str;
    // With one digit typed, 2 shows as "02" with only the 2 in bold.
    if (m_value / 10 == 0)
        str += QLatin1Char('0');
    str += QString::number(m_value);
    return highlightString(str, m_pos);
}

QString QCalendarDateSectionValidator::numberText(int value, int repeat)
{
    if (repeat <= 1)
        return QString::number(value);
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}
