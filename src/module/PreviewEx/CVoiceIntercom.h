#pragma once

#include "Public/CBaseErrorCode.h"
#include "Public/CObservable.h"

#include <zorp/Zorp.h>

#include <cstdint>

namespace Zelvio {

// The one voice talk of the process (two-way audio with one device login at
// a time). Observers see state 1 started, 2 stopped, 3 broke.
class CVoiceIntercom : public CObservable, public CBaseErrorCode {
public:
    enum StateType { STATE_NONE = 0, STATE_STARTED = 1, STATE_STOPPED = 2, STATE_BROKEN = 3 };

    CVoiceIntercom() = default;
    ~CVoiceIntercom() override = default;

    // Stops the talk when it runs with this login; failed tells observers
    // that it broke before it stopped.
    void StopVoice(int userId, bool failed);

    StateType GetState() const { return m_state; }

    // The talk handle (-1 while no talk runs) and the login it talks with.
    int32_t m_lVoiceHandle = -1;
    int32_t m_lUserID = -1;
    ZORP_Mutex m_mutex;

private:
    void Notify(StateType state);

    StateType m_state = STATE_NONE;
};

}  // namespace Zelvio
