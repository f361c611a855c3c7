#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// One section (day, month or year) of a date typed into the calendar.
class QCalendarDateSectionValidator {
public:
    // What a key does to the section being typed.
    enum Section { NextSection = 0, ThisSection = 1, PrevSection = 2 };

    QCalendarDateSectionValidator() = default;
    virtual ~QCalendarDateSectionValidator();

    virtual Section handleKey(int key) = 0;
    virtual QDate applyToDate(const QDate& date) const = 0;
    virtual void setDate(const QDate& date) = 0;
    // The section while it is typed, the typed digits in bold.
    virtual QString text() const = 0;
    // The section of a date as the format shows it.
    virtual QString text(const QDate& date, int repeat) const = 0;

    // The last pos characters in bold, or all of them when pos is 0.
    QString highlightString(const QString& str, int pos) const;

protected:
    // Keys of a two-digit section that wraps within 1..maxValue (day, month).
    Section handleTwoDigitKey(int key, int maxValue);
    // The two-digit section while typed, zero-padded.
    QString twoDigitText() const;
    // A number as the format's first two repeats show it ("d"/"M", "dd"/"MM").
    static QString numberText(int value, int repeat);

public:

    QLocale m_locale;
    int m_pos = 0;
    int m_value = 1;
    int m_oldValue = 1;
};
