#include "CVoiceIntercom.h"

namespace Zelvio {

void CVoiceIntercom::StopVoice(int userId, bool failed)
{
    ZORP_Guard guard(m_mutex);
    if (m_lVoiceHandle == -1 || m_lUserID != userId)
        return;
    // A talk handle exists only once the talk is started through the SDK,
    // which comes with the preview engine; it is closed there too.
    m_lVoiceHandle = -1;
    if (failed)
        Notify(STATE_BROKEN);
    Notify(STATE_STOPPED);
}

void CVoiceIntercom::Notify(StateType state)
{
    m_state = state;
    NotifyObservers();
    m_state = STATE_NONE;
}

}  // namespace Zelvio
