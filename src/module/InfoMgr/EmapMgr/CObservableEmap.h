#pragma once

#include "Public/CBaseErrorCode.h"
#include "Public/CHandle.h"
#include "Public/CStateObservable.h"

#include <atomic>

namespace Zelvio {

class CHotSpot;
class CHotZone;

struct EmapStates {
    enum StateType {
        STATE_NONE = 0,
        STATE_NAME_CHANGED = 1,
        STATE_HOTSPOT_ADDED = 2,
        STATE_HOTSPOT_REMOVED = 3,
        STATE_HOTZONE_ADDED = 4,
        STATE_HOTZONE_REMOVED = 5,
    };
};

// An e-map's observer list with the state under way and, while a hotspot or
// hot zone is being announced, its handle.
class CObservableEmap : public CStateObservable<EmapStates>, public CBaseErrorCode {
public:
    using CStateObservable::NotifyObservers;
    void NotifyObservers(StateType state, const CHandle<CHotZone>& zone);
    void NotifyObservers(StateType state, const CHandle<CHotSpot>& spot);

    // Only during a notification of state 2, or of state 4; null otherwise.
    const CHandle<CHotSpot>* GetHotSpot() const { return m_hotSpot.load(); }
    const CHandle<CHotZone>* GetHotZone() const { return m_hotZone.load(); }

private:
    std::atomic<const CHandle<CHotSpot>*> m_hotSpot { nullptr };
    std::atomic<const CHandle<CHotZone>*> m_hotZone { nullptr };
};

}  // namespace Zelvio
