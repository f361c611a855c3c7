#include "StreamScheduleHandOver.h"

#include "DeviceConfig/Dialogs/RecordView.h"
#include "Public/Schedule/ScheduleWidget.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"

#include <QComboBox>

namespace StreamScheduleHandOver {

namespace {

constexpr int kSegments = 8;
constexpr int kTemplates = 11;
constexpr size_t kSegmentBytes = 8, kRowBytes = kSegments * kSegmentBytes;
constexpr uint32_t kEndHour = 24;
const QTime kEndOfDay(23, 59, 59);

size_t Segment(const Rows& rows, int row, int segment)
{
    return rows.segments + kRowBytes * size_t(row) + kSegmentBytes * size_t(segment);
}

size_t Flag(const Rows& rows, int row)
{
    return rows.allDay + rows.stride * size_t(row);
}

void ClearRow(const Rows& rows, int row, RecordView& record)
{
    for (size_t at = Segment(rows, row, 0); at < Segment(rows, row, 0) + kRowBytes; ++at)
        record.SetUInt(at, 1, 0);
}

}  // namespace

ScheduleTimeItem::ScheduleItemType EditorType(uint8_t code, bool localRecorder)
{
    switch (code) {
    case 0:
        return ScheduleTimeItem::Continuous;
    case 1:
        return localRecorder ? ScheduleTimeItem::Motion : ScheduleTimeItem::Event;
    case 2:
        return localRecorder ? ScheduleTimeItem::Alarm : ScheduleTimeItem::Event;
    case 3:
    case 4:
        return ScheduleTimeItem::Event;
    case 5:
        return ScheduleTimeItem::Command;
    case 10:
    case 11:
    case 12:
    case 13:
        return ScheduleTimeItem::Other;
    default:
        return ScheduleTimeItem::Continuous;
    }
}

// The devices have always taken an "event or command" period as code 0
// (continuous); kept so that stored schedules read back the same.
uint8_t RecordCode(ScheduleTimeItem::ScheduleItemType type)
{
    switch (type) {
    case ScheduleTimeItem::Continuous:
    case ScheduleTimeItem::EventCommand:
        return 0;
    case ScheduleTimeItem::Event:
        return 3;
    case ScheduleTimeItem::Motion:
        return 1;
    case ScheduleTimeItem::Alarm:
        return 2;
    case ScheduleTimeItem::Other:
        return 13;
    default:
        return 5;
    }
}

// A capture knows only the continuous and the event periods of a record.
uint8_t CaptureCode(ScheduleTimeItem::ScheduleItemType type)
{
    const uint8_t code = RecordCode(type);
    return code == 0 || code == 3 ? code : 5;
}

void ToWeek(const RecordView& record, const Rows& rows, int first, bool localRecorder, ScheduleWeek& week)
{
    for (int row = 0; row < rows.count; ++row) {
        std::vector<ScheduleData>& periods = week[first + row];
        periods.clear();
        const bool allDay = record.UInt(Flag(rows, row), rows.flagWidth) != 0;
        const uint8_t allDayCode = uint8_t(record.UInt(Flag(rows, row) + rows.flagWidth, 1));
        for (int segment = 0; segment < kSegments; ++segment) {
            const size_t at = Segment(rows, row, segment);
            ScheduleData period;
            if (allDay && segment == 0) {
                period.timeStart = QTime(0, 0);
                period.timeStop = kEndOfDay;
                period.type = EditorType(allDayCode, localRecorder);
            } else if (allDay) {
                period.timeStart = period.timeStop = QTime(0, 0);
                period.type = EditorType(uint8_t(record.UInt(at + 4, 1)), localRecorder);
            } else {
                period.timeStart = QTime(int(record.UInt(at, 1) % 24), int(record.UInt(at + 1, 1) % 60));
                const uint32_t stopHour = record.UInt(at + 2, 1);
                period.timeStop = stopHour >= kEndHour ? kEndOfDay
                                                       : QTime(int(stopHour), int(record.UInt(at + 3, 1) % 60));
                period.type = EditorType(uint8_t(record.UInt(at + 4, 1)), localRecorder);
            }
            periods.push_back(period);
        }
    }
}

ScheduleWeek ToWeek(const RecordView& days, const Rows& dayRows, const RecordView* holiday, const Rows& holidayRows,
                    bool localRecorder)
{
    ScheduleWeek week;
    ToWeek(days, dayRows, 0, localRecorder, week);
    if (holiday)
        ToWeek(*holiday, holidayRows, kHolidayRow, localRecorder, week);
    return week;
}

void FromWeek(const ScheduleWeek& week, int first, const Rows& rows, CodeOf code, RecordView record)
{
    for (int row = 0; row < rows.count; ++row) {
        ClearRow(rows, row, record);
        record.SetUInt(Flag(rows, row), rows.flagWidth, 0);
        const std::vector<ScheduleData> periods = week.value(first + row);
        for (size_t i = 0; i < periods.size() && i < size_t(kSegments); ++i) {
            const ScheduleData& period = periods[i];
            const size_t at = Segment(rows, row, int(i));
            record.SetUInt(at, 1, uint32_t(period.timeStart.hour()));
            record.SetUInt(at + 1, 1, uint32_t(period.timeStart.minute()));
            const bool endOfDay = period.timeStop == kEndOfDay;
            record.SetUInt(at + 2, 1, endOfDay ? kEndHour : uint32_t(period.timeStop.hour()));
            record.SetUInt(at + 3, 1, endOfDay ? 0 : uint32_t(period.timeStop.minute()));
            record.SetUInt(at + 4, 1, code(period.type));
        }
    }
}

void SetAllDay(const Rows& rows, RecordView record)
{
    for (int row = 0; row < rows.count; ++row) {
        ClearRow(rows, row, record);
        record.SetUInt(Flag(rows, row), rows.flagWidth, 1);
    }
}

std::unique_ptr<ScheduleWidget> MakeEditor(int kind, bool holidays, QWidget* parent, bool other, uint16_t deviceType)
{
    auto editor = std::make_unique<ScheduleWidget>(
        ScheduleWidget::Options(ScheduleWidget::Option(int(ScheduleWidget::SelectUse) | kind)), holidays, parent,
        other);
    if (Zelvio::CDeviceAbilityMgr().IsIPDevice(deviceType))
        editor->SetMaxItemNum(4);
    return editor;
}

void SetScheduleText(QComboBox* box, const QString& text)
{
    box->clear();
    box->addItem(text);
    box->setToolTip(text);
}

QString TemplateName(const ScheduleWidget& editor, const ScheduleWeek& week)
{
    return editor.GetTempTextByIndex(editor.CompareRecordParameters(week) % kTemplates);
}

}  // namespace StreamScheduleHandOver
