#include "CDateEdit.h"

CDateEdit::CDateEdit(QWidget* parent)
    : QDateEdit(parent)
{
    Init();
}

CDateEdit::CDateEdit(const QDate& date, QWidget* parent)
    : QDateEdit(date, parent)
{
    Init();
}

void CDateEdit::Init()
{
    QDateEdit::setCalendarPopup(true);
}

void CDateEdit::setCalendarPopup(bool)
{
    QDateEdit::setCalendarPopup(true);
}
