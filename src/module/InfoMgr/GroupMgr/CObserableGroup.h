#pragma once

#include "Public/CBaseErrorCode.h"
#include "Public/CHandle.h"
#include "Public/CStateObservable.h"

#include <atomic>
#include <vector>

namespace Zelvio {

class CStream;

struct GroupStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_STREAMS_ADDED = 1,
        STATE_STREAMS_REMOVED = 2,
        STATE_NAME_CHANGED = 3,
        STATE_ORDER_CHANGED = 4,
    };
};

// A group's observer list with the state code under way and, while streams
// are being announced, the list of the new ones.
class CObserableGroup : public CStateObservable<GroupStates>, public CBaseErrorCode {
public:
    using CStateObservable::NotifyObservers;
    void NotifyObservers(StateType state, const std::vector<CHandle<CStream>>& newStreams);

    // Only during a notification of state 1; null otherwise.
    const std::vector<CHandle<CStream>>* GetNewStreams() const { return m_newStreams.load(); }

private:
    std::atomic<const std::vector<CHandle<CStream>>*> m_newStreams { nullptr };
};

}  // namespace Zelvio
