// 4,000 found motion events handed from the event search thread to a result
// table in batches of 500, each acknowledged once the table took it, beside
// the same search with the same rows built and added in one loop.
#include "WidgetBenchApp.h"
#include "BenchSupport.h"
#include "ModelSupport.h"
#include "SimWorld.h"

#include "Event/LocalLogEvent.h"
#include "EventSearch/CEventSearchThread.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Playback/CPlaybackEvent.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>

#include <memory>
#include <string>

using namespace ZelvioBench;

namespace {

constexpr long kEvents = 4000;

// A recorder whose channel 1 records a minute file with a motion event in
// each of kEvents minutes.
std::string World(long from)
{
    return "<world><device id=\"dvr\" type=\"1\" profile=\"dvr\" serial=\"ZV-BENCH-EVENT\" address=\"127.0.0.41\" "
           "port=\"8000\" password=\"pw\" analog=\"1\" firstChannel=\"1\"><recordings channels=\"1\" length=\"60\" "
           "types=\"1\" rate=\"100\" start=\""
        + std::to_string(from) + "\" end=\"" + std::to_string(from + kEvents * 60) + "\"/></device></world>";
}

// What the page does with a batch: post it to itself, add it, acknowledge.
class Table : public QObject {
public:
    explicit Table(CEventSearchThread& thread) : m_thread(thread)
    {
        connect(&thread, &CEventSearchThread::SetInfoToView, this,
                [this](QList<CTreeViewItem*> items, int delivered, int total) {
                    m_thread.ClaimBatch(items);
                    QCoreApplication::postEvent(this, new LocalLogEvent(items, delivered, total));
                });
        connect(&thread, &CEventSearchThread::SendWriteOver, this, [this] { m_bOver = true; });
        connect(&thread, &CEventSearchThread::SignalSearchFail, this, [this] { m_bOver = m_bFailed = true; });
    }
    void customEvent(QEvent* event) override
    {
        if (auto* batch = dynamic_cast<LocalLogEvent*>(event)) {
            m_view.AddTopLevelItems(batch->TakeItems());
            m_thread.StartNow();
        }
    }
    CTableView m_view;
    bool m_bOver = false;
    bool m_bFailed = false;

private:
    CEventSearchThread& m_thread;
};

// Thread: the run from the search to its end, the table filled through the
// event loop. Plain: the same search, then every row built and added at
// once. ratio = thread / plain over the same iterations.
void BM_EventSearch(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_event_search");
    const long from = ZelvioTest::LocalTime(2026, 1, 1, 0, 0, 0);
    const long to = from + kEvents * 60;
    AppDir dir;
    std::unique_ptr<ZelvioTest::SimWorld> world;
    // The device manager outlives the run: a repetition of this benchmark in
    // the same process would find the recorder still there and could not add
    // it again. Every way out empties the model, before the world goes.
    struct ModelGuard {
        ~ModelGuard() { ZelvioTest::ClearModel(); }
    } model;
    try {
        world = std::make_unique<ZelvioTest::SimWorld>(World(from), false);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    Zelvio::CHandle<Zelvio::CDevice> device
        = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP("Bench", "127.0.0.41", 8000, "admin", "pw", "");
    if (device.Empty() || !device->Login()) {
        state.SkipWithError("the recorder did not log in");
        return;
    }
    const Zelvio::CHandle<Zelvio::CChannel> channel = device->GetChannelByChanNo(1);
    // CPU of the whole process too (the search thread and the GUI thread):
    // on a busy machine it varies less than the clock.
    double threaded = 0, plain = 0, threadedCpu = 0, plainCpu = 0;
    int rows = 0, plainRows = 0;
    for (auto _ : state) {
        {
            Zelvio::CPlaybackEvent engine;
            CEventSearchThread thread;
            thread.m_pPlaybackEvent = &engine;
            Table table(thread);
            const double cpu = ProcessCpuSeconds();
            Clock::time_point start = Clock::now();
            thread.SetEventInfo(channel, from, to);
            thread.StartThread();
            while (!table.m_bOver)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            thread.wait();
            QCoreApplication::processEvents();
            Clock::time_point end = Clock::now();
            threadedCpu += ProcessCpuSeconds() - cpu;
            if (table.m_bFailed) {
                state.SkipWithError("the search failed");
                break;
            }
            state.SetIterationTime(Seconds(start, end));
            threaded += Seconds(start, end);
            rows = table.m_view.GetRowCount();
        }
        {
            Zelvio::CPlaybackEvent engine;
            CTableView view;
            const double cpu = ProcessCpuSeconds();
            Clock::time_point start = Clock::now();
            engine.FindEventFiles(channel, from, to);
            QList<CTreeViewItem*> items;
            const QString type = QStringLiteral("Motion Detection");
            for (const Zelvio::CPlaybackFile* file : engine.EventFiles) {
                auto* row = new CTreeViewItem(nullptr);
                row->SetData(0, Qt::DisplayRole,
                             QDateTime::fromSecsSinceEpoch(file->BegTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
                row->SetData(1, Qt::DisplayRole, type);
                items.append(row);
            }
            view.AddTopLevelItems(items);
            plain += Seconds(start, Clock::now());
            plainCpu += ProcessCpuSeconds() - cpu;
            plainRows = view.GetRowCount();
        }
    }
    const double iterations = double(state.iterations());
    if (iterations > 0 && plain > 0) {
        state.counters["rows"] = double(rows);
        state.counters["plain_rows"] = double(plainRows);
        state.counters["plain_ms"] = plain / iterations * 1e3;
        state.counters["ratio"] = threaded / plain;
        state.counters["cpu_ratio"] = plainCpu > 0 ? threadedCpu / plainCpu : 0;
    }
    device->Logout();
}
BENCHMARK(BM_EventSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
