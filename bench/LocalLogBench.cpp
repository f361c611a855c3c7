// Operation logs queued through the local-log manager until they are stored,
// beside the same rows inserted by hand in one transaction; and the same
// logs searched by the local log page's thread into a table, beside the
// query alone.

#include "WidgetBenchApp.h"
#include "BenchSupport.h"

#include "Event/LocalLogEvent.h"
#include "LocalLog/CLogSearchThread.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"

#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/TimeString.h"

#include <QCoreApplication>

#include <ctime>
#include <string>
#include <vector>

using namespace Zelvio;
using namespace ZelvioBench;

namespace {

constexpr int kLogs = 10000;

struct Row {
    unsigned int device, group, stream;
    long when;
    std::string content;
};

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    const long now = long(time(nullptr));
    for (int i = 0; i < kLogs; ++i) {
        rows.push_back({unsigned(i % 1000 + 1), unsigned(i % 50 + 1), unsigned(i + 1), now - (kLogs - i),
                        "Start preview: Device " + std::to_string(i % 1000 + 1) + " camera "
                            + std::to_string(i % 16 + 1)});
    }
    return rows;
}

// The rows with one prepared insert in one transaction.
void InsertRaw(RawDB& raw, const std::vector<Row>& rows)
{
    raw.Exec("BEGIN;");
    sqlite3_stmt* insert = raw.Prepare(
        "INSERT INTO TLog_Operation (DeviceLSH, GroupLSH, StreamLSH, HappenTime, LogType, Content, "
        "CurrentUserLSH, IsSnapshot, SnapShotFileLSH, IsClip, ClipFileLSH) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
    for (const Row& row : rows) {
        const std::string when = StdTimeToString(row.when);
        sqlite3_bind_int64(insert, 1, row.device);
        sqlite3_bind_int64(insert, 2, row.group);
        sqlite3_bind_int64(insert, 3, row.stream);
        sqlite3_bind_text(insert, 4, when.c_str(), int(when.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 5, tagOperationLog::StartPreview);
        sqlite3_bind_text(insert, 6, row.content.c_str(), int(row.content.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 7, 1);
        sqlite3_bind_int(insert, 8, 0);
        sqlite3_bind_int64(insert, 9, unsigned(-1));
        sqlite3_bind_int(insert, 10, 0);
        sqlite3_bind_int64(insert, 11, unsigned(-1));
        raw.Step(insert);
    }
    sqlite3_finalize(insert);
    raw.Exec("COMMIT;");
}

// Logs: every row through AddOperationLog on the calling thread, then the
// manager's stop, which returns once the worker and the last write have
// stored everything. Raw: the same rows with one prepared insert in one
// transaction. ratio = logs / raw.
void BM_LocalLogs(benchmark::State& state)
{
    AppDir dir;
    CSingleton<CSystemCfgMgr>::Instance()->InitSystemMgr();
    CLocalLogMgr* logs = CSingleton<CLocalLogMgr>::Instance();
    const std::vector<Row> rows = Rows();
    RawDB raw(dir.DBPath());

    double logged = 0, plain = 0, loggedCpu = 0, plainCpu = 0;
    for (auto _ : state) {
        logs->InitLocalLogMgr();
        const double cpu = ThreadCpuSeconds();
        Clock::time_point start = Clock::now();
        for (const Row& row : rows)
            logs->AddOperationLog(row.device, row.group, row.stream, row.when, tagOperationLog::StartPreview,
                                  row.content, 1, false, unsigned(-1), false, unsigned(-1));
        logs->UninitLocalLogMgr();
        Clock::time_point stored = Clock::now();
        loggedCpu += ThreadCpuSeconds() - cpu;
        state.SetIterationTime(Seconds(start, stored));
        logged += Seconds(start, stored);

        int64_t count = 0;
        sqlite3_stmt* counter = raw.Prepare("SELECT COUNT(*) FROM TLog_Operation;");
        if (sqlite3_step(counter) == SQLITE_ROW)
            count = sqlite3_column_int64(counter, 0);
        sqlite3_finalize(counter);
        raw.Exec("DELETE FROM TLog_Operation;");
        if (count != kLogs) {
            state.SkipWithError("the manager did not store every log");
            break;
        }

        const double rawCpu = ThreadCpuSeconds();
        Clock::time_point rawStart = Clock::now();
        InsertRaw(raw, rows);
        plain += Seconds(rawStart, Clock::now());
        plainCpu += ThreadCpuSeconds() - rawCpu;
        raw.Exec("DELETE FROM TLog_Operation;");
    }
    CSingleton<CSystemCfgMgr>::Instance()->UninitSystemMgr();
    const double iterations = double(state.iterations());
    state.counters["raw_ms"] = benchmark::Counter(plain * 1000 / iterations);
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? logged / plain : 0);
    // Only the queueing thread's share: the worker writes on its own thread.
    state.counters["caller_cpu_ms"] = benchmark::Counter(loggedCpu * 1000 / iterations);
    state.counters["raw_cpu_ms"] = benchmark::Counter(plainCpu * 1000 / iterations);
    state.SetItemsProcessed(int64_t(state.iterations()) * kLogs);
}


// What the local log page does with a page of rows: post it to itself, add
// it to its table, ask for the next.
class LogTable : public QObject {
public:
    explicit LogTable(CLogSearchThread& thread) : m_thread(thread)
    {
        connect(&thread, &CLogSearchThread::SetInfoToView, this,
                [this](QList<CTreeViewItem*> items, int delivered, int total) {
                    m_thread.ClaimPage(items);
                    QCoreApplication::postEvent(this, new LocalLogEvent(items, delivered, total));
                });
    }
    void customEvent(QEvent* event) override
    {
        if (auto* page = dynamic_cast<LocalLogEvent*>(event)) {
            m_view.AddTopLevelItems(page->TakeItems());
            m_thread.StartNow();
            m_bOver = page->Delivered() == page->Total();
        }
    }
    CTableView m_view;
    bool m_bOver = false;

private:
    CLogSearchThread& m_thread;
};

// Search: 10,000 operation records of one user found by the local log
// search thread, sorted, made into rows and handed to a table 500 at a
// time through the event loop, until the last page is in. Query: the same
// records found by the local-log manager alone. ratio = search / query.
void BM_LocalLogSearch(benchmark::State& state)
{
    WidgetApp("bench_local_log");
    AppDir dir;
    CSingleton<CSystemCfgMgr>::Instance()->InitSystemMgr();
    CLocalLogMgr* logs = CSingleton<CLocalLogMgr>::Instance();
    const std::vector<Row> rows = Rows();
    {
        RawDB raw(dir.DBPath());
        raw.Exec("DELETE FROM TLog_Operation;");
        InsertRaw(raw, rows);
    }
    logs->InitLocalLogMgr();
    const long begin = rows.front().when;
    const long end = rows.back().when;
    double searched = 0, queried = 0, searchedCpu = 0, queriedCpu = 0;
    int shown = 0;
    size_t found = 0;
    for (auto _ : state) {
        {
            CLogSearchThread thread;
            LogTable table(thread);
            const double cpu = ProcessCpuSeconds();
            Clock::time_point start = Clock::now();
            thread.SetLogInfo(1, unsigned(-1), {1}, unsigned(-1), unsigned(-1), begin, end);
            thread.StartThread();
            // Asleep between pages, as the page's event loop is.
            while (!table.m_bOver)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            Clock::time_point over = Clock::now();
            searchedCpu += ProcessCpuSeconds() - cpu;
            thread.wait();
            state.SetIterationTime(Seconds(start, over));
            searched += Seconds(start, over);
            shown = table.m_view.GetRowCount();
        }
        std::vector<tagOperationLog> out;
        const double cpu = ProcessCpuSeconds();
        Clock::time_point start = Clock::now();
        logs->FindOperationLogs(out, tagOperationLog::LogCategories(-1), {1}, unsigned(-1), unsigned(-1), begin, end,
                                unsigned(CLogSearchThread::kMaxRows));
        queried += Seconds(start, Clock::now());
        queriedCpu += ProcessCpuSeconds() - cpu;
        found = out.size();
    }
    logs->UninitLocalLogMgr();
    CSingleton<CSystemCfgMgr>::Instance()->UninitSystemMgr();
    if (shown != kLogs || found != size_t(kLogs)) {
        state.SkipWithError("the search did not show every record");
        return;
    }
    const double iterations = double(state.iterations());
    state.counters["query_ms"] = benchmark::Counter(queried * 1000 / iterations);
    state.counters["ratio"] = benchmark::Counter(queried > 0 ? searched / queried : 0);
    state.counters["cpu_ratio"] = benchmark::Counter(queriedCpu > 0 ? searchedCpu / queriedCpu : 0);
    state.SetItemsProcessed(int64_t(state.iterations()) * kLogs);
}

}  // namespace

BENCHMARK(BM_LocalLogs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocalLogSearch)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
