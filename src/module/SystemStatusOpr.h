#pragma once

#include "Public/CBaseThread.h"
#include "Public/CObservable.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <cstdint>
#include <memory>

// Samples how loaded the computer is, every half second on a thread of its
// own, and keeps only the latest figures, which others read when they like
// (each figure is one atomic value; a reader may see figures of different
// cycles).
class SystemStatusOpr : public Zelvio::CObservable, public Zelvio::CBaseThread {
public:
    enum SystemUpdateType { UpdateNone = 0 };
    static constexpr int kAdapterSlots = 8;

    SystemStatusOpr();
    ~SystemStatusOpr() override;

    // True when the thread runs afterwards; false when it ran already or
    // failed to start.
    bool BeginWatch();
    // Stops the thread and waits for it; 0 when none ran.
    int EndWatch();

    // The largest adapter load above 0, or 0 when there is none.
    int GetNetUsage() const;

    void NotifyObservers(SystemUpdateType type);

    // One sampling step each: the average processor load since the last
    // step, the process's memory use, and each adapter's load since the
    // last step.
    void WatchCpuUsage();
    void WatchMemUsage();
    void WatchNetUsage();

    std::atomic<SystemUpdateType> updateType{UpdateNone};
    // Average processor load, percent.
    std::atomic<int32_t> cpuUsage{0};
    // The process's memory use in bytes.
    std::atomic<int64_t> memUsage{0};
    // Load of each network adapter, percent of its link speed.
    std::atomic<int32_t> netUsage[kAdapterSlots] = {};

protected:
    bool InitInstance() override;
    void ExitInstance() override;
    bool Run() override;

private:
    // This cycle's processor records, then the previous cycle's.
    std::unique_ptr<ZORP_CPU_PERFORMANCE[]> cpuSamples;
    int32_t cpuCount = 0;
    // Each slot's flow record of its last sample, the tick it was taken at,
    // and whether there is one to compare with.
    ZORP_NETFLOW_DATA netSamples[kAdapterSlots] = {};
    uint32_t netTicks[kAdapterSlots] = {};
    bool netPrimed[kAdapterSlots] = {};
    uint32_t lastNetTick = 0;
};
