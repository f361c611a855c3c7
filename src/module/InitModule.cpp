#include "InitModule.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "ExceptionMgr/CExceptionMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Log/LogService.h"
#include "Playback/CClipFileReconciler.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CDebugConfig.h"
#include "Public/CErrorImplMgr.h"
#include "Public/CPasswordStorageMgr.h"
#include "Public/CSingleton.h"
#include "Public/Utility.h"
#include "SyncTimeMgr/CSyncTimeMgr.h"

#include <corlink/Corlink.h>
#include <streamclient/StreamClient.h>
#include <tunnel/OsnClient.h>
#include <zorp/Zorp.h>

#include <sqlite3.h>

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>

namespace Zelvio {

namespace {

// Set once the module has started; never cleared, so it starts only once.
bool s_moduleStarted = false;

// How far the last start got, so that a stop after a start cut short stops
// what did start: the libraries (1 device SDK, 2 and the tunnel kit, 3 and
// the stream-media client) and the managers of the table below.
int s_librariesStarted = 0;
size_t s_managersStarted = 0;

struct ManagerStep {
    void (*start)();
    void (*stop)();
};

template <class Manager, auto Start, auto Stop>
ManagerStep Step()
{
    return {[] { (CSingleton<Manager>::Instance()->*Start)(); }, [] { (CSingleton<Manager>::Instance()->*Stop)(); }};
}

// Loading one kind looks up another: channels their NVR, streams their
// channel and server; time synchronisation reads the settings.
const ManagerStep kManagers[] = {
    Step<CNVRMgr, &CNVRMgr::InitNVRMgr, &CNVRMgr::UninitNVRMgr>(),
    Step<CDeviceMgr, &CDeviceMgr::InitDeviceMgr, &CDeviceMgr::UninitDeviceMgr>(),
    Step<CSMSMgr, &CSMSMgr::InitSMSMgr, &CSMSMgr::UninitSMSMgr>(),
    Step<CGroupMgr, &CGroupMgr::InitGroupMgr, &CGroupMgr::UninitGroupMgr>(),
    Step<CEmapMgr, &CEmapMgr::InitEmapMgr, &CEmapMgr::UninitEmapMgr>(),
    Step<CSystemCfgMgr, &CSystemCfgMgr::InitSystemMgr, &CSystemCfgMgr::UninitSystemMgr>(),
    Step<CUserMgr, &CUserMgr::InitUserMgr, &CUserMgr::UninitUserMgr>(),
    Step<CLocalLogMgr, &CLocalLogMgr::InitLocalLogMgr, &CLocalLogMgr::UninitLocalLogMgr>(),
    Step<CAlarmMgr, &CAlarmMgr::InitAlarmMgr, &CAlarmMgr::UninitAlarmMgr>(),
    Step<CExceptionMgr, &CExceptionMgr::InitExceptionMgr, &CExceptionMgr::UninitExceptionMgr>(),
    Step<CWorkStateMgr, &CWorkStateMgr::InitWorkStateMgr, &CWorkStateMgr::UninitWorkStateMgr>(),
    Step<CSyncTimeMgr, &CSyncTimeMgr::InitSyncTimeMgr, &CSyncTimeMgr::UninitSyncTimeMgr>(),
};

// The library's own words on why it failed travel as the nested exception,
// so what() stays the fixed text.
[[noreturn]] void ThrowLibraryFailure(const char* what, const char* cause)
{
    ZLOG(ERR, "[ov][InitModule]%s %s", what, cause ? cause : "");
    if (!cause || !*cause)
        throw std::logic_error(what);
    try {
        throw std::runtime_error(cause);
    } catch (const std::runtime_error&) {
        std::throw_with_nested(std::logic_error(what));
    }
}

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

}  // namespace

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

void InitModule(int sdkLogLevel)
{
    if (s_moduleStarted)
        return;

    CSingleton<CDebugConfig>::Instance();
    CSingleton<CPasswordStorageMgr>::Instance();

    if (!CORLINK_Init())
        ThrowLibraryFailure("Inital netsdk failed!", CORLINK_GetErrorMsg(CORLINK_GetLastError()));
    s_librariesStarted = 1;
    fnOsnClient_startup(GetCurExeDir().c_str());
    s_librariesStarted = 2;
    if (InitStreamClientLib() == -1)
        ThrowLibraryFailure("Initial stream clinet failed!", nullptr);
    s_librariesStarted = 3;

    const std::string sdkLogDir = GetCurExeDir() + "log/corlink/";
    MakeFullPathDir(sdkLogDir.c_str());
    CORLINK_SetLogToFile(sdkLogLevel, sdkLogDir.c_str(), 1);

    LogAndTrace("[ov] sqlite3 lib version = %s", sqlite3_libversion());
    LogAndTrace("[ov] sqlite3 lib version number = %d", sqlite3_libversion_number());
    LogAndTrace("[ov] The following information is very important: SQLITE_THREADSAFE = %d, if the value is not "
                "equal to 1, the client will have disastrous consequences!",
                sqlite3_threadsafe());

    CSingleton<CErrorImplMgr>::Instance();

    // Counted as each one starts; a start again after one cut short goes on
    // from the manager that failed.
    for (; s_managersStarted < std::size(kManagers); ++s_managersStarted)
        kManagers[s_managersStarted].start();
    // Before anything records again: what a hard stop left half registered.
    CClipFileReconciler::Reconcile();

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
    // The stop runs on the way out, from destructors: a manager that cannot
    // store its last state must not keep the others from stopping.
    while (s_managersStarted > 0) {
        try {
            kManagers[--s_managersStarted].stop();
        } catch (const std::exception& error) {
            ZLOG(ERR, "[ov][UninitModule]A manager stopped with an error: %s", error.what());
        }
    }
    // What ended is written, so the next start need not look at it again.
    COwnFileJournal::Instance().Flush();
    if (s_librariesStarted >= 3)
        FiniStreamClientLib();
    if (s_librariesStarted >= 2)
        fnOsnClient_shutdown();
    if (s_librariesStarted >= 1)
        CORLINK_Cleanup();
    s_librariesStarted = 0;
    // A later start in this process starts everything again.
    s_moduleStarted = false;
}

}  // namespace Zelvio
