#pragma once

#include "Public/CObservable.h"
#include "Public/CScopedValue.h"

#include <atomic>

namespace Zelvio {

// A stream-media server's observer list with the state code under way.
class CObservableSMS : public CObservable {
public:
    enum StateType {
        STATE_NONE = 0,
        STATE_ADDRESS_CHANGED = 1,  // name, address or port
        STATE_PROTOCOL_CHANGED = 2,
    };

    CObservableSMS() = default;
    ~CObservableSMS() override = default;

    using CObservable::NotifyObservers;
    void NotifyObservers(StateType state)
    {
        CScopedValue<StateType> shown(m_state, state, STATE_NONE);
        CObservable::NotifyObservers();
    }

    StateType GetState() const { return m_state.load(); }

private:
    std::atomic<StateType> m_state { STATE_NONE };
};

}  // namespace Zelvio
