#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QStringList>

class QCalendarDateSectionValidator;
class QCalendarDayValidator;
class QCalendarMonthValidator;
class QCalendarYearValidator;
class QKeyEvent;

// A date typed into the calendar, section by section, following a date
// format's day, month and year tokens.
class QCalendarDateValidator {
public:
    struct SectionToken {
        SectionToken(QCalendarDateSectionValidator* v, int rep) : validator(v), repeat(rep) {}
        QCalendarDateSectionValidator* validator;
        int repeat;
    };

    QCalendarDateValidator();
    ~QCalendarDateValidator();
    QCalendarDateValidator(const QCalendarDateValidator&) = delete;
    QCalendarDateValidator& operator=(const QCalendarDateValidator&) = delete;

    void setFormat(const QString& format);
    void setLocale(const QLocale& locale);
    void setInitialDate(const QDate& date);
    void handleKeyEvent(QKeyEvent* event);
    // The date as typed so far, rich text with the current section in bold.
    QString currentText() const;
    QDate currentDate() const { return m_currentDate; }
    void applyToDate();
    void toNextToken();
    void toPreviousToken();
    static int countRepeat(const QString& str, int index);
    void clear();

private:
    QStringList m_separators;
    QList<SectionToken*> m_tokens;
    QCalendarYearValidator* m_yearValidator;
    QCalendarMonthValidator* m_monthValidator;
    QCalendarDayValidator* m_dayValidator;
    SectionToken* m_currentToken = nullptr;
    QDate m_initialDate;
    QDate m_currentDate;
    int m_lastSectionMove = 1;
};
