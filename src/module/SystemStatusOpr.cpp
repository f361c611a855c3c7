#include "SystemStatusOpr.h"

#include "Log/LogService.h"
#include "Public/Utility.h"

#include <algorithm>
#include <cstring>

namespace {

// Counter 1 is the time that is no load; counters 2 to 5 are all of it.
uint64_t TotalTime(const ZORP_CPU_PERFORMANCE& record)
{
    return record.counter[1] + record.counter[2] + record.counter[3] + record.counter[4];
}

}  // namespace

SystemStatusOpr::SystemStatusOpr()
{
    ZORP_Init();
    cpuCount = ZORP_GetCPUNumber();
    if (cpuCount > 0)
        cpuSamples.reset(new ZORP_CPU_PERFORMANCE[size_t(cpuCount) * 2]());
}

SystemStatusOpr::~SystemStatusOpr()
{
    EndWatch();
    ZORP_Fini();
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

void SystemStatusOpr::WatchCpuUsage()
{
    if (cpuCount <= 0 || !cpuSamples) {
        cpuUsage = 0;
        return;
    }
    ZORP_CPU_PERFORMANCE* now = cpuSamples.get();
    ZORP_CPU_PERFORMANCE* before = now + cpuCount;
    if (ZORP_GetCPUPerformance(now, uint32_t(size_t(cpuCount) * sizeof(ZORP_CPU_PERFORMANCE))) != 0)
        return;
    double loads = 0;
    for (int32_t i = 0; i < cpuCount; ++i) {
        const uint64_t total = TotalTime(now[i]);
        const uint64_t previous = TotalTime(before[i]);
        // Unchanged (or, for a processor that went away and came back,
        // smaller) counters count as no load, but still count.
        if (total <= previous)
            continue;
        const double spent = double(total - previous);
        const double idle = double(int64_t(now[i].counter[0] - before[i].counter[0]));
        // The waiting time the system counts can step back: a processor's
        // load stays within 0 and 100.
        loads += std::clamp((spent - idle) * 100.0 / spent, 0.0, 100.0);
    }
    cpuUsage = int32_t(int64_t(loads) / cpuCount);
    std::memcpy(before, now, size_t(cpuCount) * sizeof(ZORP_CPU_PERFORMANCE));
}

void SystemStatusOpr::WatchNetUsage()
{
    ZORP_ADAPTER_INFO* adapters = nullptr;
    if (ZORP_GetAdapterInfo(&adapters) != 0) {
        ZORP_FreeAdapterInfo(adapters);
        lastNetTick = ZORP_GetTimeTick();
        return;
    }
    int slot = 0;
    for (const ZORP_ADAPTER_INFO* adapter = adapters; adapter && slot < kAdapterSlots;
         adapter = adapter->next, ++slot) {
        ZORP_NETFLOW_DATA flow;
        std::memset(&flow, 0, sizeof flow);
        flow.adapterId = adapter->id;
        if (ZORP_GetNetWorkFlowData(&flow) != 0)
            continue;
        const uint32_t tick = ZORP_GetTimeTick();
        ZORP_NETFLOW_DATA& previous = netSamples[slot];
        // The first sample of a slot, or of another adapter in it, only
        // gives the counters to compare with next time.
        const bool primed = netPrimed[slot] && previous.adapterId == flow.adapterId;
        int figure = 0;
        const double bytesPerSecond = double(flow.speed / 8);
        // Milliseconds since the slot's last sample: a slot whose query
        // failed meanwhile compares over the whole time.
        const double seconds = double(uint32_t(tick - netTicks[slot])) / 1000.0;
        if (primed && bytesPerSecond > 0 && seconds > 0) {
            const uint32_t octets = (flow.receivedOctets - previous.receivedOctets)
                + (flow.sentOctets - previous.sentOctets);
            figure = int(double(octets) / bytesPerSecond / seconds * 100.0);
        }
        netUsage[slot] = figure;
        previous = flow;
        netTicks[slot] = tick;
        netPrimed[slot] = true;
    }
    // Adapters that went away leave their slots idle.
    for (; slot < kAdapterSlots; ++slot) {
        netUsage[slot] = 0;
        netPrimed[slot] = false;
    }
    ZORP_FreeAdapterInfo(adapters);
    lastNetTick = ZORP_GetTimeTick();
}

void SystemStatusOpr::WatchMemUsage()
{
    memUsage = int64_t(Zelvio::GetProcessPagefileUsage());
}

bool SystemStatusOpr::InitInstance()
{
    ZLOG(INF, "[ovk][SystemStatusOpr]The thread starts");
    return true;
}

void SystemStatusOpr::ExitInstance()
{
    ZLOG(INF, "[ovk][SystemStatusOpr]The thread ends");
}

bool SystemStatusOpr::Run()
{
    WatchCpuUsage();
    WatchMemUsage();
    WatchNetUsage();
    // Half a second between cycles; a stop cuts it short.
    WaitForStop(500);
    return true;
}
