// How long the start path takes to build the resource model (NVRs, devices
// with their channels, groups with their streams) from the database, beside
// a plain read of every column of the same tables through the C API.

#include "BenchSupport.h"
#include "ModelDatabase.h"
#include "ModelSupport.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Public/CBlockPool.h"

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Zelvio;
using namespace ZelvioBench;

namespace {

void Unload()
{
    ZelvioTest::ClearModel();
    CSingleton<CNVRMgr>::Instance()->UninitNVRMgr();
}

// Load: the managers' start path, devices off line, no logins. Raw: the same
// tables read once more. ratio = load / raw, over the same iterations;
// cpu_ratio the same in CPU time of the thread (steadier on a busy machine);
// first_load_ms is the untimed first load of the run.
void BM_ModelLoad(benchmark::State& state)
{
    const int devices = int(state.range(0));
    AppDir dir;
    GenerateModelDatabase(dir.DBPath(), devices);
    RawDB raw(dir.DBPath());
    CNVRMgr* nvrs = CSingleton<CNVRMgr>::Instance();
    CDeviceMgr* deviceMgr = CSingleton<CDeviceMgr>::Instance();
    CGroupMgr* groups = CSingleton<CGroupMgr>::Instance();

    // The first load of a size also pays for the fresh memory the model takes
    // (first touch of every page, slow on a virtual machine): it is shown on
    // its own, and the timed loads reuse that memory as a long-running
    // process does.
    Clock::time_point firstStart = Clock::now();
    nvrs->InitNVRMgr();
    deviceMgr->InitDeviceMgr();
    groups->InitGroupMgr();
    const double first = Seconds(firstStart, Clock::now());
    Unload();

    double load = 0, plain = 0, heap = 0, loadCpu = 0, plainCpu = 0;
    for (auto _ : state) {
        // Free blocks the pools hold before the load count as taken by it:
        // it may reuse them without the heap's count growing.
        const size_t before = mallinfo2().uordblks - CBlockPool::FreeBytes();
        const double cpu = ThreadCpuSeconds();
        Clock::time_point start = Clock::now();
        nvrs->InitNVRMgr();
        deviceMgr->InitDeviceMgr();
        groups->InitGroupMgr();
        Clock::time_point loaded = Clock::now();
        loadCpu += ThreadCpuSeconds() - cpu;
        heap = double(mallinfo2().uordblks) - double(before);
        state.SetIterationTime(Seconds(start, loaded));
        load += Seconds(start, loaded);

        size_t loadedDevices = 0, streams = 0;
        {
            std::vector<CHandle<CDevice>> all;
            deviceMgr->GetAllDevices(all);
            loadedDevices = all.size();
            std::vector<CHandle<CGroup>> allGroups;
            groups->GetAllGroups(allGroups);
            for (const CHandle<CGroup>& group : allGroups) {
                std::vector<CHandle<CStream>> list;
                group->GetAllStreams(list);
                streams += list.size();
            }
        }
        Unload();
        if (loadedDevices != size_t(devices) || streams != size_t(devices) * kChannelsPerDevice) {
            state.SkipWithError("the model did not load every device and stream");
            break;
        }

        const double rawCpu = ThreadCpuSeconds();
        Clock::time_point rawStart = Clock::now();
        benchmark::DoNotOptimize(ReadAll(raw));
        plain += Seconds(rawStart, Clock::now());
        plainCpu += ThreadCpuSeconds() - rawCpu;
    }
    const double iterations = double(state.iterations());
    state.counters["raw_ms"] = benchmark::Counter(plain * 1000 / iterations);
    state.counters["first_load_ms"] = benchmark::Counter(first * 1000);
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? load / plain : 0);
    state.counters["cpu_ratio"] = benchmark::Counter(plainCpu > 0 ? loadCpu / plainCpu : 0);
    // Per device, so that linear growth shows as a flat figure.
    state.counters["load_us_per_device"] = benchmark::Counter(load * 1e6 / iterations / devices);
    state.counters["raw_us_per_device"] = benchmark::Counter(plain * 1e6 / iterations / devices);
    // What the loaded model holds on the heap, per device.
    state.counters["heap_kb_per_device"] = benchmark::Counter(heap / 1024 / devices);
}

}  // namespace

BENCHMARK(BM_ModelLoad)
    ->ArgName("devices")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Freed model memory stays with the process between iterations, so that the
// timed loads measure the load and not the system's handing out of pages
// (first_load_ms shows that cost).
int main(int argc, char** argv)
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return RunBenchmarks(argc, argv);
}
