#pragma once

#include "Public/CObservable.h"

#include <atomic>

namespace Zelvio {

// An NVR's observer list and the state code of the notification under way.
class CObservableNVR : public CObservable {
public:
    enum StateType {
        STATE_NONE = 0,
        STATE_LOGIN = 1,
        STATE_BEFORE_LOGOUT = 2,
        STATE_LOGOUT = 3,
    };

    CObservableNVR() = default;
    ~CObservableNVR() override = default;

    using CObservable::NotifyObservers;
    virtual void NotifyObservers(StateType state);

    StateType GetState() const { return m_state.load(); }

private:
    std::atomic<StateType> m_state { STATE_NONE };
};

}  // namespace Zelvio
