// 4,000 found files handed one row at a time from the download dialog's row
// thread into its file table, each row taken and the next asked for as the
// dialog does, beside building the same rows and adding them in one loop.
#include "WidgetBenchApp.h"
#include "BenchSupport.h"

#include "Playback/CDataDistributionThread.h"
#include "Public/Table/CTableView.h"

#include "Playback/CDVRContinuousFile.h"

#include <QCoreApplication>
#include <QStandardItem>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace ZelvioBench;

namespace {

constexpr int kFiles = 4000;

// The dialog's side of the hand-over: take the row, append it, ask for the next.
class FileTable : public QObject {
public:
    explicit FileTable(CDataDistributionThread& thread) : m_thread(thread)
    {
        m_view.setModel(&m_model);
        connect(&thread, &CDataDistributionThread::SignalSendItems, this, [this](QList<QStandardItem*> row) {
            if (!m_thread.TakeRow(row))
                return;
            m_model.appendRow(row);
            m_thread.OnStartNow();
        });
        connect(&thread, &CDataDistributionThread::SendFinished, this, [this] { m_bOver = true; });
    }
    QStandardItemModel m_model;
    CTableView m_view;
    bool m_bOver = false;

private:
    CDataDistributionThread& m_thread;
};

// Thread: from the start to the last row in the table. Plain: every row
// built and appended in one loop. ratio = thread / plain.
void BM_DownloadRows(benchmark::State& state)
{
    WidgetApp("bench_download_rows");
    const long base = 1798761600;
    std::vector<std::unique_ptr<Zelvio::CPlaybackFile>> owned;
    std::vector<Zelvio::CPlaybackFile*> files;
    for (int i = 0; i < kFiles; ++i) {
        owned.push_back(std::make_unique<Zelvio::CDVRContinuousFile>("f", 64u * 1024u * 1024u, base + i * 900,
                                                                     base + i * 900 + 899, 0, false));
        files.push_back(owned.back().get());
    }
    double threaded = 0, plain = 0, threadedCpu = 0, plainCpu = 0;
    int rows = 0, plainRows = 0;
    for (auto _ : state) {
        {
            CDataDistributionThread thread(files, nullptr);
            FileTable table(thread);
            const double cpu = ProcessCpuSeconds();
            const Clock::time_point start = Clock::now();
            thread.StartThread();
            while (!table.m_bOver)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            thread.wait();
            const Clock::time_point end = Clock::now();
            threadedCpu += ProcessCpuSeconds() - cpu;
            state.SetIterationTime(Seconds(start, end));
            threaded += Seconds(start, end);
            rows = table.m_model.rowCount();
        }
        {
            QStandardItemModel model;
            CTableView view;
            view.setModel(&model);
            const double cpu = ProcessCpuSeconds();
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < kFiles; ++i)
                model.appendRow(CDataDistributionThread::BuildRow(*files[size_t(i)], i));
            plain += Seconds(start, Clock::now());
            plainCpu += ProcessCpuSeconds() - cpu;
            plainRows = model.rowCount();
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
}
BENCHMARK(BM_DownloadRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
