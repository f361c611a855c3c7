// The logins of the stand-in: one per user id, each with a delivery thread
// of its own, and the process-wide exception callback.
#pragma once

#include "CallbackSlot.h"
#include "DeliveryThread.h"
#include "SimDevice.h"

#include <corlink/Corlink.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace CorlinkSim {

struct Session {
    int32_t userId = -1;
    DevicePtr device;
    std::atomic<bool> broken { false };
    DeliveryThread delivery;
};

using SessionPtr = std::shared_ptr<Session>;

// The login of a call that needs one, after the device's answer time; null
// with the last error set (3, 47, or 7 for a broken login).
SessionPtr Use(int32_t userId);

class Sessions {
public:
    static Sessions& Instance();

    int32_t Add(const DevicePtr& device);
    SessionPtr Find(int32_t userId) const;
    // Takes the login out of the table and waits until none of its
    // callbacks can run; false for an unknown user id.
    bool Remove(int32_t userId);
    void RemoveAll();
    size_t CountOf(const DevicePtr& device) const;
    // Breaks every login of the device: each reports 0x8000 on its own thread.
    int Break(const DevicePtr& device);

    void SetExceptionCallback(CORLINK_EXCEPTION_CALLBACK callback, void* user);
    // Reports an exception of the login on its own thread (Voice.cpp).
    bool Raise(int32_t userId, uint32_t type);

private:
    Sessions() = default;
    void Fire(uint32_t type, int32_t userId);

    mutable std::mutex m_mutex;
    std::map<int32_t, SessionPtr> m_sessions;
    int32_t m_nextUserId = 0;

    CallbackSlot<CORLINK_EXCEPTION_CALLBACK> m_callback;
};

}  // namespace CorlinkSim
