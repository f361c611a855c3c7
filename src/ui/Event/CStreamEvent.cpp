#include "CStreamEvent.h"

#include "Public/CHandleException.h"

namespace qZelvio {

CStreamEvent::CStreamEvent()
{
    RegisterMetaType();
}

CStreamEvent::CStreamEvent(const Zelvio::CHandle<Zelvio::CStream>& stream) : m_stream(stream)
{
    // Deleted between the test and the read: as if empty.
    try {
        if (!m_stream.Empty())
            m_uState = uint32_t(m_stream->GetState());
    } catch (const Zelvio::CHandleException&) {
    }
    RegisterMetaType();
}

void CStreamEvent::RegisterMetaType()
{
    static const int registered = [] {
        const int id = qRegisterMetaType<CStreamEvent>();
        qRegisterMetaType<CStreamEvent>("CStreamEvent");
        return id;
    }();
    Q_UNUSED(registered);
}

}  // namespace qZelvio
