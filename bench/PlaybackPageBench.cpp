// The remote playback page with sixteen windows playing sixteen simulated
// cameras of one recorder, beside the same sixteen engines playing into
// surfaces of no window; and sixteen cameras searched over seven days into
// the time bar, beside adding the same periods to it directly.
//
// Counters of BM_PlaybackWindows: page_cores and plain_cores, CPU seconds of
// the process per second of video; ratio between them; gui_stall_ms, the
// largest gap of a 1 ms timer on the GUI thread while the page plays.
// BM_PlaybackSearch, on the page shown: search_ms (the manual time, the
// whole search) and direct_ms, the time bar filled directly; ratio,
// search_ms over direct_ms; gui_stall_ms, the
// largest gap of a 5 ms timer on the GUI thread during the search; fill_ms,
// the page filling its bars from what the search found, as the search does
// once its thread is done, and fill_ratio, fill_ms over direct_ms.

#include "BenchSupport.h"
#include "SimWorld.h"

#include "Playback/CPlayBackWidget.h"
#include "Playback/CPlayBackWidgetPrivate.h"
#include "Playback/CPlaybackGroupModel.h"
#include "Playback/CPlaybackWidgetForm.h"
#include "Playback/CPlaybackWnd.h"
#include "Public/CModelManager.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackRemote.h"
#include "Public/CPasswordHash.h"
#include "Public/Utility.h"

#include "ModelSupport.h"

#include <rendra/RendraSurface.h>
#include <tunnel/OsnClient.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using ZelvioBench::Clock;
using ZelvioBench::ProcessCpuSeconds;
using ZelvioBench::RunBenchmarks;

constexpr int kPageCameras = 16;
constexpr int kPlaySeconds = 10;
const QDate kFirstDay(2026, 11, 2);
const QDate kLastDay(2026, 11, 8);

std::string PageWorld()
{
    return R"(<world domain="zelvio.sim">
<device id="dvr" type="1" profile="dvr" serial="ZV-PB-0" address="127.0.0.11" port="8000" password="Secret-1"
        analog="16" firstChannel="1">
  <recordings channels="*" start="2026-11-02 00:00:00" end="2026-11-09 00:00:00" length="3600"/>
</device>
</world>)";
}

time_t PlayFrom()
{
    return time_t(QDateTime(QDate(2026, 11, 3), QTime(10, 0)).toSecsSinceEpoch());
}

class NowhereSurface : public Rendra::Surface {
public:
    NowhereSurface() { Rendra::RegisterSurface(this, this); }
    ~NowhereSurface() { Rendra::UnregisterSurface(this); }
    NowhereSurface(const NowhereSurface&) = delete;
    NowhereSurface& operator=(const NowhereSurface&) = delete;
    void Present(const Rendra::FrameInfo&, const QImage&) override {}
};

// The business layer with the super user, the recorder and its sixteen
// cameras in one group, and the page on them with every camera ticked.
class PageRig {
public:
    explicit PageRig(bool shown = false) : m_world(PageWorld(), false)
    {
        Zelvio::SetCurExeDir(m_dir.Dir());
        if (fnOsnClient_startup(m_dir.Dir().c_str()) != 0)
            throw std::runtime_error("the tunnel kit did not start");
        Zelvio::CPasswordHash::SetLimits(0, 0);
        Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->InitSystemMgr();
        Zelvio::CUserMgr::Instance()->InitUserMgr();
        if (!Zelvio::CUserMgr::Instance()->RegisterSuperAdmin("root", "Root-Pass-1"))
            throw std::runtime_error("no user");
        Zelvio::CUserMgr::Instance()->Login("root", "Root-Pass-1");
        // The client's local logs go through their writer, not the GUI thread.
        Zelvio::CLocalLogMgr::Instance()->InitLocalLogMgr();
        Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->CreateDeviceByIP(
            "Bench", "127.0.0.11", 8000, "admin", "Secret-1", "");
        if (!device->Login())
            throw std::runtime_error("the recorder did not log in");
        m_group = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->CreateGroup("Bench");
        for (int c = 0; c < kPageCameras; ++c)
            cameras.push_back(m_group->CreateStream(device->GetChannel(unsigned(c)), static_cast<unsigned long>(-1)));
        CModelManager::Instance()->AddModel(CModelManager::PlaybackGroup, new CPlaybackGroupModel);
        page = std::make_unique<CPlayBackWidget>();
        page->resize(1280, 1000);
        page->Form()->m_pCalendarWidget->SetSelectedDate(kFirstDay, kLastDay);
        // A page the user sees was polished, laid out and painted before,
        // and is repainted by what changes on it.
        if (shown) {
            page->show();
            if (!ZelvioBench::RunUntil([this] { return page->windowHandle() && page->windowHandle()->isExposed(); },
                                       10000))
                throw std::runtime_error("the page was not shown");
        }
    }
    ~PageRig()
    {
        page.reset();
        cameras.clear();
        m_group = Zelvio::CHandle<Zelvio::CGroup>();
        CModelManager::Instance()->Clear();
        ZelvioTest::ClearModel();
        Zelvio::CLocalLogMgr::Instance()->UninitLocalLogMgr();
        Zelvio::CUserMgr::Instance()->UninitUserMgr();
        Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->UninitSystemMgr();
        fnOsnClient_shutdown();
        Zelvio::CPasswordHash::ResetLimits();
    }
    // All sixteen searched from window 1 behind the wait dialog.
    void Search()
    {
        CPlaybackGroupModel* model = page->GroupModel();
        for (const Zelvio::CHandle<Zelvio::CStream>& camera : cameras)
            model->setData(model->GetStreamIndex(camera), Qt::Checked, Qt::CheckStateRole);
        page->State()->SetSelectWnd(0);
        page->Form()->m_pSearchBtn->click();
    }

    std::vector<Zelvio::CHandle<Zelvio::CStream>> cameras;
    std::unique_ptr<CPlayBackWidget> page;

private:
    ZelvioBench::AppDir m_dir;
    ZelvioTest::SimWorld m_world;
    Zelvio::CHandle<Zelvio::CGroup> m_group;
};

// The same sixteen cameras played by engines of their own into surfaces of
// no window, for the same seconds of video.
double PlainPlaybackCores(const std::vector<Zelvio::CHandle<Zelvio::CStream>>& cameras)
{
    std::vector<std::unique_ptr<Zelvio::CPlaybackRemote>> engines;
    std::vector<std::unique_ptr<NowhereSurface>> surfaces;
    const long from = long(QDateTime(kFirstDay, QTime(0, 0)).toSecsSinceEpoch());
    const long to = long(QDateTime(kLastDay, QTime(23, 59, 59)).toSecsSinceEpoch());
    for (const Zelvio::CHandle<Zelvio::CStream>& camera : cameras) {
        engines.push_back(std::make_unique<Zelvio::CPlaybackRemote>());
        surfaces.push_back(std::make_unique<NowhereSurface>());
        engines.back()->SetStream(camera);
        Zelvio::CPlaybackFileList files;
        if (!engines.back()->FindRocordFiles(files, from, to, 255, Zelvio::LockedType::All, "")
            || !engines.back()->StartPlayback(surfaces.back().get(), long(PlayFrom())))
            throw std::runtime_error("a plain engine did not play");
    }
    const double cpu = ProcessCpuSeconds();
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(kPlaySeconds));
    const double cores = (ProcessCpuSeconds() - cpu) / ZelvioBench::Seconds(start, Clock::now());
    for (auto& engine : engines)
        engine->StopPlayback();
    return cores;
}

void BM_PlaybackWindows(benchmark::State& state)
{
    double page = 0, plain = 0, stall = 0;
    try {
        PageRig rig;
        rig.Search();
        CPlayBackWidgetPrivate* pageState = rig.page->State();
        for (int window = 0; window < kPageCameras; ++window)
            emit rig.page->Form()->m_pMultiTimeSlider->MouseClick(window, PlayFrom());
        const auto allPlaying = [&] {
            for (int window = 0; window < kPageCameras; ++window) {
                if (!CPlayBackWidgetPrivate::IsPlaying(pageState->GetPlaybackRemote(window)))
                    return false;
            }
            return true;
        };
        if (!ZelvioBench::RunUntil(allPlaying, 60000))
            throw std::runtime_error("not every window plays");
        for (auto _ : state) {
            QElapsedTimer clock;
            qint64 last = 0;
            qint64 longest = 0;
            QTimer tick;
            tick.setTimerType(Qt::PreciseTimer);
            tick.setInterval(1);
            QObject::connect(&tick, &QTimer::timeout, [&] {
                const qint64 now = clock.nsecsElapsed();
                longest = std::max(longest, now - last);
                last = now;
            });
            QEventLoop loop;
            QTimer::singleShot(kPlaySeconds * 1000, &loop, &QEventLoop::quit);
            const double cpu = ProcessCpuSeconds();
            clock.start();
            tick.start();
            loop.exec();
            tick.stop();
            const double seconds = double(clock.elapsed()) / 1000.0;
            page += (ProcessCpuSeconds() - cpu) / seconds;
            stall = std::max(stall, double(longest) / 1e6);
            state.SetIterationTime(seconds);
        }
        rig.page->Form()->m_pStopAllBtn->click();
        for (int i = 0; i < int(state.iterations()); ++i)
            plain += PlainPlaybackCores(rig.cameras);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    const double runs = double(state.iterations());
    state.counters["page_cores"] = benchmark::Counter(page / runs);
    state.counters["plain_cores"] = benchmark::Counter(plain / runs);
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? page / plain : 0);
    state.counters["gui_stall_ms"] = benchmark::Counter(stall);
}

void BM_PlaybackSearch(benchmark::State& state)
{
    double direct = 0, searched = 0, stall = 0, filled = 0;
    try {
        PageRig rig(true);
        CMultiTimeSlider* slider = rig.page->Form()->m_pMultiTimeSlider;
        CPlayBackWidgetPrivate::PeriodMap found;
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        for (auto _ : state) {
            last = longest = 0;
            clock.start();
            tick.start();
            const Clock::time_point start = Clock::now();
            rig.Search();
            const double took = ZelvioBench::Seconds(start, Clock::now());
            // The gap the search left until the timer's next run, too.
            QCoreApplication::processEvents();
            tick.stop();
            longest = std::max(longest, clock.nsecsElapsed() - last);
            stall = std::max(stall, double(longest) / 1e6);
            searched += took;
            state.SetIterationTime(took);
            found = rig.page->State()->m_mapRecordPeriods;
            if (found.size() != kPageCameras)
                throw std::runtime_error("not every camera was found");
            // The same periods straight into the bar.
            for (int row = 0; row < kPageCameras; ++row)
                slider->ClearTime(row);
            const Clock::time_point plain = Clock::now();
            slider->AddTime(found);
            direct += ZelvioBench::Seconds(plain, Clock::now());
            const Clock::time_point fill = Clock::now();
            QMetaObject::invokeMethod(rig.page.get(), "OnSearchFinished", Qt::DirectConnection);
            filled += ZelvioBench::Seconds(fill, Clock::now());
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    direct /= double(state.iterations());
    searched /= double(state.iterations());
    filled /= double(state.iterations());
    state.counters["direct_ms"] = benchmark::Counter(direct * 1e3);
    state.counters["ratio"] = benchmark::Counter(direct > 0 ? searched / direct : 0);
    state.counters["gui_stall_ms"] = benchmark::Counter(stall);
    state.counters["fill_ms"] = benchmark::Counter(filled * 1e3);
    state.counters["fill_ratio"] = benchmark::Counter(direct > 0 ? filled / direct : 0);
}

}  // namespace

BENCHMARK(BM_PlaybackWindows)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackSearch)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
