#pragma once

#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <atomic>
#include <functional>

// Hears one business object for a model through the object's link, which
// the watch's handle keeps alive: the watch knows who speaks without reading
// any list, and may be destroyed while the object is being destroyed on
// another thread. The link's own notice when it empties is the deletion.
template <class T>
class CLinkWatch : public Zelvio::CObserver {
public:
    using Handle = Zelvio::CHandle<T>;
    using Notice = std::function<void(const Handle&)>;

    CLinkWatch(const Handle& object, Notice notice) : m_handle(object), m_notice(std::move(notice))
    {
        RegisterWith(m_handle.GetLinkObservable());
    }
    ~CLinkWatch() override { UnregisterAll(); }
    CLinkWatch(const CLinkWatch&) = delete;
    CLinkWatch& operator=(const CLinkWatch&) = delete;

    // On the notifying thread.
    void Update() override
    {
        if (m_live.load())
            m_notice(m_handle);
    }
    void Silence() { m_live.store(false); }
    const Handle& Get() const { return m_handle; }

private:
    Handle m_handle;
    const Notice m_notice;
    std::atomic<bool> m_live{true};
};
