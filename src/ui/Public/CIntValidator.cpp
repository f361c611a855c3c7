/*
 * Settles blanks, empty text and a lone minus before parsing, since none of them could be judged
 * as a number against the range.
 */
#include "CIntValidator.h"

CIntValidator::CIntValidator(QObject* parent)
    : QIntValidator(parent)
{
}

CIntValidator::CIntValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent)
{
}

QValidator::State CIntValidator::validate(QString& input, int& /*pos*/) const
{
    if (input.contains(QLatin1Char(' ')))
        return Invalid;
    if (input.isEmpty())
        return Intermediate;
    if (bottom() < 0 && input == QLatin1String("-"))
        return Intermediate;
    bool ok = false;
    const int value = input.toInt(&ok, 10);
    // Digits that do not fit an int, such as 3000000000, also end here.
    if (!ok)
        return Invalid;
    if (value < bottom() || value > top())
        return Invalid;
    return Acceptable;
}
