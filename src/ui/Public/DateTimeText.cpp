/*
 * Writes dates and times as fixed-width text into a small buffer, digit by digit, and leaves years
 * outside 1 to 9999 to Qt.
 */
#include "DateTimeText.h"

#include <QDateTime>

namespace qZelvio {

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Fills from the right, as value % 10 yields the last digit first: 7 in two digits becomes "07".
// Returns the place just after them.
char16_t* PutDateTimeDigits(char16_t* at, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        at[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    return at + digits;
}

}  // namespace

QString DateTimeText(const QDateTime& time)
{
    if (!time.isValid())
        return QString();
    int year = 0;
    int month = 0;
    int day = 0;
    time.date().getDate(&year, &month, &day);
    // Years Qt writes otherwise (signed, or longer) take its own way.
    if (year < 1 || year > 9999)
        return time.toString(kDateTimeFormat);
    const QTime clock = time.time();
    char16_t text[19];
    char16_t* at = PutDateTimeDigits(text, year, 4);
    *at++ = u'-';
    at = PutDateTimeDigits(at, month, 2);
    *at++ = u'-';
    at = PutDateTimeDigits(at, day, 2);
    *at++ = u' ';
    at = PutDateTimeDigits(at, clock.hour(), 2);
    *at++ = u':';
    at = PutDateTimeDigits(at, clock.minute(), 2);
    *at++ = u':';
    PutDateTimeDigits(at, clock.second(), 2);
    // 14 digits and 5 separators; the buffer has no closing zero, so the length is passed.
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

QString LocalDateTimeText(qint64 secondsSinceEpoch)
{
    return DateTimeText(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch));
}

}  // namespace qZelvio
