/*
 * Translates between the raw bytes of a device record and the editor's week. Both directions
 * address the same segment table through Segment(), and the all-day flags lie apart in front of
 * it. ToWeek does not look at those flags, so SpreadAllDay has to run first if all-day days are to
 * show as segments; FromWeek clears them, since the segments then say everything.
 */
#include "RecordScheduleWeek.h"

#include "DeviceConfig/Dialogs/RecordView.h"

#include <cstring>

namespace RecordScheduleWeek {

namespace {

// Offsets in bytes. Each day has 4 all-day bytes from 8 on: a 2-byte flag, then the type. The
// segment table follows at 8 + 7 * 4 = 36, with 8 segments of 8 bytes a day: start hour, start
// minute, stop hour, stop minute, type.
constexpr size_t kAllDay = 8, kAllDayBytes = 4, kSegmentTable = 36, kDayBytes = 64, kSegmentBytes = 8;
constexpr size_t kTableBytes = kDays * kDayBytes;
constexpr uint8_t kEndOfDay = 24;
static_assert(kSegmentTable + kTableBytes <= sizeof(CORLINK_RECORD_V30), "segment table in the record");

// Day 2, segment 3 lies at 36 + 64 * 2 + 8 * 3 = 188.
size_t Segment(int day, int segment)
{
    return kSegmentTable + kDayBytes * size_t(day) + kSegmentBytes * size_t(segment);
}

uint8_t* Bytes(CORLINK_RECORD_V30& record)
{
    return reinterpret_cast<uint8_t*>(&record);
}

}  // namespace

ScheduleTimeItem::ScheduleItemType EditorType(uint8_t recordType)
{
    if (recordType >= 1 && recordType <= 4)
        return ScheduleTimeItem::Event;
    if (recordType == 5)
        return ScheduleTimeItem::Command;
    return ScheduleTimeItem::Continuous;
}

// Not a full inverse of EditorType: types 1, 2 and 4 come back as 3, and those above 5 as 0.
uint8_t RecordType(ScheduleTimeItem::ScheduleItemType type)
{
    switch (type) {
    case ScheduleTimeItem::Continuous:
        return 0;
    case ScheduleTimeItem::Event:
        return 3;
    default:
        return 5;
    }
}

void SpreadAllDay(CORLINK_RECORD_V30& record)
{
    RecordView view = RecordView::Of(record);
    for (int day = 0; day < kDays; ++day) {
        const size_t flag = kAllDay + kAllDayBytes * size_t(day);
        if (view.UInt(flag, 2) == 0)
            continue;
        const uint32_t type = view.UInt(flag + 2, 1);
        // Clearing the whole day drops its old segments and leaves the start at 00:00, so only the
        // stop hour and the type need writing.
        memset(Bytes(record) + Segment(day, 0), 0, kDayBytes);
        view.SetUInt(Segment(day, 0) + 2, 1, kEndOfDay);
        view.SetUInt(Segment(day, 0) + 4, 1, type);
    }
}

ScheduleWeek ToWeek(const CORLINK_RECORD_V30& record)
{
    const RecordView view = RecordView::Of(record);
    ScheduleWeek week;
    for (int day = 0; day < kDays; ++day) {
        std::vector<ScheduleData>& segments = week[day];
        for (int segment = 0; segment < kSegments; ++segment) {
            const size_t at = Segment(day, segment);
            ScheduleData data;
            // The remainders keep the time valid whatever the bytes hold, as QTime turns invalid
            // when out of range: a start hour of 24 becomes 0.
            data.timeStart = QTime(int(view.UInt(at, 1)) % 24, int(view.UInt(at + 1, 1)) % 60);
            const int stopHour = int(view.UInt(at + 2, 1));
            data.timeStop = stopHour >= kEndOfDay ? QTime(23, 59, 59) : QTime(stopHour, int(view.UInt(at + 3, 1)) % 60);
            data.type = EditorType(uint8_t(view.UInt(at + 4, 1)));
            segments.push_back(data);
        }
    }
    return week;
}

void FromWeek(const ScheduleWeek& week, CORLINK_RECORD_V30& record)
{
    // Cleared first, so that days missing from the week and unused segments end up as zeros.
    memset(Bytes(record) + kSegmentTable, 0, kTableBytes);
    RecordView view = RecordView::Of(record);
    for (int day = 0; day < kDays; ++day) {
        view.SetUInt(kAllDay + kAllDayBytes * size_t(day), 2, 0);
        const std::vector<ScheduleData> segments = week.value(day);
        for (size_t segment = 0; segment < segments.size() && segment < size_t(kSegments); ++segment) {
            const ScheduleData& data = segments[segment];
            const size_t at = Segment(day, int(segment));
            view.SetUInt(at, 1, uint32_t(data.timeStart.hour()));
            view.SetUInt(at + 1, 1, uint32_t(data.timeStart.minute()));
            // Only exactly 23:59:59 becomes 24:00; a stop of 23:59:00 is written as 23:59, as
            // seconds are otherwise dropped.
            const bool endOfDay = data.timeStop == QTime(23, 59, 59);
            view.SetUInt(at + 2, 1, endOfDay ? kEndOfDay : uint32_t(data.timeStop.hour()));
            view.SetUInt(at + 3, 1, endOfDay ? 0 : uint32_t(data.timeStop.minute()));
            view.SetUInt(at + 4, 1, RecordType(data.type));
        }
    }
}

void CopySegments(const CORLINK_RECORD_V30& from, CORLINK_RECORD_V30& to)
{
    memcpy(Bytes(to) + kSegmentTable, reinterpret_cast<const uint8_t*>(&from) + kSegmentTable, kTableBytes);
}

}  // namespace RecordScheduleWeek
