#include "CGroupEvent.h"

#include "Public/CHandleException.h"

namespace qZelvio {

CGroupEvent::CGroupEvent()
{
    RegisterMetaType();
}

CGroupEvent::CGroupEvent(const Zelvio::CHandle<Zelvio::CGroup>& group) : m_group(group)
{
    // Deleted between the test and the read: as if empty.
    try {
        if (!m_group.Empty())
            m_uState = uint32_t(m_group->GetState());
    } catch (const Zelvio::CHandleException&) {
    }
    RegisterMetaType();
}

void CGroupEvent::RegisterMetaType()
{
    static const int registered = [] {
        const int id = qRegisterMetaType<CGroupEvent>();
        qRegisterMetaType<CGroupEvent>("CGroupEvent");
        return id;
    }();
    Q_UNUSED(registered);
}

}  // namespace qZelvio
