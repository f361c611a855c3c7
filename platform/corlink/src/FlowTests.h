// The running network flow tests of the stand-in: each reports the rates
// of its device's interface from a delivery thread of its own.
#pragma once

#include "DeliveryThread.h"
#include "Sessions.h"

#include <corlink/Corlink.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace CorlinkSim {

class FlowTests {
public:
    static FlowTests& Instance();

    // The new test's handle; reports start at once.
    int32_t Start(const SessionPtr& session, int32_t interfaceIndex, uint32_t interval,
                  CORLINK_FLOWTEST_CALLBACK callback, void* user);
    // False for a handle that runs no test; returns when no report of it can run.
    bool Stop(int32_t handle);
    size_t Count() const;
    // The interfaces the device's running tests measure, in the order they started.
    std::vector<int32_t> Interfaces(const DevicePtr& device) const;
    // Milliseconds between reports of every test, 0 for the interval's own.
    void SetPeriod(uint32_t milliseconds);
    // Stops every test (the SDK's clean-up).
    void StopAll();
    // StopAll, and the period restored.
    void Reset();

private:
    FlowTests() = default;

    struct Test {
        SessionPtr session;
        int32_t interfaceIndex = 0;
        uint32_t intervalMs = 1000;
        CORLINK_FLOWTEST_CALLBACK callback = nullptr;
        void* user = nullptr;
        std::unique_ptr<DeliveryThread> delivery;
    };
    DeliveryThread::Clock::time_point Report(int32_t handle, const std::shared_ptr<Test>& test);

    mutable std::mutex m_mutex;
    std::map<int32_t, std::shared_ptr<Test>> m_tests;
    int32_t m_nextHandle = 0;
    uint32_t m_periodMs = 0;
};

}  // namespace CorlinkSim
