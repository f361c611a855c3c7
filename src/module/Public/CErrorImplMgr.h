#pragma once

#include <zorp/Zorp.h>

#include <vector>

namespace Zelvio {

class CError;
class CErrorImpl;

// Delivers a CError to every registered handler, one error at a time.
class CErrorImplMgr {
public:
    CErrorImplMgr();
    ~CErrorImplMgr();
    CErrorImplMgr(const CErrorImplMgr&) = delete;
    CErrorImplMgr& operator=(const CErrorImplMgr&) = delete;

    // False for null and for a handler that is registered already.
    bool AddErrorImpl(CErrorImpl* handler);
    void DelErrorImpl(CErrorImpl* handler);
    // For a handler that leaves while an error is being delivered.
    void DelErrorImplAsyn(CErrorImpl* handler);
    // True when some handler took the error.
    bool Send(const CError* error);

private:
    void DelErrorImplAsynPrivate();
    bool IsPendingRemoval(CErrorImpl* handler);

    std::vector<CErrorImpl*> m_handlers;
    ZORP_Mutex m_handlerMutex;
    std::vector<CErrorImpl*> m_pending;
    ZORP_Mutex m_pendingMutex;
};

}  // namespace Zelvio
