#pragma once

#include "CHandleException.h"
#include "CObservable.h"
#include "CObserver.h"

#include <zorp/Zorp.h>

#include <memory>

namespace Zelvio {

// The way code outside a manager holds a business object. Copies share one
// link; when the manager relinks its handle to nothing before it deletes the
// object, every copy becomes empty and a use throws instead of touching freed
// memory. The link observes its target and passes its notifications on. A
// handle made empty has no link until it is first linked, since most of the
// model's handles (a channel's recorder, a camera's server) stay empty: two
// such handles are equal, and copies taken before the first link stay empty.
template <class T>
class CHandle {
public:
    class CLink : public CObservable, public CObserver {
    public:
        CLink() = default;
        // The bases unregister from the target and from the link's observers.
        ~CLink() override = default;
        void Update() override { NotifyObservers(); }

        bool m_empty = true;
        ZORP_Mutex m_mutex;
        T* m_target = nullptr;
        bool m_observe = false;
    };

    CHandle() = default;

    CHandle(T* object, bool observe) : m_link(std::make_shared<CLink>())
    {
        Relink(object, observe);
    }

    CHandle(const CHandle& other) : m_link(other.SharedLink()) {}

    CHandle& operator=(const CHandle& other)
    {
        if (this != &other) {
            std::shared_ptr<CLink> link = other.SharedLink();
            ZORP_Guard guard(m_mutex);
            m_link.swap(link);
        }
        return *this;
    }

    ~CHandle() = default;

    T* operator->() const { return CurrentLink(); }

    // The raw object; throws CGeneralHandleException<T> when empty.
    T* CurrentLink() const
    {
        ZORP_Guard guard(m_mutex);
        if (!m_link)
            throw CGeneralHandleException<T>("empty Handle cannot be dereferenced");
        ZORP_Guard linkGuard(m_link->m_mutex);
        if (m_link->m_empty || !m_link->m_target)
            throw CGeneralHandleException<T>("empty Handle cannot be dereferenced");
        return m_link->m_target;
    }

    bool Empty() const
    {
        ZORP_Guard guard(m_mutex);
        if (!m_link)
            return true;
        ZORP_Guard linkGuard(m_link->m_mutex);
        return m_link->m_empty || !m_link->m_target;
    }

    // Handles are equal when they share one link.
    bool operator==(const CHandle& other) const { return m_link == other.m_link; }
    bool operator!=(const CHandle& other) const { return !(*this == other); }

    // The link, for those that observe it (a group observing its devices);
    // null while the handle was never linked.
    CObservable* GetLinkObservable() const
    {
        ZORP_Guard guard(m_mutex);
        return m_link.get();
    }

protected:
    // Retargets the shared link, so every copy follows, and notifies the
    // link's observers unless nothing changed.
    void Relink(T* object, bool observe)
    {
        ZORP_Guard guard(m_mutex);
        if (!m_link) {
            if (!object)
                return;
            m_link = std::make_shared<CLink>();
        }
        CLink& link = *m_link;
        if (!object) {
            ZORP_Guard linkGuard(link.m_mutex);
            link.m_empty = true;
        }
        T* oldTarget;
        bool oldObserve;
        {
            ZORP_Guard linkGuard(link.m_mutex);
            oldTarget = link.m_target;
            oldObserve = link.m_observe;
        }
        if (object == oldTarget && observe == oldObserve)
            return;
        if (oldTarget && oldObserve)
            link.UnregisterWith(oldTarget);
        {
            ZORP_Guard linkGuard(link.m_mutex);
            link.m_target = object;
            link.m_observe = observe;
            if (object)
                link.m_empty = false;
        }
        if (object && observe)
            link.RegisterWith(object);
        link.NotifyObservers();
    }

private:
    std::shared_ptr<CLink> SharedLink() const
    {
        ZORP_Guard guard(m_mutex);
        return m_link;
    }

    std::shared_ptr<CLink> m_link;
    mutable ZORP_Mutex m_mutex;
};

// The managers' handle: the only kind that can change its target.
template <class T>
class CRelinkableHandle : public CHandle<T> {
public:
    using CHandle<T>::CHandle;
    CRelinkableHandle() = default;
    CRelinkableHandle(const CHandle<T>& other) : CHandle<T>(other) {}
    CRelinkableHandle(const CRelinkableHandle& other) = default;
    CRelinkableHandle& operator=(const CRelinkableHandle& other)
    {
        CHandle<T>::operator=(other);
        return *this;
    }

    void LinkTo(T* object, bool observe) { this->Relink(object, observe); }
};

// How an owner deletes an object of its own: the handle empties first, so no
// copy reaches the object while it goes.
template <class T>
void DestroyLinked(CRelinkableHandle<T>& handle)
{
    T* object = handle.CurrentLink();
    handle.LinkTo(nullptr, false);
    delete object;
}

template <class List>
void DestroyAllLinked(List& handles)
{
    for (auto& handle : handles)
        DestroyLinked(handle);
}

}  // namespace Zelvio
