// A device's own log of N entries searched through the configuration
// window's Log page as the user does it (the search button, the progress
// dialog, pages of 50 shown in the table) and backed up to an XML file,
// beside the same entries read from the device, made into the same rows and
// added to the same table at once.
//
// Counters: us_per_entry (the page's time over N, flat when the search grows
// linearly), cpu_us_per_entry (CPU of the whole process over N), plain_ms,
// ratio = page / plain, gui_stall_ms (the longest gap of a 5 ms timer on the
// GUI thread during the search), stall_cpu_ms (the GUI thread's own CPU in
// that gap), paged_stall_ms (the longest gap from the first page on),
// page_gap_ms (the longest wait for the next page's progress, from the click
// on), peak_rss_mb (the process's peak resident memory during the search),
// listed_rss_mb (resident once every row is listed), heap_b_per_entry (heap
// the listed search holds over N), backup_ms and backup_peak_rss_mb (the
// backup of every row to XML, and the peak resident memory during it).
//
// BM_DeviceLogSearchAgain: one window's Log page searches the same log five
// times, a click after the last search has ended, a sixth time cancelled
// while its entries are read, and the window is closed.
// Counters: peak_rss_mb_1 to _5 (the peak resident memory of each search,
// started again at its click from what the process held then, the heap's
// free pages included), heap_mb_1 to _5 (heap in use once each has listed
// its rows), before_rss_mb and before_heap_mb (the window open before the
// first search), cancelled_rss_mb and cancelled_heap_over_before_mb (once
// the sixth search was cancelled, its table empty), close_rss_mb (resident
// once the window has closed and the table has given its rows' pages back),
// close_over_before_mb, close_heap_over_before_mb, ratio = peak_rss_mb_5 /
// peak_rss_mb_1, search_s (a search's time) and gui_stall_ms (the longest
// gap of a 5 ms timer on the GUI thread over the five searches, each
// letting the last one's rows go).
#include "WidgetBenchApp.h"
#include "BenchSupport.h"
#include "ModelSupport.h"
#include "SimWorld.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/DeviceConfigPages.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "DeviceConfig/Pages/CDeviceLogPage.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"
#include "RemoteFiles/RemoteLogSearchThread.h"
#include "Dialog/CProgress.h"
#include "Widget/CPushButton.h"

#include <corlink/CorlinkSim.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QStackedWidget>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace ZelvioBench;

namespace {

// A world's <log> element holds at most 100,000 entries: a longer log is
// given in several, one after the other, 7 s apart throughout.
std::string LogWorld(int entries)
{
    constexpr int kPerElement = 100000;
    constexpr int kEvery = 7;
    const time_t first = ZelvioTest::LocalTime(2026, 12, 1, 8, 0, 0);
    std::string world = "<world domain=\"zelvio.sim\"><device id=\"dvr\" type=\"1\" profile=\"dvr\""
                        " serial=\"ZV-BENCH-DLOG\" address=\"127.0.0.43\" port=\"8000\" password=\"Secret-1\""
                        " analog=\"4\">";
    for (int at = 0; at < entries; at += kPerElement)
        world += "<log time=\"" + std::to_string(first + time_t(at) * kEvery) + "\" count=\""
            + std::to_string(std::min(kPerElement, entries - at)) + "\" every=\"" + std::to_string(kEvery)
            + "\" major=\"3\" minor=\"0x70\" remote=\"admin\" host=\"192.168.1.9\" channel=\"2\""
              " text=\"Remote login from the office\"/>";
    return world + "</device></world>";
}

// Lets the table free the rows of the last search, a piece a turn, until
// the heap stops shrinking.
void LetRowsGo()
{
    QElapsedTimer waited;
    waited.start();
    double last = -1;
    for (int still = 0; still < 3 && waited.elapsed() < 10000;) {
        QCoreApplication::processEvents();
        const double now = HeapInUseBytes();
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

// The plain path: both searches read on this thread, sorted, made into rows
// and added to the table in one step, scrolled to the end and painted.
double PlainFill(int user, CTableView& table)
{
    table.Clear();
    QCoreApplication::processEvents();
    RemoteLogSearchThread reader;
    CORLINK_TIME none {};
    const Clock::time_point start = Clock::now();
    std::vector<RemoteLogSearchThread::Entry> entries;
    reader.GetLogInfo(entries, CORLINK_FindDVRLog_V30(user, 0, 0, 0, &none, &none, 0));
    reader.GetLogInfo(entries, CORLINK_FindDVRLog_V30(user, 0, 0, 0, &none, &none, 1));
    RemoteLogSearchThread::SortEntries(entries);
    QList<CTreeViewItem*> rows;
    rows.reserve(qsizetype(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        rows.append(RemoteLogSearchThread::MakeRow(entries[i], int(i) + 1));
    table.AddTopLevelItems(rows);
    table.scrollTo(table.model()->index(table.GetRowCount() - 1, 0), QAbstractItemView::EnsureVisible);
    QCoreApplication::processEvents();
    return Seconds(start, Clock::now());
}

// The recorder of a log of N entries logged in, and its configuration
// window on the Log page, shown; what a benchmark could not set up is given
// as its error.
class LogPageBench {
public:
    explicit LogPageBench(int entries)
    {
        try {
            m_world = std::make_unique<ZelvioTest::SimWorld>(LogWorld(entries), false);
        } catch (const std::exception& error) {
            m_error = error.what();
            return;
        }
        m_device = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP("Bench DVR", "127.0.0.43", 8000, "admin",
                                                                     "Secret-1", "");
        if (m_device.Empty() || !m_device->Login()) {
            m_error = "the recorder did not log in";
            return;
        }
        m_user = m_device->m_lUserID.load();
    }
    ~LogPageBench()
    {
        m_window.reset();
        if (!m_device.Empty())
            m_device->Logout();
        m_device = Zelvio::CHandle<Zelvio::CDevice>();
        ZelvioTest::ClearModel();
    }
    LogPageBench(const LogPageBench&) = delete;
    LogPageBench& operator=(const LogPageBench&) = delete;

    // The client's pages, the Log page's known to the benchmark.
    bool OpenWindow()
    {
        if (!m_error.empty())
            return false;
        DeviceConfigPageList pages = DeviceConfigPages();
        for (DeviceConfigPageEntry& entry : pages) {
            if (entry.row == CDeviceConfig::kRowLog)
                entry.make = [this](const CDeviceConfigPage::Context& context) {
                    auto page = std::make_unique<CDeviceLogPage>(context);
                    m_page = page.get();
                    return page;
                };
        }
        m_window = std::make_unique<CDeviceConfig>(m_user, nullptr, std::move(pages));
        if (!m_window->ShowDeviceInfo()) {
            m_error = "the window was refused";
            return false;
        }
        m_window->resize(900, 660);
        m_window->show();
        m_window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowLog);
        QCoreApplication::processEvents();
        if (!m_page) {
            m_error = "the window has no Log page";
            return false;
        }
        return true;
    }
    // Closed as its close button does it, and gone.
    void CloseWindow()
    {
        m_window->OnClose();
        m_page = nullptr;
        m_window.reset();
    }

    const std::string& Error() const { return m_error; }
    int User() const { return m_user; }
    CDeviceConfig& Window() { return *m_window; }
    CDeviceLogPage& Page() { return *m_page; }
    CTableView& Table() { return *m_window->Form().m_pLogTreeView; }

private:
    std::unique_ptr<ZelvioTest::SimWorld> m_world;
    Zelvio::CHandle<Zelvio::CDevice> m_device;
    int m_user = -1;
    std::unique_ptr<CDeviceConfig> m_window;
    CDeviceLogPage* m_page = nullptr;
    std::string m_error;
};

void BM_DeviceLogSearch(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_device_log");
    const int entries = int(state.range(0));
    AppDir dir;
    LogPageBench bench(entries);
    if (!bench.OpenWindow()) {
        state.SkipWithError(bench.Error().c_str());
        return;
    }
    const int user = bench.User();
    double searched = 0, plain = 0, cpu = 0, stall = 0, stallCpu = 0, stallAfterFirst = 0, pageGap = 0;
    double peakRss = 0, listedRss = 0, heapPerEntry = 0, backedUp = 0, backupPeakRss = 0;
    int shown = 0;
    {
        CDeviceConfig& window = bench.Window();
        CDeviceLogPage* logPage = &bench.Page();
        CTableView* table = &bench.Table();
        const QString backup = QString::fromStdString(dir.File("log.xml"));

        QElapsedTimer clock;
        qint64 lastTick = 0, lastPage = 0, longestTick = 0, longestPage = 0;
        // The GUI thread's own CPU time inside its longest gap: little when
        // it waited for a core of a busy machine rather than worked.
        double lastTickCpu = 0, longestCpu = 0;
        // The same from the first page on: the search's start builds its
        // dialog, whose first allocations may pay for the rows freed before.
        qint64 firstPage = -1, longestAfterFirst = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            const double cpu = ThreadCpuSeconds();
            if (now - lastTick > longestTick) {
                longestTick = now - lastTick;
                longestCpu = cpu - lastTickCpu;
            }
            if (firstPage >= 0 && lastTick >= firstPage)
                longestAfterFirst = std::max(longestAfterFirst, now - lastTick);
            lastTick = now;
            lastTickCpu = cpu;
        });
        QObject::connect(&window, &CDeviceConfig::SetProgressChanged, &window, [&](ProgressInfo) {
            const qint64 now = clock.nsecsElapsed();
            if (firstPage < 0)
                firstPage = now;
            longestPage = std::max(longestPage, now - lastPage);
            lastPage = now;
        });
        for (auto _ : state) {
            table->Clear();
            LetRowsGo();
            ResetPeakResident();
            const double heapBefore = HeapInUseBytes();
            longestTick = longestPage = lastTick = lastPage = longestAfterFirst = 0;
            firstPage = -1;
            lastTickCpu = ThreadCpuSeconds();
            const double cpuStart = ProcessCpuSeconds();
            clock.start();
            tick.start();
            const Clock::time_point start = Clock::now();
            // Returns once the progress dialog has seen the last page.
            window.Form().m_pLogSearchBtn->click();
            const double took = Seconds(start, Clock::now());
            tick.stop();
            cpu += ProcessCpuSeconds() - cpuStart;
            state.SetIterationTime(took);
            searched += took;
            stallAfterFirst = std::max(stallAfterFirst, double(longestAfterFirst) / 1e6);
            if (double(longestTick) / 1e6 > stall) {
                stall = double(longestTick) / 1e6;
                stallCpu = longestCpu * 1e3;
            }
            pageGap = std::max(pageGap, double(longestPage) / 1e6);
            peakRss = std::max(peakRss, ResidentMb("VmHWM"));
            shown = table->GetRowCount();
            if (shown != entries) {
                state.SkipWithError("the page did not show every entry");
                break;
            }
            QCoreApplication::processEvents();
            listedRss = std::max(listedRss, ResidentMb("VmRSS"));
            heapPerEntry = std::max(heapPerEntry, (HeapInUseBytes() - heapBefore) / entries);

            // Every row listed, backed up as the Backup button's dialog does.
            ResetPeakResident();
            const Clock::time_point backupStart = Clock::now();
            logPage->OnBackUp(backup);
            backedUp += Seconds(backupStart, Clock::now());
            backupPeakRss = std::max(backupPeakRss, ResidentMb("VmHWM"));
            if (!QFile::exists(backup)) {
                state.SkipWithError("the backup wrote no file");
                break;
            }
            QFile::remove(backup);
            plain += PlainFill(user, *table);
        }
        table->Clear();
        bench.CloseWindow();
    }
    const double iterations = double(state.iterations());
    if (iterations > 0 && plain > 0) {
        state.counters["rows"] = double(shown);
        state.counters["us_per_entry"] = searched / iterations / entries * 1e6;
        state.counters["cpu_us_per_entry"] = cpu / iterations / entries * 1e6;
        state.counters["plain_ms"] = plain / iterations * 1e3;
        state.counters["ratio"] = searched / plain;
        state.counters["gui_stall_ms"] = stall;
        state.counters["stall_cpu_ms"] = stallCpu;
        state.counters["paged_stall_ms"] = stallAfterFirst;
        state.counters["page_gap_ms"] = pageGap;
        state.counters["peak_rss_mb"] = peakRss;
        state.counters["listed_rss_mb"] = listedRss;
        state.counters["heap_b_per_entry"] = heapPerEntry;
        state.counters["backup_ms"] = backedUp / iterations * 1e3;
        state.counters["backup_peak_rss_mb"] = backupPeakRss;
    }
}
BENCHMARK(BM_DeviceLogSearch)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same page searched again and again, as a user does, and then closed:
// what each search holds at its peak, and what the process holds once the
// window is gone, beside what it held before the first search. No heap is
// trimmed after that: what the client does not give back itself stays.
void BM_DeviceLogSearchAgain(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_device_log");
    const int entries = int(state.range(0));
    constexpr int kSearches = 5;
    AppDir dir;
    LogPageBench bench(entries);
    std::vector<double> peaks, heaps;
    double before = 0, closed = 0, heapBefore = 0, heapClosed = 0, searched = 0, stall = 0;
    double cancelled = 0, heapCancelled = 0;
    for (auto _ : state) {
        if (!bench.OpenWindow()) {
            state.SkipWithError(bench.Error().c_str());
            return;
        }
        // What earlier benchmarks of the process left is not this one's.
        LetRowsGo();
        ResetPeakResident();
        before = ResidentMb("VmRSS");
        heapBefore = HeapInUseBytes();
        peaks.clear();
        heaps.clear();
        // The longest gap of a 5 ms timer on the GUI thread from the first
        // search on: the rows of each search are let go during the next.
        QElapsedTimer clock;
        clock.start();
        qint64 lastTick = 0, longestTick = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestTick = std::max(longestTick, now - lastTick);
            lastTick = now;
        });
        tick.start();
        for (int search = 0; search < kSearches; ++search) {
            // A user's next click comes after the last search has ended.
            while (bench.Page().SearchThread().isRunning())
                QCoreApplication::processEvents();
            RestartPeakResident();
            const Clock::time_point start = Clock::now();
            bench.Window().Form().m_pLogSearchBtn->click();
            searched += Seconds(start, Clock::now());
            peaks.push_back(ResidentMb("VmHWM"));
            heaps.push_back(HeapInUseBytes() / 1048576.0);
            if (bench.Table().GetRowCount() != entries) {
                state.SkipWithError("the page did not show every entry");
                return;
            }
        }
        while (bench.Page().SearchThread().isRunning())
            QCoreApplication::processEvents();
        tick.stop();
        stall = double(longestTick) / 1e6;
        // A sixth search cancelled while its entries are read.
        CorlinkSim_ResetCallCounts();
        QTimer cancel;
        cancel.setInterval(5);
        QObject::connect(&cancel, &QTimer::timeout, [&cancel] {
            auto* progress = qobject_cast<CProgress*>(QApplication::activeModalWidget());
            if (progress && CorlinkSim_CallCount("CORLINK_FindNextLog_V30") > 100000) {
                cancel.stop();
                progress->reject();
            }
        });
        cancel.start();
        bench.Window().Form().m_pLogSearchBtn->click();
        cancel.stop();
        if (bench.Table().GetRowCount() != 0) {
            state.SkipWithError("the cancelled search listed rows");
            return;
        }
        LetRowsGo();
        QThreadPool::globalInstance()->waitForDone();
        cancelled = ResidentMb("VmRSS");
        heapCancelled = HeapInUseBytes();
        bench.CloseWindow();
        LetRowsGo();
        // The table gives the pages of its rows back on a thread of the pool.
        QThreadPool::globalInstance()->waitForDone();
        closed = ResidentMb("VmRSS");
        heapClosed = HeapInUseBytes();
        state.SetIterationTime(searched);
    }
    for (size_t search = 0; search < peaks.size(); ++search) {
        state.counters["peak_rss_mb_" + std::to_string(search + 1)] = peaks[search];
        state.counters["heap_mb_" + std::to_string(search + 1)] = heaps[search];
    }
    state.counters["before_rss_mb"] = before;
    state.counters["before_heap_mb"] = heapBefore / 1048576.0;
    state.counters["cancelled_rss_mb"] = cancelled;
    state.counters["cancelled_heap_over_before_mb"] = (heapCancelled - heapBefore) / 1048576.0;
    state.counters["close_rss_mb"] = closed;
    state.counters["close_over_before_mb"] = closed - before;
    state.counters["close_heap_over_before_mb"] = (heapClosed - heapBefore) / 1048576.0;
    if (!peaks.empty())
        state.counters["ratio"] = peaks.back() / peaks.front();
    state.counters["search_s"] = searched / kSearches;
    state.counters["gui_stall_ms"] = stall;
}
BENCHMARK(BM_DeviceLogSearchAgain)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
