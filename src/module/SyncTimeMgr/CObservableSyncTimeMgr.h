#pragma once

#include "Public/CObservable.h"

#include <atomic>

namespace Zelvio {

// The observer list of time synchronisation and the state code of the
// notification under way.
class CObservableSyncTimeMgr : public CObservable {
public:
    enum StateType {
        STATE_NONE = 0,
        // A pass has ended; the result lists hold its outcome.
        STATE_SYNC_FINISHED = 1,
    };

    CObservableSyncTimeMgr() = default;
    ~CObservableSyncTimeMgr() override = default;

    using CObservable::NotifyObservers;
    virtual void NotifyObservers(StateType state);

    StateType GetState() const { return m_state.load(); }

private:
    std::atomic<StateType> m_state{STATE_NONE};
};

}  // namespace Zelvio
