// Long configuration writes: each reports its progress from a delivery
// thread of its own until its handle is closed.
#pragma once

#include "DeliveryThread.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace CorlinkSim {

class LongConfigs {
public:
    static LongConfigs& Instance();

    // A new handle whose thread runs work.
    int32_t Start(std::function<void()> work);
    // False for an unknown handle; returns when no callback of it can run.
    bool Close(int32_t handle);
    void CloseAll();

private:
    LongConfigs() = default;

    std::mutex m_mutex;
    std::map<int32_t, std::unique_ptr<DeliveryThread>> m_threads;
    int32_t m_next = 1;
};

}  // namespace CorlinkSim
