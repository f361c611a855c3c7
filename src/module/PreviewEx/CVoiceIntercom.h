#pragma once

#include "CObservableVoiceIntercom.h"
#include "Public/CBaseErrorCode.h"

#include <zorp/Zorp.h>

#include <cstdint>

namespace Zelvio {

// The one voice talk of the process (two-way audio with one device login at
// a time). Observers see state 1 started, 2 stopped, 3 broke.
class CVoiceIntercom : public CObservableVoiceIntercom, public CBaseErrorCode {
public:
    CVoiceIntercom() = default;
    ~CVoiceIntercom() override = default;

    // Talks with this login, ending a talk with another one first; true at
    // once when the talk runs already.
    bool StartVoice(int userId);
    // Stops the talk when it runs with this login; failed tells observers
    // that it broke before it stopped.
    void StopVoice(int userId, bool failed);

    // The talk handle (-1 while no talk runs) and the login of the last
    // started talk (kept after it stops).
    int32_t m_lVoiceHandle = -1;
    int32_t m_lUserID = -1;
    ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
