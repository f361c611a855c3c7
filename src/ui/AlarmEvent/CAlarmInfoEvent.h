#pragma once

#include "Event/EventTypes.h"

#include <QEvent>

namespace Zelvio {
class CAlarmInfo;
}

// Carries an alarm from the alarm centre's thread to the alarm list: 1000
// raised, 1001 finished. The event owns the copy it holds and releases it to
// its pool, also when it is dropped unhandled at exit.
class CAlarmInfoEvent : public QEvent {
public:
    static constexpr int kRaised = qZelvio::EventObject;
    static constexpr int kFinished = qZelvio::EventFinished;

    // Takes the copy.
    CAlarmInfoEvent(int type, Zelvio::CAlarmInfo* copy);
    ~CAlarmInfoEvent() override;
    CAlarmInfoEvent(const CAlarmInfoEvent&) = delete;
    CAlarmInfoEvent& operator=(const CAlarmInfoEvent&) = delete;

    const Zelvio::CAlarmInfo* GetAlarmInfo() const { return m_pInfo; }

    // Events alive now, for the leak checks of the tests.
    static int LiveCount();

private:
    Zelvio::CAlarmInfo* m_pInfo;
};
