/*
 * Gathers a date from a calendar and a time from an editor, and reports them together on
 * confirmation. SetDateTime fills the widgets and keeps the value for the later comparison. A
 * choice in the quick list or a number from a grid goes straight into the time editor, so the
 * editor holds the pending time. The hour and minute grids are created on first use and hidden
 * again by clicks elsewhere, calendar page changes and the pop-up's own hiding.
 */
#include "CComplexCalendarTimePopup.h"

#include "CTimeEditPopup.h"
#include "PopupArrow.h"

#include "ui_CComplexCalendarTimePopup.h"

#include <QMouseEvent>
#include <QStandardItemModel>

CComplexCalendarTimePopup::CComplexCalendarTimePopup(QWidget* parent)
    : QWidget(parent, Qt::Popup)
    , m_pUi(std::make_unique<Ui::CComplexCalendarTimePopupClass>())
{
    m_pUi->setupUi(this);
    // A pop-up is a window of its own, which takes on its parent's font and palette only with this
    // attribute.
    setAttribute(Qt::WA_WindowPropagation);
    m_pModel = new QStandardItemModel(this);
    m_pUi->m_pListView->setModel(m_pModel);
    // The calendar and the list handle their own clicks, so their signals hide the grids;
    // mousePressEvent serves presses that reach the pop-up itself.
    connect(m_pUi->m_pCalendarWidget, &CCalendarWidget::CurrentPageChanged, this,
            &CComplexCalendarTimePopup::OnHidePopupTimeWnd);
    connect(m_pUi->m_pCalendarWidget, &CCalendarWidget::clicked, this, &CComplexCalendarTimePopup::OnHidePopupTimeWnd);
    connect(m_pUi->m_pListView, &QListView::clicked, this, &CComplexCalendarTimePopup::OnHidePopupTimeWnd);
    // Must follow setModel, which installs the selection model connected here. SetDateTime refills
    // the same model, so the connection lasts.
    connect(m_pUi->m_pListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CComplexCalendarTimePopup::OnSelectionChanged);
    connect(m_pUi->m_pTimeEdit, &CTimeEdit::SignalClicked, this, &CComplexCalendarTimePopup::OnClickedTimeEdit);
    connect(m_pUi->m_pConfirmBtn, &QPushButton::clicked, this, &CComplexCalendarTimePopup::OnClickedConfirmBtn);
}

// Defaulted here, where the Ui class is complete, because the unique_ptr has to delete it.
CComplexCalendarTimePopup::~CComplexCalendarTimePopup() = default;

CCalendarWidget* CComplexCalendarTimePopup::Calendar() const
{
    return m_pUi->m_pCalendarWidget;
}

CListView* CComplexCalendarTimePopup::ListView() const
{
    return m_pUi->m_pListView;
}

CTimeEdit* CComplexCalendarTimePopup::TimeEdit() const
{
    return m_pUi->m_pTimeEdit;
}

QPushButton* CComplexCalendarTimePopup::ConfirmButton() const
{
    return m_pUi->m_pConfirmBtn;
}

void CComplexCalendarTimePopup::SetDateRange(const QDate& min, const QDate& max)
{
    m_pUi->m_pCalendarWidget->SetDateRange(min, max);
}

void CComplexCalendarTimePopup::SetDateTime(const QDateTime& dt)
{
    m_dateTime = dt;
    m_pUi->m_pCalendarWidget->SetSelectedDate(dt.date());
    m_pModel->clear();
    m_pUi->m_pTimeEdit->setTime(dt.time());

    // The quick list: seven half hours from 90 minutes before the time
    // rounded to a half hour, never before midnight.
    const QTime time = dt.time();
    // 10:20 gives 630 minutes, so the list runs from 09:00 to 12:00. 23:50 rounds up to 1440,
    // which becomes 0, and the list starts at 00:00.
    int rounded = time.hour() * 60;
    if (time.minute() >= 45)
        rounded += 60;
    else if (time.minute() > 15)
        rounded += 30;
    if (rounded >= 24 * 60)
        rounded = 0;
    const int start = rounded > 90 ? rounded - 90 : 0;
    for (int i = 0; i < 7; ++i) {
        // The modulus carries a late list over midnight: 23:30 starts it at 22:00, and the fifth
        // entry, 1440 minutes, reads 00:00.
        const int minutes = (start + 30 * i) % (24 * 60);
        auto* item = new QStandardItem(QTime(minutes / 60, minutes % 60).toString(QStringLiteral("hh:mm")));
        item->setEditable(false);
        m_pModel->appendRow(item);
    }
}

void CComplexCalendarTimePopup::OnSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    // A change that only deselects arrives with no indexes and leaves the editor as it is.
    const QModelIndexList indexes = selected.indexes();
    if (indexes.isEmpty())
        return;
    const QTime picked = QTime::fromString(indexes.first().data().toString(), QStringLiteral("hh:mm"));
    if (!picked.isValid())
        return;
    // List entries carry no seconds, so the editor's are kept: picking 14:30 at 09:05:42 gives
    // 14:30:42.
    m_pUi->m_pTimeEdit->setTime(QTime(picked.hour(), picked.minute(), m_pUi->m_pTimeEdit->time().second()));
}

// Takes the member pointer by reference, so the first call stores the new grid there and later
// calls return it. Position and connection are therefore set up just once.
CTimeEditPopup* CComplexCalendarTimePopup::Grid(CTimeEditPopup*& grid, int section)
{
    if (grid)
        return grid;
    // The grid is a child of the pop-up itself rather than of the right-hand
    // frame: it opens left of the time editor, where the frame would clip it.
    grid = new CTimeEditPopup(QDateTimeEdit::Section(section), this);
    grid->adjustSize();
    const QRect editor(m_pUi->m_pTimeEdit->mapTo(this, QPoint(0, 0)), m_pUi->m_pTimeEdit->size());
    // Puts the grid's right edge against the editor's left: an editor at x 200 and a grid 120 wide
    // give x 80.
    grid->move(editor.x() - grid->width(), editor.bottom() - grid->height());
    connect(grid, &CTimeEditPopup::SignalTimeChanged, m_pUi->m_pTimeEdit, &CTimeEdit::OnChangeTime);
    return grid;
}

void CComplexCalendarTimePopup::OnClickedTimeEdit()
{
    switch (m_pUi->m_pTimeEdit->currentSection()) {
    case QDateTimeEdit::HourSection:
        // Both grids open at the same edge of the editor, so the other one is hidden first.
        if (m_pMinutePopup)
            m_pMinutePopup->hide();
        Grid(m_pHourPopup, QDateTimeEdit::HourSection)->show();
        Grid(m_pHourPopup, QDateTimeEdit::HourSection)->raise();
        break;
    case QDateTimeEdit::MinuteSection:
    // Seconds share the minute grid. CTimeEdit::OnChangeTime looks at the current section, so the
    // number still lands in the seconds.
    case QDateTimeEdit::SecondSection:
        if (m_pHourPopup)
            m_pHourPopup->hide();
        Grid(m_pMinutePopup, QDateTimeEdit::MinuteSection)->show();
        Grid(m_pMinutePopup, QDateTimeEdit::MinuteSection)->raise();
        break;
    default:
        OnHidePopupTimeWnd();
        break;
    }
}

void CComplexCalendarTimePopup::OnClickedConfirmBtn()
{
    close();
    // The widgets keep their values after closing, so receivers of the signal find the pop-up
    // already closed. Confirming the value last given to SetDateTime emits nothing.
    const QDateTime chosen(m_pUi->m_pCalendarWidget->SelectedDate(), m_pUi->m_pTimeEdit->time());
    if (chosen != m_dateTime)
        emit SignalNewDateSelected(chosen);
}

void CComplexCalendarTimePopup::OnHidePopupTimeWnd()
{
    if (m_pHourPopup)
        m_pHourPopup->hide();
    if (m_pMinutePopup)
        m_pMinutePopup->hide();
}

void CComplexCalendarTimePopup::mousePressEvent(QMouseEvent* event)
{
    // Has to be set before the base handler runs, since that may close the pop-up and Qt could
    // then replay the press to the widget beneath.
    if (qZelvio::PressOnEditorArrowOrInside(this, event))
        setAttribute(Qt::WA_NoMouseReplay);
    OnHidePopupTimeWnd();
    QWidget::mousePressEvent(event);
}

void CComplexCalendarTimePopup::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A grid left visible would reappear with the pop-up the next time it is shown.
    OnHidePopupTimeWnd();
}
