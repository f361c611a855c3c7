#include "CSoundControler.h"

#include "Public/CObserver.h"

#include <rendra/Rendra.h>

namespace Zelvio {

bool CSoundControler::OpenSound(int32_t port, CObserver* observer)
{
    ZORP_Guard guard(m_mutex);
    if (port < 0 || !observer) {
        m_uiLastErrorSource = 0;
        m_uiLastErrorCode = 0;
        return false;
    }
    if (m_bOpened && m_pOwner)
        CloseOwned();
    if (!Rendra4_PlaySound(port)) {
        m_uiLastErrorSource = 5;
        m_uiLastErrorCode = Rendra4_GetLastError(port);
        return false;
    }
    Rendra4_SetVolume(port, m_usVolume);
    m_pOwner = observer;
    m_iPort = port;
    observer->RegisterWith(this);
    m_bOpened = 1;
    NotifyObservers(STATE_SOUND_OPENED);
    return true;
}

bool CSoundControler::CloseOwned()
{
    const bool stopped = Rendra4_StopSound() != 0;
    m_bOpened = 0;
    // The old owner is still registered and learns that it lost the sound.
    NotifyObservers(STATE_SOUND_CLOSED);
    m_pOwner->UnregisterWith(this);
    m_pOwner = nullptr;
    m_iPort = -1;
    return stopped;
}

bool CSoundControler::CloseSound(CObserver* observer)
{
    ZORP_Guard guard(m_mutex);
    if (!m_bOpened || !observer || observer != m_pOwner)
        return true;
    return CloseOwned();
}

bool CSoundControler::IsSoundOpened(CObserver* observer)
{
    ZORP_Guard guard(m_mutex);
    return m_bOpened && observer && observer == m_pOwner;
}

void CSoundControler::SetVolume(uint16_t volume, CObserver* observer)
{
    ZORP_Guard guard(m_mutex);
    if (observer)
        observer->UnregisterWith(this);
    if (volume != m_usVolume) {
        m_usVolume = volume;
        Rendra4_SetVolume(m_iPort, volume);
        NotifyObservers(STATE_VOLUME_CHANGED);
    }
    if (observer)
        observer->RegisterWith(this);
}

uint16_t CSoundControler::GetVolume()
{
    ZORP_Guard guard(m_mutex);
    return m_usVolume;
}

}  // namespace Zelvio
