#include "CObserver.h"

#include "CObservable.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace Zelvio {

CObserver::CObserver() = default;

CObserver::CObserver(const CObserver& other)
{
    std::vector<CObservable*> observed;
    {
        std::shared_lock<CSlimSharedMutex> lock(other.m_mutex);
        observed.assign(other.m_observed.begin(), other.m_observed.end());
    }
    for (CObservable* observable : observed)
        RegisterWith(observable);
}

CObserver& CObserver::operator=(const CObserver& other)
{
    if (this == &other)
        return *this;
    std::vector<CObservable*> observed;
    {
        std::shared_lock<CSlimSharedMutex> lock(other.m_mutex);
        observed.assign(other.m_observed.begin(), other.m_observed.end());
    }
    std::unique_lock<CSlimSharedMutex> lock(m_mutex);
    for (CObservable* observable : m_observed)
        observable->UnregisterObserver(this);
    m_observed.clear();
    for (CObservable* observable : observed) {
        m_observed.push_back(observable);
        observable->RegisterObserver(this);
    }
    return *this;
}

void CObserver::UnregisterAll()
{
    std::unique_lock<CSlimSharedMutex> lock(m_mutex);
    for (CObservable* observable : m_observed)
        observable->UnregisterObserver(this);
    m_observed.clear();
}

CObserver::~CObserver()
{
    UnregisterAll();
}

void CObserver::RegisterWith(CObservable* observable)
{
    if (!observable)
        return;
    std::unique_lock<CSlimSharedMutex> lock(m_mutex);
    m_observed.push_back(observable);
    observable->RegisterObserver(this);
}

void CObserver::UnregisterWith(CObservable* observable)
{
    if (!observable)
        return;
    std::unique_lock<CSlimSharedMutex> lock(m_mutex);
    auto it = std::find(m_observed.begin(), m_observed.end(), observable);
    if (it == m_observed.end())
        return;
    observable->UnregisterObserver(this);
    m_observed.erase(it);
}

}  // namespace Zelvio
