// The month calendar: its grid, the view's mouse, wheel and keys, typed
// dates, day marks, limits and the order of its signals.
#include "CalendarTestSupport.h"

#include "Public/Calendar/CCalendarTextNavigator.h"
#include "Public/Calendar/QCalendarDateValidator.h"
#include "Public/Calendar/QCalendarDayValidator.h"
#include "Public/Calendar/QCalendarMonthValidator.h"
#include "Public/Calendar/QCalendarYearValidator.h"

#include <QCursor>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace ZelvioTest;

namespace {

// Checks the calendar in layers: the model's grid, the view's mouse and key handling, the section
// validators, and the whole widget with its signals. Typed keys go to the view and from there to
// the text navigator, which shows the date in a box-shaped frame and hands it over after a pause.
// That frame is found by its shape, and a null result here means that no typed date is on show.
// Tests on a ShownCalendar start from 15 June 2025 with single selection. CalendarSignals writes
// the signals to one list in order, so it is created after the setup whose signals are not wanted.
QLabel* TypedDateLabel(const CCalendarWidget& calendar)
{
    for (QFrame* frame : calendar.findChildren<QFrame*>()) {
        if (frame->frameShape() == QFrame::Box && frame->isVisible())
            return frame->findChild<QLabel*>();
    }
    return nullptr;
}

// Typed dates in dd/MM/yy, taken 50 ms after the last key.
CCalendarTextNavigator* TypingIn(CCalendarWidget& calendar, const QDate& from)
{
    // The delay is short so that the tests do not wait long, but long enough for the frame to be
    // read between the last key and the date being taken.
    calendar.SetDateEditAcceptDelay(50);
    auto* navigator = calendar.findChild<CCalendarTextNavigator*>();
    navigator->setDateFormat(QStringLiteral("dd/MM/yy"));
    // Sections that are not typed keep this date's values: "2" typed over 15 June 2025 gives 2
    // June 2025.
    navigator->setDate(from);
    return navigator;
}

// The keys go to the view and not straight to the navigator, so the way between the two is tested
// as well.
void Type(const CCalendarWidget& calendar, const char* keys)
{
    QTest::keyClicks(ViewOf(calendar), QLatin1String(keys));
}

}  // namespace

TEST(CalendarGridTest, FirstOfMonthCellsAndHiddenDays)
{
    CCalendarWidget calendar;
    CCalendarModel* model = ModelOf(calendar);
    struct Case {
        QDate first;
        Qt::DayOfWeek firstDay;
        bool weekNumbers;
        int row;
        int column;
    };
    // Row 0 holds the day names, so days start in row 1, and the week column moves them one to the
    // right. When the 1st would fall in the first day column it goes to row 2, which keeps days of
    // the month before in sight: 1 June 2025 with weeks from Sunday, and 1 September with weeks
    // from Monday. Otherwise it stays in row 1, as 1 November does in column 6 + 1 = 7.
    const Case cases[] = {
        {QDate(2025, 6, 1), Qt::Sunday, false, 2, 0},  // a Sunday: the top row is May's
        {QDate(2025, 9, 1), Qt::Sunday, false, 1, 1},  // a Monday
        {QDate(2025, 9, 1), Qt::Monday, true, 2, 1},   // first in its row behind the week column
        {QDate(2025, 11, 1), Qt::Sunday, true, 1, 7},  // a Saturday, last column
    };
    for (const Case& c : cases) {
        // One calendar serves all cases, so each case sets the first weekday and the week column
        // itself.
        calendar.SetFirstDayOfWeek(c.firstDay);
        calendar.SetVerticalHeaderFormat(c.weekNumbers ? CCalendarWidget::ISOWeekNumbers
                                                       : CCalendarWidget::NoVerticalHeader);
        calendar.SetCurrentPage(c.first.year(), c.first.month());
        // Starting from -1, a lookup that writes nothing cannot pass by chance.
        int row = -1;
        int column = -1;
        model->CellForDate(c.first, &row, &column);
        EXPECT_EQ(row, c.row) << Text(c.first);
        EXPECT_EQ(column, c.column) << Text(c.first);
        EXPECT_EQ(model->DateForCell(c.row, c.column), c.first) << Text(c.first);
        // Every cell maps back to its own date.
        for (int r = model->m_iFirstRow; r < model->m_iFirstRow + 6; ++r)
            for (int col = model->m_iFirstColumn; col < model->m_iFirstColumn + 7; ++col) {
                model->CellForDate(model->DateForCell(r, col), &row, &column);
                // Row and column are checked as one number. Columns go no higher than 7, so two
                // different cells never give the same value.
                EXPECT_EQ(row * 10 + column, r * 10 + col) << Text(c.first);
            }
    }

    // Days of the neighbouring months hidden: no text, yet a cell.
    calendar.SetFirstDayOfWeek(Qt::Sunday);
    // The last case left the week column on, which would shift the columns expected below.
    calendar.SetVerticalHeaderFormat(CCalendarWidget::NoVerticalHeader);
    calendar.SetCurrentPage(2025, 6);
    calendar.SetOtherDayShown(false);
    int row = -1;
    int column = -1;
    // 31 May is the Saturday just before 1 June, so it ends row 1 while the 1st begins row 2. Its
    // cell is still found although it shows nothing.
    model->CellForDate(QDate(2025, 5, 31), &row, &column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 6);
    EXPECT_EQ(model->data(model->index(1, 6), Qt::DisplayRole), QVariant(QString()));
    model->CellForDate(QDate(2025, 7, 1), &row, &column);
    EXPECT_EQ(model->data(model->index(row, column), Qt::DisplayRole), QVariant(QString()));
    EXPECT_EQ(model->data(model->index(2, 0), Qt::DisplayRole), QVariant(1));
}

TEST(CalendarGridTest, RangeStoredInOrderAndDateKeptInside)
{
    CCalendarWidget calendar;
    CCalendarModel* model = ModelOf(calendar);
    model->SetDate(QDate(2025, 6, 15));
    // The limits are given the wrong way round and swapped when stored. The 15th then lies past
    // the upper limit and is moved back to the 10th.
    model->SetRange(QDate(2025, 6, 10), QDate(2025, 6, 1));
    EXPECT_EQ(model->m_minimumDate, QDate(2025, 6, 1));
    EXPECT_EQ(model->m_maximumDate, QDate(2025, 6, 10));
    EXPECT_EQ(model->m_date, QDate(2025, 6, 10));
    // Days outside the range can be neither selected nor used.
    int row = -1;
    int column = -1;
    model->CellForDate(QDate(2025, 6, 11), &row, &column);
    EXPECT_EQ(model->flags(model->index(row, column)), Qt::NoItemFlags);
    // A lower limit past the upper one pulls the upper one along. The range shrinks to the single
    // day 1 July, and the date follows into it.
    model->SetMinimumDate(QDate(2025, 7, 1));
    EXPECT_EQ(model->m_maximumDate, QDate(2025, 7, 1));
    EXPECT_EQ(model->m_date, QDate(2025, 7, 1));
}

TEST(CalendarViewTest, DragsSelectRunsOfDays)
{
    // The path is where the button is pressed, the days passed over and where it is released. The
    // selected days are the ones highlighted afterwards.
    struct Case {
        const char* name;
        std::vector<QDate> path;
        std::vector<QDate> selected;
        std::vector<std::string> emitted;
    };
    // The range signal gives the earlier day first whatever the direction, while clicked names the
    // day where the drag ended: from the 5th back to the 2nd gives the range 2 to 5, but clicked
    // 2.
    const Case cases[] = {
        {"backwards in a row",
         {QDate(2025, 6, 5), QDate(2025, 6, 2)},
         Days(QDate(2025, 6, 2), QDate(2025, 6, 5)),
         {"SignalSelectDate 2025-06-02 2025-06-05", "clicked 2025-06-02"}},
        {"across three rows",
         {QDate(2025, 6, 12), QDate(2025, 6, 18), QDate(2025, 6, 24)},
         Days(QDate(2025, 6, 12), QDate(2025, 6, 24)),
         {"SignalSelectDate 2025-06-12 2025-06-24", "clicked 2025-06-24"}},
        {"up across three rows",
         {QDate(2025, 6, 24), QDate(2025, 6, 12)},
         Days(QDate(2025, 6, 12), QDate(2025, 6, 24)),
         {"SignalSelectDate 2025-06-12 2025-06-24", "clicked 2025-06-12"}},
        // The release lies in July: the range ends at the last cell dragged over.
        {"released in another month",
         {QDate(2025, 6, 29), QDate(2025, 6, 30), QDate(2025, 7, 1)},
         Days(QDate(2025, 6, 29), QDate(2025, 6, 30)),
         {"SignalSelectDate 2025-06-29 2025-06-30", "clicked 2025-06-30"}},
    };
    for (const Case& c : cases) {
        // Each case gets a new calendar, so no selection or page is left over from the drag
        // before.
        ShownCalendar shown;
        CCalendarWidget& calendar = shown.calendar;
        calendar.SetSelectionMode(CCalendarWidget::MultiSelection);
        CalendarSignals emitted(calendar);
        DragDates(calendar, c.path);
        EXPECT_EQ(emitted.names, c.emitted) << c.name;
        EXPECT_EQ(SelectedDates(calendar), c.selected) << c.name;
        QDate begin;
        QDate end;
        // The stored range is a separate thing from the highlighted cells, so both are checked.
        calendar.GetSelectedDate(begin, end);
        EXPECT_EQ(begin, c.selected.front()) << c.name;
        EXPECT_EQ(end, c.selected.back()) << c.name;
    }
}

TEST(CalendarViewTest, SingleSelectionDragKeepsTheRangeButHighlightsTheDate)
{
    ShownCalendar shown;
    CCalendarWidget& calendar = shown.calendar;
    // The selection mode is left at single. The drag is still recorded as a range, but neither the
    // date nor the highlight moves from the 15th.
    DragDates(calendar, {QDate(2025, 6, 3), QDate(2025, 6, 9)});
    QDate begin;
    QDate end;
    calendar.GetSelectedDate(begin, end);
    EXPECT_EQ(begin, QDate(2025, 6, 3));
    EXPECT_EQ(end, QDate(2025, 6, 9));
    EXPECT_EQ(SelectedDates(calendar), std::vector<QDate>{QDate(2025, 6, 15)});
    EXPECT_EQ(calendar.SelectedDate(), QDate(2025, 6, 15));
}

TEST(CalendarViewTest, WheelTurnsPagesAndPressesOutsideTheRangeGoToTheParent)
{
    ShownCalendar shown;
    CCalendarWidget& calendar = shown.calendar;
    // A wheel notch is 120 and turns one page. 240 goes two months back from June to April, -120
    // one on to July, and 60 is half a notch and turns nothing.
    const std::pair<int, int> turns[] = {{240, 4}, {-120, 7}, {60, 6}};
    for (const auto& turn : turns) {
        calendar.SetCurrentPage(2025, 6);
        const QPoint at = CellCentre(calendar, QDate(2025, 6, 15));
        QWheelEvent wheel(at, Grid(calendar)->mapToGlobal(at), QPoint(), QPoint(0, turn.first), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Grid(calendar), &wheel);
        EXPECT_EQ(calendar.MonthShown(), turn.second) << turn.first;
        EXPECT_EQ(calendar.SelectedDate(), QDate(2025, 6, 15));
    }

    // The 2nd, 6th and their neighbours have to be on the page before they can be clicked,
    // whatever page the wheel left.
    calendar.SetCurrentPage(2025, 6);
    calendar.SetDateRange(QDate(2025, 6, 5), QDate(2025, 6, 25));
    // The presses the grid leaves to its parent.
    ZelvioTest::EventCount watch(QEvent::MouseButtonPress);
    // Qt passes a mouse press that a widget ignores on to its parent, so a filter on the frame
    // behind the grid sees exactly the presses that the grid did not take.
    calendar.findChild<QFrame*>(QStringLiteral("pFrameBack"))->installEventFilter(&watch);
    QSignalSpy clicked(&calendar, &CCalendarWidget::clicked);
    ClickDate(calendar, QDate(2025, 6, 2));
    EXPECT_EQ(watch.count, 1);
    EXPECT_EQ(clicked.count(), 0);
    // A day inside the limits is taken by the grid: clicked comes once, and the count at the
    // parent stays where it was.
    ClickDate(calendar, QDate(2025, 6, 6));
    EXPECT_EQ(watch.count, 1);
    EXPECT_EQ(clicked.count(), 1);
}

// The grid under a modal dialog is repainted only when the inactive
// window's colours differ.
TEST(CalendarViewTest, ActivationChangesRepaintOnlyWhatTheyChange)
{
    ShownCalendar shown;
    CCalendarView& view = *ViewOf(shown.calendar);
    // With equal active and inactive colours, a change of activation must not cause a single
    // paint.
    EXPECT_EQ(PaintsOnActivationChange(view), 0);

    QPalette inactiveOther = view.palette();
    // Only the inactive group is changed, so the difference shows just when the window loses or
    // gains activation. How often it then paints is left open.
    inactiveOther.setColor(QPalette::Inactive, QPalette::Base, Qt::lightGray);
    view.setPalette(inactiveOther);
    EXPECT_GT(PaintsOnActivationChange(view), 0);
}

TEST(CalendarTypingTest, SectionKeys)
{
    struct Case {
        const char* name;
        // Points to one of the three validators below, which the cases share; setDate puts them
        // back to a known start each time.
        QCalendarDateSectionValidator* validator;
        QDate date;
        std::vector<int> keys;
        int value;
    };
    QCalendarDayValidator day;
    QCalendarMonthValidator month;
    QCalendarYearValidator year;
    // Day and month wrap round at their ends, while the year simply counts on. Digits are put
    // together as they come: 3 and then 9 would make 39, which is cut to May's 31 days, and 1, 9,
    // 9, 8 make 1998.
    const Case cases[] = {
        {"Up on day 31", &day, QDate(2025, 5, 31), {Qt::Key_Up}, 1},
        {"Down on day 1", &day, QDate(2025, 5, 1), {Qt::Key_Down}, 31},
        {"day 3, 9 capped", &day, QDate(2025, 5, 1), {Qt::Key_3, Qt::Key_9}, 31},
        {"Down on month 1", &month, QDate(2025, 1, 10), {Qt::Key_Down}, 12},
        {"Up on month 12", &month, QDate(2025, 12, 10), {Qt::Key_Up}, 1},
        {"year has no limit", &year, QDate(9999, 1, 1), {Qt::Key_Up}, 10000},
        {"four year digits", &year, QDate(2025, 1, 1), {Qt::Key_1, Qt::Key_9, Qt::Key_9, Qt::Key_8}, 1998},
    };
    for (const Case& c : cases) {
        c.validator->setDate(c.date);
        for (int key : c.keys)
            c.validator->handleKey(key);
        EXPECT_EQ(c.validator->m_value, c.value) << c.name;
    }
}

TEST(CalendarTypingTest, BackspaceAfterACompletedSectionGoesBackIntoIt)
{
    QCalendarDateValidator validator;
    validator.setFormat(QStringLiteral("dd/MM/yy"));
    validator.setInitialDate(QDate(2025, 6, 15));
    for (int key : {Qt::Key_2, Qt::Key_5}) {
        // The key event needs its text as well as its code. The sum turns the key into its digit,
        // so that Key_2 carries "2".
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar('0' + key - Qt::Key_0)));
        validator.handleKeyEvent(&press);
    }
    // Two digits fill the day, so the month becomes the current section, shown in bold.
    EXPECT_EQ(validator.currentText(), QStringLiteral("25/<b>06</b>/25"));
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    validator.handleKeyEvent(&back);
    // Backspace steps back from the untouched month into the day and takes off its last digit: 25
    // becomes 2, shown as 02.
    EXPECT_EQ(validator.currentText(), QStringLiteral("0<b>2</b>/06/25"));
}

TEST(CalendarTypingTest, TypedDatesAreTakenAfterThePause)
{
    struct Case {
        const char* keys;
        const char* shown;
        QDate from;
        QDate taken;
    };
    // One digit leaves the day open and in bold, while two complete it. "31" is cut to 30 because
    // June has no 31st. "0308" fills day and month and moves on to the year, which is shown with
    // four digits while it is current.
    const Case cases[] = {
        {"2", "0<b>2</b>/06/25", QDate(2025, 6, 15), QDate(2025, 6, 2)},
        {"25", "25/<b>06</b>/25", QDate(2025, 6, 15), QDate(2025, 6, 25)},
        {"31", "30/<b>06</b>/25", QDate(2025, 6, 15), QDate(2025, 6, 30)},
        {"0308", "03/08/<b>2025</b>", QDate(2025, 6, 15), QDate(2025, 8, 3)},
    };
    for (const Case& c : cases) {
        ShownCalendar shown;
        CCalendarWidget& calendar = shown.calendar;
        TypingIn(calendar, c.from);
        Type(calendar, c.keys);
        // Checked first because the next line reads through the pointer, which is null when no
        // frame is open.
        ASSERT_NE(TypedDateLabel(calendar), nullptr) << c.keys;
        EXPECT_EQ(TypedDateLabel(calendar)->text(), QLatin1String(c.shown)) << c.keys;
        // The 3000 is only an upper limit; the wait ends as soon as the date has been taken.
        EXPECT_TRUE(WaitForUi([&] { return calendar.SelectedDate() == c.taken; }, 3000)) << c.keys;
        EXPECT_TRUE(WaitForUi([&] { return TypedDateLabel(calendar) == nullptr; }, 3000)) << c.keys;
        EXPECT_EQ(calendar.MonthShown(), c.taken.month()) << c.keys;
    }
}

TEST(CalendarTypingTest, EscapeDropsTheDateAndReturnWithoutAFrameReachesTheView)
{
    ShownCalendar shown;
    CCalendarWidget& calendar = shown.calendar;
    TypingIn(calendar, QDate(2025, 6, 15));
    QSignalSpy finished(ViewOf(calendar), &CCalendarView::editingFinished);
    QSignalSpy activated(&calendar, &CCalendarWidget::activated);
    Type(calendar, "2");
    QTest::keyClick(ViewOf(calendar), Qt::Key_Escape);
    EXPECT_EQ(TypedDateLabel(calendar), nullptr);
    // This waits for something that must not happen. 200 ms is four times the delay after which a
    // typed date is taken, so one that Escape had left pending would show itself.
    EXPECT_FALSE(WaitForUi([&] { return calendar.SelectedDate() != QDate(2025, 6, 15); }, 200));

    // No frame is open now, so Return gets through to the view, which reports the end of editing
    // and activates the current date.
    QTest::keyClick(ViewOf(calendar), Qt::Key_Return);
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toDate(), QDate(2025, 6, 15));

    // With the frame open Return takes the typed date at once.
    Type(calendar, "9");
    QTest::keyClick(ViewOf(calendar), Qt::Key_Return);
    // The count stays at 1: with a frame open, Return is used up by the typed date and does not
    // end editing in the view.
    EXPECT_EQ(finished.count(), 1);
    // There is no wait before this check, so the date has to come from Return itself and not from
    // the pause running out.
    EXPECT_EQ(calendar.SelectedDate(), QDate(2025, 6, 9));
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(1).at(0).toDate(), QDate(2025, 6, 9));
}

TEST(CalendarWidgetTest, NewWidgetShowsTodayInTheClientLook)
{
    CCalendarWidget calendar;
    // The day letters in the header depend on the locale, so it is fixed for the comparison below.
    calendar.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    CCalendarModel* model = ModelOf(calendar);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(calendar.size(), QSize(183, 200));
    EXPECT_EQ(calendar.YearShown(), today.year());
    EXPECT_EQ(calendar.MonthShown(), today.month());
    EXPECT_EQ(calendar.SelectedDate(), today);
    EXPECT_EQ(calendar.FirstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(calendar.GetVerticalHeaderFormat(), CCalendarWidget::NoVerticalHeader);
    // Seven columns mean that the week column is absent, which is why the loop below may start at
    // column 0.
    EXPECT_EQ(model->columnCount(), 7);
    EXPECT_EQ(calendar.GetSelectionMode(), CCalendarWidget::SingleSelection);
    const char* const letters[] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(model->data(model->index(0, column), Qt::DisplayRole).toString(), QLatin1String(letters[column]));
    // Today is the highlighted cell.
    ShownCalendar shown;
    // The shown calendar starts in June 2025, so it is first turned to the present month.
    shown.calendar.ShowToDay();
    shown.calendar.SetSelectedDate(today);
    EXPECT_EQ(SelectedDates(shown.calendar), std::vector<QDate>{today});
    // Weekend numbers red, the other days not; days of other months greyed.
    // (That the red reads on the cells is held by the pictures' check.)
    const QColor red = model->data(model->index(3, 0), Qt::ForegroundRole).value<QColor>();
    // The hue and a strong saturation are checked rather than an exact shade, so the red may be
    // adjusted without touching the test.
    EXPECT_EQ(red.hue(), 0);
    EXPECT_GT(red.saturation(), 200);
    EXPECT_EQ(model->data(model->index(3, 6), Qt::ForegroundRole).value<QColor>(), red);
    EXPECT_NE(model->data(model->index(3, 3), Qt::ForegroundRole).value<QColor>(), red);
}

TEST(CalendarWidgetTest, ArrowsStopAtTheLimitsMonths)
{
    ShownCalendar shown;
    CCalendarWidget& calendar = shown.calendar;
    calendar.SetDateRange(QDate(2025, 6, 10), QDate(2025, 8, 20));
    const QList<QToolButton*> buttons = calendar.findChildren<QToolButton*>();
    // The clicks below pick buttons by position, so a different number of them has to stop the
    // test.
    ASSERT_EQ(buttons.size(), 4);  // previous and next month, previous and next year
    // Gives one digit for each button, in the order noted above: "0101" means that both previous
    // buttons are off and both next buttons are on.
    auto enabled = [&] {
        std::string flags;
        for (QToolButton* button : buttons)
            flags += button->isEnabled() ? '1' : '0';
        return flags;
    };
    // June holds the lower limit, so there is no way back although the page also shows days before
    // the 10th.
    EXPECT_EQ(enabled(), "0101");
    buttons.at(1)->click();
    EXPECT_EQ(calendar.MonthShown(), 7);
    EXPECT_EQ(enabled(), "1111");
    // A year on from July 2025 would be July 2026. The page stops at August 2025, the month of the
    // upper limit, and both next buttons go off.
    buttons.at(3)->click();  // a year on: stops at the limit
    EXPECT_EQ(calendar.MonthShown(), 8);
    EXPECT_EQ(enabled(), "1010");
    // The arrows only turn the page; the selected date stays in June.
    EXPECT_EQ(calendar.SelectedDate(), QDate(2025, 6, 15));
}

TEST(CalendarWidgetTest, DayMarks)
{
    // Makes the protected paintCell callable, so that a single cell can be painted into an image
    // without showing the widget.
    struct Probe : CCalendarWidget {
        using CCalendarWidget::paintCell;
    };
    Probe calendar;
    const QDate day(QDate::currentDate());
    calendar.SetDayTick(day, CCalendarWidget::DayTick0);
    // Marks are counted: the same one set twice and removed once is still there.
    calendar.SetDayTick(day, CCalendarWidget::DayTick0);
    calendar.RemoveDayTick(day);
    EXPECT_TRUE(calendar.IsHasDayTick(day));
    EXPECT_EQ(calendar.GetDayTickType(day), 0);
    calendar.SetDayTick(day, CCalendarWidget::DayTick2);
    // One mark of the first type is left from above. Removing all of that type clears it and
    // leaves the other type on the same day.
    calendar.RemoveAllDayTick(CCalendarWidget::DayTick0);
    EXPECT_EQ(calendar.GetDayTickType(day), 2);
    calendar.RemoveDayTick(day);
    EXPECT_FALSE(calendar.IsHasDayTick(day));
    // -1 stands for a day without a mark, since 0 is itself a type.
    EXPECT_EQ(calendar.GetDayTickType(day), -1);
    EXPECT_EQ(CCalendarWidget::GetColorByTickType(CCalendarWidget::DayTick3), QColor(250, 90, 55));
    // A type beyond the known ones gives an invalid colour rather than one of the others.
    EXPECT_FALSE(CCalendarWidget::GetColorByTickType(CCalendarWidget::DayTickType(4)).isValid());

    // A 25 x 24 cell: a triangle with legs of 8 pixels in the bottom-right corner.
    calendar.SetDayTick(day, CCalendarWidget::DayTick0);
    QImage cell(25, 24, QImage::Format_ARGB32);
    cell.fill(Qt::white);
    {
        QPainter painter(&cell);
        calendar.paintCell(&painter, QRect(0, 0, 25, 24), day);
    }
    const QRgb mark = qRgb(250, 90, 55);
    // The cell's corner pixel is (24, 23). These points lie fewer than 8 steps from it, counting
    // across and up together: (22, 21) is 2 + 2 = 4 away and (24, 17) is 6.
    for (const QPoint& p : {QPoint(24, 23), QPoint(24, 17), QPoint(18, 23), QPoint(22, 21)})
        EXPECT_EQ(cell.pixel(p), mark) << p.x() << "," << p.y();
    // These lie 9 steps away or more, such as (19, 19) with 5 + 4. Nothing is checked at exactly 7
    // or 8, so the smoothing of the slanted edge does not matter.
    for (const QPoint& p : {QPoint(24, 14), QPoint(15, 23), QPoint(19, 19), QPoint(12, 12)})
        EXPECT_NE(cell.pixel(p), mark) << p.x() << "," << p.y();
}

TEST(CalendarWidgetTest, LimitsMoveTheDateAndNoSelectionOnlyTurnsPages)
{
    ShownCalendar shown;
    CCalendarWidget& calendar = shown.calendar;
    QSignalSpy changed(&calendar, &CCalendarWidget::SelectionChanged);
    // 15 June lies before the new range, so the date moves to its first day, the page follows, and
    // the change is reported once.
    calendar.SetDateRange(QDate(2025, 7, 1), QDate(2025, 7, 31));
    EXPECT_EQ(calendar.SelectedDate(), QDate(2025, 7, 1));
    EXPECT_EQ(calendar.MonthShown(), 7);
    EXPECT_EQ(changed.count(), 1);
    // Now the date, 1 July, lies after the range, so it moves to the last day instead.
    calendar.SetDateRange(QDate(2025, 5, 1), QDate(2025, 6, 10));
    EXPECT_EQ(calendar.SelectedDate(), QDate(2025, 6, 10));
    EXPECT_EQ(changed.count(), 2);
    // An invalid date is ignored and does not clear the selection.
    calendar.SetSelectedDate(QDate());
    EXPECT_EQ(calendar.SelectedDate(), QDate(2025, 6, 10));

    calendar.SetSelectionMode(CCalendarWidget::NoSelection);
    // Recording starts here, after the limits and the mode are set, so the list must stay empty
    // through the click, the arrow key and the typed digit.
    CalendarSignals emitted(calendar);
    ClickDate(calendar, QDate(2025, 6, 3));
    QTest::keyClick(ViewOf(calendar), Qt::Key_Right);
    Type(calendar, "2");
    // In this mode a digit does not even open the frame for typed dates.
    EXPECT_EQ(TypedDateLabel(calendar), nullptr);
    EXPECT_EQ(calendar.SelectedDate(), QDate(2025, 6, 10));
    EXPECT_EQ(SelectedDates(calendar), std::vector<QDate>{QDate(2025, 6, 10)});
    EXPECT_TRUE(emitted.names.empty());
    const QPoint at = CellCentre(calendar, QDate(2025, 6, 10));
    // Turning pages still works: one notch up goes back from June to May, which the range allows,
    // and only the page signal is sent.
    QWheelEvent wheel(at, Grid(calendar)->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Grid(calendar), &wheel);
    EXPECT_EQ(calendar.MonthShown(), 5);
    EXPECT_EQ(emitted.names, std::vector<std::string>{"CurrentPageChanged 2025-5"});
}

TEST(CalendarWidgetTest, LeaveCalendarWhenThePointerIsElsewhere)
{
    CCalendarWidget calendar;
    calendar.move(300, 300);
    QSignalSpy left(&calendar, &CCalendarWidget::LeaveCalendar);
    // The calendar at (300, 300) is 183 x 200 in size, so this point lies inside it and the later
    // (50, 50) outside.
    QCursor::setPos(350, 350);
    calendar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    // Being shown under the pointer must not count as leaving, so this wait is expected to run its
    // full 300 ms.
    EXPECT_FALSE(WaitForUi([&] { return left.count() > 0; }, 300));
    QEvent leave(QEvent::Leave);
    // The event alone is not enough: the pointer's real position decides, and it is still inside.
    QApplication::sendEvent(&calendar, &leave);
    EXPECT_EQ(left.count(), 0);
    QCursor::setPos(50, 50);
    QApplication::sendEvent(&calendar, &leave);
    EXPECT_EQ(left.count(), 1);
    calendar.hide();
    // No leave event is sent this time. Being shown while the pointer is elsewhere brings the
    // signal by itself, though not necessarily at once, hence the wait.
    calendar.show();
    EXPECT_TRUE(WaitForUi([&] { return left.count() == 2; }, 3000));
}

TEST(CalendarWidgetTest, SignalOrders)
{
    using Action = std::function<void(CCalendarWidget&)>;
    struct Case {
        const char* name;
        CCalendarWidget::SelectionMode mode;
        Action action;
        std::vector<std::string> emitted;
    };
    // The event is built by hand because QTest's own double click also sends the presses and
    // releases around it, whose click signals would end up in the list.
    auto doubleClick = [](CCalendarWidget& c, const QDate& d) {
        const QPoint at = CellCentre(c, d);
        QMouseEvent event(QEvent::MouseButtonDblClick, at, Grid(c)->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Grid(c), &event);
    };
    auto wheel = [](CCalendarWidget& c) {
        const QPoint at = CellCentre(c, QDate(2025, 6, 15));
        QWheelEvent event(at, Grid(c)->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Grid(c), &event);
    };
    // The lists fix one order: the new date, then the page if the month changes, then the
    // selection, and for the mouse the chosen range followed by clicked. A step with nothing to
    // report is left out, so clicking the current day gives only the last two.
    const Case cases[] = {
        {"click another day", CCalendarWidget::SingleSelection,
         [](CCalendarWidget& c) { ClickDate(c, QDate(2025, 6, 18)); },
         {"SignalDateChanged 2025-06-18", "SelectionChanged", "SignalSelectDate 2025-06-18 2025-06-18",
          "clicked 2025-06-18"}},
        {"click a day of the next month", CCalendarWidget::SingleSelection,
         [](CCalendarWidget& c) { ClickDate(c, QDate(2025, 7, 2)); },
         {"SignalDateChanged 2025-07-02", "CurrentPageChanged 2025-7", "SelectionChanged",
          "SignalSelectDate 2025-07-02 2025-07-02", "clicked 2025-07-02"}},
        {"click the current day", CCalendarWidget::SingleSelection,
         [](CCalendarWidget& c) { ClickDate(c, QDate(2025, 6, 15)); },
         {"SignalSelectDate 2025-06-15 2025-06-15", "clicked 2025-06-15"}},
        {"click the current day inside a range", CCalendarWidget::MultiSelection,
         [](CCalendarWidget& c) {
             // Recording is already on, yet this adds nothing to the list: the range begins on the
             // current date, and setting a range sends no SelectionChanged. The one expected comes
             // from the click, which shrinks the range to a single day.
             c.SetSelectedDate(QDate(2025, 6, 15), QDate(2025, 6, 17));
             ClickDate(c, QDate(2025, 6, 15));
         },
         {"SelectionChanged", "SignalSelectDate 2025-06-15 2025-06-15", "clicked 2025-06-15"}},
        {"drag", CCalendarWidget::MultiSelection,
         [](CCalendarWidget& c) { DragDates(c, {QDate(2025, 6, 3), QDate(2025, 6, 9)}); },
         {"SignalSelectDate 2025-06-03 2025-06-09", "clicked 2025-06-09"}},
        {"arrow key", CCalendarWidget::SingleSelection,
         [](CCalendarWidget& c) { QTest::keyClick(ViewOf(c), Qt::Key_Right); },
         {"SignalDateChanged 2025-06-16", "SelectionChanged"}},
        {"page down", CCalendarWidget::SingleSelection,
         [](CCalendarWidget& c) { QTest::keyClick(ViewOf(c), Qt::Key_PageDown); },
         {"SignalDateChanged 2025-07-15", "CurrentPageChanged 2025-7", "SelectionChanged"}},
        {"Return", CCalendarWidget::SingleSelection,
         [](CCalendarWidget& c) { QTest::keyClick(ViewOf(c), Qt::Key_Return); }, {"activated 2025-06-15"}},
        {"double click on the current date", CCalendarWidget::SingleSelection,
         [doubleClick](CCalendarWidget& c) { doubleClick(c, QDate(2025, 6, 15)); }, {"activated 2025-06-15"}},
        {"typed date", CCalendarWidget::SingleSelection,
         [](CCalendarWidget& c) {
             TypingIn(c, QDate(2025, 6, 15));
             Type(c, "0308");
             // The result is not looked at. If the date never arrives, the comparison of the
             // signals fails instead.
             WaitForUi([&] { return c.SelectedDate() == QDate(2025, 8, 3); }, 3000);
         },
         {"SignalDateChanged 2025-08-03", "CurrentPageChanged 2025-8", "SelectionChanged"}},
        {"wheel", CCalendarWidget::SingleSelection, wheel, {"CurrentPageChanged 2025-7"}},
        {"next month", CCalendarWidget::SingleSelection, [](CCalendarWidget& c) { c.ShowNextMonth(); },
         {"CurrentPageChanged 2025-7"}},
        {"show the selected date", CCalendarWidget::SingleSelection,
         [](CCalendarWidget& c) {
             // Turning away first gives ShowSelectedDate something to do, so the list holds both
             // page changes, to March and back to June.
             c.SetCurrentPage(2025, 3);
             c.ShowSelectedDate();
         },
         {"CurrentPageChanged 2025-3", "CurrentPageChanged 2025-6"}},
        {"set a date", CCalendarWidget::SingleSelection,
         [](CCalendarWidget& c) { c.SetSelectedDate(QDate(2025, 9, 1)); },
         {"SignalDateChanged 2025-09-01", "CurrentPageChanged 2025-9", "SelectionChanged"}},
        {"set a range", CCalendarWidget::MultiSelection,
         [](CCalendarWidget& c) { c.SetSelectedDate(QDate(2025, 9, 3), QDate(2025, 9, 9)); },
         {"SignalDateChanged 2025-09-03", "CurrentPageChanged 2025-9"}},
    };
    for (const Case& c : cases) {
        ShownCalendar shown;
        shown.calendar.SetSelectionMode(c.mode);
        // Created after the mode is set and before the action, so the list holds the action's
        // signals alone.
        CalendarSignals emitted(shown.calendar);
        c.action(shown.calendar);
        EXPECT_EQ(emitted.names, c.emitted) << c.name;
    }
}
