#include "CScheduleComBoBox.h"

CScheduleComBoBox::CScheduleComBoBox(QWidget* parent)
    : QComboBox(parent)
{
}

void CScheduleComBoBox::showPopup()
{
    emit ShowDialog();
}
