#pragma once

#include "ScheduleData.h"

#include <corlink/Corlink.h>

// A device's record schedule as the schedule editor's week and back: seven
// days of eight segments (an end of 24:00 is the editor's 23:59:59) and the
// device's record types folded onto the editor's three kinds.
namespace RecordScheduleWeek {

constexpr int kDays = 7;
constexpr int kSegments = 8;

// Each day recorded all day becomes one 00:00-24:00 segment of its all-day
// type; the flag stays. The others keep their segments.
void SpreadAllDay(CORLINK_RECORD_V30& record);
// The days' segments as they stand, unused ones too (the editor skips them).
ScheduleWeek ToWeek(const CORLINK_RECORD_V30& record);
// The editor's week over the whole segment table; no day stays all-day.
void FromWeek(const ScheduleWeek& week, CORLINK_RECORD_V30& record);
// Only the segment table: the target's all-day flags stay.
void CopySegments(const CORLINK_RECORD_V30& from, CORLINK_RECORD_V30& to);

ScheduleTimeItem::ScheduleItemType EditorType(uint8_t recordType);
uint8_t RecordType(ScheduleTimeItem::ScheduleItemType type);

}  // namespace RecordScheduleWeek
