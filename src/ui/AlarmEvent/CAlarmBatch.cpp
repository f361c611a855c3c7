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

void CAlarmBatch::Take(Events& events)
{
    // Released before the lock: an event's copy goes back to its pool.
    events.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bTurnAsked = false;
    events.swap(m_events);
}
