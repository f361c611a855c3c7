// A device's weekly schedule block and holiday segments as the schedule
// editor's week, and back.
#include "Public/Schedule/ScheduleBlock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the conversion between a device's week block and the editor's week in both directions.
// The block has seven days of eight segments plus a separate holiday array; the editor's week is
// keyed by row, with the holidays in row 7. One test takes a block to a week and back to the same
// bytes, the other starts from a hand-made week with too few and too many segments.
CORLINK_SCHEDTIME DeviceSegment(int startHour, int startMinute, int stopHour, int stopMinute)
{
    return { uint8_t(startHour), uint8_t(startMinute), uint8_t(stopHour), uint8_t(stopMinute) };
}

// Compares all bytes of the two segments, so a difference in a single hour or minute is enough to
// fail.
bool SameDeviceTime(const CORLINK_SCHEDTIME& a, const CORLINK_SCHEDTIME& b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// QTime cannot hold 24:00, so that stop becomes 23:59:59. A stop of 23:59 stays as it is, which
// keeps the two apart on the way back.
TEST(ScheduleBlockTest, SegmentsBecomeTheEditorsRowsWithTheEndOfTheDayAt235959)
{
    CORLINK_SCHEDULE_WEEK block {};
    block.day[0][0] = DeviceSegment(0, 0, 24, 0);
    block.day[0][1] = DeviceSegment(8, 30, 12, 15);
    block.day[6][7] = DeviceSegment(23, 0, 23, 59);
    CORLINK_SCHEDTIME holiday[8] = {};
    holiday[0] = DeviceSegment(10, 0, 24, 0);

    const ScheduleWeek week = ScheduleBlock::ToWeek(block, holiday, ScheduleTimeItem::Alarm);
    ASSERT_EQ(week.size(), 8);
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(week[row].size(), 8u) << row;
    EXPECT_EQ(week[0][0].timeStart, QTime(0, 0));
    EXPECT_EQ(week[0][0].timeStop, QTime(23, 59, 59));
    EXPECT_EQ(week[0][0].type, ScheduleTimeItem::Alarm);
    EXPECT_EQ(week[0][1].timeStop, QTime(12, 15));
    // An unused segment is not dropped: it arrives as 00:00 to 00:00, so each row keeps eight
    // entries.
    EXPECT_EQ(week[0][2].timeStart, QTime(0, 0));
    EXPECT_EQ(week[0][2].timeStop, QTime(0, 0));
    EXPECT_EQ(week[6][7].timeStop, QTime(23, 59));
    EXPECT_EQ(week[7][0].timeStop, QTime(23, 59, 59));
    // Without holiday segments there is no holiday row.
    EXPECT_FALSE(ScheduleBlock::ToWeek(block, nullptr, ScheduleTimeItem::Alarm).contains(7));

    // Back: the same bytes, 23:59:59 as 24:00.
    CORLINK_SCHEDULE_WEEK again;
    // The filler makes a byte that FromWeek leaves unwritten show up in the comparison.
    memset(&again, 0xA5, sizeof again);
    CORLINK_SCHEDTIME holidayAgain[8];
    memset(holidayAgain, 0xA5, sizeof holidayAgain);
    ScheduleBlock::FromWeek(week, again, holidayAgain);
    EXPECT_EQ(memcmp(&again, &block, sizeof block), 0);
    EXPECT_EQ(memcmp(holidayAgain, holiday, sizeof holiday), 0);
}

TEST(ScheduleBlockTest, AWeekFromTheEditorFillsEachDayInOrderAndClearsTheRest)
{
    // Only rows 2 and 4 get segments; the other rows do not exist in the map at all.
    ScheduleWeek week;
    ScheduleData morning { QTime(6, 0), QTime(9, 30), ScheduleTimeItem::Alarm };
    ScheduleData evening { QTime(18, 0), QTime(23, 59, 59), ScheduleTimeItem::Alarm };
    week[2] = { morning, evening };
    // Ten segments: the block holds eight.
    week[4] = std::vector<ScheduleData>(10, morning);
    CORLINK_SCHEDULE_WEEK block;
    memset(&block, 0xA5, sizeof block);
    CORLINK_SCHEDTIME holiday[8];
    memset(holiday, 0xA5, sizeof holiday);
    ScheduleBlock::FromWeek(week, block, holiday);

    EXPECT_TRUE(SameDeviceTime(block.day[2][0], DeviceSegment(6, 0, 9, 30)));
    EXPECT_TRUE(SameDeviceTime(block.day[2][1], DeviceSegment(18, 0, 24, 0)));
    EXPECT_TRUE(SameDeviceTime(block.day[2][2], DeviceSegment(0, 0, 0, 0)));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(SameDeviceTime(block.day[4][i], DeviceSegment(6, 0, 9, 30))) << i;
    for (int day : { 0, 1, 3, 5, 6 })
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(SameDeviceTime(block.day[day][i], DeviceSegment(0, 0, 0, 0))) << day << " " << i;
    // No holiday row: the holiday segments are cleared.
    for (const CORLINK_SCHEDTIME& segment : holiday)
        EXPECT_TRUE(SameDeviceTime(segment, DeviceSegment(0, 0, 0, 0)));
}
