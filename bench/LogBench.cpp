// The log service (WriteLog from several threads until every line is in its
// file) beside the same lines written by the same threads with buffered
// fwrite to one file.

#include "BenchSupport.h"

#include "Log/LogService.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace ZelvioBench;

namespace {

constexpr int kLines = 20000;
// Large enough that no file is rotated: the plain side writes one file too.
constexpr unsigned kFileLimit = 256u << 20;

// A line as the client writes them: a device, a channel and a short text.
#define BENCH_LINE_FORMAT "[ov][CDevice]Device %d channel %d: live view started, stream %d to window %s"

void WriteLines(int thread, int count, std::atomic<int>& dropped)
{
    int lost = 0;
    for (int i = 0; i < count; ++i) {
        if (WriteLog(INF, __FILE__, __LINE__, BENCH_LINE_FORMAT, thread, i % 64, i, "main-16") != LOG_OK)
            ++lost;
    }
    dropped += lost;
}

// The lines the service said it dropped: the sum of its "N lines dropped"
// lines in the folder's files, which are removed afterwards.
long SummarisedDrops(const std::string& folder)
{
    long summarised = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const size_t end = line.find(" lines dropped");
            const size_t begin = line.rfind("] ", end);
            if (end != std::string::npos && begin != std::string::npos)
                summarised += std::atol(line.c_str() + begin + 2);
        }
        in.close();
        std::filesystem::remove(entry.path());
    }
    return summarised;
}

// Log: lines through WriteLog, timed until the service has written every
// one of them and closed its file. Plain: the same lines, already formatted
// with the service's prefix, fwrite to one buffered file and fclose.
// ratio = log / plain; dropped counts lines the full pool refused and
// unsummarised those of them no "N lines dropped" line in the file counts.
void BM_WriteLog(benchmark::State& state)
{
    const int threads = int(state.range(0));
    const int perThread = kLines / threads;
    AppDir dir;
    const std::string folder = dir.File("log");
    const std::string plainFile = dir.File("plain.log");

    std::vector<std::vector<std::string>> lines(threads);
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < perThread; ++i) {
            char buffer[512];
            int prefix = FormatTimeAndName(buffer, sizeof buffer, INF, __FILE__, __LINE__);
            snprintf(buffer + prefix, sizeof buffer - size_t(prefix), BENCH_LINE_FORMAT "\r\n", t, i % 64, i,
                     "main-16");
            lines[t].push_back(buffer);
        }
    }

    double logged = 0, plain = 0;
    std::atomic<int> dropped{0};
    long summarised = 0;
    for (auto _ : state) {
        StartLogService();
        EnableTarget(LOG_FILE, folder.c_str(), kFileLimit, 1);
        Clock::time_point start = Clock::now();
        {
            std::vector<std::thread> writers;
            for (int t = 0; t < threads; ++t)
                writers.emplace_back(WriteLines, t, perThread, std::ref(dropped));
            for (std::thread& writer : writers)
                writer.join();
        }
        // Waits for the writer to empty the queue into the file and stop.
        DisableTarget(LOG_FILE);
        Clock::time_point done = Clock::now();
        state.SetIterationTime(Seconds(start, done));
        logged += Seconds(start, done);
        state.PauseTiming();
        summarised += SummarisedDrops(folder);
        state.ResumeTiming();

        Clock::time_point plainStart = Clock::now();
        FILE* file = fopen(plainFile.c_str(), "wb");
        if (!file) {
            state.SkipWithError("cannot open the plain file");
            break;
        }
        {
            std::vector<std::thread> writers;
            for (int t = 0; t < threads; ++t) {
                writers.emplace_back([&, t] {
                    for (const std::string& line : lines[t])
                        fwrite(line.data(), 1, line.size(), file);
                });
            }
            for (std::thread& writer : writers)
                writer.join();
        }
        fclose(file);
        plain += Seconds(plainStart, Clock::now());
    }
    const double iterations = double(state.iterations());
    state.counters["plain_ms"] = benchmark::Counter(plain * 1000 / iterations);
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? logged / plain : 0);
    state.counters["dropped"] = benchmark::Counter(double(dropped.load()) / iterations);
    state.counters["unsummarised"] = benchmark::Counter(double(dropped.load() - summarised) / iterations);
    state.SetItemsProcessed(int64_t(state.iterations()) * perThread * threads);
}

}  // namespace

BENCHMARK(BM_WriteLog)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
