// The lists' date and time text: what Qt writes for the same format, in
// every case a list can meet.
#include "Public/DateTimeText.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

TEST(DateTimeTextTest, IsWhatQtWritesForTheFormat)
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime times[] = {
        QDateTime(QDate(2026, 12, 30), QTime(4, 5, 6)),
        QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
        QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1, 1, 1), QTime(12, 0)),
        QDateTime(QDate(999, 7, 4), QTime(8, 9, 10)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(10000, 1, 1), QTime(0, 0)),
        QDateTime(QDate(-44, 3, 15), QTime(9, 30)),
        QDateTime(QDate(2026, 3, 29), QTime(1, 30), QTimeZone::utc()),
        QDateTime(QDate(2026, 2, 30), QTime(1, 0)),
        QDateTime(),
    };
    for (const QDateTime& time : times)
        EXPECT_EQ(qZelvio::DateTimeText(time), time.toString(format)) << time.toString(Qt::ISODateWithMs).toStdString();
    for (qint64 seconds : {0LL, -1LL, 1767052800LL, 2147483647LL, 253402300799LL, 253402300800LL})
        EXPECT_EQ(qZelvio::LocalDateTimeText(seconds), QDateTime::fromSecsSinceEpoch(seconds).toString(format))
            << seconds;
}
