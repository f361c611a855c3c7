#pragma once

#include <zorp/Zorp.h>

#include <cstdint>
#include <ctime>
#include <vector>

namespace Zelvio {

// A row of TCfg_RecordingTime: one recording period of a schedule day. Only
// the local time of day of begin and end is stored.
struct tagRecordingTimeData {
    // In the numbering of the weekly schedule editor. (The enumeration
    // shares its name with a field, so it carries the suffix Enum.)
    enum RecordTypeEnum : int32_t {
        Continuous = 0,
        Event = 1,
        Command = 2,
        Motion = 3,
        Type4 = 4,
        Type5 = 5,
        Alarm = 6,
        EventAndCommand = 7,
        Other = 8,
    };

    uint32_t LSH = static_cast<uint32_t>(-1);
    time_t BeginTime = 0;
    time_t EndTime = 0;
    RecordTypeEnum RecordType = Continuous;
    uint32_t RecordScheduleLSH = static_cast<uint32_t>(-1);
};

// Table TCfg_RecordingTime; times are stored as local "%H:%M:%S" texts (a
// negative time as "00:00:00") and read back on one fixed day.
class CRecordingTimeDataProcess {
public:
    static void DeleteByScheduleLSH(unsigned int dayLSH);
    static void Delete(unsigned int lsh);
    static void Update(const tagRecordingTimeData& period);
    // Gives the record the new row's key; false when the insert failed.
    static bool InsertInto(tagRecordingTimeData& period);
    // The day's periods in ascending begin time.
    static void SelectByScheduleLSH(std::vector<tagRecordingTimeData>& out, unsigned int dayLSH);

    static ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
