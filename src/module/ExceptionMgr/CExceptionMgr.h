#pragma once

#include "Public/CBaseThread.h"
#include "Public/CSingleton.h"

#include <cstddef>
#include <cstdint>
#include <list>

namespace Zelvio {

// Receives the device SDK's exception callback: a failed voice talk stops at
// once, a broken connection is queued and its device or NVR is logged out on
// this manager's worker, away from the SDK's thread.
class CExceptionMgr : public CSingleton<CExceptionMgr>, public CBaseThread {
public:
    CExceptionMgr();
    ~CExceptionMgr() override;

    bool InitExceptionMgr();
    void UninitExceptionMgr();

    // The SDK calls it on its own threads with the manager as user.
    static void ExceptionCallBack(uint32_t type, int32_t userId, int32_t handle, void* user);

    // Records not yet taken by the worker.
    size_t PendingCount() const;

protected:
    bool InitInstance() override;
    void ExitInstance() override;
    bool Run() override;

private:
    struct tagException {
        uint32_t type;
        int32_t userId;
    };

    // Logs out the device or NVR of this login, if one still has it.
    void Handle(const tagException& exception);

    std::list<tagException> m_pending;
};

}  // namespace Zelvio
