// The stored devices logged in by the auto-login worker, whose pass spreads
// the logins over a small thread pool, beside the same login steps made one
// after another on one thread.

#include "BenchSupport.h"

#include "LoginDevice/CLoginDevice.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/Utility.h"

#include "SimWorld.h"

#include <zorp/Zorp.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Zelvio;
using namespace ZelvioBench;

namespace {

constexpr int kDevices = 256;

std::string Address(int device)
{
    return "127.1." + std::to_string(device / 250) + "." + std::to_string(device % 250 + 1);
}

// 256 recorders with four cameras each; every device call of theirs takes
// the given time, as a device on the network does.
std::string World(unsigned latencyMs)
{
    std::string world = "<world domain=\"zelvio.sim\">\n";
    for (int d = 0; d < kDevices; ++d) {
        world += "  <device id=\"dvr" + std::to_string(d) + "\" type=\"1\" profile=\"dvr\" serial=\"ZV-LOGIN-"
            + std::to_string(d) + "\" address=\"" + Address(d) + "\" port=\"8000\" password=\"Secret-1\" analog=\"4\""
            + " latency=\"" + std::to_string(latencyMs) + "\"/>\n";
    }
    return world + "</world>";
}

std::vector<CHandle<CDevice>> StoredDevices()
{
    CDeviceMgr* devices = CSingleton<CDeviceMgr>::Instance();
    std::vector<CHandle<CDevice>> stored;
    for (int d = 0; d < kDevices; ++d) {
        CHandle<CDevice> device =
            devices->CreateDeviceByIP("Recorder " + std::to_string(d), Address(d), 8000, "admin", "Secret-1", "");
        if (device.Empty())
            throw std::runtime_error("cannot store device " + Address(d));
        stored.push_back(device);
    }
    return stored;
}

size_t Online(const std::vector<CHandle<CDevice>>& devices)
{
    size_t online = 0;
    for (const CHandle<CDevice>& device : devices)
        online += device->m_bOnline ? 1 : 0;
    return online;
}

void LogoutAll(const std::vector<CHandle<CDevice>>& devices)
{
    for (const CHandle<CDevice>& device : devices)
        device->Logout();
}

// Every call the simulated devices answered so far.
uint64_t DeviceCalls()
{
    return CorlinkSim_CallCount("CORLINK_Login_V30") + CorlinkSim_CallCount("CORLINK_GetDVRConfig");
}

// Pool: one pass of the device worker (its checks every millisecond rather
// than the product's 500/300 ms), from its start until the devices have
// answered as many calls as the one-thread logins needed. One thread: the
// worker's login step for every device in turn on the benchmark's thread.
// ratio = one thread / pool: the pool's gain.
void BM_DeviceLogins(benchmark::State& state)
{
    const unsigned latencyMs = unsigned(state.range(0));
    AppDir dir;
    SetCurExeDir(dir.Dir());
    ZelvioTest::SimWorld world(World(latencyMs), false);
    CDeviceMgr* deviceMgr = CSingleton<CDeviceMgr>::Instance();
    deviceMgr->InitDeviceMgr();
    const CLoginDevice::Timing saved = CLoginDevice::GetTiming();
    CLoginDevice::Timing timing;
    timing.firstWaitMs = 1;
    timing.pollMs = 1;
    timing.pauseMs = 600000;
    // Away from the top of the hour, when every device is asked for firmware
    // once more.
    const time_t halfPast = ZelvioTest::LocalTime(2026, 12, 16, 14, 30, 0);
    timing.now = [halfPast] { return halfPast; };
    CLoginDevice::SetTiming(timing);
    {
        const std::vector<CHandle<CDevice>> devices = StoredDevices();
        // The first login of a device stores its cameras: that is a one-off,
        // so both sides time later logins.
        {
            CLoginDevice worker;
            for (int index = 0; index < worker.GetDeviceNum(); ++index)
                worker.Login(index);
        }
        LogoutAll(devices);

        double pooled = 0, serial = 0;
        for (auto _ : state) {
            const uint64_t before = DeviceCalls();
            Clock::time_point serialStart = Clock::now();
            {
                CLoginDevice worker;
                for (int index = 0; index < worker.GetDeviceNum(); ++index)
                    worker.Login(index);
            }
            serial += Seconds(serialStart, Clock::now());
            const uint64_t calls = DeviceCalls() - before;
            if (Online(devices) != devices.size()) {
                state.SkipWithError("a login on one thread failed");
                break;
            }
            LogoutAll(devices);

            const uint64_t start = DeviceCalls();
            CLoginDevice worker;
            Clock::time_point poolStart = Clock::now();
            if (!worker.LoginAll(CLoginDevice::DEVICE_DVR)) {
                state.SkipWithError("the login worker did not start");
                break;
            }
            // A device that never answers would otherwise keep the run waiting.
            const Clock::time_point deadline = poolStart + std::chrono::minutes(2);
            while (DeviceCalls() - start < calls && Clock::now() < deadline)
                ZORP_Sleep(1);
            const double seconds = Seconds(poolStart, Clock::now());
            state.SetIterationTime(seconds);
            pooled += seconds;
            worker.StopLoginAll();
            if (Online(devices) != devices.size()) {
                state.SkipWithError("a pooled login failed");
                break;
            }
            LogoutAll(devices);
        }
        const double iterations = double(state.iterations());
        state.counters["one_thread_ms"] = benchmark::Counter(serial * 1000 / iterations);
        state.counters["ratio"] = benchmark::Counter(pooled > 0 ? serial / pooled : 0);
    }
    CLoginDevice::SetTiming(saved);
    deviceMgr->UninitDeviceMgr();
}

}  // namespace

BENCHMARK(BM_DeviceLogins)
    ->ArgName("latency_ms")
    ->Arg(0)
    ->Arg(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
