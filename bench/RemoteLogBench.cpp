// 5,000 entries of a device's own log read through the device SDK stand-in,
// sorted oldest first and made into the Log page's rows, beside making the
// same rows from entries already read.
#include "BenchSupport.h"
#include "SimWorld.h"

#include "Public/Table/CTreeViewItem.h"
#include "RemoteFiles/RemoteLogSearchThread.h"

#include <corlink/CorlinkSim.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

using namespace ZelvioBench;

namespace {

constexpr int kEntries = 5000;

std::string World()
{
    return "<world><device id=\"dvr\" serial=\"ZV-BENCH-LOG\" address=\"127.0.0.41\" password=\"pw\" analog=\"4\">"
           "<log time=\"2026-12-18 08:00:00\" count=\""
        + std::to_string(kEntries)
        + "\" every=\"7\" major=\"3\" minor=\"0x70\" remote=\"admin\" host=\"192.168.1.9\" channel=\"2\""
          " text=\"Remote login from the office&#10;second line\"/></device></world>";
}

void FreeRows(std::vector<CTreeViewItem*>& rows)
{
    for (CTreeViewItem* row : rows)
        delete row;
    rows.clear();
}

// Read: both searches opened and read, the entries sorted and made rows.
// Rows: the same rows made from the entries already read. ratio = read /
// rows over the same iterations.
void BM_RemoteLog(benchmark::State& state)
{
    int argc = 1;
    char name[] = "bench_remote_log";
    char* argv[] = { name, nullptr };
    QCoreApplication app(argc, argv);
    std::unique_ptr<ZelvioTest::SimWorld> world;
    try {
        world = std::make_unique<ZelvioTest::SimWorld>(World(), false);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    CORLINK_DEVICEINFO_V30 info {};
    const int32_t user = CORLINK_Login_V30("127.0.0.41", 8000, "admin", "pw", &info);
    RemoteLogSearchThread reader;
    CORLINK_TIME none {};
    double read = 0, plain = 0;
    size_t made = 0;
    std::vector<CTreeViewItem*> rows;
    rows.reserve(kEntries);
    for (auto _ : state) {
        std::vector<RemoteLogSearchThread::Entry> entries;
        Clock::time_point start = Clock::now();
        const int32_t main = CORLINK_FindDVRLog_V30(user, 0, 0, 0, &none, &none, 0);
        const int32_t smart = CORLINK_FindDVRLog_V30(user, 0, 0, 0, &none, &none, 1);
        reader.GetLogInfo(entries, main);
        reader.GetLogInfo(entries, smart);
        RemoteLogSearchThread::SortEntries(entries);
        for (size_t i = 0; i < entries.size(); ++i)
            rows.push_back(RemoteLogSearchThread::MakeRow(entries[i], int(i) + 1));
        Clock::time_point end = Clock::now();
        state.SetIterationTime(Seconds(start, end));
        read += Seconds(start, end);
        made = rows.size();
        FreeRows(rows);

        start = Clock::now();
        for (size_t i = 0; i < entries.size(); ++i)
            rows.push_back(RemoteLogSearchThread::MakeRow(entries[i], int(i) + 1));
        plain += Seconds(start, Clock::now());
        FreeRows(rows);
    }
    const double iterations = double(state.iterations());
    if (iterations > 0 && plain > 0) {
        state.counters["rows"] = double(made);
        state.counters["rows_ms"] = plain / iterations * 1e3;
        state.counters["ratio"] = read / plain;
    }
    CORLINK_Logout_V30(user);
}
BENCHMARK(BM_RemoteLog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
