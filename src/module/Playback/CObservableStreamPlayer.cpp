/*
 * Sets the state code and the thread id under the notify lock, then runs the observers through
 * CObservable.
 */
#include "CObservableStreamPlayer.h"

#include "Public/CScopedValue.h"

namespace Zelvio {

void CObservableStreamPlayer::NotifyObservers(StateType state)
{
    ZORP_Guard lock(m_notifyMutex);
    CScopedValue<StateType> shown(m_state, state, StateNone);
    CScopedValue<uint32_t> thread(m_threadId, ZORP_Thread_GetSelfId(), 0);
    CObservable::NotifyObservers();
}

}  // namespace Zelvio
