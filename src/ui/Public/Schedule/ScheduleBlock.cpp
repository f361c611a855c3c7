/*
 * Converts a device's schedule block and its optional holiday segments to the editor's week and
 * back, one row at a time. ToWeek and FromWeek pick the rows; the helpers convert a row and a
 * single segment. The segment type does not survive the trip: the caller's type is put on each
 * segment going in, and none is written going out.
 */
#include "ScheduleBlock.h"

#include <cstring>

namespace ScheduleBlock {

namespace {

const QTime kEndOfDay(23, 59, 59);

ScheduleData ToSegment(const CORLINK_SCHEDTIME& time, ScheduleTimeItem::ScheduleItemType type)
{
    ScheduleData segment;
    // Remainders keep the time valid: a start of 24:00 turns into 00:00. A stop hour of 24 or more
    // is the end of the day, whatever its minute.
    segment.timeStart = QTime(time.startHour % 24, time.startMinute % 60);
    segment.timeStop = time.stopHour >= 24 ? kEndOfDay : QTime(time.stopHour, time.stopMinute % 60);
    segment.type = type;
    return segment;
}

std::vector<ScheduleData> ToRow(const CORLINK_SCHEDTIME* segments, ScheduleTimeItem::ScheduleItemType type)
{
    std::vector<ScheduleData> row;
    for (int i = 0; i < kSegments; ++i)
        row.push_back(ToSegment(segments[i], type));
    return row;
}

CORLINK_SCHEDTIME FromSegment(const ScheduleData& segment)
{
    // Starts zeroed, so an end of day is written as 24:00 with the stop minute left at 0.
    CORLINK_SCHEDTIME time {};
    time.startHour = uint8_t(segment.timeStart.hour());
    time.startMinute = uint8_t(segment.timeStart.minute());
    if (segment.timeStop >= kEndOfDay) {
        time.stopHour = 24;
    } else {
        time.stopHour = uint8_t(segment.timeStop.hour());
        time.stopMinute = uint8_t(segment.timeStop.minute());
    }
    return time;
}

void FromRow(const ScheduleWeek& week, int row, CORLINK_SCHEDTIME* segments)
{
    // Cleared before the lookup, so a row absent from the week erases the device's old segments;
    // segments past the eighth are dropped.
    memset(segments, 0, sizeof(CORLINK_SCHEDTIME) * kSegments);
    const auto found = week.constFind(row);
    if (found == week.constEnd())
        return;
    int i = 0;
    for (const ScheduleData& segment : *found) {
        if (i == kSegments)
            break;
        segments[i++] = FromSegment(segment);
    }
}

}  // namespace

ScheduleWeek ToWeek(const CORLINK_SCHEDULE_WEEK& block, const CORLINK_SCHEDTIME* holiday,
                    ScheduleTimeItem::ScheduleItemType type)
{
    ScheduleWeek week;
    for (int day = 0; day < kDays; ++day)
        week.insert(day, ToRow(block.day[day], type));
    if (holiday)
        week.insert(kHolidayRow, ToRow(holiday, type));
    return week;
}

void FromWeek(const ScheduleWeek& week, CORLINK_SCHEDULE_WEEK& block, CORLINK_SCHEDTIME* holiday)
{
    for (int day = 0; day < kDays; ++day)
        FromRow(week, day, block.day[day]);
    if (holiday)
        FromRow(week, kHolidayRow, holiday);
}

}  // namespace ScheduleBlock
