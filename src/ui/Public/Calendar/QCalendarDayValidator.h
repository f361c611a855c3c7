/*
 * Declares the day's version of the section interface; it keeps no fields of its own and works on
 * the base class's number and digit count.
 */
#pragma once

#include "QCalendarDateSectionValidator.h"

// The day section of a typed date.
class QCalendarDayValidator : public QCalendarDateSectionValidator {
public:
    QCalendarDayValidator();
    ~QCalendarDayValidator() override;

    Section handleKey(int key) override;
    QDate applyToDate(const QDate& date) const override;
    void setDate(const QDate& date) override;
    QString text() const override;
    QString text(const QDate& date, int repeat) const override;
};
