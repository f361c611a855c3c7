#include "CObservable.h"

#include "CError.h"
#include "CObserver.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace Zelvio {

CObservable::CObservable() = default;

CObservable::CObservable(const CObservable&) : CObservable() {}

CObservable& CObservable::operator=(const CObservable& other)
{
    if (this != &other)
        NotifyObservers();
    return *this;
}

CObservable::~CObservable()
{
    std::vector<CObserver*> observers;
    {
        std::shared_lock<CSlimSharedMutex> lock(m_mutex);
        observers.assign(m_observers.begin(), m_observers.end());
    }
    // Each observer forgets this object; that removes the entry here too.
    for (CObserver* observer : observers)
        observer->UnregisterWith(this);
}

void CObservable::RegisterObserver(CObserver* observer)
{
    if (!observer)
        return;
    std::unique_lock<CSlimSharedMutex> lock(m_mutex);
    m_observers.push_back(observer);
}

void CObservable::UnregisterObserver(CObserver* observer)
{
    std::unique_lock<CSlimSharedMutex> lock(m_mutex);
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it != m_observers.end())
        m_observers.erase(it);
}

bool CObservable::IsRegisterObserver(CObserver* observer) const
{
    std::shared_lock<CSlimSharedMutex> lock(m_mutex);
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}

void CObservable::NotifyObservers()
{
    bool failed = false;
    {
        std::shared_lock<CSlimSharedMutex> lock(m_mutex);
        for (CObserver* observer : m_observers) {
            try {
                observer->Update();
            } catch (...) {
                failed = true;
            }
        }
    }
    if (failed)
        throw CError(1, "Unknown error while notifying the observers", 0);
}

}  // namespace Zelvio
