#include "CExceptionMgr.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Log/LogService.h"
#include "PreviewEx/CVoiceIntercom.h"
#include "Public/CHandleException.h"

#include <corlink/Corlink.h>

namespace Zelvio {

namespace {

// Lives as long as the program: the SDK may call back until it is cleaned up.
ZORP_Mutex& PendingMutex()
{
    static ZORP_Mutex* mutex = new ZORP_Mutex;
    return *mutex;
}

}  // namespace

CExceptionMgr::CExceptionMgr() = default;

CExceptionMgr::~CExceptionMgr()
{
    ZORP_Guard guard(PendingMutex());
    m_pending.clear();
}

bool CExceptionMgr::InitExceptionMgr()
{
    CORLINK_SetExceptionCallBack_V30(0, nullptr, &CExceptionMgr::ExceptionCallBack, this);
    return BeginThread();
}

void CExceptionMgr::UninitExceptionMgr()
{
    EndThread();
    CORLINK_SetExceptionCallBack_V30(0, nullptr, nullptr, this);
}

void CExceptionMgr::ExceptionCallBack(uint32_t type, int32_t userId, int32_t /*handle*/, void* user)
{
    CExceptionMgr* mgr = static_cast<CExceptionMgr*>(user);
    if (!mgr)
        return;
    ZORP_Guard guard(PendingMutex());
    if (type == CORLINK_EXCEPTION_VOICE)
        CSingleton<CVoiceIntercom>::Instance()->StopVoice(userId, true);
    else if (type == CORLINK_EXCEPTION_CONNECTION)
        mgr->m_pending.push_back({ CORLINK_EXCEPTION_CONNECTION, userId });
}

size_t CExceptionMgr::PendingCount() const
{
    ZORP_Guard guard(PendingMutex());
    return m_pending.size();
}

bool CExceptionMgr::InitInstance()
{
    ZLOG(INF, "[ov][CExceptionMgr::InitInstance]The thread starts");
    return true;
}

void CExceptionMgr::ExitInstance()
{
    ZLOG(INF, "[ov][CExceptionMgr::ExitInstance]The thread ends");
}

bool CExceptionMgr::Run()
{
    for (;;) {
        tagException exception;
        {
            ZORP_Guard guard(PendingMutex());
            if (m_pending.empty())
                break;
            exception = m_pending.front();
            m_pending.pop_front();
        }
        Handle(exception);
        if (IsStopRequested())
            return true;
    }
    WaitForStop(40);
    return true;
}

void CExceptionMgr::Handle(const tagException& exception)
{
    // No login has a negative id; every logged-out device and NVR has -1.
    if (exception.userId < 0)
        return;
    try {
        CHandle<CDevice> device = CSingleton<CDeviceMgr>::Instance()->FindDeviceByUserID(exception.userId);
        if (!device.Empty()) {
            device->Logout();
            ZLOG(INF, "[ov][CExceptionMgr::Run]Receive EXCEPTION_EXCHANGE exception, device name [%s]",
                 device->m_struDevice.Name);
            return;
        }
    } catch (const CHandleException& error) {
        ZLOG(ERR,
             "[ov][CExceptionMgr::Run]CHandleException after receive EXCEPTION_EXCHANGE exception, Device is not "
             "existed, msg: [%s]",
             error.what());
    }
    try {
        CHandle<CNVR> nvr = CSingleton<CNVRMgr>::Instance()->FindNVRByUserID(exception.userId);
        if (!nvr.Empty()) {
            nvr->Logout();
            ZLOG(INF, "[ov][CExceptionMgr::Run]Receive EXCEPTION_EXCHANGE exception, locrec name [%s]",
                 nvr->m_struNVR.Name);
        }
    } catch (const CHandleException& error) {
        ZLOG(ERR,
             "[ov][CExceptionMgr::Run]CHandleException after receive EXCEPTION_EXCHANGE exception, LOCREC is not "
             "existed, msg: [%s]",
             error.what());
    }
}

}  // namespace Zelvio
