#pragma once

#include "CRecordingTime.h"

#include "InfoMgr/DataProcess/CRecordScheduleDataProcess.h"
#include "InfoMgr/DataProcess/CRecordingTimeDataProcess.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// One weekly recording schedule template: eight days (Monday to Sunday and
// the holiday), each with its periods. Every change is written at once.
class CRecordSchedule {
public:
    // Loads the template's days and periods; throws CError(4) unless the
    // template has exactly eight day rows.
    CRecordSchedule(unsigned int number, const std::string& name);

    unsigned int GetTemplateNo() const { return m_templateNo; }
    const std::string& GetTemplateName() const { return m_templateName; }
    // Writes the name when it differs; false, with the old name kept, when
    // the row could not be written.
    bool SetTemplateName(const std::string& name);

    // The day's periods in stored order.
    void GetRecordingTimes(std::vector<CRecordingTime>& out, tagRecordScheduleData::Week day) const;
    // Replaces the day's periods, all or none: false, with the stored and
    // the kept periods as they were, when any row could not be written.
    bool SetRecordingTimes(const std::vector<CRecordingTime>& periods, tagRecordScheduleData::Week day);
    // The same for the first days.size() days (Monday on, at most eight) in
    // one transaction, so a template is never left with some days written.
    bool SetRecordingTimes(const std::vector<std::vector<CRecordingTime>>& days);
    void DelRecordingTimes(tagRecordScheduleData::Week day);

    // For devices that hold at most periods periods a day: the first periods
    // of each day must match; a template day with fewer must match whole.
    bool Compare(const std::vector<std::vector<CRecordingTime>>& days, unsigned int periods) const;

private:
    // Writes days[i] into day first + i; memory follows only the commit.
    bool WriteDays(size_t first, const std::vector<std::vector<CRecordingTime>>& days);
    // Days of a week: without or with the holiday.
    static bool IsWeek(const std::vector<std::vector<CRecordingTime>>& days);

    uint32_t m_templateNo;
    std::string m_templateName;
    std::vector<tagRecordScheduleData> m_days;
    std::vector<std::vector<tagRecordingTimeData>> m_periods;

    friend bool operator==(const CRecordSchedule& schedule, const std::vector<std::vector<CRecordingTime>>& days);
};

// Every given day (7 or 8 of them) equals the template's, period by period.
bool operator==(const CRecordSchedule& schedule, const std::vector<std::vector<CRecordingTime>>& days);

}  // namespace Zelvio
