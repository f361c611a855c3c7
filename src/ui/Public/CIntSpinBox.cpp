/*
 * Compares the whole text with two exact strings before QSpinBox checks it, so a longer entry such
 * as "+5" takes the usual path.
 */
#include "CIntSpinBox.h"

#include <QLineEdit>

CIntSpinBox::CIntSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
}

void CIntSpinBox::SetInputReadOnly(bool readOnly)
{
    lineEdit()->setReadOnly(readOnly);
}

QValidator::State CIntSpinBox::validate(QString& text, int& pos) const
{
    if (text == QLatin1String("+") || text == QLatin1String("00"))
        return QValidator::Invalid;
    return QSpinBox::validate(text, pos);
}
