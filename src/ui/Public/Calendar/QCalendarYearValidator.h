#pragma once

#include "QCalendarDateSectionValidator.h"

// The year section of a typed date: four digits shift in from the right.
class QCalendarYearValidator : public QCalendarDateSectionValidator {
public:
    QCalendarYearValidator();
    ~QCalendarYearValidator() override;

    Section handleKey(int key) override;
    QDate applyToDate(const QDate& date) const override;
    void setDate(const QDate& date) override;
    QString text() const override;
    QString text(const QDate& date, int repeat) const override;

    static int pow10(int n);
};
