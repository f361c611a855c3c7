#include "InitModule.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "ExceptionMgr/CExceptionMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CDebugConfig.h"
#include "Public/CErrorImplMgr.h"
#include "Public/CPasswordStorageMgr.h"
#include "Public/CSingleton.h"
#include "Public/Utility.h"
#include "SyncTimeMgr/CSyncTimeMgr.h"

#include <corlink/Corlink.h>
#include <tunnel/OsnClient.h>
#include <zorp/Zorp.h>

#include <sqlite3.h>

#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace Zelvio {

namespace {

// Set once the module has started; never cleared, so it starts only once.
bool s_moduleStarted = false;

void LogAndTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

void LogAndTrace(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ZLOG(INF, "%s", text);
    ZORP_OutputDebugString(text);
}

// The connect time-out of a network-performance setting; 0 for a value
// that has none, so the SDK keeps its own.
uint32_t ConnectTimeout(int performance)
{
    switch (performance) {
    case 0:
        return 3000;
    case 1:
        return 15000;
    case 2:
        return 30000;
    default:
        return 0;
    }
}

}  // namespace

void InitModule(int sdkLogLevel)
{
    if (s_moduleStarted)
        return;

    CSingleton<CDebugConfig>::Instance();
    CSingleton<CPasswordStorageMgr>::Instance();

    if (!CORLINK_Init())
        throw std::logic_error("Inital netsdk failed!");
    fnOsnClient_startup(GetCurExeDir().c_str());

    const std::string sdkLogDir = GetCurExeDir() + "log/corlink/";
    MakeFullPathDir(sdkLogDir.c_str());
    CORLINK_SetLogToFile(sdkLogLevel, sdkLogDir.c_str(), 1);

    LogAndTrace("[ov] sqlite3 lib version = %s", sqlite3_libversion());
    LogAndTrace("[ov] sqlite3 lib version number = %d", sqlite3_libversion_number());
    LogAndTrace("[ov] The following information is very important: SQLITE_THREADSAFE = %d, if the value is not "
                "equal to 1, the client will have disastrous consequences!",
                sqlite3_threadsafe());

    CSingleton<CErrorImplMgr>::Instance();

    // Loading one kind looks up another: channels their NVR, streams their
    // channel and server; time synchronisation reads the settings.
    CSingleton<CNVRMgr>::Instance()->InitNVRMgr();
    CSingleton<CDeviceMgr>::Instance()->InitDeviceMgr();
    CSingleton<CSMSMgr>::Instance()->InitSMSMgr();
    CSingleton<CGroupMgr>::Instance()->InitGroupMgr();
    CSingleton<CSystemCfgMgr>::Instance()->InitSystemMgr();
    CSingleton<CLocalLogMgr>::Instance()->InitLocalLogMgr();
    CSingleton<CAlarmMgr>::Instance()->InitAlarmMgr();
    CSingleton<CExceptionMgr>::Instance()->InitExceptionMgr();
    CSingleton<CWorkStateMgr>::Instance()->InitWorkStateMgr();
    CSingleton<CSyncTimeMgr>::Instance()->InitSyncTimeMgr();

    const CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    if (settings) {
        uint32_t timeout = ConnectTimeout(static_cast<int>(settings->GetSystemParamData().NetworkPerformance));
        if (timeout != 0)
            CORLINK_SetConnectTime(timeout, 0);
    }

    s_moduleStarted = true;
}

void UninitModule()
{
    if (!s_moduleStarted)
        return;

    CSingleton<CSyncTimeMgr>::Instance()->UninitSyncTimeMgr();
    CSingleton<CWorkStateMgr>::Instance()->UninitWorkStateMgr();
    CSingleton<CExceptionMgr>::Instance()->UninitExceptionMgr();
    CSingleton<CAlarmMgr>::Instance()->UninitAlarmMgr();
    CSingleton<CLocalLogMgr>::Instance()->UninitLocalLogMgr();
    CSingleton<CSystemCfgMgr>::Instance()->UninitSystemMgr();
    CSingleton<CGroupMgr>::Instance()->UninitGroupMgr();
    CSingleton<CSMSMgr>::Instance()->UninitSMSMgr();
    CSingleton<CDeviceMgr>::Instance()->UninitDeviceMgr();
    CSingleton<CNVRMgr>::Instance()->UninitNVRMgr();

    fnOsnClient_shutdown();
    CORLINK_Cleanup();
}

}  // namespace Zelvio
