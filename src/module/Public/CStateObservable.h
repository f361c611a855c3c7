#pragma once

#include "CObservable.h"
#include "CScopedValue.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <cstdint>

namespace Zelvio {

// The observable companion of a business object: its observer list and the
// state code of the notification under way (0 outside one). States is a
// plain struct holding the companion's enumeration StateType, whose 0 means
// no state; the companion derives from it, so its codes read
// CObservableChannel::STATE_ENABLED and the like.
template <class States>
class CStateObservable : public CObservable, public States {
public:
    using StateType = typename States::StateType;

    using CObservable::NotifyObservers;
    virtual void NotifyObservers(StateType state)
    {
        CScopedValue<StateType> shown(m_state, state, StateType{});
        CObservable::NotifyObservers();
    }

    StateType GetState() const { return m_state.load(); }

private:
    std::atomic<StateType> m_state{StateType{}};
};

// A companion whose notifications come one at a time (they may come from
// several threads) and which shows the notifying thread's id during one, so
// an observer of several objects can tell which one is speaking.
template <class States>
class CSerialStateObservable : public CStateObservable<States> {
    using Base = CStateObservable<States>;

public:
    using typename Base::StateType;

    using Base::NotifyObservers;
    void NotifyObservers(StateType state) override
    {
        ZORP_Guard lock(m_notifyMutex);
        CScopedValue<uint32_t> thread(m_threadId, ZORP_Thread_GetSelfId(), 0);
        Base::NotifyObservers(state);
    }

    // 0 outside a notification.
    uint32_t GetNotifyThreadId() const { return m_threadId.load(); }

protected:
    // A companion's overload with values of its own holds this lock while it
    // sets them and calls NotifyObservers(state); the lock is re-entrant.
    ZORP_Mutex& NotifyMutex() { return m_notifyMutex; }

private:
    std::atomic<uint32_t> m_threadId{0};
    ZORP_Mutex m_notifyMutex;
};

}  // namespace Zelvio
