#include "CDeviceEvent.h"

namespace qZelvio {

CDeviceEvent::CDeviceEvent()
{
    RegisterMetaType();
}

CDeviceEvent::CDeviceEvent(const Zelvio::CHandle<Zelvio::CDevice>& device)
    : m_uState(uint32_t(device->GetState())), m_device(device)
{
    RegisterMetaType();
}

void CDeviceEvent::RegisterMetaType()
{
    static const int registered = [] {
        const int id = qRegisterMetaType<CDeviceEvent>();
        qRegisterMetaType<CDeviceEvent>("CDeviceEvent");
        return id;
    }();
    Q_UNUSED(registered);
}

}  // namespace qZelvio
