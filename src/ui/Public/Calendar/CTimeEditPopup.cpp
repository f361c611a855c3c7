#include "CTimeEditPopup.h"

#include "ui_HourTimeEditPopup.h"
#include "ui_MinuteTimeEditPopup.h"

CTimeEditPopup::CTimeEditPopup(QDateTimeEdit::Section section, QWidget* parent)
    : QFrame(parent)
{
    if (section == QDateTimeEdit::MinuteSection) {
        m_pMinuteUi = std::make_unique<Ui::MinuteTimeEditPopupClass>();
        m_pMinuteUi->setupUi(this);
        m_pTable = m_pMinuteUi->tableWidget;
    } else {
        m_pHourUi = std::make_unique<Ui::HourTimeEditPopupClass>();
        m_pHourUi->setupUi(this);
        m_pTable = m_pHourUi->tableWidget;
    }
    connect(m_pTable, &QTableWidget::itemPressed, this, &QWidget::hide);
    connect(m_pTable, &QTableWidget::itemPressed, this, &CTimeEditPopup::OnItemPressed);
}

CTimeEditPopup::~CTimeEditPopup() = default;

void CTimeEditPopup::OnItemPressed(QTableWidgetItem* item)
{
    bool ok = false;
    const int n = item->text().toInt(&ok, 10);
    if (ok)
        emit SignalTimeChanged(n);
}
