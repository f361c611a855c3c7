/*
 * Creates one login worker per kind and owns them until a stop, which signals all of them and then
 * joins them in a second loop; destroying the object stops whatever is left.
 */
#include "CLoginAllDevice.h"

CLoginAllDevice::~CLoginAllDevice()
{
    if (!m_workers.empty())
        StopAll();
}

void CLoginAllDevice::LoginAll()
{
    for (CLoginDevice::CDeviceType kind :
         {CLoginDevice::DEVICE_DVR, CLoginDevice::DEVICE_NVR, CLoginDevice::DEVICE_DECODER}) {
        auto worker = std::make_unique<CLoginDevice>();
        worker->LoginAll(kind);
        m_workers.push_back(std::move(worker));
    }
}

void CLoginAllDevice::StopAll()
{
    // Every worker is told first, so the three end together.
    for (auto& worker : m_workers)
        worker->RequestStop();
    for (auto& worker : m_workers)
        worker->StopLoginAll();
    m_workers.clear();
}
