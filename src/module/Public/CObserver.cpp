#include "CObserver.h"

#include "CObservable.h"

#include <algorithm>
#include <mutex>

namespace Zelvio {

CObserver::CObserver() = default;

CObserver::CObserver(const CObserver& other)
{
    std::vector<CObservable*> observed;
    {
        std::shared_lock<std::shared_mutex> lock(other.m_mutex);
        observed = other.m_observed;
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
        std::shared_lock<std::shared_mutex> lock(other.m_mutex);
        observed = other.m_observed;
    }
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    for (CObservable* observable : m_observed)
        observable->UnregisterObserver(this);
    m_observed = observed;
    for (CObservable* observable : m_observed)
        observable->RegisterObserver(this);
    return *this;
}

void CObserver::UnregisterAll()
{
    std::unique_lock<std::shared_mutex> lock(m_mutex);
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
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_observed.push_back(observable);
    observable->RegisterObserver(this);
}

void CObserver::UnregisterWith(CObservable* observable)
{
    if (!observable)
        return;
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    auto it = std::find(m_observed.begin(), m_observed.end(), observable);
    if (it == m_observed.end())
        return;
    observable->UnregisterObserver(this);
    m_observed.erase(it);
}

}  // namespace Zelvio
