#pragma once

#include "EventTypes.h"

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CHandle.h"

#include <QMetaType>

#include <cstdint>

namespace qZelvio {

// A device's state change, built inside the device observer's Update (on the
// notifying thread, where the state code is the one being notified) and
// carried by a queued signal as `const CDeviceEvent&`. A plain value: the
// queued connection copies it through its meta-type. The handle shares the
// link to the device, so a receiver tests it before use.
class CDeviceEvent {
public:
    static constexpr int kType = EventObject;

    CDeviceEvent();
    // Reads the device's current state code; an empty handle throws
    // CGeneralHandleException<CDevice>.
    explicit CDeviceEvent(const Zelvio::CHandle<Zelvio::CDevice>& device);
    CDeviceEvent(const CDeviceEvent& other) = default;
    CDeviceEvent& operator=(const CDeviceEvent& other) = default;
    virtual ~CDeviceEvent() = default;

    int type() const { return kType; }
    uint32_t GetState() const { return m_uState; }
    const Zelvio::CHandle<Zelvio::CDevice>& GetDevice() const { return m_device; }
    // Another device; the state code stays.
    void SetDevice(const Zelvio::CHandle<Zelvio::CDevice>& device) { m_device = device; }

    static void RegisterMetaType();

private:
    uint32_t m_uState = 0;
    Zelvio::CHandle<Zelvio::CDevice> m_device;
};

}  // namespace qZelvio

Q_DECLARE_METATYPE(qZelvio::CDeviceEvent)
