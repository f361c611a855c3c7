#include "CObservableStreamPlayer.h"

namespace Zelvio {

void CObservableStreamPlayer::NotifyObservers(StateType state)
{
    ZORP_Guard lock(m_notifyMutex);
    m_state = state;
    m_threadId = ZORP_Thread_GetSelfId();
    struct Reset {
        CObservableStreamPlayer* self;
        ~Reset()
        {
            self->m_state = StateNone;
            self->m_threadId = 0;
        }
    } reset{this};
    CObservable::NotifyObservers();
}

}  // namespace Zelvio
