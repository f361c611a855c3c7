// Operation logs queued through the local-log manager until they are stored,
// beside the same rows inserted by hand in one transaction.

#include "BenchSupport.h"

#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/TimeString.h"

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

}  // namespace

BENCHMARK(BM_LocalLogs)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
