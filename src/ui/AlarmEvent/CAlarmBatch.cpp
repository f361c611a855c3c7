#include "CAlarmBatch.h"

bool CAlarmBatch::Add(std::unique_ptr<CAlarmInfoEvent> event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(std::move(event));
    if (m_bTurnAsked)
        return false;
    m_bTurnAsked = true;
    return true;
}

CAlarmBatch::Events CAlarmBatch::Take()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bTurnAsked = false;
    Events taken;
    taken.swap(m_events);
    return taken;
}
