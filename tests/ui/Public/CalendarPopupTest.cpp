// The date tile, the date pop-up, the date-time pop-up with its grids, the
// date and date-time editors, and a picture of them.
#include "CalendarTestSupport.h"

#include "Public/CDateEdit.h"
#include "Public/CDateTimeEdit.h"
#include "Public/Calendar/CCalendarLabel.h"
#include "Public/Calendar/CCalendarTimePopup.h"
#include "Public/Calendar/CComplexCalendarTimePopup.h"
#include "Public/Calendar/CTimeEdit.h"
#include "Public/Calendar/CTimeEditPopup.h"
#include "Public/Table/CListView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace ZelvioTest;

namespace {

// Drives the date tile, the two pop-ups and the two editors through mouse and key events sent to
// their inner widgets. A choice travels from the inner calendar, quick list or grid to the pop-up,
// and from there by signal to the editor or tile. The complex pop-up holds its change back until
// the confirm button is clicked, while the plain one passes on a clicked day at once. The time
// used here, 10:07:33, lies on no half hour and has odd seconds, so a test can see which parts a
// choice replaced and which it kept.
const QDateTime kOpened(QDate(2024, 5, 6), QTime(10, 7, 33));

// Reads the model rather than the painted list, so it works on a pop-up that was never shown.
QStringList QuickList(const CComplexCalendarTimePopup& popup)
{
    QStringList rows;
    const QAbstractItemModel* model = popup.ListView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

// Clicks into the time editor's text until the given section is current.
void ClickSection(CTimeEdit* edit, QDateTimeEdit::Section section)
{
    // The editor's text is probed from the left in steps of 2 pixels, and the current section is
    // asked for after each click. Sections left of the wanted one are thus clicked on the way, and
    // a grid they open may show for a moment.
    QLineEdit* line = edit->findChild<QLineEdit*>();
    for (int x = 2; x < line->width(); x += 2) {
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
        if (edit->currentSection() == section)
            return;
    }
    // This marks the test as failed but does not end it, so the caller runs on with the wrong
    // section current.
    ADD_FAILURE() << "no section " << int(section) << " in the time editor";
}

// Chooses a cell by its whole text, so "5" does not also find "45". If the text is missing or
// occurs twice, the ASSERT leaves this helper before anything is pressed, and the test itself goes
// on.
void PressCell(CTimeEditPopup* grid, const QString& text)
{
    QTableWidget* table = grid->Table();
    const QList<QTableWidgetItem*> items = table->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    // Item rectangles are in viewport coordinates, so the events go to the viewport and not to the
    // table.
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(items.front()).center());
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(items.front()).center());
}

// Keeps a pop-up open on the shared start time for as long as the object lives, and hides it again
// before its members are destroyed.
struct OpenedPopup {
    OpenedPopup()
    {
        popup.SetDateTime(kOpened);
        popup.move(100, 100);
        popup.show();
        // An ASSERT returns from the function it stands in, which a constructor does not allow, so
        // a window that never appears is reported without stopping the test.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&popup));
    }
    ~OpenedPopup() { popup.hide(); }
    CComplexCalendarTimePopup popup;
    CTimeEdit* edit() const { return popup.TimeEdit(); }
};

// A date editor with a calendar drop-down is drawn as an editable combo box. The style is
// therefore asked for the combo box arrow with the editor's own size and state, and the point
// returned is in the editor's coordinates, ready for a mouse event.
QPoint ArrowOf(const QDateTimeEdit& editor)
{
    QStyleOptionComboBox option;
    option.initFrom(&editor);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return editor.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &editor).center();
}

// Where a pop-up window was moved to: the offscreen platform gives windows a
// frame of its own and reports their geometry inside it.
QPoint MovedTo(const QWidget* window)
{
    // The window handle exists only once the widget has been shown, so call this on a visible
    // pop-up. With margins of 2 at the left and 30 at the top, contents at (102, 130) mean the
    // window was moved to (100, 100).
    const QMargins frame = window->windowHandle()->frameMargins();
    return window->geometry().topLeft() - QPoint(frame.left(), frame.top());
}

}  // namespace

TEST(CalendarLabelTest, TileFollowsItsCalendar)
{
    CCalendarLabel label;
    label.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    EXPECT_EQ(label.size(), QSize(100, 50));
    EXPECT_EQ(label.getDate(), QDate::currentDate());
    CCalendarWidget* calendar = label.GetCalendarWidget();
    // The calendar is reached through the tile but is a window of its own, which lets it lie
    // outside the tile's 100 x 50 pixels.
    EXPECT_TRUE(calendar->isWindow());
    // Selecting a date in code moves the tile's date just as a click does. It is done before the
    // spy exists, so that only the click below is counted.
    calendar->SetSelectedDate(QDate(2025, 6, 15));
    EXPECT_EQ(label.getDate(), QDate(2025, 6, 15));
    const QImage before = label.grab().toImage();
    // The dark fill shows in the sheet's transparent corner.
    EXPECT_EQ(before.pixelColor(0, 0), QColor(52, 51, 52));

    QSignalSpy clicked(&label, &CCalendarLabel::clicked);
    calendar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar));
    ClickDate(*calendar, QDate(2025, 6, 20));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toDate(), QDate(2025, 6, 20));
    EXPECT_EQ(label.getDate(), QDate(2025, 6, 20));
    // The changed picture shows that the tile repaints itself for the new date, not merely that it
    // stores it.
    EXPECT_NE(label.grab().toImage(), before);
    calendar->hide();

    // Entering opens the calendar only when asked to, bottom edges aligned.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), label.mapToGlobal(QPointF(5, 5)));
    // The enter event is sent by hand, so the result does not depend on where the real pointer is.
    // The first one must open nothing.
    QApplication::sendEvent(&label, &enter);
    EXPECT_FALSE(calendar->isVisible());
    label.SetDisplayCalenderWidget(true);
    QApplication::sendEvent(&label, &enter);
    EXPECT_TRUE(calendar->isVisible());
    // A QRect's bottom is its last row of pixels, so it is compared with the tile's row height -
    // 1, which is 49 in a tile 50 high.
    EXPECT_EQ(calendar->frameGeometry().bottom(), label.mapToGlobal(QPoint(0, label.height() - 1)).y());
    // The calendar's frame starts one pixel to the left of the tile.
    EXPECT_EQ(calendar->frameGeometry().left(), label.mapToGlobal(QPoint(0, 0)).x() - 1);
    calendar->hide();
}

TEST(CalendarLabelTest, PopupBuiltLateTakesWhatWasHeld)
{
    // Always in the next month, and never on the day a fresh calendar holds.
    const QDate today = QDate::currentDate();
    // From 15 June this gives 14 July, and from 31 January it gives 27 February, since adding a
    // month stops at the 28th in a common year. On the 1st a day is added instead: 1 June gives 2
    // July, where taking one away would fall back to 30 June.
    const QDate held = today.addMonths(1).addDays(today.day() == 1 ? 1 : -1);
    CCalendarLabel label;
    QSignalSpy pages(&label, &CCalendarLabel::CurrentPageChanged);
    // These three calls come while no calendar exists and must not build one. The mode and date
    // are kept for later, and hiding does nothing.
    label.SetCalendarSelectionMode(CCalendarWidget::NoSelection);
    label.SetCalendarSelectedDate(held);
    label.HideCalender();
    EXPECT_FALSE(label.HasCalendarWidget());
    EXPECT_EQ(label.getDate(), today) << "the tile's own date is set apart";

    // This first call builds the calendar, so HasCalendarWidget has to be asked before it.
    CCalendarWidget* calendar = label.GetCalendarWidget();
    ASSERT_TRUE(label.HasCalendarWidget());
    EXPECT_EQ(label.GetCalendarWidget(), calendar);
    EXPECT_TRUE(calendar->isWindow());
    EXPECT_EQ(calendar->GetSelectionMode(), CCalendarWidget::NoSelection);
    EXPECT_EQ(calendar->SelectedDate(), held);
    EXPECT_EQ(calendar->YearShown(), held.year());
    EXPECT_EQ(calendar->MonthShown(), held.month());
    EXPECT_EQ(label.getDate(), today);
    // The held date lies in another month, so handing it over turns the new calendar's page. A
    // relay connected too early would be caught here.
    EXPECT_EQ(pages.count(), 0) << "held values are given before the signals are relayed";

    // Once built, the calls go straight to it and its page changes are relayed.
    label.SetCalendarSelectionMode(CCalendarWidget::SingleSelection);
    EXPECT_EQ(calendar->GetSelectionMode(), CCalendarWidget::SingleSelection);
    // Going from next month back to today turns the page exactly once, which gives the one relayed
    // signal.
    label.SetCalendarSelectedDate(today);
    EXPECT_EQ(calendar->SelectedDate(), today);
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.at(0).at(0).toInt(), today.year());
    EXPECT_EQ(pages.at(0).at(1).toInt(), today.month());
    EXPECT_EQ(label.getDate(), today);
}

TEST(CalendarPopupTest, EscapeRestoresAndAnotherDayIsChosen)
{
    CCalendarTimePopup popup;
    EXPECT_EQ(popup.size(), QSize(183, 200));
    // The three signals write to one list, so their order among each other is checked and not only
    // their number.
    std::vector<std::string> emitted;
    QObject::connect(&popup, &CCalendarTimePopup::hidingCalendar,
                     [&](QDate d) { emitted.push_back("hidingCalendar " + Text(d)); });
    QObject::connect(&popup, &CCalendarTimePopup::newDateSelected,
                     [&](QDate d) { emitted.push_back("newDateSelected " + Text(d)); });
    QObject::connect(&popup, &CCalendarTimePopup::activated,
                     [&](QDate d) { emitted.push_back("activated " + Text(d)); });
    CCalendarWidget& calendar = *popup.GetCalendarWidget();

    popup.SetDate(QDate(2025, 6, 15));
    // Setting the date may itself emit, and only what the keys cause is wanted.
    emitted.clear();
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    // Right moves the choice from the 15th to the 16th and reports it. Escape then puts the 15th
    // back, and the hiding signal carries that restored date; no activation is sent.
    QTest::keyClick(ViewOf(calendar), Qt::Key_Right);
    QTest::keyClick(ViewOf(calendar), Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(emitted, (std::vector<std::string>{"newDateSelected 2025-06-16", "hidingCalendar 2025-06-15"}));

    emitted.clear();
    popup.SetDate(QDate(2025, 6, 15));
    emitted.clear();
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    // A click reports the new day and then activates it. The pop-up closes without the hiding
    // signal, so that signal stands for giving up and not for any closing.
    ClickDate(calendar, QDate(2025, 6, 20));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(emitted, (std::vector<std::string>{"newDateSelected 2025-06-20", "activated 2025-06-20"}));
}

TEST(DateTimePopupTest, QuickListAroundTheTime)
{
    struct Case {
        QTime time;
        const char* first;
        const char* last;
    };
    // The values fit this rule: round to the nearest half hour and list seven half hours from 90
    // minutes before it. 10:07 rounds to 10:00 and starts at 08:30; 10:20 rounds to 10:30 and
    // starts at 09:00. Where the start would fall before midnight the list begins at 00:00, as for
    // 00:50, which would otherwise start at 23:30, and for 23:50, which rounds to midnight. The
    // end may run past midnight: 23:20 starts at 22:00 and ends at 01:00.
    const Case cases[] = {
        {QTime(10, 7, 33), "08:30", "11:30"},
        {QTime(10, 20), "09:00", "12:00"},
        {QTime(0, 50), "00:00", "03:00"},
        {QTime(23, 50), "00:00", "03:00"},
        {QTime(23, 20), "22:00", "01:00"},
    };
    CComplexCalendarTimePopup popup;
    for (const Case& c : cases) {
        popup.SetDateTime(QDateTime(QDate(2024, 5, 6), c.time));
        const QStringList rows = QuickList(popup);
        // An ASSERT, because taking the front and back of an empty list is not allowed.
        ASSERT_EQ(rows.size(), 7) << c.time.toString().toStdString();
        EXPECT_EQ(rows.front(), QLatin1String(c.first)) << c.time.toString().toStdString();
        EXPECT_EQ(rows.back(), QLatin1String(c.last)) << c.time.toString().toStdString();
    }
    popup.SetDateTime(kOpened);
    EXPECT_EQ(QuickList(popup), (QStringList{"08:30", "09:00", "09:30", "10:00", "10:30", "11:00", "11:30"}));
    EXPECT_EQ(popup.Calendar()->SelectedDate(), QDate(2024, 5, 6));
    EXPECT_EQ(popup.TimeEdit()->time(), QTime(10, 7, 33));
}

TEST(DateTimePopupTest, QuickListAndGridsSetTheTime)
{
    OpenedPopup opened;
    CComplexCalendarTimePopup& popup = opened.popup;
    CListView* list = popup.ListView();
    // Row 2 of the list that starts at 08:30 is 09:30. The hour and minute are replaced and the 33
    // seconds stay.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    EXPECT_EQ(opened.edit()->time(), QTime(9, 30, 33));

    // Puts 10:07:33 back, so that the minute checks do not build on the 09:30 chosen from the
    // list.
    popup.SetDateTime(kOpened);
    ClickSection(opened.edit(), QDateTimeEdit::MinuteSection);
    ASSERT_NE(popup.MinuteGrid(), nullptr);
    EXPECT_TRUE(popup.MinuteGrid()->isVisible());
    EXPECT_EQ(popup.MinuteGrid()->Table()->rowCount() * popup.MinuteGrid()->Table()->columnCount(), 12);
    PressCell(popup.MinuteGrid(), QStringLiteral("45"));
    EXPECT_FALSE(popup.MinuteGrid()->isVisible());
    EXPECT_EQ(opened.edit()->time(), QTime(10, 45, 33));
    // Minutes and seconds share one grid. A pressed cell goes to the section that is current at
    // that time, so "5" here changes the seconds and leaves the 45 minutes alone.
    ClickSection(opened.edit(), QDateTimeEdit::SecondSection);
    EXPECT_TRUE(popup.MinuteGrid()->isVisible());
    PressCell(popup.MinuteGrid(), QStringLiteral("5"));
    EXPECT_EQ(opened.edit()->time(), QTime(10, 45, 5));

    // The hour part closes the minute grid and opens the hour grid, whole,
    // its bottom-right corner on the time editor's bottom-left corner.
    ClickSection(opened.edit(), QDateTimeEdit::MinuteSection);
    ClickSection(opened.edit(), QDateTimeEdit::HourSection);
    ASSERT_NE(popup.HourGrid(), nullptr);
    EXPECT_FALSE(popup.MinuteGrid()->isVisible());
    EXPECT_TRUE(popup.HourGrid()->isVisible());
    EXPECT_EQ(popup.HourGrid()->Table()->rowCount() * popup.HourGrid()->Table()->columnCount(), 24);
    const QRect grid = popup.HourGrid()->geometry();
    EXPECT_TRUE(popup.rect().contains(grid)) << grid.x() << "," << grid.y();
    // The rectangle test alone would also pass for a grid hidden under another widget; the visible
    // region shows that no part of it is covered.
    EXPECT_EQ(popup.HourGrid()->visibleRegion().boundingRect().size(), grid.size());
    const QRect editor(opened.edit()->mapTo(&popup, QPoint(0, 0)), opened.edit()->size());
    // A QRect's bottom is the last row inside it. With an editor from y 170 to 189 and a grid 100
    // high, the grid's top is 89 and its last row 188, just above the editor's last row. Its last
    // column is the one before the editor's first.
    EXPECT_EQ(grid.topLeft(), QPoint(editor.x() - grid.width(), editor.bottom() - grid.height()));
    PressCell(popup.HourGrid(), QStringLiteral("23"));
    EXPECT_EQ(opened.edit()->time(), QTime(23, 45, 5));

    // A new month hides an open grid.
    ClickSection(opened.edit(), QDateTimeEdit::HourSection);
    EXPECT_TRUE(popup.HourGrid()->isVisible());
    // Turning the page is enough; no day has to be chosen for the grid to go.
    popup.Calendar()->ShowNextMonth();
    EXPECT_FALSE(popup.HourGrid()->isVisible());
}

TEST(DateTimePopupTest, ConfirmDeliversOnlyAChange)
{
    OpenedPopup opened;
    CComplexCalendarTimePopup& popup = opened.popup;
    QSignalSpy chosen(&popup, &CComplexCalendarTimePopup::SignalNewDateSelected);
    // Nothing was changed since the time was set, so confirming only closes the pop-up.
    popup.ConfirmButton()->click();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(chosen.count(), 0);

    // The confirm above hid the pop-up, so it is filled and shown again before its sections can be
    // clicked.
    popup.SetDateTime(kOpened);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    ClickSection(opened.edit(), QDateTimeEdit::SecondSection);
    PressCell(popup.MinuteGrid(), QStringLiteral("40"));
    popup.ConfirmButton()->click();
    ASSERT_EQ(chosen.count(), 1);
    // The signal carries the date and time whole, though only the seconds were changed.
    EXPECT_EQ(chosen.at(0).at(0).toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(10, 7, 40)));
}

TEST(DateEditTest, DropDownAlwaysOnAndTodayReplacesTheDate)
{
    // This editor's constructor swaps the given date for today's and keeps the time, while the
    // date editor below keeps the date it is given. Tests that need a fixed date here have to call
    // setDateTime after construction.
    CDateTimeEdit dateTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)));
    EXPECT_EQ(dateTime.date(), QDate::currentDate());
    EXPECT_EQ(dateTime.time(), QTime(12, 0));
    EXPECT_EQ(dateTime.displayFormat(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Switching the drop-down off is ignored in both editors.
    dateTime.setCalendarPopup(false);
    EXPECT_TRUE(dateTime.calendarPopup());
    CDateEdit date(QDate(2020, 1, 1));
    EXPECT_EQ(date.date(), QDate(2020, 1, 1));
    date.setCalendarPopup(false);
    EXPECT_TRUE(date.calendarPopup());
}

namespace {

// A field in a form, with a field beside it to take the focus on Tab.
template <class Field> Field* InForm(QWidget& form, Field* field)
{
    // The layout makes the form the parent of both fields, so the form deletes them and callers
    // must not.
    auto* layout = new QHBoxLayout(&form);
    layout->addWidget(field);
    layout->addWidget(new QLineEdit);
    form.show();
    // Keyboard focus is given only inside the active window, so without this the setFocus call in
    // TypeOver would not take hold.
    QApplication::setActiveWindow(&form);
    return field;
}

// Text typed into a field from its start, or over all of it selected,
// and the field left by Tab.
void TypeOver(QDateTimeEdit* field, const char* typed, bool selectAll)
{
    field->setFocus();
    // Home puts the cursor at the start, so typing begins in the first section whatever was
    // current before.
    QTest::keyClick(field, Qt::Key_Home);
    if (selectAll)
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QString::fromLatin1(typed));
    // Leaving the field makes it take a last section that is still short, such as the "3" in
    // "1:2:3".
    QTest::keyClick(field, Qt::Key_Tab);
}

}  // namespace

// A date and time typed whole, separators and all, over the one shown:
// a separator right after a section filled up does not skip the next,
// a short last section is taken when Tab leaves the field for the next, and
// typing over the whole text selected replaces every section, the year too.
TEST(DateEditTest, ATypedDateTimeIsTakenAsTyped)
{
    // The cases mix full sections, which are complete before their separator comes, with short
    // ones that the separator has to end. Zeros are included because a section skipped or left
    // alone would keep the 59 it started with.
    const struct {
        const char* typed;
        QDateTime expected;
    } cases[] = {
        {"2026-12-20 12:34:56", QDateTime(QDate(2026, 12, 20), QTime(12, 34, 56))},
        {"2025-01-02 01:00:00", QDateTime(QDate(2025, 1, 2), QTime(1, 0, 0))},
        {"2025-1-2 1:0:0", QDateTime(QDate(2025, 1, 2), QTime(1, 0, 0))},
        {"2025-01-02 1:2:3", QDateTime(QDate(2025, 1, 2), QTime(1, 2, 3))},
        {"2020-01-01 00:00:00", QDateTime(QDate(2020, 1, 1), QTime(0, 0, 0))},
        {"2030-05-05 00:00:00", QDateTime(QDate(2030, 5, 5), QTime(0, 0, 0))},
    };
    QWidget form;
    auto* editor = InForm(form, new CDateTimeEdit(QDateTime(QDate(2026, 12, 20), QTime(23, 59, 59))));
    // Typing from the start replaces section after section, while typing over a full selection
    // first removes the whole text. The same input must give the same result both ways.
    for (const bool selectAll : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            // The start value is set anew each time, so a section that was not taken shows as 59
            // or 2026 and is not hidden by the previous case's result.
            editor->setDateTime(QDateTime(QDate(2026, 12, 20), QTime(23, 59, 59)));
            TypeOver(editor, c.typed, selectAll);
            // Text in ISO form makes a failure easy to read and leaves out milliseconds.
            EXPECT_EQ(editor->dateTime().toString(Qt::ISODate), c.expected.toString(Qt::ISODate))
                << (selectAll ? "over all of it" : "from the start");
        }
    }
}

// The date field takes a date typed over it the same way.
TEST(DateEditTest, ATypedDateIsTakenAsTyped)
{
    const struct {
        const char* typed;
        QDate expected;
    } cases[] = {{"2020-01-02", QDate(2020, 1, 2)}, {"2031-1-2", QDate(2031, 1, 2)}};
    QWidget form;
    auto* editor = InForm(form, new CDateEdit(QDate(2026, 12, 20)));
    // The format is set here so that the sections come in the order in which the cases type them.
    editor->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    for (const bool selectAll : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            editor->setDate(QDate(2026, 12, 20));
            TypeOver(editor, c.typed, selectAll);
            EXPECT_EQ(editor->date().toString(Qt::ISODate), c.expected.toString(Qt::ISODate))
                << (selectAll ? "over all of it" : "from the start");
        }
    }
}

TEST(DateEditTest, DateEditorOpensItsCalendarFromTheArrowOnly)
{
    CDateEdit editor(QDate(2025, 6, 15));
    // The limits are set on the editor only; the calendar in the pop-up must have taken them over
    // by the time it opens.
    editor.setDateRange(QDate(2025, 6, 1), QDate(2025, 6, 30));
    editor.resize(140, 24);
    editor.move(200, 200);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // Both the editor and the line edit inside it get a click on the left part, since either may
    // receive a real one. The pop-up exists afterwards but stays hidden.
    QTest::mouseClick(&editor, Qt::LeftButton, {}, QPoint(10, editor.height() / 2));
    QTest::mouseClick(editor.findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(10, editor.height() / 2));
    ASSERT_NE(editor.Popup(), nullptr);
    EXPECT_FALSE(editor.Popup()->isVisible());
    // The editor's own arrow reset is connected by its meta-object name.
    EXPECT_TRUE(QObject::disconnect(editor.Popup(), SIGNAL(resetButton()), &editor, SLOT(_q_resetButton())));
    QObject::connect(editor.Popup(), SIGNAL(resetButton()), &editor, SLOT(_q_resetButton()));

    // Only a press is sent, without a release, so the pop-up has to open on the press itself.
    QTest::mousePress(&editor, Qt::LeftButton, {}, ArrowOf(editor));
    CCalendarTimePopup* popup = editor.Popup();
    ASSERT_TRUE(popup->isVisible());
    // The pop-up's top-left corner lies on the editor's last column of pixels: in an editor 140
    // wide, that is 139 from its left edge.
    EXPECT_EQ(MovedTo(popup), editor.mapToGlobal(QPoint(editor.width() - 1, 0)));
    EXPECT_EQ(popup->GetCalendarWidget()->MinimumDate(), QDate(2025, 6, 1));
    EXPECT_EQ(popup->GetCalendarWidget()->MaximumDate(), QDate(2025, 6, 30));
    ClickDate(*popup->GetCalendarWidget(), QDate(2025, 6, 20));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(editor.date(), QDate(2025, 6, 20));
}

TEST(DateEditTest, DateTimePopupOpensBesideTheEditorOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QPoint at;
    };
    // The places are worked out from the screen, so they hold for different screen sizes. At 150
    // from the right edge, the editor of width 160 already reaches past it, and the pop-up has to
    // move left.
    const Case cases[] = {
        {"room below", QPoint(100, 100)},
        {"near the bottom", QPoint(100, screen.bottom() - 40)},
        {"at the right edge", QPoint(screen.right() - 150, 100)},
    };
    for (const Case& c : cases) {
        CDateTimeEdit editor;
        // The constructor leaves today's date in the editor, so the fixed one is set here.
        editor.setDateTime(kOpened);
        editor.resize(160, 24);
        editor.move(c.at);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        // A press on the text opens nothing.
        QTest::mouseClick(editor.findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(20, 12));
        // A bare press on the editor itself is tried too, because that is the kind of event that
        // opens the pop-up at the arrow.
        QTest::mousePress(&editor, Qt::LeftButton, {}, QPoint(20, 12));
        ASSERT_NE(editor.Popup(), nullptr) << c.name;
        EXPECT_FALSE(editor.Popup()->isVisible()) << c.name;

        QTest::mousePress(&editor, Qt::LeftButton, {}, ArrowOf(editor));
        CComplexCalendarTimePopup* popup = editor.Popup();
        ASSERT_TRUE(popup->isVisible()) << c.name;
        const QRect placed(MovedTo(popup), popup->size());
        const QRect anchor(editor.mapToGlobal(QPoint(0, 0)), editor.size());
        EXPECT_TRUE(screen.contains(placed)) << c.name;
        // In the upper half the pop-up hangs below and shares the editor's last row of pixels. In
        // the lower half it stands above, its last row directly over the editor's first: a pop-up
        // 300 high over an editor at y 700 starts at 400.
        if (c.at.y() < screen.center().y())
            EXPECT_EQ(placed.top(), anchor.bottom()) << c.name;
        else
            EXPECT_EQ(placed.top(), anchor.top() - placed.height()) << c.name;
        if (c.at.x() < screen.center().x())
            EXPECT_EQ(placed.left(), anchor.left()) << c.name;
        else
            EXPECT_LT(placed.left(), anchor.left()) << c.name;
        EXPECT_EQ(popup->TimeEdit()->time(), QTime(10, 7, 33)) << c.name;

        // A confirmed change reaches the editor.
        popup->Calendar()->SetSelectedDate(QDate(2024, 5, 9));
        popup->ConfirmButton()->click();
        EXPECT_EQ(editor.dateTime(), QDateTime(QDate(2024, 5, 9), QTime(10, 7, 33))) << c.name;
    }
}

TEST(CalendarScreenshotTest, KeepCalendarTileAndDateTimePopup)
{
    ShownCalendar shown;
    CCalendarWidget& calendar = shown.calendar;
    // The drag further down highlights a run of days only in this mode; with single selection the
    // highlight would stay on one day.
    calendar.SetSelectionMode(CCalendarWidget::MultiSelection);
    // The 12th and 16th fall inside the dragged run, so the picture has marks both on highlighted
    // and on plain days.
    for (int day : {3, 5, 12, 16, 20, 25})
        calendar.SetDayTick(QDate(2025, 6, day), CCalendarWidget::DayTick0);
    DragDates(calendar, {QDate(2025, 6, 10), QDate(2025, 6, 14), QDate(2025, 6, 18)});
    ASSERT_EQ(SelectedDates(calendar), Days(QDate(2025, 6, 10), QDate(2025, 6, 18)));

    CCalendarLabel label;
    label.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    label.setDate(QDate(2025, 6, 18));
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));

    OpenedPopup opened;
    ClickSection(opened.edit(), QDateTimeEdit::HourSection);
    ASSERT_NE(opened.popup.HourGrid(), nullptr);
    ASSERT_TRUE(opened.popup.HourGrid()->isVisible());
    // Lets pending paint events through before the pictures are taken.
    QCoreApplication::processEvents();

    const QImage calendarImage = ZelvioTest::Grab(calendar);
    const QImage labelImage = ZelvioTest::Grab(label);
    const QImage popupImage = ZelvioTest::Grab(opened.popup);
    // The extra 40 pixels are the gaps of 10 at the left, between the three pictures and at the
    // right; the extra 20 are those at the top and bottom.
    QImage canvas(calendarImage.width() + labelImage.width() + popupImage.width() + 40,
                  qMax(calendarImage.height(), popupImage.height()) + 20, QImage::Format_RGB32);
    canvas.fill(QColor(236, 238, 240));
    {
        // The painter lives in its own block so that it has finished with the canvas before the
        // picture is kept.
        QPainter painter(&canvas);
        painter.drawImage(10, 10, calendarImage);
        painter.drawImage(calendarImage.width() + 20, 10, labelImage);
        painter.drawImage(calendarImage.width() + labelImage.width() + 30, 10, popupImage);
    }
    Keep(canvas, QStringLiteral("calendar.png"));
    // A marked day keeps its triangle beside the drag's highlight.
    int row = -1;
    int column = -1;
    ModelOf(calendar)->CellForDate(QDate(2025, 6, 12), &row, &column);
    // The cell's rectangle is in viewport coordinates while the picture is of the whole calendar,
    // so the point is mapped before its pixel is read. One pixel in from the bottom-right corner
    // lies within the mark.
    const QRect cell = ViewOf(calendar)->visualRect(ModelOf(calendar)->index(row, column));
    const QPoint corner = ViewOf(calendar)->viewport()->mapTo(&calendar, cell.bottomRight() - QPoint(1, 1));
    EXPECT_EQ(calendarImage.pixelColor(corner), QColor(250, 90, 55));
}
