#pragma once

#include "Event/EventTypes.h"

#include <QEvent>

#include <memory>

namespace Zelvio {
class CAlarmInfo;
}

// Carries an alarm from the alarm centre's thread to the alarm list: 1000
// raised, 1001 finished. The event owns the copy it holds and releases it to
// its pool, also when it is dropped unhandled at exit. A batch of the list
// also holds, in place of raised alarms it knows the list will never show, a
// count of them with no copy (PushedOut).
class CAlarmInfoEvent : public QEvent {
public:
    static constexpr int kRaised = qZelvio::EventObject;
    static constexpr int kFinished = qZelvio::EventFinished;

    // Takes the copy.
    CAlarmInfoEvent(int type, Zelvio::CAlarmInfo* copy);
    ~CAlarmInfoEvent() override;
    CAlarmInfoEvent(const CAlarmInfoEvent&) = delete;
    CAlarmInfoEvent& operator=(const CAlarmInfoEvent&) = delete;

    // count raised alarms, each pushed past the list's limit by the raised
    // ones that follow before any could be listed.
    static std::unique_ptr<CAlarmInfoEvent> PushedOut(int count);

    const Zelvio::CAlarmInfo* GetAlarmInfo() const { return m_pInfo; }
    // A raised alarm with its record: not a finish, not a count.
    bool IsRaisedAlarm() const { return type() == QEvent::Type(kRaised) && m_pInfo; }
    // How many raised alarms this stands for without their copies; 0 for an
    // alarm.
    int PushedOutCount() const { return m_iPushedOut; }

    // Events alive now, for the leak checks of the tests.
    static int LiveCount();

private:
    Zelvio::CAlarmInfo* m_pInfo;
    int m_iPushedOut = 0;
};
