// One main view page of 64 windows in "8x8-64" previewing 64 simulated
// cameras (4 recorders of 16 channels) at their own pace of 25 frames a
// second, for ten seconds of video once every window reports its preview
// started; beside it the player stand-in decoding the same 64 streams with
// no window, in the same process.
//
// Counters: live_cores and plain_cores, CPU seconds of the whole process per
// second of video; ratio and extra_cores between them; presented_fps, the
// pictures each window drew per second; gui_stall_ms, the largest gap of a
// 1 ms timer on the GUI thread.

#include "BenchSupport.h"
#include "SimWorld.h"

#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/CModelManager.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CPasswordHash.h"
#include "Public/Utility.h"

#include "ModelSupport.h"

#include <rendra/Rendra.h>
#include <rendra/RendraSim.h>
#include <simstream/Encoder.h>
#include <tunnel/OsnClient.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using ZelvioBench::Clock;
using ZelvioBench::ProcessCpuSeconds;
using ZelvioBench::RecorderWorld;
using ZelvioBench::RunBenchmarks;

constexpr int kDevices = 4;
constexpr int kChannels = 16;
constexpr int kCameras = kDevices * kChannels;
constexpr int kVideoSeconds = 10;

std::string World()
{
    return RecorderWorld(kDevices, kChannels, "dvr", "ZV-LV-", "127.0.0.", 11);
}

// Runs the GUI loop until the condition holds or the time-out passes.
bool RunUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The business layer with the super user logged in, the bench world's
// recorders and a group of their 64 cameras.
class Rig {
public:
    Rig() : m_world(World(), false)
    {
        Zelvio::SetCurExeDir(m_dir.Dir());
        if (fnOsnClient_startup(m_dir.Dir().c_str()) != 0)
            throw std::runtime_error("the tunnel kit did not start");
        Zelvio::CPasswordHash::SetLimits(0, 0);
        Zelvio::CSystemCfgMgr* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance();
        settings->InitSystemMgr();
        Zelvio::CUserMgr::Instance()->InitUserMgr();
        if (!Zelvio::CUserMgr::Instance()->RegisterSuperAdmin("root", "Root-Pass-1"))
            throw std::runtime_error("no user");
        Zelvio::CUserMgr::Instance()->Login("root", "Root-Pass-1");
        auto* devices = Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance();
        group = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->CreateGroup("Bench");
        for (int d = 0; d < kDevices; ++d) {
            Zelvio::CHandle<Zelvio::CDevice> device = devices->CreateDeviceByIP(
                "Bench " + std::to_string(d), "127.0.0." + std::to_string(11 + d), 8000, "admin", "Secret-1", "");
            if (!device->Login())
                throw std::runtime_error("a device did not log in");
            for (int c = 0; c < kChannels; ++c) {
                Zelvio::CHandle<Zelvio::CStream> camera =
                    group->CreateStream(device->GetChannel(unsigned(c)), static_cast<unsigned long>(-1));
                camera->SetStreamType(Zelvio::tagStreamData::MainStream);
            }
        }
    }
    ~Rig()
    {
        group = Zelvio::CHandle<Zelvio::CGroup>();
        ZelvioTest::ClearModel();
        Zelvio::CUserMgr::Instance()->UninitUserMgr();
        Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->UninitSystemMgr();
        fnOsnClient_shutdown();
        Zelvio::CPasswordHash::ResetLimits();
    }

    Zelvio::CHandle<Zelvio::CGroup> group;

private:
    ZelvioBench::AppDir m_dir;
    ZelvioTest::SimWorld m_world;
};

// The plain path: the same streams from encoders of their own, into 64
// player ports that draw nowhere, for the same seconds of video.
double PlainCpuSeconds()
{
    std::vector<SimStream::Encoder> encoders;
    std::vector<int32_t> ports;
    for (int c = 0; c < kCameras; ++c) {
        SimStream::Encoder::Source source;
        SimStream::SetSizeOf(0, &source.info);
        source.info.channel = c % kChannels + 1;
        source.cameraName = "Camera " + std::to_string(c % kChannels + 1);
        source.start = 1797500000;
        encoders.emplace_back(source);
        int32_t port = -1;
        uint8_t header[SimStream::kHeaderSize];
        encoders.back().Header(header);
        if (!Rendra4_GetPort(&port) || !Rendra4_SetStreamOpenMode(port, RENDRA_STREAM_REALTIME)
            || !Rendra4_OpenStream(port, header, SimStream::kHeaderSize, 2097152) || !Rendra4_SetDisplayBuf(port, 15)
            || !Rendra4_Play(port, nullptr))
            throw std::runtime_error("a plain port did not open");
        ports.push_back(port);
    }
    const int frames = kVideoSeconds * int(SimStream::kFrameRate);
    const double cpu = ProcessCpuSeconds();
    std::vector<uint8_t> frame;
    // At the cameras' own pace, as the live streams come: a burst would let
    // the real-time ports skip most frames and draw almost none.
    const Clock::time_point start = Clock::now();
    const auto period = std::chrono::microseconds(1000000 / int(SimStream::kFrameRate));
    for (int f = 0; f < frames; ++f) {
        for (size_t c = 0; c < encoders.size(); ++c) {
            encoders[c].NextFrame(&frame);
            Rendra4_InputData(ports[c], frame.data(), uint32_t(frame.size()));
        }
        std::this_thread::sleep_until(start + period * (f + 1));
    }
    // Until every port has dealt with what it was given.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    for (int32_t port : ports) {
        while (RendraSim_ShownFrames(port) + RendraSim_SkippedFrames(port) < uint32_t(frames)
               && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double used = ProcessCpuSeconds() - cpu;
    for (int32_t port : ports)
        Rendra4_FreePort(port);
    return used;
}

void BM_LiveView(benchmark::State& state)
{
    double live = 0, plain = 0, presented = 0, stall = 0;
    try {
        Rig rig;
        CModelManager::Instance()->Refill();
        CMainViewContainer* container = CMainViewContainer::Instance();
        CMainViewMulit* page = container->OpenMainView(2);
        page->resize(1280, 1000);
        page->show();
        if (!page->UiStartGroupPreview(rig.group, true))
            throw std::runtime_error("the group did not start");
        if (page->GetLayoutType() != CInterfaceSplitManager::SPLIT_8X8_64)
            throw std::runtime_error("not in 8x8-64");
        const QVector<CPreviewPlayWnd*> windows = page->GetHeldPlayWnds();
        auto allLive = [&] {
            return std::all_of(windows.begin(), windows.end(), [](CPreviewPlayWnd* window) {
                return window->IsPreviewing() && window->GetPreviewFrame()->PresentedCount() > 0
                       && !window->GetPreviewFrame()->updatesEnabled();
            });
        };
        if (!RunUntil(allLive, 60000))
            throw std::runtime_error("not every window reported its preview");
        for (auto _ : state) {
            quint64 before = 0;
            for (CPreviewPlayWnd* window : windows)
                before += window->GetPreviewFrame()->PresentedCount();
            QElapsedTimer gaps;
            qint64 last = 0, largest = 0;
            QTimer tick;
            tick.setTimerType(Qt::PreciseTimer);
            tick.setInterval(1);
            QObject::connect(&tick, &QTimer::timeout, [&] {
                const qint64 now = gaps.elapsed();
                largest = std::max(largest, now - last);
                last = now;
            });
            // The GUI thread waits in its event loop as the client's does;
            // a loop of processEvents calls would spin a core of its own.
            QEventLoop loop;
            QTimer::singleShot(kVideoSeconds * 1000, &loop, &QEventLoop::quit);
            const double cpu = ProcessCpuSeconds();
            gaps.start();
            tick.start();
            loop.exec();
            tick.stop();
            const double seconds = double(gaps.elapsed()) / 1000.0;
            live += (ProcessCpuSeconds() - cpu) / seconds;
            quint64 after = 0;
            for (CPreviewPlayWnd* window : windows)
                after += window->GetPreviewFrame()->PresentedCount();
            presented += double(after - before) / windows.size() / seconds;
            stall = std::max(stall, double(largest));
            state.SetIterationTime(seconds);
        }
        page->StopAllPreview();
        CMainViewContainer::Teardown();
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->Clear();
        CModelManager::Instance()->Clear();
        for (int i = 0; i < int(state.iterations()); ++i)
            plain += PlainCpuSeconds() / kVideoSeconds;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    const double runs = double(state.iterations());
    live /= runs;
    plain /= runs;
    state.counters["live_cores"] = benchmark::Counter(live);
    state.counters["plain_cores"] = benchmark::Counter(plain);
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? live / plain : 0);
    state.counters["extra_cores"] = benchmark::Counter(live - plain);
    state.counters["presented_fps"] = benchmark::Counter(presented / runs);
    state.counters["gui_stall_ms"] = benchmark::Counter(stall);
}

}  // namespace

BENCHMARK(BM_LiveView)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The windows are widgets: a widget application, on whatever screen the
// script gives it (a virtual X server, or none).
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
