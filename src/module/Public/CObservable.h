#pragma once

#include "CPointerList.h"
#include "CSlimSharedMutex.h"

namespace Zelvio {

class CObserver;

// The observer list of a business object. A notification calls every
// observer's Update() on the notifying thread.
class CObservable {
public:
    CObservable();
    // A copy has no observers: observers are never copied.
    CObservable(const CObservable& other);
    // Leaves the list alone and notifies this object's observers.
    CObservable& operator=(const CObservable& other);
    virtual ~CObservable();

    void RegisterObserver(CObserver* observer);
    void UnregisterObserver(CObserver* observer);
    bool IsRegisterObserver(CObserver* observer) const;

    // Calls every observer; one that throws does not stop the others, and
    // CError(1) is thrown once all have been called.
    void NotifyObservers();

private:
    // Most lists hold one entry: it stays inside the object.
    CPointerList<CObserver> m_observers;
    mutable CSlimSharedMutex m_mutex;
};

}  // namespace Zelvio
