#include "CRecordScheduleMgr.h"

#include "InfoMgr/DataProcess/CRecordScheduleTemplateDataProcess.h"
#include "Public/CError.h"

#include <algorithm>

namespace Zelvio {

CRecordScheduleMgr::CRecordScheduleMgr() = default;
CRecordScheduleMgr::~CRecordScheduleMgr() = default;

void CRecordScheduleMgr::InitSchedules()
{
    if (m_loaded.load(std::memory_order_acquire))
        return;
    ZORP_Guard guard(m_mutex);
    if (m_loaded.load(std::memory_order_relaxed))
        return;
    std::vector<tagRecordScheduleTemplate> rows;
    CRecordScheduleTemplateDataProcess::SelectAll(rows);
    // A short table is a damaged database: report it as a damaged day list
    // is, rather than read past the rows.
    if (rows.size() < TemplateCount)
        throw CError(4, "Database data abnormal, template count == 66", 0);
    std::vector<CRecordSchedule> schedules;
    // Room for all, so that pointers handed out stay valid.
    schedules.reserve(TemplateCount);
    for (unsigned long i = 0; i < TemplateCount; ++i)
        schedules.emplace_back(static_cast<unsigned int>(i + 1), rows[i].Name);
    // Published only when complete, so a failed load can be tried again.
    m_schedules = std::move(schedules);
    m_loaded.store(true, std::memory_order_release);
}

CRecordSchedule* CRecordScheduleMgr::GetRecordSchedule(unsigned long index)
{
    InitSchedules();
    return index < m_schedules.size() ? &m_schedules[index] : nullptr;
}

void CRecordScheduleMgr::GetRecordSchedule(std::vector<CRecordSchedule*>& schedules)
{
    InitSchedules();
    schedules.clear();
    for (CRecordSchedule& schedule : m_schedules)
        schedules.push_back(&schedule);
}

unsigned long CRecordScheduleMgr::MathRecordSchedule(const std::vector<std::vector<CRecordingTime>>& days,
                                                     unsigned long first, unsigned long count, int periods) const
{
    if (!m_loaded.load(std::memory_order_acquire))
        return static_cast<unsigned long>(-1);
    const unsigned long size = m_schedules.size();
    const unsigned long last = first >= size ? first : first + std::min(count, size - first);
    for (unsigned long i = first; i < last; ++i) {
        const CRecordSchedule& schedule = m_schedules[i];
        bool match = periods > 0 ? schedule.Compare(days, static_cast<unsigned int>(periods)) : schedule == days;
        if (match)
            return i;
    }
    return static_cast<unsigned long>(-1);
}

}  // namespace Zelvio
