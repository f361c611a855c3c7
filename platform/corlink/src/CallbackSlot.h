// A process-wide callback and the value handed to it. Replacing it waits
// until no call of the old one runs, so the caller may free what the old
// one used; from a delivery thread it does not wait (a callback that
// replaces itself cannot wait for itself).
#pragma once

#include "DeliveryThread.h"

#include <condition_variable>
#include <mutex>

namespace CorlinkSim {

template <typename Callback> class CallbackSlot {
public:
    void Set(Callback callback, void* user)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!DeliveryThread::OnDeliveryThread())
            m_idle.wait(lock, [this] { return m_running == 0; });
        m_callback = callback;
        m_user = user;
    }

    bool IsSet()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_callback != nullptr;
    }

    // Calls invoke(callback, user) outside the lock; false when none is set.
    template <typename Invoke> bool Run(Invoke&& invoke)
    {
        Callback callback;
        void* user;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            callback = m_callback;
            user = m_user;
            if (!callback)
                return false;
            ++m_running;
        }
        invoke(callback, user);
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_running;
        m_idle.notify_all();
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_idle;
    Callback m_callback = nullptr;
    void* m_user = nullptr;
    int m_running = 0;
};

}  // namespace CorlinkSim
