/*
 * Keeps a list of handlers and passes each error to them in the order they were added. The handler
 * mutex is held for the whole delivery, so adding or removing on another thread waits until it
 * ends. Deferred removals take only the pending mutex, and the next Send applies them.
 */
#include "CErrorImplMgr.h"

#include "CErrorImpl.h"

#include <algorithm>

namespace Zelvio {

CErrorImplMgr::CErrorImplMgr() = default;
CErrorImplMgr::~CErrorImplMgr() = default;

bool CErrorImplMgr::AddErrorImpl(CErrorImpl* handler)
{
    if (!handler)
        return false;
    ZORP_Guard guard(m_handlerMutex);
    if (std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end())
        return false;
    m_handlers.push_back(handler);
    return true;
}

void CErrorImplMgr::DelErrorImpl(CErrorImpl* handler)
{
    ZORP_Guard guard(m_handlerMutex);
    m_handlers.erase(std::remove(m_handlers.begin(), m_handlers.end(), handler), m_handlers.end());
}

void CErrorImplMgr::DelErrorImplAsyn(CErrorImpl* handler)
{
    ZORP_Guard guard(m_pendingMutex);
    if (std::find(m_pending.begin(), m_pending.end(), handler) == m_pending.end())
        m_pending.push_back(handler);
}

// Send calls this with m_handlerMutex held; the order is always handler mutex first, then pending
// mutex.
void CErrorImplMgr::DelErrorImplAsynPrivate()
{
    ZORP_Guard guard(m_pendingMutex);
    for (CErrorImpl* handler : m_pending)
        m_handlers.erase(std::remove(m_handlers.begin(), m_handlers.end(), handler), m_handlers.end());
    m_pending.clear();
}

bool CErrorImplMgr::IsPendingRemoval(CErrorImpl* handler)
{
    ZORP_Guard guard(m_pendingMutex);
    return std::find(m_pending.begin(), m_pending.end(), handler) != m_pending.end();
}

bool CErrorImplMgr::Send(const CError* error)
{
    ZORP_Guard guard(m_handlerMutex);
    DelErrorImplAsynPrivate();
    bool taken = false;
    // By index: a Receive that sends again on this thread may drop pending
    // handlers from the list while this pass walks it.
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        CErrorImpl* handler = m_handlers[i];
        // Catches a handler that asked to leave during this very pass and is still listed.
        if (IsPendingRemoval(handler))
            continue;
        // A handler that takes the error does not end the pass; later ones still receive it.
        if (handler->Receive(error))
            taken = true;
    }
    return taken;
}

}  // namespace Zelvio
