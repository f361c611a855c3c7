/*
 * Declares the month's version of the section interface; typing state lives in the base class, and
 * the locale there supplies the month names.
 */
#pragma once

#include "QCalendarDateSectionValidator.h"

// The month section of a typed date.
class QCalendarMonthValidator : public QCalendarDateSectionValidator {
public:
    QCalendarMonthValidator();
    ~QCalendarMonthValidator() override;

    Section handleKey(int key) override;
    QDate applyToDate(const QDate& date) const override;
    void setDate(const QDate& date) override;
    QString text() const override;
    QString text(const QDate& date, int repeat) const override;
};
