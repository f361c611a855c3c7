/*
 * Shows a table of numbers and reports the one pressed. The constructor builds one of two forms,
 * so just one Ui pointer is set, and m_pTable gives the rest of the code a common way to either
 * table.
 */
#include "CTimeEditPopup.h"

#include "ui_HourTimeEditPopup.h"
#include "ui_MinuteTimeEditPopup.h"

#include <QHeaderView>
#include <QStyle>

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
    // The form's columns are the least; two digits in the client's font may
    // need more, and the grid grows with them.
    m_pTable->ensurePolished();
    // The style must be applied before measuring, or the font and margins could be the wrong ones.
    // With a least width of 24, text 20 wide and margins of 8, a column becomes 28, and six
    // columns add 24 to table and frame alike.
    const int margins = 2 * (m_pTable->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_pTable) + 1);
    const int least = m_pTable->horizontalHeader()->defaultSectionSize();
    const int column = qMax(least, m_pTable->fontMetrics().horizontalAdvance(QStringLiteral("00")) + margins);
    if (column > least) {
        const int extra = (column - least) * m_pTable->columnCount();
        m_pTable->horizontalHeader()->setDefaultSectionSize(column);
        m_pTable->setFixedWidth(m_pTable->minimumWidth() + extra);
        setMinimumWidth(minimumWidth() + extra);
        resize(width() + extra, height());
    }
    // Slots run in the order they were connected, so the grid is hidden before the new time goes
    // out.
    connect(m_pTable, &QTableWidget::itemPressed, this, &QWidget::hide);
    connect(m_pTable, &QTableWidget::itemPressed, this, &CTimeEditPopup::OnItemPressed);
}

CTimeEditPopup::~CTimeEditPopup() = default;

void CTimeEditPopup::OnItemPressed(QTableWidgetItem* item)
{
    bool ok = false;
    // Base 10 reads "08" as 8; text that is not a number emits nothing.
    const int n = item->text().toInt(&ok, 10);
    if (ok)
        emit SignalTimeChanged(n);
}
