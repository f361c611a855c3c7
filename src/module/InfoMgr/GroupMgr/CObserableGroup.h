#pragma once

#include "Public/CBaseErrorCode.h"
#include "Public/CHandle.h"
#include "Public/CObservable.h"

#include <atomic>
#include <vector>

namespace Zelvio {

class CStream;

// A group's observer list with the state code under way and, while streams
// are being announced, the list of the new ones.
class CObserableGroup : public CObservable, public CBaseErrorCode {
public:
    enum StateType {
        STATE_NONE = 0,
        STATE_STREAMS_ADDED = 1,
        STATE_STREAMS_REMOVED = 2,
        STATE_NAME_CHANGED = 3,
        STATE_ORDER_CHANGED = 4,
    };

    CObserableGroup() = default;
    ~CObserableGroup() override = default;

    using CObservable::NotifyObservers;
    void NotifyObservers(StateType state);
    void NotifyObservers(StateType state, const std::vector<CHandle<CStream>>& newStreams);

    StateType GetState() const { return m_state.load(); }
    // Only during a notification of state 1; null otherwise.
    const std::vector<CHandle<CStream>>* GetNewStreams() const { return m_newStreams.load(); }

private:
    std::atomic<StateType> m_state { STATE_NONE };
    std::atomic<const std::vector<CHandle<CStream>>*> m_newStreams { nullptr };
};

}  // namespace Zelvio
