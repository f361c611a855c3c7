#pragma once

#include "Public/CStateObservable.h"

#include <zorp/Zorp.h>

namespace Zelvio {

struct RemoteStreamStates {
    // The remote stream defines no states of its own.
    enum StateType { StateNone = 0 };
};

// The remote stream's observer list; a notification holds the companion's
// mutex while its state code is set.
class CObservableRemoteStream : public CStateObservable<RemoteStreamStates> {
public:
    using CStateObservable<RemoteStreamStates>::NotifyObservers;
    void NotifyObservers(StateType state) override
    {
        ZORP_Guard lock(m_notifyMutex);
        CStateObservable<RemoteStreamStates>::NotifyObservers(state);
    }

private:
    ZORP_Mutex m_notifyMutex;
};

}  // namespace Zelvio
