#include "CStreamPlayerEvent.h"

#include "Playback/CStreamPlayer.h"

namespace qZelvio {

CStreamPlayerEvent::CStreamPlayerEvent()
{
    RegisterMetaType();
}

CStreamPlayerEvent::CStreamPlayerEvent(const Zelvio::CStreamPlayer* player, unsigned int value)
    : m_uState(player ? uint32_t(player->GetState()) : 0), m_uValue(value)
{
    RegisterMetaType();
}

void CStreamPlayerEvent::RegisterMetaType()
{
    static const int registered = [] {
        const int id = qRegisterMetaType<CStreamPlayerEvent>();
        qRegisterMetaType<CStreamPlayerEvent>("CStreamPlayerEvent");
        return id;
    }();
    Q_UNUSED(registered);
}

}  // namespace qZelvio
