#include "CAlarmBatch.h"

#include <algorithm>
#include <iterator>

CAlarmBatch::CAlarmBatch(size_t keep) : m_keep(keep) {}

bool CAlarmBatch::Add(std::unique_ptr<CAlarmInfoEvent> event)
{
    // Released after the lock, on the thread that made it.
    std::unique_ptr<CAlarmInfoEvent> pushedOut;
    const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastAdded = now;
    if (!event->IsRaisedAlarm()) {
        CloseRun();
        m_events.push_back(std::move(event));
        m_runStart = m_events.size();
    } else if (m_keep == 0 || m_events.size() - m_runStart < m_keep) {
        m_events.push_back(std::move(event));
    } else {
        std::unique_ptr<CAlarmInfoEvent>& oldest = m_events[m_runStart + m_ringHead];
        pushedOut = std::move(oldest);
        oldest = std::move(event);
        m_ringHead = (m_ringHead + 1) % m_keep;
        ++m_pushedOut;
    }
    if (m_bTurnAsked)
        return false;
    m_bTurnAsked = true;
    return true;
}

void CAlarmBatch::CloseRun()
{
    if (m_pushedOut > 0) {
        const auto run = m_events.begin() + std::ptrdiff_t(m_runStart);
        std::rotate(run, run + std::ptrdiff_t(m_ringHead), m_events.end());
        m_events.insert(m_events.begin() + std::ptrdiff_t(m_runStart), CAlarmInfoEvent::PushedOut(m_pushedOut));
    }
    m_pushedOut = 0;
    m_ringHead = 0;
}

void CAlarmBatch::Take(Events& events)
{
    // Released before the lock: an event's copy goes back to its pool.
    events.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseRun();
    m_runStart = 0;
    m_bTurnAsked = false;
    events.swap(m_events);
}

std::chrono::steady_clock::time_point CAlarmBatch::LastAdded()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastAdded;
}
