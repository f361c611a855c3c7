#include "SystemStatusOpr.h"

#include "Log/LogService.h"
#include "Public/Utility.h"

#include <zorp/Zorp.h>

SystemStatusOpr::SystemStatusOpr() = default;

SystemStatusOpr::~SystemStatusOpr()
{
    EndWatch();
}

bool SystemStatusOpr::BeginWatch()
{
    // False while a worker runs.
    return BeginThread();
}

int SystemStatusOpr::EndWatch()
{
    const bool running = IsRunning();
    EndThread();
    return running ? 1 : 0;
}

int SystemStatusOpr::GetNetUsage() const
{
    int highest = 0;
    for (const auto& slot : netUsage) {
        const int value = slot.load();
        if (value > highest)
            highest = value;
    }
    return highest;
}

void SystemStatusOpr::NotifyObservers(SystemUpdateType type)
{
    updateType = type;
    struct Reset {
        SystemStatusOpr* self;
        ~Reset() { self->updateType = UpdateNone; }
    } reset{this};
    CObservable::NotifyObservers();
}

void SystemStatusOpr::WatchMemUsage()
{
    memUsage = int64_t(Zelvio::GetProcessPagefileUsage());
}

bool SystemStatusOpr::InitInstance()
{
    ZLOG(INF, "[ovk][SystemStatusOpr]开始线程");
    return true;
}

void SystemStatusOpr::ExitInstance()
{
    ZLOG(INF, "[ovk][SystemStatusOpr]结束线程");
}

bool SystemStatusOpr::Run()
{
    // The processor and adapter figures come with the runtime's counters;
    // until then they stay 0.
    WatchMemUsage();
    // Half a second between cycles; a stop cuts it short.
    WaitForStop(500);
    return true;
}
