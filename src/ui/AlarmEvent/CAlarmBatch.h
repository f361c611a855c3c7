#pragma once

#include "CAlarmInfoEvent.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

// The alarms that reached the alarm list since its last turn on the GUI
// thread, in arrival order. The alarm centre's threads add; the GUI thread
// takes them all at once, so a burst costs one queued call, not one per
// alarm. A list that shows at most keep rows never shows a raised alarm
// that keep raised ones follow with no other between: of a run of raised
// alarms the batch keeps the last keep, and in front of them one event that
// counts those they pushed out. A burst of distinct alarms thus hands the
// GUI thread no more copies than the list can show, whatever its size.
class CAlarmBatch {
public:
    // In blocks of a few hundred bytes: a vector grown through a burst asks
    // for ever larger blocks, each of which makes the heap first merge the
    // burst's many small frees.
    using Events = std::deque<std::unique_ptr<CAlarmInfoEvent>>;

    // keep 0 keeps every alarm.
    explicit CAlarmBatch(size_t keep = 0);

    // True when the batch had no turn asked for yet: the caller then asks
    // for one.
    bool Add(std::unique_ptr<CAlarmInfoEvent> event);
    // Everything added so far into events, whose earlier contents go; the
    // next Add asks for a turn again.
    void Take(Events& events);
    // When the last alarm was added: the epoch before the first.
    std::chrono::steady_clock::time_point LastAdded();

private:
    // The run of raised alarms back in arrival order, behind the count of
    // those it pushed out; the lock is held.
    void CloseRun();

    const size_t m_keep;
    std::mutex m_mutex;
    Events m_events;
    // The raised alarms at the end of m_events since the last other event
    // start at m_runStart. Once there are keep of them they are a ring: a
    // new one takes the place of the oldest, at m_runStart + m_ringHead.
    size_t m_runStart = 0;
    size_t m_ringHead = 0;
    int m_pushedOut = 0;
    std::chrono::steady_clock::time_point m_lastAdded;
    bool m_bTurnAsked = false;
};
