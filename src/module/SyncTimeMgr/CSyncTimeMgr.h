#pragma once

#include "CObservableSyncTimeMgr.h"

#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "Public/CBaseThread.h"
#include "Public/CSingleton.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <ctime>
#include <vector>

namespace Zelvio {

// Sets the clocks of all devices to the computer's time once a day, at the
// time of day of the client settings, on a thread of its own that runs while
// automatic synchronisation is on. A pass that comes late still synchronises:
// the day of the last synchronisation is remembered, so no day is skipped and
// none is done twice.
class CSyncTimeMgr : public CSingleton<CSyncTimeMgr>, public CObservableSyncTimeMgr, public CBaseThread {
public:
    CSyncTimeMgr();
    // Does not stop the thread: UninitSyncTimeMgr must have run.
    ~CSyncTimeMgr() override;

    // Starts the thread when automatic synchronisation is on.
    void InitSyncTimeMgr();
    void UninitSyncTimeMgr();
    // False when the thread runs already or cannot start.
    bool StartSyncTime();
    void StopSyncTime();

    // The devices of the last pass, read during its notification.
    const std::vector<tagDeviceData>& GetLastSuccDeviceDatas() const;
    const std::vector<tagDeviceData>& GetLastFailDeviceDatas() const;

    // Synchronises when the chosen time of the day of now has been reached
    // and that day has not been synchronised yet; true when it did.
    bool CheckTime(time_t now);

    // Milliseconds between passes (1000); tests make it short.
    void SetPassInterval(unsigned milliseconds) { m_passInterval = milliseconds; }
    // Passes run since the manager was created.
    unsigned long GetPassCount() const { return m_passes.load(); }

protected:
    bool InitInstance() override;
    void ExitInstance() override;
    bool Run() override;

private:
    // The chosen time of day in seconds, -1 when the setting is unusable.
    static long ChosenSecond();

    std::vector<tagDeviceData> m_lastSucceeded;
    std::vector<tagDeviceData> m_lastFailed;
    mutable ZORP_Mutex m_mutex;
    // Year * 1000 + day of the year of the last synchronisation, -1 none.
    long m_lastSyncDay = -1;
    std::atomic<unsigned> m_passInterval{1000};
    std::atomic<unsigned long> m_passes{0};
};

}  // namespace Zelvio
