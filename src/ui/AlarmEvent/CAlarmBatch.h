#pragma once

#include "CAlarmInfoEvent.h"

#include <memory>
#include <mutex>
#include <vector>

// The alarms that reached the alarm list since its last turn on the GUI
// thread, in arrival order. The alarm centre's threads add; the GUI thread
// takes them all at once, so a burst costs one queued call, not one per
// alarm.
class CAlarmBatch {
public:
    using Events = std::vector<std::unique_ptr<CAlarmInfoEvent>>;

    // True when the batch had no turn asked for yet: the caller then asks
    // for one.
    bool Add(std::unique_ptr<CAlarmInfoEvent> event);
    // Everything added so far into events, whose earlier contents go; the
    // next Add asks for a turn again. The batch keeps the room of the
    // vector it is given, so a burst's adds do not grow a new one each turn.
    void Take(Events& events);

private:
    std::mutex m_mutex;
    Events m_events;
    bool m_bTurnAsked = false;
};
