// One main view page of 64 windows in "8x8-64" previewing 64 simulated
// cameras (4 recorders of 16 channels) at their own pace of 25 frames a
// second, for ten seconds of video once every window reports its preview
// started; beside it the player stand-in decoding the same 64 streams with
// no window, in the same process.
//
// Counters: live_cores and plain_cores, CPU seconds of the whole process per
// second of video; ratio and extra_cores between them; presented_fps, the
// pictures each window drew per second; never_presented, the pictures the
// players handed over that a newer one replaced before the GUI drew them;
// gui_stall_ms and gui_gap_p99_ms, the largest and the 99th percentile gap
// of a 1 ms timer on the GUI thread. The longest gaps are printed with the
// GUI thread's CPU time in them and the events it delivered inside them.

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
#include <QMetaEnum>
#include <QThread>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using ZelvioBench::Clock;
using ZelvioBench::ProcessCpuSeconds;
using ZelvioBench::RecorderWorld;
using ZelvioBench::RunUntil;
using ZelvioBench::RunBenchmarks;

constexpr int kDevices = 4;
constexpr int kChannels = 16;
constexpr int kCameras = kDevices * kChannels;
constexpr int kVideoSeconds = 10;

std::string World()
{
    return RecorderWorld(kDevices, kChannels, "dvr", "ZV-LV-", "127.0.0.", 11);
}

// Times every event the GUI thread delivers from its loop (not those sent
// inside another), while recording.
class TimedApplication : public QApplication {
public:
    struct Delivery {
        qint64 begin = 0;
        qint64 end = 0;
        const char* receiver = nullptr;
        QEvent::Type type = QEvent::None;
    };

    TimedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    static TimedApplication* Get() { return static_cast<TimedApplication*>(QCoreApplication::instance()); }

    void Record(const QElapsedTimer* clock)
    {
        m_clock = clock;
        m_deliveries.clear();
        m_deliveries.reserve(200000);
    }
    void StopRecording() { m_clock = nullptr; }
    const std::vector<Delivery>& Deliveries() const { return m_deliveries; }

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!m_clock || m_depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        Delivery delivery;
        delivery.receiver = receiver->metaObject()->className();
        delivery.type = event->type();
        delivery.begin = m_clock->nsecsElapsed();
        ++m_depth;
        const bool done = QApplication::notify(receiver, event);
        --m_depth;
        delivery.end = m_clock->nsecsElapsed();
        m_deliveries.push_back(delivery);
        return done;
    }

private:
    const QElapsedTimer* m_clock = nullptr;
    int m_depth = 0;
    std::vector<Delivery> m_deliveries;
};

// Prints the longest gaps of the GUI thread's timer with what was delivered
// inside each, summed by receiver class and event type; the rest of a gap
// went outside any event (the event dispatcher, the window system).
void PrintLongestGaps(const std::vector<std::pair<qint64, qint64>>& gaps, const std::vector<qint64>& ran,
                      const std::vector<TimedApplication::Delivery>& deliveries, size_t count)
{
    std::vector<size_t> longest(gaps.size());
    for (size_t i = 0; i < longest.size(); ++i)
        longest[i] = i;
    std::sort(longest.begin(), longest.end(), [&](size_t a, size_t b) {
        return gaps[a].second - gaps[a].first > gaps[b].second - gaps[b].first;
    });
    longest.resize(std::min(longest.size(), count));
    const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
    for (size_t index : longest) {
        const std::pair<qint64, qint64>& gap = gaps[index];
        struct Sum {
            int count = 0;
            qint64 nanoseconds = 0;
        };
        std::map<std::string, Sum> inside;
        qint64 delivered = 0;
        for (const TimedApplication::Delivery& delivery : deliveries) {
            const qint64 from = std::max(delivery.begin, gap.first);
            const qint64 to = std::min(delivery.end, gap.second);
            if (to <= from)
                continue;
            const char* type = types.valueToKey(delivery.type);
            Sum& sum = inside[std::string(delivery.receiver) + " " + (type ? type : std::to_string(delivery.type))];
            ++sum.count;
            sum.nanoseconds += to - from;
            delivered += to - from;
        }
        std::fprintf(stderr, "GUI gap of %.1f ms at %.3f s, the thread ran %.1f ms of it:",
                     double(gap.second - gap.first) / 1e6, double(gap.first) / 1e9, double(ran[index]) / 1e6);
        std::vector<std::pair<std::string, Sum>> sorted(inside.begin(), inside.end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.second.nanoseconds > b.second.nanoseconds; });
        for (size_t i = 0; i < sorted.size() && i < 4; ++i)
            std::fprintf(stderr, " %d x %s %.1f ms;", sorted[i].second.count, sorted[i].first.c_str(),
                         double(sorted[i].second.nanoseconds) / 1e6);
        std::fprintf(stderr, " outside events %.1f ms\n", double(gap.second - gap.first - delivered) / 1e6);
    }
}

double Percentile(std::vector<qint64> values, double share)
{
    if (values.empty())
        return 0;
    const size_t at = std::min(values.size() - 1, size_t(share * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(at), values.end());
    return double(values[at]);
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
    double live = 0, plain = 0, presented = 0, stall = 0, p99 = 0, dropped = 0;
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
        auto sum = [&](quint64 (CVideoSurfaceFrame::*count)() const) {
            quint64 total = 0;
            for (CPreviewPlayWnd* window : windows)
                total += (window->GetPreviewFrame()->*count)();
            return total;
        };
        for (auto _ : state) {
            const quint64 before = sum(&CVideoSurfaceFrame::PresentedCount);
            const quint64 droppedBefore = sum(&CVideoSurfaceFrame::DroppedCount);
            QElapsedTimer gaps;
            qint64 last = 0;
            std::vector<std::pair<qint64, qint64>> ticks;
            ticks.reserve(size_t(kVideoSeconds) * 1000);
            // The GUI thread's CPU time in each gap: a gap it spent waiting
            // for a core of a busy machine shows little.
            std::vector<qint64> ran;
            ran.reserve(ticks.capacity());
            qint64 lastCpu = qint64(ZelvioBench::ThreadCpuSeconds() * 1e9);
            QTimer tick;
            tick.setTimerType(Qt::PreciseTimer);
            tick.setInterval(1);
            QObject::connect(&tick, &QTimer::timeout, [&] {
                const qint64 now = gaps.nsecsElapsed();
                const qint64 cpuNow = qint64(ZelvioBench::ThreadCpuSeconds() * 1e9);
                ticks.emplace_back(last, now);
                ran.push_back(cpuNow - lastCpu);
                last = now;
                lastCpu = cpuNow;
            });
            // The GUI thread waits in its event loop as the client's does;
            // a loop of processEvents calls would spin a core of its own.
            QEventLoop loop;
            QTimer::singleShot(kVideoSeconds * 1000, &loop, &QEventLoop::quit);
            const double cpu = ProcessCpuSeconds();
            gaps.start();
            TimedApplication::Get()->Record(&gaps);
            tick.start();
            loop.exec();
            tick.stop();
            TimedApplication::Get()->StopRecording();
            const double seconds = double(gaps.elapsed()) / 1000.0;
            live += (ProcessCpuSeconds() - cpu) / seconds;
            presented += double(sum(&CVideoSurfaceFrame::PresentedCount) - before) / windows.size() / seconds;
            dropped += double(sum(&CVideoSurfaceFrame::DroppedCount) - droppedBefore);
            std::vector<qint64> lengths;
            lengths.reserve(ticks.size());
            for (const auto& gap : ticks)
                lengths.push_back(gap.second - gap.first);
            if (!lengths.empty())
                stall = std::max(stall, double(*std::max_element(lengths.begin(), lengths.end())) / 1e6);
            p99 = std::max(p99, Percentile(lengths, 0.99) / 1e6);
            PrintLongestGaps(ticks, ran, TimedApplication::Get()->Deliveries(), 3);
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
    state.counters["gui_gap_p99_ms"] = benchmark::Counter(p99);
    state.counters["never_presented"] = benchmark::Counter(dropped / runs);
    state.SetLabel(QGuiApplication::platformName().toStdString());
}

}  // namespace

BENCHMARK(BM_LiveView)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The windows are widgets drawn into native windows: a widget application
// on the X screen there is (scripts/bench gives it a virtual one). Without
// one it runs offscreen, says so, and labels its figures with it.
int main(int argc, char** argv)
{
    if (!getenv("QT_QPA_PLATFORM") || !*getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", getenv("DISPLAY") && *getenv("DISPLAY") ? "xcb" : "offscreen", 1);
    TimedApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        fprintf(stderr, "bench_live_view: no X screen, the windows draw on the %s platform\n",
                qPrintable(QGuiApplication::platformName()));
    return RunBenchmarks(argc, argv);
}
