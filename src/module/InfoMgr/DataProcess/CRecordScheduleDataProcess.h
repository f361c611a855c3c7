#pragma once

#include <zorp/Zorp.h>

#include <cstdint>
#include <vector>

namespace Zelvio {

// A row of TCfg_RecordSchedule: one day of a schedule template.
struct tagRecordScheduleData {
    // The day of the row; a template has one row for each.
    enum Week : int32_t {
        Monday = 0,
        Tuesday = 1,
        Wednesday = 2,
        Thursday = 3,
        Friday = 4,
        Saturday = 5,
        Sunday = 6,
        Holiday = 7,
    };
    static constexpr unsigned int DaysOfWeek = 8;

    uint32_t LSH = static_cast<uint32_t>(-1);
    Week DayOfWeek = Monday;
    int32_t TemplateNo = -1;
};

// Table TCfg_RecordSchedule. The day rows ship with the template database.
class CRecordScheduleDataProcess {
public:
    static void DeleteByTemplateNo(unsigned int no);
    static void Update(tagRecordScheduleData& day);
    // Gives the record the new row's key.
    static void InsertInto(tagRecordScheduleData& day);
    // The template's day rows in ascending DayOfWeek.
    static void SelectByTemplateNo(std::vector<tagRecordScheduleData>& out, unsigned int no);

    static ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
