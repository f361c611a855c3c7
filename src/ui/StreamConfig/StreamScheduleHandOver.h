#pragma once

#include "Public/Schedule/ScheduleData.h"

#include <memory>

class QComboBox;
class QWidget;
class RecordView;
class ScheduleWidget;

// The record and snapshot schedules of a camera as the schedule editor's
// week and back. Both records keep rows of eight typed segments (start,
// stop, the device's type code) beside an all-day flag and its type; a
// stop hour of 24 is the editor's 23:59:59.
namespace StreamScheduleHandOver {

constexpr int kHolidayRow = 7;
constexpr uint16_t kLocalRecorder = 2301;

// Where a run of rows lies in its record: the all-day flag of row r at
// allDay + stride r (its type code right behind the flag), its segments at
// segments + 64 r.
struct Rows {
    size_t allDay;
    size_t flagWidth;
    size_t stride;
    size_t segments;
    int count;
};
constexpr Rows kRecordDays { 8, 2, 4, 36, 7 };
constexpr Rows kRecordHoliday { 4, 2, 0, 8, 1 };
constexpr Rows kCaptureDays { 8, 1, 4, 36, 7 };
constexpr Rows kCaptureHoliday { 484, 1, 0, 488, 1 };

// The device's code as an editor type; a local recorder tells its alarm
// kinds apart.
ScheduleTimeItem::ScheduleItemType EditorType(uint8_t code, bool localRecorder);
// An editor type as the code a record or a snapshot schedule stores.
uint8_t RecordCode(ScheduleTimeItem::ScheduleItemType type);
uint8_t CaptureCode(ScheduleTimeItem::ScheduleItemType type);
using CodeOf = uint8_t (*)(ScheduleTimeItem::ScheduleItemType);

// Rows first to first + count - 1 of the week from the record. A row whose
// all-day flag is set shows as one 00:00-23:59:59 period of its all-day
// type, whatever its first segment holds; empty segments are listed too.
void ToWeek(const RecordView& record, const Rows& rows, int first, bool localRecorder, ScheduleWeek& week);
// The seven days, and the holiday row (row 7) when given.
ScheduleWeek ToWeek(const RecordView& days, const Rows& dayRows, const RecordView* holiday, const Rows& holidayRows,
                    bool localRecorder);
// The rows' segments and all-day flags cleared (the all-day types stay),
// then the week's periods written in order, at most eight a row.
void FromWeek(const ScheduleWeek& week, int first, const Rows& rows, CodeOf code, RecordView record);
// Every day of the rows recorded all day: segments cleared, flags set.
void SetAllDay(const Rows& rows, RecordView record);

// A weekly editor of a schedule kind (with template selection); an IP
// device's holds four periods a day.
std::unique_ptr<ScheduleWidget> MakeEditor(int kind, bool holidays, QWidget* parent, bool other, uint16_t deviceType);
// A schedule box's one item and its tool tip.
void SetScheduleText(QComboBox* box, const QString& text);
// The name of the editor's template the week matches. Template numbers are
// taken modulo the 11 templates and keep their sign: no match (-1) names
// what -1 gives.
QString TemplateName(const ScheduleWidget& editor, const ScheduleWeek& week);

}  // namespace StreamScheduleHandOver
