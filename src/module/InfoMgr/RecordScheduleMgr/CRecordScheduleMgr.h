#pragma once

#include "CRecordSchedule.h"

#include "Public/CSingleton.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <vector>

namespace Zelvio {

// The 66 weekly recording schedule templates, loaded on first use and kept
// until the process ends. Only the loading is guarded: the schedule editor
// on the GUI thread is the templates' one user.
class CRecordScheduleMgr : public CSingleton<CRecordScheduleMgr> {
public:
    static constexpr unsigned long TemplateCount = 66;

    CRecordScheduleMgr();
    virtual ~CRecordScheduleMgr();

    // Throws CError(4) when the database does not hold all templates with
    // eight days each.
    void InitSchedules();
    // Null for an index past the last template.
    CRecordSchedule* GetRecordSchedule(unsigned long index);
    void GetRecordSchedule(std::vector<CRecordSchedule*>& schedules);

    // The index of the first loaded template from first on (at most count
    // of them) that matches the week, or -1: whole days with periods 0,
    // otherwise the first periods of each day.
    unsigned long MathRecordSchedule(const std::vector<std::vector<CRecordingTime>>& days, unsigned long first,
                                     unsigned long count, int periods) const;

private:
    std::vector<CRecordSchedule> m_schedules;
    std::atomic<bool> m_loaded{false};
    ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
