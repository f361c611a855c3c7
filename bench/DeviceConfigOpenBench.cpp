// The configuration window of the demo recorder opened as its opener does
// (built, first load, shown), with the device answering at once and with
// 20 ms of latency per call. Counters: the device calls the opening made,
// the time until the window shows, and that time over the calls' latency
// alone (calls x 20 ms): the user waits for the reads, and for little else.
#include "WidgetBenchApp.h"
#include "BenchSupport.h"
#include "ModelSupport.h"
#include "SimWorld.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"

#include <corlink/CorlinkSim.h>

#include <QApplication>
#include <QCoreApplication>

#include <memory>

using namespace ZelvioBench;

namespace {

constexpr double kReferenceLatency = 0.020;

void BM_ConfigOpen(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_config_open");
    const auto latency = uint32_t(state.range(0));
    AppDir dir;
    std::unique_ptr<ZelvioTest::SimWorld> world;
    struct ModelGuard {
        ~ModelGuard() { ZelvioTest::ClearModel(); }
    } model;
    try {
        world = std::make_unique<ZelvioTest::SimWorld>();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    Zelvio::CHandle<Zelvio::CDevice> device
        = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP("Lobby DVR", "127.0.0.2", 8000, "admin", "Demo12345", "");
    if (device.Empty() || !device->Login()) {
        state.SkipWithError("the recorder did not log in");
        return;
    }
    CorlinkSim_SetLatency("dvr", latency);
    double opening = 0;
    size_t calls = 0;
    for (auto _ : state) {
        CorlinkSim_ClearCallLog();
        const Clock::time_point start = Clock::now();
        CDeviceConfig window(device->m_lUserID.load(), nullptr);
        if (!window.ShowDeviceInfo()) {
            state.SkipWithError("the window was refused");
            break;
        }
        window.show();
        QCoreApplication::processEvents();
        const Clock::time_point shown = Clock::now();
        calls = CorlinkSim_CallLog().size();
        state.SetIterationTime(Seconds(start, shown));
        opening += Seconds(start, shown);
        window.OnClose();
    }
    CorlinkSim_SetLatency("dvr", 0);
    const double iterations = double(state.iterations());
    if (iterations > 0 && calls > 0) {
        state.counters["device_calls"] = double(calls);
        state.counters["shown_ms"] = opening / iterations * 1e3;
        state.counters["ratio"] = opening / iterations / (double(calls) * kReferenceLatency);
    }
    device->Logout();
}
BENCHMARK(BM_ConfigOpen)->Arg(0)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
