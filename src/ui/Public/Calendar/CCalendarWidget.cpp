/*
 * Builds the calendar panel and keeps its grid, navigation bar and text navigator in step with the
 * model, which holds the selected date, the dragged range, the limits and the shown month. Input
 * arrives as signals of the view, the buttons or the navigator; a slot writes it to the model, and
 * Update rebuilds the highlight from there. Page turns go through ShowMonth, which refreshes
 * labels, highlight and arrows together. The selected date, the shown month and the view's current
 * cell are separate positions: paging moves the last two and leaves the selected date alone. The
 * model, the view and the selection model must exist before the navigation bar is built.
 */
#include "CCalendarWidget.h"

#include "CCalendarDelegate.h"
#include "CCalendarModel.h"
#include "CCalendarTextNavigator.h"
#include "CCalendarView.h"

#include "ClientConfig/ClientPropertyMgr.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const kPrevIcon = ":/images/public/Calendar/CalendarPre.png";
const char* const kNextIcon = ":/images/public/Calendar/CalendarNext.png";

// A null name leaves the button without an object name, so style sheets and child lookups cannot
// address it by name; the two year buttons are made that way.
QToolButton* NavigationButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    if (name)
        button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Narrow, so the longest month and the year fit the fixed panel.
    button->setFixedWidth(14);
    return button;
}

}  // namespace

// The order of the steps matters: the model comes first, then the view, then the selection model,
// and only then the code that calls Update or ShowMonth. The navigator is created late, so nothing
// before it may call SetNavigatorEnabled.
CCalendarWidget::CCalendarWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(QStringLiteral("CCalendarWidget"));
    setStyleSheet(QStringLiteral("QWidget#CCalendarWidget{background:none;border:none;}"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    // Without a language entry the widget keeps its inherited locale, which also decides the
    // language of the month name in the bar.
    if (const ClientLanguageProperty* language =
            Zelvio::CSingleton<ClientPropertyMgr>::Instance()->GetClientCurLanguageProperty())
        setLocale(language->m_locale);

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("pFrameBack"));
    frame->setStyleSheet(QStringLiteral("QFrame#pFrameBack{background:none;background-color:rgb(155,155,155);}"));
    auto* grid = new QGridLayout(frame);

    m_pModel = new CCalendarModel(frame);
    QTextCharFormat weekend;
    // A deep red: the pure one stands from the cells' light grey by less
    // than 3:1.
    weekend.setForeground(QBrush(QColor(0xc0, 0x00, 0x00)));
    m_pModel->m_dayFormats.insert(Qt::Saturday, weekend);
    m_pModel->m_dayFormats.insert(Qt::Sunday, weekend);

    m_pView = new CCalendarView(frame);
    m_pView->setModel(m_pModel);
    m_pModel->SetView(m_pView);
    m_pView->setSelectionBehavior(QAbstractItemView::SelectItems);
    QHeaderView* columns = m_pView->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    // Seven columns of 25 pixels take 175, and the grid's side margins of 4 each bring that to
    // 183, the fixed width set below. A change to one of these numbers needs the others changed
    // too.
    for (int i = 0; i < 8; ++i)
        columns->resizeSection(i, 25);
    columns->setSectionsClickable(false);
    m_pView->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_pView->verticalHeader()->setSectionsClickable(false);
    // setModel gives the view a new selection model, so the pointer is taken after that call.
    // Another setModel on the view would leave this pointer out of date.
    m_pSelectionModel = m_pView->selectionModel();

    // Reads the month and the limits from the model, and can reach Update through ShowMonth, so
    // the model and the selection model must already be set.
    CreateNavigationBar(this);
    m_pView->setFrameStyle(QFrame::NoFrame);
    m_pDelegate = new CCalendarDelegate(this, this);
    m_pView->setItemDelegate(m_pDelegate);
    Update();
    // ShowMonth returns early when the model already shows the month of its date, and the labels
    // would then stay empty. This call fills them in either case.
    UpdateNavigationBar();

    setFocusPolicy(Qt::StrongFocus);
    // The view takes the keyboard focus given to the widget, which is why the navigator's event
    // filter is installed on the view and not on the widget.
    setFocusProxy(m_pView);
    m_pView->setAttribute(Qt::WA_MouseTracking);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    connect(m_pModel, &CCalendarModel::SignalDateChanged, this, &CCalendarWidget::SignalDateChanged);
    connect(m_pView, &CCalendarView::showDate, this, &CCalendarWidget::OnShowDate);
    connect(m_pView, qOverload<QDate, bool, bool>(&CCalendarView::changeDate), this,
            qOverload<QDate, bool, bool>(&CCalendarWidget::OnChangeDate));
    connect(m_pView, &CCalendarView::clicked, this, &CCalendarWidget::clicked);
    connect(m_pView, &CCalendarView::editingFinished, this, &CCalendarWidget::OnEditingFinished);
    connect(m_pView, &CCalendarView::SignalSelectDate, this, &CCalendarWidget::OnSlotSelectDate);
    connect(m_pPrevMonth, &QToolButton::clicked, this, &CCalendarWidget::OnPrevMonthClicked);
    connect(m_pNextMonth, &QToolButton::clicked, this, &CCalendarWidget::OnNextMonthClicked);
    connect(m_pPrevYear, &QToolButton::clicked, this, &CCalendarWidget::OnPrevYearClicked);
    connect(m_pNextYear, &QToolButton::clicked, this, &CCalendarWidget::OnNextYearClicked);

    grid->addWidget(m_pView, 0, 0);
    grid->setContentsMargins(4, 0, 4, 2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pNavBarBackground);
    layout->addWidget(frame);

    m_pNavigator = new CCalendarTextNavigator(this);
    m_bDateEditEnabled = true;
    SetNavigatorEnabled(m_bDateEditEnabled && GetSelectionMode() != NoSelection);

    SetVerticalHeaderFormat(NoVerticalHeader);
    SetHorizontalHeaderFormat(SingleLetterDayNames);

    setFixedSize(183, 200);
    // The mask is wider than the panel, as the pages using it expect.
    setMask(qZelvio::RoundedTopRect(QRect(QPoint(0, 0), QPoint(186, 199)), 2));

    m_pView->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection mode has just been set, and the navigator depends on it. The call does nothing
    // when the navigator is already in the wanted state.
    SetNavigatorEnabled(m_bDateEditEnabled && GetSelectionMode() != NoSelection);
    Update();
    SetOtherDayShown(true);
}

// The view, labels and buttons belong to Qt's parent tree, which deletes them with the widget, so
// nothing is freed by hand.
CCalendarWidget::~CCalendarWidget() = default;

void CCalendarWidget::CreateNavigationBar(QWidget* parent)
{
    m_pNavBarBackground = new QWidget(parent);
    m_pNavBarBackground->setObjectName(QStringLiteral("qt_calendar_navigationbar"));
    m_pNavBarBackground->setAutoFillBackground(true);
    m_pNavBarBackground->setFixedHeight(26);
    m_pNavBarBackground->setStyleSheet(QStringLiteral("border:none;background-color: rgb(96, 95, 93);"));

    m_pPrevMonth = NavigationButton(m_pNavBarBackground, "qt_calendar_prevmonth");
    m_pNextMonth = NavigationButton(m_pNavBarBackground, "qt_calendar_nextmonth");
    m_pPrevYear = NavigationButton(m_pNavBarBackground, nullptr);
    m_pNextYear = NavigationButton(m_pNavBarBackground, nullptr);
    UpdateButtonIcons();

    QFont bold = font();
    bold.setWeight(QFont::Bold);
    m_pMonthLabel = new QLabel(m_pNavBarBackground);
    m_pMonthLabel->setObjectName(QStringLiteral("qt_calendar_m_monthlabel"));
    m_pMonthLabel->setStyleSheet(QStringLiteral("background:transparent;"));
    m_pMonthLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_pMonthLabel->setFont(bold);
    m_pYearLabel = new QLabel(m_pNavBarBackground);
    m_pYearLabel->setObjectName(QStringLiteral("qt_calendar_m_yearlabel"));
    m_pYearLabel->setFont(bold);
    // Wide enough for four bold digits, so the arrows beside the label do not shift from year to
    // year. Digits measuring 24 pixels give max(30, 26) = 30, and digits measuring 32 give 34.
    m_pYearLabel->setFixedWidth(std::max(30, QFontMetrics(bold).horizontalAdvance(QStringLiteral("0000")) + 2));
    m_pYearLabel->setAlignment(Qt::AlignCenter);

    auto* bar = new QHBoxLayout(m_pNavBarBackground);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addWidget(m_pPrevMonth);
    bar->addWidget(m_pMonthLabel);
    bar->addWidget(m_pNextMonth);
    bar->addItem(new QSpacerItem(4, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    bar->addWidget(m_pPrevYear);
    bar->addWidget(m_pYearLabel);
    bar->addWidget(m_pNextYear);

    // Sets the arrows here because ShowMonth, which also does it, returns early when the page is
    // already right.
    UpdateMenu();
    ShowMonth(m_pModel->m_date.year(), m_pModel->m_date.month());
}

void CCalendarWidget::UpdateButtonIcons()
{
    const QIcon prev{QString::fromLatin1(kPrevIcon)};
    const QIcon next{QString::fromLatin1(kNextIcon)};
    m_pPrevMonth->setIcon(prev);
    m_pNextMonth->setIcon(next);
    m_pPrevYear->setIcon(prev);
    m_pNextYear->setIcon(next);
}

void CCalendarWidget::UpdateNavigationBar()
{
    // The standalone form is the one for a month name without a day beside it; some languages
    // spell the two differently.
    m_pMonthLabel->setText(locale().standaloneMonthName(m_pModel->m_iShownMonth, QLocale::LongFormat));
    m_pMonthLabel->adjustSize();
    m_pYearLabel->setText(QString::number(m_pModel->m_iShownYear));
}

// An arrow is off only while the page is the very month of the limit. The year arrows stay on
// within a year of it, because UpdateCurrentPage cuts the target to the limits: with a minimum of
// 15 March 2020 and a current cell of 10 June 2020, the previous-year arrow leads to March 2020.
void CCalendarWidget::UpdateMenu()
{
    const int year = m_pModel->m_iShownYear;
    const int month = m_pModel->m_iShownMonth;
    const QDate& min = m_pModel->m_minimumDate;
    const QDate& max = m_pModel->m_maximumDate;
    const bool atMin = year == min.year() && month == min.month();
    const bool atMax = year == max.year() && month == max.month();
    m_pPrevMonth->setEnabled(!atMin);
    m_pPrevYear->setEnabled(!atMin);
    m_pNextMonth->setEnabled(!atMax);
    m_pNextYear->setEnabled(!atMax);
}

// Rebuilds the highlight from the model and never writes to the model. Outside MultiSelection it
// marks the selected date, and in MultiSelection the days of the stored range that have a cell.
void CCalendarWidget::Update()
{
    const QDate date = m_pModel->m_date;
    int row = -1;
    int column = -1;
    if (GetSelectionMode() != MultiSelection) {
        // Clears the highlight but not the current index, so when the date has no cell on this
        // page the current cell stays where it was.
        m_pSelectionModel->clearSelection();
        m_pModel->CellForDate(date, &row, &column);
        if (row != -1 && column != -1)
            m_pSelectionModel->setCurrentIndex(m_pModel->index(row, column), QItemSelectionModel::SelectCurrent);
        return;
    }
    m_pSelectionModel->clearSelection();
    QDate day = m_pModel->m_selectBegin;
    QDate last = m_pModel->m_selectEnd;
    if (!day.isValid() || !last.isValid())
        return;
    // Only days near the shown month can have a cell; a long range is cut to them.
    const QDate reference = m_pModel->ReferenceDate();
    // Bounds the loop to 45 + 75 + 1 = 121 days however long the range is. For a reference of 15
    // June the cut runs from 1 May to 29 August. If the range lies wholly outside, day ends up
    // after last and nothing is selected.
    if (reference.isValid()) {
        day = qMax(day, reference.addDays(-45));
        last = qMin(last, reference.addDays(75));
    }
    // Each day is added to the selection and also becomes the current cell, so after a range the
    // current cell is its last visible day and the arrows step from there.
    for (; day <= last; day = day.addDays(1)) {
        m_pModel->CellForDate(day, &row, &column);
        if (row != -1 && column != -1)
            m_pSelectionModel->setCurrentIndex(m_pModel->index(row, column), QItemSelectionModel::Select);
    }
}

void CCalendarWidget::UpdateCell(const QDate& date)
{
    if (!date.isValid()) {
        qWarning("CCalendarWidget::updateCell: Invalid date");
        return;
    }
    // A hidden widget needs no repaint request, since its cells are painted anyway when it is
    // shown.
    if (!isVisible())
        return;
    int row = -1;
    int column = -1;
    m_pModel->CellForDate(date, &row, &column);
    if (row == -1 || column == -1)
        return;
    m_pView->update(m_pModel->index(row, column));
}

void CCalendarWidget::UpdateCells()
{
    if (isVisible())
        m_pView->viewport()->update();
}

void CCalendarWidget::RefreshView()
{
    m_pView->viewport()->update();
    m_pView->updateGeometry();
}

// Gives the date of the view's current cell, not the selected date; the two part as soon as the
// user turns the page.
QDate CCalendarWidget::GetCurrentDate() const
{
    const QModelIndex current = m_pView->currentIndex();
    return m_pModel->DateForCell(current.row(), current.column());
}

// Calling it for the page already shown does nothing and emits nothing, so callers that changed
// the date have to call Update themselves.
void CCalendarWidget::ShowMonth(int year, int month)
{
    if (m_pModel->m_iShownYear == year && m_pModel->m_iShownMonth == month)
        return;
    // The model changes first because the labels, the cell lookup and the arrows all read the
    // shown month from it.
    m_pModel->ShowMonth(year, month);
    UpdateNavigationBar();
    // Slots run before the highlight and the arrows are renewed, but YearShown and MonthShown
    // already give the new page.
    emit CurrentPageChanged(year, month);
    m_pView->doItemsLayout();
    Update();
    UpdateMenu();
}

// Turns to the page of a date and makes its cell current without selecting it. An invalid date
// falls back to the selected one, and a date beyond a limit becomes that limit.
void CCalendarWidget::UpdateCurrentPage(const QDate& date)
{
    QDate day = date;
    if (!day.isValid())
        day = m_pModel->m_date;
    if (day < m_pModel->m_minimumDate)
        day = m_pModel->m_minimumDate;
    else if (day > m_pModel->m_maximumDate)
        day = m_pModel->m_maximumDate;
    ShowMonth(day.year(), day.month());
    int row = -1;
    int column = -1;
    // Has to follow ShowMonth, whose Update can put the current cell back on the selected date.
    // NoUpdate moves the current cell and leaves the highlight as it is.
    m_pModel->CellForDate(day, &row, &column);
    if (row != -1 && column != -1)
        m_pSelectionModel->setCurrentIndex(m_pModel->index(row, column), QItemSelectionModel::NoUpdate);
}

QDate CCalendarWidget::SelectedDate() const
{
    return m_pModel->m_date;
}

void CCalendarWidget::SetSelectedDate(QDate date)
{
    // Both positions are compared, so selecting the same date again still works after paging. With
    // 10 June selected and July shown, the current cell is in July, so the call goes on, returns
    // to June and emits SelectionChanged.
    if (!date.isValid() || (date == m_pModel->m_date && date == GetCurrentDate()))
        return;
    m_pModel->SetDate(date);
    // Needed when the page stays the same, because ShowMonth then returns before its own Update.
    Update();
    ShowMonth(m_pModel->m_date.year(), m_pModel->m_date.month());
    emit SelectionChanged();
}

// Stores the range and makes its first day the selected date. The whole range is highlighted in
// MultiSelection mode, and just that first day in the others. The method itself emits neither
// SelectionChanged nor SignalSelectDate.
void CCalendarWidget::SetSelectedDate(const QDate& begin, const QDate& end)
{
    if (!begin.isValid() || !end.isValid())
        return;
    if (begin == m_pModel->m_selectBegin && end == m_pModel->m_selectEnd)
        return;
    m_pModel->SetSelectDate(begin, end);
    m_pModel->SetDate(begin);
    Update();
    ShowMonth(m_pModel->m_date.year(), m_pModel->m_date.month());
}

void CCalendarWidget::GetSelectedDate(QDate& begin, QDate& end) const
{
    begin = m_pModel->m_selectBegin;
    end = m_pModel->m_selectEnd;
}

int CCalendarWidget::YearShown() const
{
    return m_pModel->m_iShownYear;
}

int CCalendarWidget::MonthShown() const
{
    return m_pModel->m_iShownMonth;
}

QDate CCalendarWidget::MinimumDate() const
{
    return m_pModel->m_minimumDate;
}

QDate CCalendarWidget::MaximumDate() const
{
    return m_pModel->m_maximumDate;
}

// Common end of the limit setters. They pass the selected date as it was before the change, and if
// the model has moved it, the highlight, page and navigator follow and SelectionChanged is
// emitted. If not, only the arrows are set again.
void CCalendarWidget::AfterLimitChange(const QDate& old)
{
    UpdateMenu();
    const QDate date = m_pModel->m_date;
    if (date == old)
        return;
    Update();
    ShowMonth(date.year(), date.month());
    m_pNavigator->setDate(date);
    emit SelectionChanged();
}

void CCalendarWidget::SetMinimumDate(const QDate& date)
{
    if (!date.isValid() || date == m_pModel->m_minimumDate)
        return;
    const QDate old = m_pModel->m_date;
    m_pModel->SetMinimumDate(date);
    AfterLimitChange(old);
}

void CCalendarWidget::SetMaximumDate(const QDate& date)
{
    if (!date.isValid() || date == m_pModel->m_maximumDate)
        return;
    const QDate old = m_pModel->m_date;
    m_pModel->SetMaximumDate(date);
    AfterLimitChange(old);
}

// Sets both limits in one step, so SelectionChanged comes at most once, where two separate setter
// calls could emit it twice.
void CCalendarWidget::SetDateRange(QDate minDate, QDate maxDate)
{
    if (!minDate.isValid() || !maxDate.isValid())
        return;
    if (minDate == m_pModel->m_minimumDate && maxDate == m_pModel->m_maximumDate)
        return;
    const QDate old = m_pModel->m_date;
    m_pModel->SetRange(minDate, maxDate);
    AfterLimitChange(old);
}

// Turns to a month and keeps the day number of the current cell, cut to the length of the month:
// from 31 January to February 2023 gives min(31, 28) = 28. An impossible month such as 13 is
// ignored. The selected date does not change.
void CCalendarWidget::SetCurrentPage(int iYear, int iMonth)
{
    // Read before ShowMonth, since the current index is only a row and column and stands for
    // another date once the page has changed.
    const QDate current = GetCurrentDate().isValid() ? GetCurrentDate() : m_pModel->m_date;
    const QDate first(iYear, iMonth, 1);
    if (!first.isValid())
        return;
    const int day = qMin(current.day(), first.daysInMonth());
    ShowMonth(iYear, iMonth);
    int row = -1;
    int column = -1;
    m_pModel->CellForDate(QDate(iYear, iMonth, day), &row, &column);
    if (row != -1 && column != -1)
        m_pSelectionModel->setCurrentIndex(m_pModel->index(row, column), QItemSelectionModel::NoUpdate);
}

void CCalendarWidget::ShowNextMonth()
{
    int year = m_pModel->m_iShownYear;
    int month = m_pModel->m_iShownMonth;
    // December rolls over into January of the next year: 12/2023 becomes 1/2024.
    if (month == 12) {
        ++year;
        month = 1;
    } else {
        ++month;
    }
    SetCurrentPage(year, month);
}

void CCalendarWidget::ShowPreviousMonth()
{
    int year = m_pModel->m_iShownYear;
    int month = m_pModel->m_iShownMonth;
    if (month == 1) {
        --year;
        month = 12;
    } else {
        --month;
    }
    SetCurrentPage(year, month);
}

void CCalendarWidget::ShowNextYear()
{
    SetCurrentPage(m_pModel->m_iShownYear + 1, m_pModel->m_iShownMonth);
}

// QDate knows no year 0, so going back from year 1 makes SetCurrentPage return without a change.
void CCalendarWidget::ShowPreviousYear()
{
    SetCurrentPage(m_pModel->m_iShownYear - 1, m_pModel->m_iShownMonth);
}

// Turns the page only; the current cell keeps its own day number and is not moved to the selected
// day.
void CCalendarWidget::ShowSelectedDate()
{
    SetCurrentPage(m_pModel->m_date.year(), m_pModel->m_date.month());
}

void CCalendarWidget::ShowToDay()
{
    const QDate today = QDate::currentDate();
    SetCurrentPage(today.year(), today.month());
}

Qt::DayOfWeek CCalendarWidget::FirstDayOfWeek() const
{
    return m_pModel->FirstColumnDay();
}

// Another first day shifts the dates to other cells, so the highlight has to be placed again.
void CCalendarWidget::SetFirstDayOfWeek(Qt::DayOfWeek day)
{
    if (day == m_pModel->FirstColumnDay())
        return;
    m_pModel->SetFirstColumnDay(day);
    Update();
}

// A plain cast, which works because the three values equal those of
// QAbstractItemView::SelectionMode.
CCalendarWidget::SelectionMode CCalendarWidget::GetSelectionMode() const
{
    return SelectionMode(m_pView->selectionMode());
}

void CCalendarWidget::SetSelectionMode(SelectionMode mode)
{
    m_pView->setSelectionMode(QAbstractItemView::SelectionMode(mode));
    SetNavigatorEnabled(m_bDateEditEnabled && mode != NoSelection);
    Update();
}

bool CCalendarWidget::IsGridVisible() const
{
    return m_pView->showGrid();
}

void CCalendarWidget::SetGridVisible(bool bShow)
{
    m_pView->setShowGrid(bShow);
    RefreshView();
}

CCalendarWidget::HorizontalHeaderFormat CCalendarWidget::GetHorizontalHeaderFormat() const
{
    return m_pModel->m_horizontalHeaderFormat;
}

void CCalendarWidget::SetHorizontalHeaderFormat(HorizontalHeaderFormat format)
{
    if (m_pModel->m_horizontalHeaderFormat == format)
        return;
    m_pModel->SetHorHeaderFormat(format);
    RefreshView();
}

CCalendarWidget::VerticalHeaderFormat CCalendarWidget::GetVerticalHeaderFormat() const
{
    return m_pModel->IsWeekNumbersShown() ? ISOWeekNumbers : NoVerticalHeader;
}

void CCalendarWidget::SetVerticalHeaderFormat(VerticalHeaderFormat format)
{
    const bool show = format == ISOWeekNumbers;
    if (m_pModel->IsWeekNumbersShown() == show)
        return;
    m_pModel->SetWeekNumbersShown(show);
    RefreshView();
}

void CCalendarWidget::SetHeaderVisible(bool visible)
{
    // Kept as a flag because isVisible() on the bar is also false while the calendar itself is
    // hidden.
    m_bHeaderVisible = visible;
    m_pNavBarBackground->setVisible(visible);
    updateGeometry();
}

void CCalendarWidget::SetNavigationBarVisible(bool bVisible)
{
    SetHeaderVisible(bVisible);
}

void CCalendarWidget::SetDateEditEnabled(bool enable)
{
    if (m_bDateEditEnabled == enable)
        return;
    // Remembers the wish even in NoSelection mode, so that SetSelectionMode can turn the navigator
    // on later.
    m_bDateEditEnabled = enable;
    SetNavigatorEnabled(enable && GetSelectionMode() != NoSelection);
}

int CCalendarWidget::DateEditAcceptDelay() const
{
    return m_pNavigator->dateEditAcceptDelay();
}

void CCalendarWidget::SetDateEditAcceptDelay(int delay)
{
    m_pNavigator->setDateEditAcceptDelay(delay);
}

void CCalendarWidget::SetOtherDayShown(bool show)
{
    if (m_pModel->IsOtherDayShown() == show)
        return;
    m_pModel->SetOtherDayShown(show);
    m_pView->viewport()->update();
}

QTextCharFormat CCalendarWidget::GetHeaderTextFormat() const
{
    return m_pModel->m_headerFormat;
}

void CCalendarWidget::SetHeaderTextFormat(const QTextCharFormat& format)
{
    m_pModel->m_headerFormat = format;
    RefreshView();
}

QTextCharFormat CCalendarWidget::WeekdayTextFormat(Qt::DayOfWeek day) const
{
    // value() gives an empty format for a day without an entry and does not add one to the map.
    return m_pModel->m_dayFormats.value(day);
}

void CCalendarWidget::SetWeekdayTextFormat(Qt::DayOfWeek day, const QTextCharFormat& format)
{
    m_pModel->m_dayFormats[day] = format;
    RefreshView();
}

QMap<QDate, QTextCharFormat> CCalendarWidget::DateTextFormat() const
{
    return m_pModel->m_dateFormats;
}

QTextCharFormat CCalendarWidget::DateTextFormat(const QDate& date) const
{
    return m_pModel->m_dateFormats.value(date);
}

void CCalendarWidget::SetDateTextFormat(const QDate& date, const QTextCharFormat& format)
{
    if (date.isNull())
        m_pModel->m_dateFormats.clear();
    else
        m_pModel->m_dateFormats[date] = format;
    RefreshView();
}

// Adds the date without looking for an earlier mark. A day marked twice is stored twice, and each
// RemoveDayTick takes one entry away.
void CCalendarWidget::SetDayTick(const QDate& date, DayTickType type)
{
    m_mapDayTicks[type].append(date);
    UpdateCell(date);
}

void CCalendarWidget::RemoveDayTick(const QDate& date)
{
    // QMap walks its keys in ascending order, so the entry removed belongs to the lowest kind that
    // holds the date.
    for (auto it = m_mapDayTicks.begin(); it != m_mapDayTicks.end(); ++it) {
        if (it->removeOne(date))
            break;
    }
    UpdateCell(date);
}

void CCalendarWidget::RemoveAllDayTick(DayTickType type)
{
    m_mapDayTicks.remove(type);
    UpdateCells();
}

bool CCalendarWidget::IsHasDayTick(const QDate& date) const
{
    return GetDayTickType(date) != -1;
}

// Returns the lowest kind that holds the date, or -1, which no kind uses. It searches the lists
// linearly for each cell painted, so long lists slow down painting.
int CCalendarWidget::GetDayTickType(const QDate& date) const
{
    for (auto it = m_mapDayTicks.constBegin(); it != m_mapDayTicks.constEnd(); ++it) {
        if (it->contains(date))
            return int(it.key());
    }
    return -1;
}

QColor CCalendarWidget::GetColorByTickType(DayTickType type)
{
    switch (type) {
    case DayTick0:
    case DayTick1:
    case DayTick2:
    case DayTick3:
        return QColor(250, 90, 55);
    }
    return QColor();
}

// The navigator's widget pointer serves as the on/off state. Acting only on a change keeps the
// connections single; a second connect would run OnChangeDate twice for one typed date.
void CCalendarWidget::SetNavigatorEnabled(bool on)
{
    const bool hasWidget = m_pNavigator->widget() != nullptr;
    if (hasWidget == on)
        return;
    if (on) {
        m_pNavigator->setWidget(this);
        connect(m_pNavigator, &CCalendarTextNavigator::dateChanged, this,
                qOverload<QDate>(&CCalendarWidget::OnChangeDate));
        connect(m_pNavigator, &CCalendarTextNavigator::editingFinished, this, &CCalendarWidget::OnEditingFinished);
        // The filter sees the view's key events before the view does.
        m_pView->installEventFilter(m_pNavigator);
    } else {
        m_pNavigator->setWidget(nullptr);
        disconnect(m_pNavigator, &CCalendarTextNavigator::dateChanged, this,
                   qOverload<QDate>(&CCalendarWidget::OnChangeDate));
        disconnect(m_pNavigator, &CCalendarTextNavigator::editingFinished, this,
                   &CCalendarWidget::OnEditingFinished);
        m_pView->removeEventFilter(m_pNavigator);
    }
}

void CCalendarWidget::OnShowDate(QDate date)
{
    UpdateCurrentPage(date);
}

void CCalendarWidget::OnChangeDate(QDate date)
{
    OnChangeDate(date, true, false);
}

// The page follows the date even when the date is unchanged. bChangeDate forces the update and
// SelectionChanged for a date that was already selected.
void CCalendarWidget::OnChangeDate(QDate date, bool changeMonth, bool bChangeDate)
{
    const QDate old = m_pModel->m_date;
    m_pModel->SetDate(date);
    // Read back from the model, so the page, the navigator and the comparison use the date that
    // was really stored.
    const QDate now = m_pModel->m_date;
    if (changeMonth)
        ShowMonth(now.year(), now.month());
    if (now == old && !bChangeDate)
        return;
    Update();
    m_pNavigator->setDate(now);
    emit SelectionChanged();
}

void CCalendarWidget::OnSlotSelectDate(QDate dtBegin, QDate dtEnd)
{
    m_pModel->SetSelectDate(dtBegin, dtEnd);
    // Slots can already read the new range with GetSelectedDate, while the highlight is renewed
    // after they return.
    emit SignalSelectDate(dtBegin, dtEnd);
    Update();
}

void CCalendarWidget::OnEditingFinished()
{
    emit activated(m_pModel->m_date);
}

// Steps from the current cell, with QDate cutting the day to the month: 31 March goes to 28 or 29
// February, and the next step to that day of January. An invalid current date stays invalid and
// falls back to the selected one.
void CCalendarWidget::OnPrevMonthClicked()
{
    UpdateCurrentPage(GetCurrentDate().addMonths(-1));
}

void CCalendarWidget::OnNextMonthClicked()
{
    UpdateCurrentPage(GetCurrentDate().addMonths(1));
}

void CCalendarWidget::OnPrevYearClicked()
{
    UpdateCurrentPage(GetCurrentDate().addYears(-1));
}

void CCalendarWidget::OnNextYearClicked()
{
    UpdateCurrentPage(GetCurrentDate().addYears(1));
}

bool CCalendarWidget::event(QEvent* event)
{
    // If the calendar opens away from the pointer, no Leave event follows, so the position is
    // checked once after 100 ms. With this as context the call is dropped if the widget is
    // destroyed first.
    if (event->type() == QEvent::Show)
        QTimer::singleShot(100, this, &CCalendarWidget::OnCallJudgePos);
    else if (event->type() == QEvent::Leave)
        OnCallJudgePos();
    return QWidget::event(event);
}

void CCalendarWidget::OnCallJudgePos()
{
    // The real position decides, not the event. At a width of 183 the x values 0 to 182 count as
    // inside; the mask plays no part.
    const QPoint pos = mapFromGlobal(QCursor::pos());
    if (!QRect(0, 0, width(), height()).contains(pos))
        emit LeaveCalendar();
}

void CCalendarWidget::paintCell(QPainter* painter, const QRect& rect, const QDate& date) const
{
    // The day is drawn first, so the triangle lies on top of it.
    m_pDelegate->paintCell(painter, rect, date);
    const int kind = GetDayTickType(date);
    if (kind == -1)
        return;
    const int side = qMin(rect.width(), rect.height()) / 3;
    // Corners on the cell's outer edges, so each leg covers exactly side pixels.
    const qreal right = rect.x() + rect.width();
    const qreal bottom = rect.y() + rect.height();
    // A 25 x 24 cell at the origin has side 24 / 3 = 8 and the corners (25, 24), (25, 16) and (17,
    // 24), a right angle in the bottom right corner.
    const QPointF corners[3] = {{right, bottom}, {right, bottom - side}, {right - side, bottom}};
    painter->save();
    // An outline would make the triangle larger than side.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(GetColorByTickType(DayTickType(kind))));
    painter->drawPolygon(corners, 3);
    painter->restore();
}
