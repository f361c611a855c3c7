#pragma once

#include "Public/CBaseErrorCode.h"
#include "Public/CObservable.h"

#include <atomic>

namespace Zelvio {

// A channel's observer list, its state code under way and its last error.
class CObservableChannel : public CObservable, public CBaseErrorCode {
public:
    enum StateType {
        STATE_NONE = 0,
        STATE_ENABLED = 1,
        STATE_DISABLED = 2,
        STATE_BEFORE_REMOVE = 3,
        STATE_NVR_LINKED = 4,
        STATE_NVR_UNLINKED = 5,
        STATE_NVR_LOGOUT = 6,
    };

    CObservableChannel() = default;
    ~CObservableChannel() override = default;

    using CObservable::NotifyObservers;
    virtual void NotifyObservers(StateType state);

    StateType GetState() const { return m_state.load(); }

private:
    std::atomic<StateType> m_state { STATE_NONE };
};

}  // namespace Zelvio
