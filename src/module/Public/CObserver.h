#pragma once

#include "CPointerList.h"
#include "CSlimSharedMutex.h"

namespace Zelvio {

class CObservable;

// Something that observes business objects. Registration keeps both lists in
// step, so destroying either side removes it from the other.
class CObserver {
public:
    CObserver();
    // The copy observes everything the original observes.
    CObserver(const CObserver& other);
    CObserver& operator=(const CObserver& other);
    virtual ~CObserver();

    // Runs on the notifying thread; it must not register or unregister with
    // the observable that is notifying it.
    virtual void Update() = 0;

    void RegisterWith(CObservable* observable);
    void UnregisterWith(CObservable* observable);
    // Stops observing everything. A derived observer calls it first in its
    // destructor: once it returns no Update() runs on it, whereas the base
    // destructor would leave a window in which a notification reaches a
    // half-destroyed object.
    void UnregisterAll();

private:
    // Most lists hold one entry: it stays inside the object.
    CPointerList<CObservable> m_observed;
    mutable CSlimSharedMutex m_mutex;
};

}  // namespace Zelvio
