#pragma once

#include "Public/CObservable.h"

#include <atomic>

namespace Zelvio {

// A device's observer list with the state code of the notification under
// way; observers read it from Update().
class CObservableDevice : public CObservable {
public:
    enum StateType {
        STATE_NONE = 0,
        STATE_LOGIN = 1,
        STATE_BEFORE_LOGOUT = 2,
        STATE_LOGOUT = 3,
        STATE_CHANNELS_ADDED = 4,
        STATE_CHANNELS_REMOVED = 5,
        STATE_REFRESHED = 6,
        STATE_ALARMIN_RENAMED = 7,
        STATE_UPDATE_AVAILABLE = 8,
        STATE_NO_UPDATE = 9,
        STATE_UPGRADE_STARTED = 10,
    };

    CObservableDevice() = default;
    ~CObservableDevice() override = default;

    using CObservable::NotifyObservers;
    void NotifyObservers(StateType state);

    StateType GetState() const { return m_state.load(); }

private:
    std::atomic<StateType> m_state { STATE_NONE };
};

}  // namespace Zelvio
