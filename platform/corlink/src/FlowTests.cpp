#include "FlowTests.h"

#include "SdkState.h"
#include "World.h"

using namespace CorlinkSim;

namespace CorlinkSim {

FlowTests& FlowTests::Instance()
{
    static FlowTests tests;
    return tests;
}

int32_t FlowTests::Start(const SessionPtr& session, int32_t interfaceIndex, uint32_t interval,
                         CORLINK_FLOWTEST_CALLBACK callback, void* user)
{
    auto test = std::make_shared<Test>();
    test->session = session;
    test->interfaceIndex = interfaceIndex;
    test->intervalMs = interval ? interval * 100 : 1000;
    test->callback = callback;
    test->user = user;
    test->delivery = std::make_unique<DeliveryThread>();
    int32_t handle;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        handle = m_nextHandle++;
        m_tests[handle] = test;
    }
    // The pump holds the test weakly: a stopped test's thread must not keep it.
    std::weak_ptr<Test> weak = test;
    test->delivery->SetPump([this, handle, weak]() {
        std::shared_ptr<Test> running = weak.lock();
        if (!running)
            return DeliveryThread::Clock::time_point::max();
        return Report(handle, running);
    });
    return handle;
}

DeliveryThread::Clock::time_point FlowTests::Report(int32_t handle, const std::shared_ptr<Test>& test)
{
    CORLINK_DEVICE_FLOW_RECORD record {};
    record.size = sizeof(record);
    bool loggedIn = !test->session->broken && Sessions::Instance().Find(test->session->userId) == test->session;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        const SimDevice& device = *test->session->device;
        auto rates = device.flowRates.find(test->interfaceIndex);
        if (rates != device.flowRates.end()) {
            record.sendRate = rates->second.first;
            record.receiveRate = rates->second.second;
        } else {
            // Each interface carries a load of its own.
            uint32_t index = test->interfaceIndex == CORLINK_FLOW_BONDED_INTERFACE ? 2 : uint32_t(test->interfaceIndex);
            record.sendRate = 2816 + 512 * index;
            record.receiveRate = 384 + 128 * index;
        }
    }
    // A device that is gone sends nothing more, but the handle stays until stopped.
    if (loggedIn)
        test->callback(handle, &record, test->user);
    uint32_t period;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        period = m_periodMs ? m_periodMs : test->intervalMs;
    }
    return DeliveryThread::Clock::now() + std::chrono::milliseconds(period);
}

bool FlowTests::Stop(int32_t handle)
{
    std::shared_ptr<Test> test;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_tests.find(handle);
        if (found == m_tests.end())
            return false;
        test = found->second;
        m_tests.erase(found);
    }
    test->delivery->Stop();
    return true;
}

size_t FlowTests::Count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tests.size();
}

std::vector<int32_t> FlowTests::Interfaces(const DevicePtr& device) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<int32_t> interfaces;
    for (const auto& entry : m_tests) {
        if (entry.second->session->device == device)
            interfaces.push_back(entry.second->interfaceIndex);
    }
    return interfaces;
}

void FlowTests::SetPeriod(uint32_t milliseconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_periodMs = milliseconds;
}

void FlowTests::StopAll()
{
    std::map<int32_t, std::shared_ptr<Test>> tests;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        tests.swap(m_tests);
    }
    for (auto& entry : tests)
        entry.second->delivery->Stop();
}

void FlowTests::Reset()
{
    StopAll();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_periodMs = 0;
}

}  // namespace CorlinkSim

int32_t CORLINK_StartNetworkFlowTest(int32_t userId, const CORLINK_FLOW_TEST_PARAM* param,
                                     CORLINK_FLOWTEST_CALLBACK callback, void* user)
{
    CountCall(__func__);
    LogCall(__func__, 0, param ? param->interfaceIndex : -1, sizeof(CORLINK_FLOW_TEST_PARAM));
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    if (!param || !callback) {
        Fail(17);
        return -1;
    }
    uint8_t interfaces = 1;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        const SimDevice& device = *session->device;
        if (uint32_t error = device.CallError(__func__)) {
            Fail(error);
            return -1;
        }
        interfaces = device.netInterfaces;
        bool known = param->interfaceIndex == CORLINK_FLOW_BONDED_INTERFACE
            ? device.bonding
            : param->interfaceIndex >= 0 && param->interfaceIndex < int32_t(interfaces);
        if (!known) {
            Fail(17);
            return -1;
        }
    }
    int32_t handle = FlowTests::Instance().Start(session, param->interfaceIndex, param->interval, callback, user);
    Succeed();
    return handle;
}

int CORLINK_StopNetworkFlowTest(int32_t flowHandle)
{
    CountCall(__func__);
    if (!FlowTests::Instance().Stop(flowHandle))
        return Fail(12);
    Succeed();
    return 1;
}
