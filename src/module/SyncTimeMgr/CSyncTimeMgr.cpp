#include "CSyncTimeMgr.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Public/CClock.h"
#include "Public/Utility.h"

#include <cstdio>
#include <string>

namespace Zelvio {

namespace {

bool LocalDay(time_t now, long& day, long& second)
{
    struct tm local;
    if (!localtime_r(&now, &local))
        return false;
    day = (local.tm_year + 1900L) * 1000L + local.tm_yday;
    second = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
    return true;
}

}  // namespace

CSyncTimeMgr::CSyncTimeMgr() = default;
CSyncTimeMgr::~CSyncTimeMgr() = default;

void CSyncTimeMgr::InitSyncTimeMgr()
{
    const CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    if (settings && settings->GetSystemParamData().IsAutoSyncTime)
        BeginThread();
}

void CSyncTimeMgr::UninitSyncTimeMgr()
{
    EndThread();
}

bool CSyncTimeMgr::StartSyncTime()
{
    // False while a worker runs.
    return BeginThread();
}

void CSyncTimeMgr::StopSyncTime()
{
    EndThread();
}

void CSyncTimeMgr::ApplyAutoSyncSwitch(bool wasOn, bool isOn)
{
    if (wasOn == isOn)
        return;
    if (isOn)
        StartSyncTime();
    else
        StopSyncTime();
}

const std::vector<tagDeviceData>& CSyncTimeMgr::GetLastSuccDeviceDatas() const
{
    ZORP_Guard guard(m_mutex);
    return m_lastSucceeded;
}

const std::vector<tagDeviceData>& CSyncTimeMgr::GetLastFailDeviceDatas() const
{
    ZORP_Guard guard(m_mutex);
    return m_lastFailed;
}

long CSyncTimeMgr::ChosenSecond()
{
    const CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    if (!settings)
        return -1;
    const std::string text = settings->GetSystemParamData().SyncTime;
    if (!IsStrTimeValid(text.c_str()))
        return -1;
    int hour = 0, minute = 0, second = 0;
    if (sscanf(text.c_str(), "%d:%d:%d", &hour, &minute, &second) != 3)
        return -1;
    return hour * 3600L + minute * 60L + second;
}

bool CSyncTimeMgr::CheckTime(time_t now)
{
    const long chosen = ChosenSecond();
    long day = 0, second = 0;
    if (chosen < 0 || !LocalDay(now, day, second))
        return false;
    if (second < chosen || day == m_lastSyncDay)
        return false;
    m_lastSyncDay = day;
    {
        ZORP_Guard guard(m_mutex);
        CSingleton<CDeviceMgr>::Instance()->CheckTimeAll(m_lastSucceeded, m_lastFailed);
    }
    NotifyObservers(STATE_SYNC_FINISHED);
    return true;
}

bool CSyncTimeMgr::InitInstance()
{
    ZLOG(INF, "[ov][CCheckTimeMgr::InitInstance]The thread starts");
    // Started after today's chosen time, the thread waits for tomorrow's,
    // as one started before it does for today's.
    const long chosen = ChosenSecond();
    long day = 0, second = 0;
    if (chosen >= 0 && LocalDay(CClock::Now(), day, second) && second > chosen)
        m_lastSyncDay = day;
    return true;
}

void CSyncTimeMgr::ExitInstance()
{
    ZLOG(INF, "[ov][CCheckTimeMgr::ExitInstance]The thread ends");
}

bool CSyncTimeMgr::Run()
{
    CheckTime(CClock::Now());
    ++m_passes;
    const unsigned interval = m_passInterval.load();
    WaitForStop(interval);
    return true;
}

}  // namespace Zelvio
