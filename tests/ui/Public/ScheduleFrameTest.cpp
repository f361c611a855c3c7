// The week grid of the schedule editor: stored periods and back, the type
// tables, the maximum, copying days, day buttons and the time label.
#include "ScheduleTestSupport.h"

#include "Public/Schedule/CGraphicsView.h"
#include "Public/Schedule/ScheduleDayScene.h"
#include "Public/Schedule/ScheduleFrame.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace ZelvioTest;

namespace {

// Drives ScheduleFrame through its static conversions, its day scenes and its buttons, and reads
// the outcome back from GetRecordParameters, the scenes or the database. The template manager
// outlives a single test, so a test writes the template it loads before the frame reads it. Rows
// count from 0 for Monday, while the copy calls take their target day from 1, so day 2 is row 1.
class ScheduleFrameTest : public ScheduleDBTest {};

// A row that is not in the week gives an empty list, not a failure.
std::vector<ScheduleData> Day(const ScheduleFrame& frame, int row)
{
    return frame.GetRecordParameters().value(row);
}

TEST_F(ScheduleFrameTest, SegmentsAreStoredOnTheSecondOfJanuaryAndReadBack)
{
    // On 2 January the first zone is on standard time and the second on summer time, so a
    // conversion with one fixed offset would be wrong in one of them.
    for (const char* rule : {"CET-1CEST,M3.5.0,M10.5.0/3", "AEST-10AEDT,M10.1.0,M4.1.0/3"}) {
        SCOPED_TRACE(rule);
        TimeZoneRule zone(rule);
        const ScheduleData morning = Segment(QTime(8, 0), QTime(12, 0), ScheduleTimeItem::Event);
        const ScheduleData evening = Segment(QTime(20, 0), QTime(23, 59, 59), ScheduleTimeItem::Other);
        const Zelvio::CRecordingTime stored = ScheduleFrame::ToRecordingTime(morning);
        EXPECT_EQ(stored.m_begin, long(LocalTime(2010, 1, 2, 8, 0, 0)));
        // The stored end is the last second that belongs to the period: 12:00:00 becomes 11:59:59.
        // A stop of 23:59:59 is already the last second of the day and is stored unchanged.
        EXPECT_EQ(stored.m_end, long(LocalTime(2010, 1, 2, 11, 59, 59)));
        EXPECT_EQ(stored.m_type, Zelvio::tagRecordingTimeData::Event);
        EXPECT_EQ(ScheduleFrame::ToRecordingTime(evening).m_end, long(LocalTime(2010, 1, 2, 23, 59, 59)));
        // Reading back adds the second again, so 11:59:59 returns as 12:00:00, but 23:59:59 stays
        // and does not run into the next day.
        EXPECT_EQ(ScheduleFrame::FromRecordingTime(stored), morning);
        EXPECT_EQ(ScheduleFrame::FromRecordingTime(ScheduleFrame::ToRecordingTime(evening)), evening);

        // Through the rows, the database and a template read anew.
        WriteTemplate(5, EmptyWeek());
        ScheduleFrame frame;
        frame.GetAllTemplateData(0);
        frame.SetEnableEdit(true);
        frame.OnLoadTemp(5);
        frame.Scene(0)->AddTimeItem(morning.timeStart, morning.timeStop, morning.type);
        frame.Scene(0)->AddTimeItem(evening.timeStart, evening.timeStop, evening.type);
        // AddTimeItem leaves the modified flag clear, so it is set by hand before the frame is
        // asked whether there is something to save.
        frame.Scene(0)->SetModify(true);
        ASSERT_TRUE(frame.CheckForSave());
        frame.OnSave(true);
        EXPECT_FALSE(frame.IsSaveFailed());
        // Template index 5 is stored under number 6, and the figure after the slash is the record
        // type, not the item type.
        EXPECT_EQ(Rows(6, 0), "08:00:00-11:59:59/1 20:00:00-23:59:59/8");
        Zelvio::CRecordSchedule reread(6, "");
        std::vector<Zelvio::CRecordingTime> periods;
        reread.GetRecordingTimes(periods, Zelvio::tagRecordScheduleData::Monday);
        ASSERT_EQ(periods.size(), 2u);
        EXPECT_EQ(ScheduleFrame::FromRecordingTime(periods[0]), morning);
        EXPECT_EQ(ScheduleFrame::FromRecordingTime(periods[1]), evening);
        EXPECT_EQ(Day(frame, 0), std::vector<ScheduleData>({morning, evening})) << "shown again after the save";
    }
}

TEST_F(ScheduleFrameTest, TypeTablesBothWays)
{
    const struct {
        int record;
        // Item types run one ahead of record types up to 7 and 8. Record type 8 then goes with
        // item type 10, so item type 9 has no partner.
        int item;
    } pairs[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 10}};
    for (const auto& p : pairs) {
        EXPECT_EQ(ScheduleFrame::ToItemType(p.record), p.item) << p.record;
        EXPECT_EQ(ScheduleFrame::ToRecordType(p.item), p.record) << p.item;
    }
    // A number outside the table falls back to Continuous in both directions.
    for (int record : {9, 12, -1})
        EXPECT_EQ(ScheduleFrame::ToItemType(record), ScheduleTimeItem::Continuous) << record;
    for (int item : {1, 9, 0, 11})
        EXPECT_EQ(ScheduleFrame::ToRecordType(item), Zelvio::tagRecordingTimeData::Continuous) << item;
}

TEST_F(ScheduleFrameTest, TheMaximumLimitsWhatIsShownNotWhatIsLoaded)
{
    // Six periods of one hour: 00:00 to 01:00, 02:00 to 03:00 and so on up to 10:00 to 11:00.
    ScheduleWeek six = EmptyWeek();
    for (int i = 0; i < 6; ++i)
        six[0].push_back(Segment(QTime(2 * i, 0), QTime(2 * i + 1, 0)));
    WriteTemplate(10, six);
    ScheduleFrame frame;
    frame.GetAllTemplateData(0);
    EXPECT_EQ(frame.Scene(0)->TimeItems().size(), 6) << "the rows show the last template loaded, whole";
    // The new maximum takes effect at the next load, which keeps the first four periods in their
    // order.
    frame.SetMaxItemNum(4);
    frame.OnLoadTemp(10);
    EXPECT_EQ(Day(frame, 0), std::vector<ScheduleData>(six[0].begin(), six[0].begin() + 4));
    // The limit reaches the rows without periods too.
    EXPECT_EQ(frame.Scene(3)->GetMaxItemNum(), 4);
}

TEST_F(ScheduleFrameTest, CopyingADay)
{
    ScheduleFrame frame;
    frame.Scene(0)->AddTimeItem(QTime(1, 0), QTime(2, 0), ScheduleTimeItem::Event);
    frame.Scene(0)->AddTimeItem(QTime(3, 0), QTime(23, 59, 59), ScheduleTimeItem::Motion);
    frame.Scene(1)->AddTimeItem(QTime(5, 0), QTime(6, 0), ScheduleTimeItem::Continuous);
    const std::vector<ScheduleData> monday = Day(frame, 0);
    const std::vector<ScheduleData> tuesday = Day(frame, 1);

    // None of these three copies may do anything: day 1 is row 0 itself, day 8 would be row 7 in a
    // grid of seven rows, and row -1 is no source.
    frame.OnCopy(0, 1);
    frame.OnCopy(0, 8);
    frame.OnCopy(-1, 2);
    EXPECT_EQ(Day(frame, 0), monday);
    EXPECT_EQ(Day(frame, 1), tuesday);
    for (int row = 0; row < frame.RowCount(); ++row)
        EXPECT_FALSE(frame.Scene(row)->HasModify()) << row;

    // Day 2 is row 1. Its own period from 05:00 to 06:00 is replaced, not merged with the copied
    // ones.
    frame.OnCopy(0, 2);
    EXPECT_EQ(Day(frame, 1), monday);
    EXPECT_TRUE(frame.Scene(1)->HasModify());

    // The copy pop-up's days go from the day the user picked.
    frame.DayButton(0)->click();
    EXPECT_EQ(frame.GetSelectedRow(), 0);
    frame.OnCheckdDay(7);
    EXPECT_EQ(Day(frame, 6), monday);
}

TEST_F(ScheduleFrameTest, DayButtonsAndTheTimeLabel)
{
    ScheduleFrame frame;
    EXPECT_EQ(frame.RowCount(), 7);
    EXPECT_EQ(frame.DayButton(0)->text(), frame.locale().dayName(1, QLocale::ShortFormat));
    EXPECT_EQ(frame.DayButton(6)->text(), frame.locale().dayName(7, QLocale::ShortFormat));
    // Adds the eighth row, so DayButton(7) may be used only after this call.
    frame.LoadHoliday();
    EXPECT_EQ(frame.DayButton(7)->text(), "Holiday");

    frame.Scene(2)->AddTimeItem(QTime(8, 0), QTime(12, 0), ScheduleTimeItem::Continuous);
    // The label's isVisible is true only if the window around it is shown as well.
    frame.show();
    // A column is two and a half minutes, so 08:00 to 12:00 covers columns 192 to 288 and the
    // press at 250 lands inside the segment.
    SendMouse(frame.View(2)->viewport(), QEvent::MouseButtonPress, 250, Qt::LeftButton);
    SendMouse(frame.View(2)->viewport(), QEvent::MouseButtonRelease, 250, Qt::NoButton);
    EXPECT_TRUE(frame.TimeLabel()->isVisible());
    EXPECT_EQ(frame.TimeLabel()->text(), "08:00-12:00");
    EXPECT_EQ(frame.GetSelectedRow(), 2);
    EXPECT_TRUE(frame.Scene(2)->IsSelected());
    EXPECT_FALSE(frame.Scene(0)->IsSelected());
    // Deletes the segment selected by the press, and the label with its times goes away with it.
    frame.TimeItemDeleteSelect();
    EXPECT_FALSE(frame.TimeLabel()->isVisible());
}

}  // namespace
