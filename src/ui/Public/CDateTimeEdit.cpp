#include "CDateTimeEdit.h"

CDateTimeEdit::CDateTimeEdit(QWidget* parent)
    : QDateTimeEdit(parent)
{
    Init();
}

CDateTimeEdit::CDateTimeEdit(const QDateTime& dateTime, QWidget* parent)
    : QDateTimeEdit(dateTime, parent)
{
    Init();
}

void CDateTimeEdit::Init()
{
    QDateTimeEdit::setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    setDate(QDate::currentDate());
}

void CDateTimeEdit::setCalendarPopup(bool)
{
    QDateTimeEdit::setCalendarPopup(true);
}
