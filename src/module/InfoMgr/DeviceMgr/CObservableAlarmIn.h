#pragma once

#include "Public/CObservable.h"

#include <atomic>

namespace Zelvio {

// An alarm input's observer list; state 1: its linked channels changed.
class CObservableAlarmIn : public CObservable {
public:
    enum StateType { STATE_NONE = 0, STATE_CHANNELS_CHANGED = 1 };

    CObservableAlarmIn() = default;
    ~CObservableAlarmIn() override = default;

    using CObservable::NotifyObservers;
    virtual void NotifyObservers(StateType state);

    StateType GetState() const { return m_state.load(); }

private:
    std::atomic<StateType> m_state { STATE_NONE };
};

}  // namespace Zelvio
