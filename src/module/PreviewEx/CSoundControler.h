#pragma once

#include "CObservableSoundControler.h"

#include <zorp/Zorp.h>

#include <cstdint>

namespace Zelvio {

class CObserver;

// Which player port plays its sound: one at a time in the whole program,
// with one volume for all. The owner is registered as an observer while it
// owns the sound and hears state 3 when it loses it.
class CSoundControler : public CObservableSoundControler {
public:
    bool OpenSound(int32_t port, CObserver* observer);
    bool CloseSound(CObserver* observer);
    bool IsSoundOpened(CObserver* observer);
    // A given observer is not told of its own change and stays registered.
    void SetVolume(uint16_t volume, CObserver* observer);
    uint16_t GetVolume();

    // Why the last OpenSound failed: the source (0 own, 5 player) and code.
    uint32_t m_uiLastErrorSource = 0;
    uint32_t m_uiLastErrorCode = 0;

private:
    // Takes the sound from its owner; the player's answer.
    bool CloseOwned();

    int32_t m_bOpened = 0;
    CObserver* m_pOwner = nullptr;
    uint16_t m_usVolume = 0x7FFF;
    int32_t m_iPort = -1;
    ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
