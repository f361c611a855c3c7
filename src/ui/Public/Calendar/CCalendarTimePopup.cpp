/*
 * Wraps a calendar in a pop-up window and reports how it was closed. The calendar's signals arrive
 * in dateSelected and dateSelectionChanged, which set m_bDateChanged; hideEvent reads that flag to
 * decide whether to hand back the date stored by SetDate.
 */
#include "CCalendarTimePopup.h"

#include "CCalendarWidget.h"
#include "PopupArrow.h"

#include "Public/GuiHelper.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

CCalendarTimePopup::CCalendarTimePopup(QWidget* parent, CCalendarWidget* calendar)
    : QWidget(parent, Qt::Popup)
{
    setAttribute(Qt::WA_WindowPropagation);
    if (!calendar) {
        SetCalendarWidget(new CCalendarWidget(this));
        setMask(qZelvio::RoundedTopRect(QRect(0, 0, m_pCalendar->width(), m_pCalendar->height()), 2));
    } else {
        SetCalendarWidget(calendar);
    }
}

CCalendarTimePopup::~CCalendarTimePopup() = default;

// Needs a non-null calendar and takes it over: the layout makes it a child of the pop-up, and a
// different calendar set earlier is deleted, even one a caller supplied.
void CCalendarTimePopup::SetCalendarWidget(CCalendarWidget* calendar)
{
    if (!layout()) {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    if (m_pCalendar != calendar)
        delete m_pCalendar;
    m_pCalendar = calendar;
    layout()->addWidget(calendar);
    resize(calendar->size());
    connect(calendar, &CCalendarWidget::activated, this, &CCalendarTimePopup::dateSelected);
    connect(calendar, &CCalendarWidget::clicked, this, &CCalendarTimePopup::dateSelected);
    connect(calendar, &CCalendarWidget::SelectionChanged, this, &CCalendarTimePopup::dateSelectionChanged);
    calendar->setFocus();
}

void CCalendarTimePopup::SetDate(const QDate& date)
{
    m_oldDate = date;
    m_pCalendar->SetSelectedDate(date);
}

void CCalendarTimePopup::SetDateRange(const QDate& min, const QDate& max)
{
    m_pCalendar->SetMinimumDate(min);
    m_pCalendar->SetMaximumDate(max);
}

void CCalendarTimePopup::SetFirstDayOfWeek(Qt::DayOfWeek day)
{
    m_pCalendar->SetFirstDayOfWeek(day);
}

QDate CCalendarTimePopup::SelectedDate() const
{
    return m_pCalendar->SelectedDate();
}

void CCalendarTimePopup::dateSelected(QDate date)
{
    // Must be set before close(), which hides the pop-up: hideEvent would otherwise report the old
    // date right after the new one.
    m_bDateChanged = true;
    emit activated(date);
    close();
}

void CCalendarTimePopup::dateSelectionChanged()
{
    m_bDateChanged = true;
    emit newDateSelected(m_pCalendar->SelectedDate());
}

bool CCalendarTimePopup::event(QEvent* event)
{
    // Cleared before the base class sees the key, since QWidget closes a pop-up on Escape.
    // hideEvent then gives back the old date even if the selection had moved.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_bDateChanged = false;
    return QWidget::event(event);
}

void CCalendarTimePopup::mousePressEvent(QMouseEvent* event)
{
    // Keeps Qt from passing the press that closes the pop-up on to the widget under the pointer,
    // where it would count as a second click.
    if (qZelvio::PressOnEditorArrowOrInside(this, event))
        setAttribute(Qt::WA_NoMouseReplay);
    QWidget::mousePressEvent(event);
}

void CCalendarTimePopup::mouseReleaseEvent(QMouseEvent*)
{
    emit resetButton();
}

void CCalendarTimePopup::hideEvent(QHideEvent*)
{
    // Sent on each hide, whether or not a date was chosen.
    emit resetButton();
    if (!m_bDateChanged)
        emit hidingCalendar(m_oldDate);
}
