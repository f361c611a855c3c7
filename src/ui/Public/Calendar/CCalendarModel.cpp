/*
 * Turns the shown year and month into a grid of six weeks and back, working out each cell on
 * request. DateForCell and CellForDate are opposite mappings built on ReferenceDate and
 * ColumnForFirstOfMonth; both add m_iFirstRow and m_iFirstColumn, which are 1 while the weekday
 * row or week-number column is shown and 0 otherwise. The range, month and layout setters end in
 * InternalUpdate, so that views ask again. The chosen date m_date and the shown month are
 * separate: setting one here does not move the other.
 */
#include "CCalendarModel.h"

#include "CCalendarView.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>

// m_date is declared before the fields set from it, so the shown month and the selection start at
// today.
CCalendarModel::CCalendarModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_date(QDate::currentDate())
    , m_minimumDate(QDate::fromJulianDay(1))
    , m_maximumDate(7999, 12, 31)
    , m_iShownYear(m_date.year())
    , m_iShownMonth(m_date.month())
    , m_selectBegin(m_date)
    , m_selectEnd(m_date)
{
}

CCalendarModel::~CCalendarModel() = default;

int CCalendarModel::rowCount(const QModelIndex&) const
{
    // Six weeks are enough: a month starting in the last column needs 6 + 31 = 37 of the 42 cells,
    // and one moved down a row by Shift needs 7 + 31 = 38.
    return m_iFirstRow + 6;
}

int CCalendarModel::columnCount(const QModelIndex&) const
{
    return m_iFirstColumn + 7;
}

bool CCalendarModel::insertRows(int row, int count, const QModelIndex& parent)
{
    beginInsertRows(parent, row, row + count - 1);
    endInsertRows();
    return true;
}

bool CCalendarModel::insertColumns(int column, int count, const QModelIndex& parent)
{
    beginInsertColumns(parent, column, column + count - 1);
    endInsertColumns();
    return true;
}

bool CCalendarModel::removeRows(int row, int count, const QModelIndex& parent)
{
    beginRemoveRows(parent, row, row + count - 1);
    endRemoveRows();
    return true;
}

bool CCalendarModel::removeColumns(int column, int count, const QModelIndex& parent)
{
    beginRemoveColumns(parent, column, column + count - 1);
    endRemoveColumns();
    return true;
}

// A null date compares lower than a valid one, so it becomes the minimum date.
void CCalendarModel::ClampDate()
{
    if (m_date < m_minimumDate)
        m_date = m_minimumDate;
    else if (m_date > m_maximumDate)
        m_date = m_maximumDate;
}

void CCalendarModel::SetDate(const QDate& date)
{
    if (date == m_date)
        return;
    m_date = date;
    ClampDate();
    // Carries the clamped date: with a maximum of 31 December, asking for 5 January of the next
    // year reports 31 December.
    emit SignalDateChanged(m_date);
}

// Takes the bounds in either order. m_date may be pulled into the new range, and that move sends
// no SignalDateChanged.
void CCalendarModel::SetRange(const QDate& min, const QDate& max)
{
    m_minimumDate = min;
    m_maximumDate = max;
    if (m_maximumDate < m_minimumDate)
        qSwap(m_minimumDate, m_maximumDate);
    ClampDate();
    InternalUpdate();
}

void CCalendarModel::SetMinimumDate(const QDate& date)
{
    if (!date.isValid() || date == m_minimumDate)
        return;
    m_minimumDate = date;
    // The newer bound wins: in a range ending 31 December 2020, a minimum of 1 May 2021 drags the
    // maximum along and leaves that single day. SetMaximumDate does the same the other way.
    if (m_maximumDate < m_minimumDate)
        m_maximumDate = m_minimumDate;
    ClampDate();
    InternalUpdate();
}

void CCalendarModel::SetMaximumDate(const QDate& date)
{
    if (!date.isValid() || date == m_maximumDate)
        return;
    m_maximumDate = date;
    if (m_minimumDate > m_maximumDate)
        m_minimumDate = m_maximumDate;
    ClampDate();
    InternalUpdate();
}

void CCalendarModel::ShowMonth(int year, int month)
{
    if (m_iShownYear == year && m_iShownMonth == month)
        return;
    m_iShownYear = year;
    m_iShownMonth = month;
    InternalUpdate();
}

void CCalendarModel::SetFirstColumnDay(Qt::DayOfWeek day)
{
    if (m_firstDay == day)
        return;
    m_firstDay = day;
    InternalUpdate();
}

void CCalendarModel::SetWeekNumbersShown(bool show)
{
    if (m_bWeekNumbersShown == show)
        return;
    m_bWeekNumbersShown = show;
    if (show) {
        // Set before the insert is announced, because columnCount reads it and a view asks for the
        // new count on that signal.
        m_iFirstColumn = 1;
        insertColumns(0, 1);
    } else {
        m_iFirstColumn = 0;
        removeColumns(0, 1);
    }
    InternalUpdate();
}

void CCalendarModel::SetHorHeaderFormat(CCalendarWidget::HorizontalHeaderFormat format)
{
    if (m_horizontalHeaderFormat == format)
        return;
    const CCalendarWidget::HorizontalHeaderFormat old = m_horizontalHeaderFormat;
    m_horizontalHeaderFormat = format;
    // The two formats differ here, so rows come or go only when one of them is NoHorizontalHeader;
    // between two name formats just the texts are refreshed.
    if (old == CCalendarWidget::NoHorizontalHeader) {
        m_iFirstRow = 1;
        insertRows(0, 1);
    } else if (format == CCalendarWidget::NoHorizontalHeader) {
        m_iFirstRow = 0;
        removeRows(0, 1);
    }
    InternalUpdate();
}

// Stores both ends as given, without ordering them or telling the view.
void CCalendarModel::SetSelectDate(const QDate& begin, const QDate& end)
{
    m_selectBegin = begin;
    m_selectEnd = end;
}

void CCalendarModel::InternalUpdate()
{
    emit dataChanged(index(0, 0), index(m_iFirstRow + 5, m_iFirstColumn + 6));
    emit headerDataChanged(Qt::Vertical, 0, m_iFirstRow + 5);
    emit headerDataChanged(Qt::Horizontal, 0, m_iFirstColumn + 6);
}

// With Sunday first and week numbers shown, column 2 gives 2 + 7 - 1 = 8, wrapped to 1, Monday. A
// column outside the seven days answers Sunday, so callers check the column themselves.
int CCalendarModel::DayOfWeekForColumn(int column) const
{
    const int c = column - m_iFirstColumn;
    if (c < 0 || c > 6)
        return Qt::Sunday;
    int day = column + int(m_firstDay) - m_iFirstColumn;
    if (day > 7)
        day -= 7;
    return day;
}

// The way back: with Sunday first, Friday gives 5 - 7 = -2, wrapped to 5, and the week-number
// column makes it 6.
int CCalendarModel::ColumnForDayOfWeek(Qt::DayOfWeek day) const
{
    if (day < 1 || day > 7)
        return -1;
    int column = int(day) - int(m_firstDay);
    if (column < 0)
        column += 7;
    return column + m_iFirstColumn;
}

// Steps back from the date's own column to that of day 1. Monday 11 March 2024 in column 2 gives
// (2 - 4 + 8) % 7 = 6, the Friday column. The 8 is one for day 1 itself and seven to keep the
// value from going negative. With week numbers shown, column 7 comes back as 0; Shift then returns
// 1, which puts day 1 at the end of the first week row.
int CCalendarModel::ColumnForFirstOfMonth(const QDate& date) const
{
    const int weekday = date.dayOfWeek();
    const int column = (weekday >= 1 && weekday <= 7) ? ColumnForDayOfWeek(Qt::DayOfWeek(weekday)) : -1;
    return (column - (date.day() % 7) + 8) % 7;
}

// The first day that exists in the shown month, normally the 1st. A month such as 13 gives a null
// date, and both cell mappings then find nothing.
QDate CCalendarModel::ReferenceDate() const
{
    for (int day = 1; day <= 31; ++day) {
        const QDate date(m_iShownYear, m_iShownMonth, day);
        if (date.isValid())
            return date;
    }
    return QDate();
}

QDate CCalendarModel::DateForCell(int row, int column) const
{
    if (row < m_iFirstRow || row > m_iFirstRow + 5 || column < m_iFirstColumn || column > m_iFirstColumn + 6)
        return QDate();
    const QDate reference = ReferenceDate();
    if (!reference.isValid())
        return QDate();
    const int c1 = ColumnForFirstOfMonth(reference);
    // Days from the reference to the cell. For March 2024 with Sunday first and both headers
    // shown, c1 is 6 and Shift 0, so cell (3, 2) gives 7 * 2 + 2 - 6 - 1 + 1 = 10, which is 11
    // March.
    const int offset = 7 * (row - m_iFirstRow - Shift(c1)) + column - c1 - reference.day() + 1;
    const QDate date = reference.addDays(offset);
    // Comparing the month alone is enough, since 42 days cannot reach the same month of another
    // year.
    if (!m_bOtherDayShown && date.month() != m_iShownMonth)
        return QDate();
    return date;
}

// Either pointer may be null. Outputs stay -1 for a date outside the six weeks; a neighbouring
// month's day inside them gets its cell even when m_bOtherDayShown is off.
void CCalendarModel::CellForDate(const QDate& date, int* row, int* column) const
{
    if (!row && !column)
        return;
    if (row)
        *row = -1;
    if (column)
        *column = -1;
    const QDate reference = ReferenceDate();
    if (!reference.isValid() || !date.isValid())
        return;
    const int c1 = ColumnForFirstOfMonth(reference);
    // Position counted from the first day cell, before the shift. 11 March 2024 in the same
    // layout: 10 - 1 + 6 + 1 - 1 = 15, so week 2 and day column 1, which the header offsets turn
    // into cell (3, 2).
    const qint64 p = reference.daysTo(date) - m_iFirstColumn + c1 + reference.day() - 1;
    qint64 c = p % 7;
    qint64 r = p / 7;
    // Division rounds towards zero, so a date before the first cell needs a step back: -1 becomes
    // column 6 of week -1. Shift may still bring that week into the top row.
    if (c < 0) {
        c += 7;
        r -= 1;
    }
    r += Shift(c1);
    if (r < 0 || r > 5 || c < 0 || c > 6)
        return;
    if (row)
        *row = int(r) + m_iFirstRow;
    if (column)
        *column = int(c) + m_iFirstColumn;
}

QString CCalendarModel::DayName(Qt::DayOfWeek day) const
{
    const QLocale locale = m_pView ? m_pView->locale() : QLocale();
    switch (m_horizontalHeaderFormat) {
    case CCalendarWidget::SingleLetterDayNames: {
        const QString standalone = locale.standaloneDayName(day, QLocale::NarrowFormat);
        // Cut to one character only when the standalone and the in-context narrow names agree;
        // otherwise the standalone name is returned whole.
        if (standalone == locale.dayName(day, QLocale::NarrowFormat))
            return standalone.left(1);
        return standalone;
    }
    case CCalendarWidget::ShortDayNames:
        return locale.dayName(day, QLocale::ShortFormat);
    case CCalendarWidget::LongDayNames:
        return locale.dayName(day, QLocale::LongFormat);
    default:
        return QString();
    }
}

// Builds the look in layers, later ones overriding earlier: view palette and font, header format,
// weekday format, then the format of the single date. The weekday format reaches the header cell
// of its column too.
QTextCharFormat CCalendarModel::FormatForCell(int row, int column) const
{
    QPalette::ColorGroup group = QPalette::Active;
    QPalette palette;
    QTextCharFormat format;
    if (m_pView) {
        if (!m_pView->isEnabled())
            group = QPalette::Disabled;
        else if (!m_pView->isActiveWindow())
            group = QPalette::Inactive;
        palette = m_pView->palette();
        format.setFont(m_pView->font());
    }
    const bool header = (m_bWeekNumbersShown && column == 0)
        || (m_horizontalHeaderFormat != CCalendarWidget::NoHorizontalHeader && row == 0);
    format.setBackground(palette.brush(group, header ? QPalette::AlternateBase : QPalette::Base));
    format.setForeground(palette.brush(group, QPalette::Text));
    if (header)
        format.merge(m_headerFormat);
    if (column >= m_iFirstColumn && column < m_iFirstColumn + 7) {
        const auto day = Qt::DayOfWeek(DayOfWeekForColumn(column));
        const auto it = m_dayFormats.constFind(day);
        if (it != m_dayFormats.constEnd())
            format.merge(*it);
    }
    if (!header) {
        const QDate date = DateForCell(row, column);
        const auto it = m_dateFormats.constFind(date);
        if (it != m_dateFormats.constEnd())
            format.merge(*it);
        // Comes after the merges, so a date's own format cannot hide that the cell is out of
        // range. A null date has month 0 and therefore also gets the disabled text colour below.
        if (!date.isValid() || date < m_minimumDate || date > m_maximumDate)
            format.setBackground(palette.brush(group, QPalette::Window));
        if (date.month() != m_iShownMonth)
            format.setForeground(palette.brush(QPalette::Disabled, QPalette::Text));
    }
    return format;
}

Qt::ItemFlags CCalendarModel::flags(const QModelIndex& index) const
{
    const QDate date = DateForCell(index.row(), index.column());
    // Days out of range lose all flags and can be neither selected nor made current by the view;
    // header cells keep the default ones.
    if (date.isValid() && (date < m_minimumDate || date > m_maximumDate))
        return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index);
}

QVariant CCalendarModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::DisplayRole: {
        if (m_bWeekNumbersShown && column == 0 && row >= m_iFirstRow && row < m_iFirstRow + 6) {
            // The number is that of the row's Monday, because ISO weeks begin there; with Sunday
            // first, the row's Sunday still belongs to the week before. If that Monday is hidden
            // as another month's day, the cell ends up empty.
            const QDate monday = DateForCell(row, ColumnForDayOfWeek(Qt::Monday));
            if (monday.isValid())
                return monday.weekNumber();
        }
        if (m_horizontalHeaderFormat != CCalendarWidget::NoHorizontalHeader && row == 0 && column >= m_iFirstColumn
            && column < m_iFirstColumn + 7)
            return DayName(Qt::DayOfWeek(DayOfWeekForColumn(column)));
        const QDate date = DateForCell(row, column);
        if (date.isValid())
            return date.day();
        return QString();
    }
    case Qt::ToolTipRole:
        return FormatForCell(row, column).toolTip();
    case Qt::FontRole:
        return FormatForCell(row, column).font();
    case Qt::BackgroundRole:
        return FormatForCell(row, column).background().color();
    case Qt::ForegroundRole:
        return FormatForCell(row, column).foreground().color();
    default:
        return QVariant();
    }
}
