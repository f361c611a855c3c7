#pragma once

#include "CAlarmInfoEvent.h"

#include <deque>
#include <memory>
#include <mutex>

// The alarms that reached the alarm list since its last turn on the GUI
// thread, in arrival order. The alarm centre's threads add; the GUI thread
// takes them all at once, so a burst costs one queued call, not one per
// alarm.
class CAlarmBatch {
public:
    // In blocks of a few hundred bytes: a vector grown through a burst asks
    // for ever larger blocks, each of which makes the heap first merge the
    // burst's many small frees.
    using Events = std::deque<std::unique_ptr<CAlarmInfoEvent>>;

    // True when the batch had no turn asked for yet: the caller then asks
    // for one.
    bool Add(std::unique_ptr<CAlarmInfoEvent> event);
    // Everything added so far into events, whose earlier contents go; the
    // next Add asks for a turn again.
    void Take(Events& events);

private:
    std::mutex m_mutex;
    Events m_events;
    bool m_bTurnAsked = false;
};
