/*
 * Replaces the base editor's calendar with the client's own pop-up, opened by a press on the
 * drop-down arrow. The constructors share Init(), and mousePressEvent() creates the pop-up, wires
 * it to setDate and shows it.
 */
#include "CDateEdit.h"

#include "Calendar/CCalendarTimePopup.h"
#include "DateTimeTyping.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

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
    m_pPopup = nullptr;
    QDateEdit::setCalendarPopup(true);
    qZelvio::TakeTypedDates(this);
}

void CDateEdit::setCalendarPopup(bool)
{
    QDateEdit::setCalendarPopup(true);
}

void CDateEdit::mousePressEvent(QMouseEvent* event)
{
    // Created once and reused, so the signals are connected a single time. Any first press creates
    // it, even one beside the arrow.
    if (!m_pPopup) {
        m_pPopup = new CCalendarTimePopup(this, nullptr);
        connect(m_pPopup, &CCalendarTimePopup::newDateSelected, this, &QDateEdit::setDate);
        connect(m_pPopup, &CCalendarTimePopup::hidingCalendar, this, &QDateEdit::setDate);
        connect(m_pPopup, &CCalendarTimePopup::activated, this, &QDateEdit::setDate);
        // Activating a date both sets it, through the connection above, and closes the pop-up.
        connect(m_pPopup, &CCalendarTimePopup::activated, m_pPopup, &QWidget::close);
        // The editor's own slot that lets its drop-down arrow up again; it
        // has no other name than its meta-object one.
        connect(m_pPopup, SIGNAL(resetButton()), this, SLOT(_q_resetButton()));
    }
    QStyleOptionComboBox option;
    option.initFrom(this);
    // Describes an editable combo box, so that the style tells the arrow from the text field.
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->position().toPoint(), this);
    if (hit != QStyle::SC_ComboBoxArrow) {
        event->ignore();
        return;
    }
    // The range and date may have changed since the last opening, so they are passed on each time.
    m_pPopup->SetDateRange(minimumDate(), maximumDate());
    m_pPopup->SetDate(date());
    m_pPopup->move(mapToGlobal(QPoint(width() - 1, 0)));
    m_pPopup->show();
}
