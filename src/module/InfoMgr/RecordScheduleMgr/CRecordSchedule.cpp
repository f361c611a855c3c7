#include "CRecordSchedule.h"

#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "InfoMgr/DataProcess/CRecordScheduleTemplateDataProcess.h"
#include "Public/CError.h"

namespace Zelvio {

namespace {

const int kDamagedData = 4;

CRecordingTime ToPeriod(const tagRecordingTimeData& row)
{
    return CRecordingTime(static_cast<long>(row.BeginTime), static_cast<long>(row.EndTime), row.RecordType);
}

}  // namespace

CRecordSchedule::CRecordSchedule(unsigned int number, const std::string& name)
    : m_templateNo(number), m_templateName(name)
{
    CRecordScheduleDataProcess::SelectByTemplateNo(m_days, number);
    if (m_days.size() != tagRecordScheduleData::DaysOfWeek)
        throw CError(kDamagedData, "Database data abnormal, m_vsSchduleDays.size() == DaysOfWeek", 0);
    m_periods.resize(tagRecordScheduleData::DaysOfWeek);
    for (size_t i = 0; i < m_days.size(); ++i)
        CRecordingTimeDataProcess::SelectByScheduleLSH(m_periods[i], m_days[i].LSH);
}

bool CRecordSchedule::SetTemplateName(const std::string& name)
{
    if (name == m_templateName)
        return true;
    if (!CRecordScheduleTemplateDataProcess::Update(name, m_templateNo))
        return false;
    m_templateName = name;
    return true;
}

void CRecordSchedule::GetRecordingTimes(std::vector<CRecordingTime>& out, tagRecordScheduleData::Week day) const
{
    out.clear();
    if (static_cast<unsigned int>(day) >= m_periods.size())
        return;
    for (const tagRecordingTimeData& row : m_periods[day])
        out.push_back(ToPeriod(row));
}

bool CRecordSchedule::SetRecordingTimes(const std::vector<CRecordingTime>& periods, tagRecordScheduleData::Week day)
{
    if (static_cast<unsigned int>(day) >= m_periods.size())
        return false;
    return WriteDays(static_cast<size_t>(day), {periods});
}

bool CRecordSchedule::SetRecordingTimes(const std::vector<std::vector<CRecordingTime>>& days)
{
    return WriteDays(0, days);
}

bool CRecordSchedule::WriteDays(size_t first, const std::vector<std::vector<CRecordingTime>>& days)
{
    if (first + days.size() > m_periods.size())
        return false;
    std::vector<std::vector<tagRecordingTimeData>> written(days.size());
    {
        // The table's own lock before the database's, in the usual order.
        ZORP_Guard guard(CRecordingTimeDataProcess::m_mutex);
        CDBTransaction transaction;
        for (size_t i = 0; i < days.size(); ++i) {
            const uint32_t dayLSH = m_days[first + i].LSH;
            CRecordingTimeDataProcess::DeleteByScheduleLSH(dayLSH);
            for (const CRecordingTime& period : days[i]) {
                tagRecordingTimeData row;
                row.BeginTime = period.m_begin;
                row.EndTime = period.m_end;
                row.RecordType = period.m_type;
                row.RecordScheduleLSH = dayLSH;
                // A refused row dooms the transaction; it rolls back on leaving.
                if (!CRecordingTimeDataProcess::InsertInto(row))
                    return false;
                written[i].push_back(row);
            }
        }
        if (!transaction.Commit())
            return false;
    }
    for (size_t i = 0; i < days.size(); ++i)
        m_periods[first + i] = std::move(written[i]);
    return true;
}

void CRecordSchedule::DelRecordingTimes(tagRecordScheduleData::Week day)
{
    if (static_cast<unsigned int>(day) >= m_periods.size())
        return;
    CRecordingTimeDataProcess::DeleteByScheduleLSH(m_days[day].LSH);
    m_periods[day].clear();
}

bool CRecordSchedule::IsWeek(const std::vector<std::vector<CRecordingTime>>& days)
{
    return days.size() == tagRecordScheduleData::DaysOfWeek || days.size() == tagRecordScheduleData::DaysOfWeek - 1;
}

bool CRecordSchedule::Compare(const std::vector<std::vector<CRecordingTime>>& days, unsigned int periods) const
{
    if (!IsWeek(days))
        return false;
    for (size_t i = 0; i < days.size(); ++i) {
        const std::vector<tagRecordingTimeData>& own = m_periods[i];
        const std::vector<CRecordingTime>& given = days[i];
        const size_t n = own.size();
        const size_t m = given.size();
        for (size_t j = 0; j < n && j < periods; ++j) {
            if (j >= m || !(ToPeriod(own[j]) == given[j]))
                return false;
        }
        if (n < periods && n < m)
            return false;
    }
    return true;
}

bool operator==(const CRecordSchedule& schedule, const std::vector<std::vector<CRecordingTime>>& days)
{
    if (!CRecordSchedule::IsWeek(days))
        return false;
    for (size_t i = 0; i < days.size(); ++i) {
        const std::vector<tagRecordingTimeData>& own = schedule.m_periods[i];
        if (own.size() != days[i].size())
            return false;
        for (size_t j = 0; j < own.size(); ++j) {
            if (!(ToPeriod(own[j]) == days[i][j]))
                return false;
        }
    }
    return true;
}

}  // namespace Zelvio
