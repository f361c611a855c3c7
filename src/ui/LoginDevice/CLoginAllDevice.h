#pragma once

#include "CLoginDevice.h"

#include <memory>
#include <vector>

// The three auto-login workers of the client: devices, NVRs and decoders,
// started together at start-up and stopped before the main window goes.
class CLoginAllDevice {
public:
    CLoginAllDevice() = default;
    ~CLoginAllDevice();
    CLoginAllDevice(const CLoginAllDevice&) = delete;
    CLoginAllDevice& operator=(const CLoginAllDevice&) = delete;

    // Keeps all three workers, also one whose thread did not start.
    void LoginAll();
    void StopAll();

    const std::vector<std::unique_ptr<CLoginDevice>>& Workers() const { return m_workers; }

private:
    std::vector<std::unique_ptr<CLoginDevice>> m_workers;
};
