#pragma once

#include "CHandleException.h"
#include "CHandleReaders.h"
#include "CObservable.h"
#include "CObserver.h"
#include "CPoolAllocator.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Zelvio {

// The way code outside a manager holds a business object. Copies share one
// link; when the manager relinks its handle to nothing before it deletes the
// object, every copy becomes empty and a use throws instead of touching freed
// memory. Every use is a scoped read of the object: the relink to nothing
// waits until no other thread is inside such a read, so the object cannot go
// while it is used. The link observes its target and passes its
// notifications on. A handle made empty has no link until it is first
// linked, since most of the model's handles (a channel's recorder, a camera's
// server) stay empty: two such handles are equal, and copies taken before the
// first link stay empty.
template <class T>
class CHandle {
public:
    class CLink : public CObservable, public CObserver {
    public:
        CLink() = default;
        // The bases unregister from the target and from the link's observers.
        ~CLink() override = default;
        void Update() override { NotifyObservers(); }

        // A read counts itself in, then looks at the flag; the owner sets the
        // flag, then waits for the count: in one order of all four, either
        // the read sees the flag or the owner sees the read. A read takes
        // the slot's mutex only to wake an owner that waits.
        std::atomic<T*> m_target{nullptr};
        std::atomic<int> m_readers{0};
        std::atomic<bool> m_empty{true};
        std::atomic<int> m_waiters{0};
        // Under the link's slot of CHandleReaders.
        bool m_observe = false;
    };

    // A read of the handle's object. While it lives the owner cannot delete
    // the object; keep it no longer than the use (handle->Call() keeps it for
    // the one expression).
    class CScopedRead {
    public:
        CScopedRead(CScopedRead&& other) noexcept : m_link(std::move(other.m_link)), m_target(other.m_target)
        {
            other.m_target = nullptr;
        }
        CScopedRead(const CScopedRead&) = delete;
        CScopedRead& operator=(const CScopedRead&) = delete;
        CScopedRead& operator=(CScopedRead&&) = delete;
        ~CScopedRead()
        {
            if (!m_link)
                return;
            CHandleReaders::RemoveOwn(m_link.get());
            Leave(*m_link);
        }

        T* operator->() const { return m_target; }
        T& operator*() const { return *m_target; }
        T* get() const { return m_target; }

    private:
        friend class CHandle;
        explicit CScopedRead(std::shared_ptr<CLink> link) : m_link(std::move(link))
        {
            if (!m_link)
                throw CGeneralHandleException<T>("empty Handle cannot be dereferenced");
            m_link->m_readers.fetch_add(1);
            if (!m_link->m_empty.load())
                m_target = m_link->m_target.load();
            if (!m_target) {
                Leave(*m_link);
                m_link.reset();
                throw CGeneralHandleException<T>("empty Handle cannot be dereferenced");
            }
            CHandleReaders::AddOwn(m_link.get());
        }

        static void Leave(CLink& link)
        {
            link.m_readers.fetch_sub(1);
            if (link.m_waiters.load() == 0)
                return;
            // Held between the owner's look at the count and its wait, so
            // the wake cannot fall between them.
            CHandleReaders::Slot& slot = CHandleReaders::SlotFor(&link);
            {
                std::lock_guard<std::mutex> lock(slot.mutex);
            }
            slot.released.notify_all();
        }

        std::shared_ptr<CLink> m_link;
        T* m_target = nullptr;
    };

    CHandle() = default;

    CHandle(T* object, bool observe) : m_link(std::allocate_shared<CLink>(CPoolAllocator<CLink>()))
    {
        Relink(object, observe);
    }

    CHandle(const CHandle& other) : m_link(other.SharedLink()) {}

    CHandle& operator=(const CHandle& other)
    {
        if (this != &other) {
            std::shared_ptr<CLink> link = other.SharedLink();
            {
                CHandleReaders::LinkGuard guard(this);
                m_link.swap(link);
            }
            // The old link goes outside the guard: it leaves its observers.
        }
        return *this;
    }

    ~CHandle() = default;

    CScopedRead operator->() const { return CurrentLink(); }

    // The object for as long as the result lives; throws
    // CGeneralHandleException<T> when empty.
    CScopedRead CurrentLink() const { return CScopedRead(SharedLink()); }

    // Looked at under the handle's guard, which keeps its link: no count of
    // the link changes for a look.
    bool Empty() const
    {
        CHandleReaders::LinkGuard guard(this);
        const CLink* link = m_link.get();
        return !link || link->m_empty.load() || !link->m_target.load();
    }

    // Handles are equal when they share one link.
    bool operator==(const CHandle& other) const { return LinkAddress() == other.LinkAddress(); }
    bool operator!=(const CHandle& other) const { return !(*this == other); }

    // The link, for those that observe it (a group observing its devices);
    // null while the handle was never linked.
    CObservable* GetLinkObservable() const { return LinkAddress(); }

protected:
    // Retargets the shared link, so every copy follows, and notifies the
    // link's observers unless nothing changed. Relinking to nothing waits
    // until no other thread reads the old object.
    void Relink(T* object, bool observe)
    {
        std::shared_ptr<CLink> link = SharedLink();
        if (!link) {
            if (!object)
                return;
            // Another thread may link it first; an unused fresh link goes
            // after the guard.
            std::shared_ptr<CLink> fresh = std::allocate_shared<CLink>(CPoolAllocator<CLink>());
            CHandleReaders::LinkGuard guard(this);
            if (!m_link)
                m_link = fresh;
            link = m_link;
        }
        CHandleReaders::Slot& slot = CHandleReaders::SlotFor(link.get());
        T* oldTarget;
        bool oldObserve;
        {
            std::unique_lock<std::mutex> lock(slot.mutex);
            oldTarget = link->m_target.load();
            oldObserve = link->m_observe;
            if (!object) {
                link->m_empty.store(true);
                const int own = CHandleReaders::OwnCount(link.get());
                link->m_waiters.fetch_add(1);
                slot.released.wait(lock, [&] { return link->m_readers.load() <= own; });
                link->m_waiters.fetch_sub(1);
            }
        }
        if (object == oldTarget && observe == oldObserve)
            return;
        if (oldTarget && oldObserve)
            link->UnregisterWith(oldTarget);
        {
            std::lock_guard<std::mutex> lock(slot.mutex);
            link->m_target.store(object);
            link->m_observe = observe;
            if (object)
                link->m_empty.store(false);
        }
        if (object && observe)
            link->RegisterWith(object);
        link->NotifyObservers();
    }

    // The object without a read, for its owner alone.
    T* OwnedTarget() const
    {
        std::shared_ptr<CLink> link = SharedLink();
        return !link || link->m_empty.load() ? nullptr : link->m_target.load();
    }

private:
    std::shared_ptr<CLink> SharedLink() const
    {
        CHandleReaders::LinkGuard guard(this);
        return m_link;
    }

    // Only to compare or to hand to an observer the caller keeps linked.
    CLink* LinkAddress() const
    {
        CHandleReaders::LinkGuard guard(this);
        return m_link.get();
    }

    // Copied and replaced under the handle's guard only.
    std::shared_ptr<CLink> m_link;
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

    // Empties every copy once no other thread reads the object and hands the
    // object to its owner to delete; throws when already empty.
    T* Unlink(bool observe)
    {
        T* object = this->OwnedTarget();
        if (!object)
            throw CGeneralHandleException<T>("empty Handle cannot be dereferenced");
        this->Relink(nullptr, observe);
        return object;
    }
};

// How an owner deletes an object of its own: the handle empties first, once
// nobody reads the object, so no copy reaches it while it goes.
template <class T>
void DestroyLinked(CRelinkableHandle<T>& handle)
{
    delete handle.Unlink(false);
}

template <class List>
void DestroyAllLinked(List& handles)
{
    for (auto& handle : handles)
        DestroyLinked(handle);
}

}  // namespace Zelvio
