#pragma once

#include "ScheduleTimeItem.h"

#include <QMap>
#include <QTime>

#include <vector>

// One segment of a schedule week: minute-resolution start and stop times,
// stop 23:59:59 at the end of the day, and the segment type.
struct ScheduleData {
    QTime timeStart;
    QTime timeStop;
    ScheduleTimeItem::ScheduleItemType type = ScheduleTimeItem::Continuous;
};

inline bool operator==(const ScheduleData& left, const ScheduleData& right)
{
    return left.timeStart == right.timeStart && left.timeStop == right.timeStop && left.type == right.type;
}

inline bool operator!=(const ScheduleData& left, const ScheduleData& right)
{
    return !(left == right);
}

// A week of segments by row: 0 Monday ... 6 Sunday, 7 holiday.
typedef QMap<int, std::vector<ScheduleData>> ScheduleWeek;
