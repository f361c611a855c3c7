#pragma once

#include "ScheduleData.h"

#include <corlink/Corlink.h>

// A device's weekly schedule block (7 days of 8 segments) and the holiday
// segments beside it, as the schedule editor's week and back. The device
// ends a day at 24:00 and the editor at 23:59:59; an empty segment is
// 00:00 to 00:00 on both sides.
namespace ScheduleBlock {

constexpr int kDays = 7;
constexpr int kSegments = 8;
constexpr int kHolidayRow = 7;

// Rows 0 to 6 from the block, each with its 8 segments in order, empty ones
// too; row 7 from the holiday segments when given.
ScheduleWeek ToWeek(const CORLINK_SCHEDULE_WEEK& block, const CORLINK_SCHEDTIME* holiday,
                    ScheduleTimeItem::ScheduleItemType type);
// The block cleared, then rows 0 to 6 written in order (at most 8 segments
// a row); given holiday segments, they are cleared and take row 7.
void FromWeek(const ScheduleWeek& week, CORLINK_SCHEDULE_WEEK& block, CORLINK_SCHEDTIME* holiday);

}  // namespace ScheduleBlock
