/*
 * Turns mouse, wheel and key input on the month grid into dates and reports them by signals,
 * leaving the model's date to the listeners. Press, move and release share m_pressIndex,
 * m_lastIndex and m_bValidMousePressed: the press records the start, a move rebuilds the
 * selection, and the release reports one day or a range. Cells and dates are converted by
 * CCalendarModel; with another model the mouse and cursor handlers fall back to QTableView.
 */
#include "CCalendarView.h"

#include "CCalendarModel.h"

#include "Public/GuiHelper.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QWheelEvent>

CCalendarView::CCalendarView(QWidget* parent)
    : QTableView(parent)
{
    // Clicks and cursor keys choose no date until a selection mode is set, because the handlers
    // below test for NoSelection.
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setShowGrid(false);
    // The model supplies weekday names and week numbers as ordinary cells, so the table's own
    // headers stay hidden.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CCalendarView::~CCalendarView() = default;

CCalendarModel* CCalendarView::CalendarModel() const
{
    return qobject_cast<CCalendarModel*>(model());
}

QDate CCalendarView::CurrentDate() const
{
    const CCalendarModel* calendar = CalendarModel();
    const QModelIndex current = currentIndex();
    return calendar ? calendar->DateForCell(current.row(), current.column()) : QDate();
}

// The date under the pointer, or a null date for a header cell, a spot off the grid or a day
// outside the allowed range.
QDate CCalendarView::handleMouseEvent(QMouseEvent* event)
{
    const CCalendarModel* calendar = CalendarModel();
    if (!calendar)
        return QDate();
    const QModelIndex index = indexAt(event->position().toPoint());
    const QDate date = calendar->DateForCell(index.row(), index.column());
    if (date.isValid() && date >= calendar->m_minimumDate && date <= calendar->m_maximumDate)
        return date;
    return QDate();
}

bool CCalendarView::event(QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        emit focusout();
    return QTableView::event(event);
}

bool CCalendarView::viewportEvent(QEvent* event)
{
    // The item views' handling of it is only that repaint.
    if (qZelvio::IsNeedlessActivationRepaint(this, event))
        return QAbstractScrollArea::viewportEvent(event);
    return QTableView::viewportEvent(event);
}

void CCalendarView::mousePressEvent(QMouseEvent* event)
{
    CCalendarModel* calendar = CalendarModel();
    if (!calendar) {
        QTableView::mousePressEvent(event);
        return;
    }
    if (selectionMode() == QAbstractItemView::NoSelection || event->button() != Qt::LeftButton)
        return;
    m_bPressInShownMonth = false;
    const QDate date = handleMouseEvent(event);
    if (date.isValid()) {
        m_bValidMousePressed = true;
        int row = -1;
        int column = -1;
        calendar->CellForDate(date, &row, &column);
        if (row != -1 && column != -1) {
            m_pressIndex = calendar->index(row, column);
            // Only a press on a day of the shown month can start a drag; mouseMoveEvent checks
            // this.
            m_bPressInShownMonth = date.month() == calendar->m_iShownMonth;
            // NoUpdate moves the current cell and leaves the selection as it was.
            selectionModel()->setCurrentIndex(m_pressIndex, QItemSelectionModel::NoUpdate);
        }
    } else {
        m_pressIndex = QModelIndex();
        m_bValidMousePressed = false;
        event->ignore();
    }
    // Without a drag the last cell is the pressed one, which the release relies on.
    m_lastIndex = m_pressIndex;
}

void CCalendarView::mouseMoveEvent(QMouseEvent* event)
{
    CCalendarModel* calendar = CalendarModel();
    if (!calendar || selectionMode() == QAbstractItemView::NoSelection) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    const QDate date = handleMouseEvent(event);
    // Over a neighbouring month's days the selection stays as the last move left it.
    if (!date.isValid() || date.month() != calendar->m_iShownMonth)
        return;
    int row = -1;
    int column = -1;
    calendar->CellForDate(date, &row, &column);
    if (row == -1 || column == -1) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    const QModelIndex cur = calendar->index(row, column);
    if (!m_bPressInShownMonth || !m_pressIndex.isValid()) {
        selectionModel()->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
        QTableView::mouseMoveEvent(event);
        return;
    }
    // A drag: the selection runs from the pressed cell to the one under the
    // pointer, row by row.
    const int lastColumn = calendar->columnCount() - 1;
    QItemSelectionModel* selection = selectionModel();
    // Rebuilt from nothing on each move, so that cells drop out again when the pointer goes back.
    selection->clearSelection();
    QModelIndex start = m_pressIndex;
    QModelIndex end = cur;
    if (cur.row() < m_pressIndex.row()) {
        start = cur;
        end = m_pressIndex;
    }
    auto select = [&](const QModelIndex& from, const QModelIndex& to) {
        selection->select(QItemSelection(from, to), QItemSelectionModel::Select);
    };
    // The first row runs to the last column, rows between are taken whole, and the last one stops
    // at the end cell. From (2, 5) to (4, 3) with 8 columns: row 2 columns 5 to 7, row 3 columns 0
    // to 7, row 4 columns 0 to 3.
    for (int i = start.row(); i <= end.row(); ++i) {
        if (i == start.row()) {
            const QModelIndex to = calendar->index(i, i == end.row() ? end.column() : lastColumn);
            select(start, to);
            m_lastIndex = to;
        } else if (i == end.row()) {
            select(calendar->index(i, 0), end);
            m_lastIndex = end;
        } else {
            const QModelIndex to = calendar->index(i, lastColumn);
            select(calendar->index(i, 0), to);
            m_lastIndex = to;
        }
    }
    QTableView::mouseMoveEvent(event);
}

void CCalendarView::mouseReleaseEvent(QMouseEvent* event)
{
    CCalendarModel* calendar = CalendarModel();
    if (!calendar) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton || selectionMode() == QAbstractItemView::NoSelection)
        return;
    if (m_bValidMousePressed) {
        QDate date = handleMouseEvent(event);
        if (date.isValid()) {
            const QDate pressDate = calendar->DateForCell(m_pressIndex.row(), m_pressIndex.column());
            // A release over another month falls back to the last cell recorded: after dragging
            // from 10 to 31 March and letting go on 2 April, the range is 10 to 31 March.
            if (date.month() != pressDate.month())
                date = calendar->DateForCell(m_lastIndex.row(), m_lastIndex.column());
            if (date == pressDate || !m_pressIndex.isValid()) {
                const int selected = int(selectionModel()->selectedIndexes().size());
                // A single day is reported as a change of date, the last argument telling whether
                // more than one cell is selected. A range goes out through SignalSelectDate alone,
                // earlier date first.
                emit changeDate(date, true, selected > 1);
                emit SignalSelectDate(date, date);
            } else {
                emit SignalSelectDate(qMin(date, pressDate), qMax(date, pressDate));
            }
            emit clicked(date);
            // Styles that activate on a single click finish the editing here; for the others
            // mouseDoubleClickEvent does it.
            if (style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, this))
                emit editingFinished();
        }
        m_bValidMousePressed = false;
    } else {
        event->ignore();
    }
    // Ends the drag: later moves find no valid start and only shift the current cell.
    m_pressIndex = QModelIndex();
}

void CCalendarView::mouseDoubleClickEvent(QMouseEvent* event)
{
    CCalendarModel* calendar = CalendarModel();
    if (!calendar) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    if (selectionMode() == QAbstractItemView::NoSelection)
        return;
    const QDate date = handleMouseEvent(event);
    // Qt sends a double click in place of the second press, so with this cleared the release that
    // follows does not report the day again.
    m_bValidMousePressed = false;
    if (date == calendar->m_date && !style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, this))
        emit editingFinished();
}

void CCalendarView::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120 units: turning up by one gives -1 month, turning down by two gives 2.
    // Smaller steps round to 0, and showDate then repeats the current date.
    const int months = -(event->angleDelta().y() / 120);
    emit showDate(CurrentDate().addMonths(months));
}

void CCalendarView::keyPressEvent(QKeyEvent* event)
{
    if (selectionMode() != QAbstractItemView::NoSelection) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Select:
            // Other keys go to QTableView, which asks moveCursor where to go.
            emit editingFinished();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

// Left empty so that typed characters do not make the table jump to a cell with matching text.
void CCalendarView::keyboardSearch(const QString&)
{
}

// Works in dates and not in cells, because the target may lie outside the grid. It announces the
// new date through changeDate and returns the index that is current afterwards, so the base class
// follows whatever the listeners set.
QModelIndex CCalendarView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    CCalendarModel* calendar = CalendarModel();
    if (!calendar)
        return QTableView::moveCursor(cursorAction, modifiers);
    if (selectionMode() == QAbstractItemView::NoSelection)
        return currentIndex();
    QDate date = CurrentDate();
    switch (cursorAction) {
    case MoveUp:
        date = date.addDays(-7);
        break;
    case MoveDown:
        date = date.addDays(7);
        break;
    case MoveLeft:
        // In a right-to-left layout the next day lies to the left, so the arrows swap their signs.
        date = date.addDays(isRightToLeft() ? 1 : -1);
        break;
    case MoveRight:
        date = date.addDays(isRightToLeft() ? -1 : 1);
        break;
    case MoveHome:
        date = QDate(date.year(), date.month(), 1);
        break;
    case MoveEnd:
        date = QDate(date.year(), date.month(), date.daysInMonth());
        break;
    case MovePageUp:
        date = date.addMonths(-1);
        break;
    case MovePageDown:
        // addMonths shortens the day where needed: 31 January goes to the last day of February.
        date = date.addMonths(1);
        break;
    case MoveNext:
    case MovePrevious:
        // Leaves without changeDate, so these two actions do not touch the date.
        return currentIndex();
    default:
        break;
    }
    emit changeDate(date, true, false);
    return currentIndex();
}
