/*
 * Drives the calendar as a user would: a date becomes the centre of its cell, mouse events go to
 * the view's viewport, and the selection is read back as dates. View and model are looked up again
 * on each call, so no helper keeps state. CalendarSignals records what the widget emits as text,
 * and ShownCalendar supplies the exposed widget whose layout the cell positions rest on.
 */
#pragma once

// Driving the month calendar by its cells.
#include "Public/Calendar/CCalendarModel.h"
#include "Public/Calendar/CCalendarView.h"
#include "Public/Calendar/CCalendarWidget.h"

#include "UiTestSupport.h"

#include <QCursor>
#include <QDate>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

namespace ZelvioTest {

inline CCalendarView* ViewOf(const CCalendarWidget& calendar)
{
    return calendar.findChild<CCalendarView*>();
}

inline CCalendarModel* ModelOf(const CCalendarWidget& calendar)
{
    return qobject_cast<CCalendarModel*>(ViewOf(calendar)->model());
}

// The centre of a date's cell in the grid's viewport; (-1, -1) off the grid.
inline QPoint CellCentre(const CCalendarWidget& calendar, const QDate& date)
{
    int row = -1;
    int column = -1;
    ModelOf(calendar)->CellForDate(date, &row, &column);
    // QTest takes a default QPoint() to mean the widget's centre, which would hit some other date,
    // so a missing cell is (-1, -1) instead.
    if (row < 0)
        return QPoint(-1, -1);
    return ViewOf(calendar)->visualRect(ModelOf(calendar)->index(row, column)).center();
}

inline QWidget* Grid(const CCalendarWidget& calendar)
{
    return ViewOf(calendar)->viewport();
}

inline void ClickDate(const CCalendarWidget& calendar, const QDate& date)
{
    QTest::mouseClick(Grid(calendar), Qt::LeftButton, {}, CellCentre(calendar, date));
}

// Press on one date, move over the others, release on the last.
inline void DragDates(const CCalendarWidget& calendar, const std::vector<QDate>& dates)
{
    // The list must hold at least one date; a single date gives a press and a release with no move
    // between.
    QWidget* grid = Grid(calendar);
    QTest::mousePress(grid, Qt::LeftButton, {}, CellCentre(calendar, dates.front()));
    for (size_t i = 1; i < dates.size(); ++i) {
        // A move has no button of its own; the held left button goes in the buttons mask, which
        // tells a drag from a hover.
        QMouseEvent move(QEvent::MouseMove, CellCentre(calendar, dates[i]), grid->mapToGlobal(CellCentre(calendar, dates[i])),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, CellCentre(calendar, dates.back()));
}

// The dates of the selected cells, in grid order.
inline std::vector<QDate> SelectedDates(const CCalendarWidget& calendar)
{
    QModelIndexList indexes = ViewOf(calendar)->selectionModel()->selectedIndexes();
    // selectedIndexes() promises no order; QModelIndex compares by row, then by column.
    std::sort(indexes.begin(), indexes.end());
    std::vector<QDate> dates;
    for (const QModelIndex& index : indexes)
        dates.push_back(ModelOf(calendar)->DateForCell(index.row(), index.column()));
    return dates;
}

inline std::vector<QDate> Days(const QDate& first, const QDate& last)
{
    std::vector<QDate> days;
    // Both ends count: 14 to 16 June gives three days, and a first day after the last gives none.
    for (QDate d = first; d <= last; d = d.addDays(1))
        days.push_back(d);
    return days;
}

inline std::string Text(const QDate& date)
{
    return date.toString(Qt::ISODate).toStdString();
}

// The calendar's signals in the order they came.
struct CalendarSignals {
    explicit CalendarSignals(CCalendarWidget& calendar)
    {
        // Each slot copies add, which points at this object, so the recorder must stay in place
        // and alive while the calendar can still emit.
        auto add = [this](const std::string& text) { names.push_back(text); };
        QObject::connect(&calendar, &CCalendarWidget::SelectionChanged, [add] { add("SelectionChanged"); });
        QObject::connect(&calendar, &CCalendarWidget::clicked, [add](QDate d) { add("clicked " + Text(d)); });
        QObject::connect(&calendar, &CCalendarWidget::activated, [add](QDate d) { add("activated " + Text(d)); });
        QObject::connect(&calendar, &CCalendarWidget::SignalDateChanged,
                         [add](QDate d) { add("SignalDateChanged " + Text(d)); });
        QObject::connect(&calendar, &CCalendarWidget::SignalSelectDate,
                         [add](QDate b, QDate e) { add("SignalSelectDate " + Text(b) + " " + Text(e)); });
        QObject::connect(&calendar, &CCalendarWidget::CurrentPageChanged, [add](int y, int m) {
            add("CurrentPageChanged " + std::to_string(y) + "-" + std::to_string(m));
        });
        QObject::connect(&calendar, &CCalendarWidget::LeaveCalendar, [add] { add("LeaveCalendar"); });
    }
    std::vector<std::string> names;
};

// A shown calendar in a fixed locale on 15 June 2025 (the 1st is a Sunday).
struct ShownCalendar {
    ShownCalendar()
    {
        calendar.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        calendar.SetSelectedDate(QDate(2025, 6, 15));
        calendar.move(200, 200);
        // The pointer on the calendar, so it does not report having been left.
        QCursor::setPos(300, 300);
        calendar.show();
        // An EXPECT, because googletest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    }
    CCalendarWidget calendar;
};

}  // namespace ZelvioTest
