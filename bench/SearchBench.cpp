// A record-file search of 40,000 entries (ten full pages and the page that
// ends them) through CRemoteFindFile and the device SDK stand-in, beside
// reading the same entries from the stand-in's catalogue directly.

#include "Playback/CRemoteFindFile.h"

#include "BenchSupport.h"
#include "SimWorld.h"

#include <corlink/CorlinkSim.h>

#include <memory>
#include <string>
#include <vector>

using namespace ZelvioBench;
using namespace Zelvio;

namespace {

constexpr long kEntries = 40000;

// One recorder whose channel 1 holds a minute file for each of kEntries minutes.
std::string World(long from)
{
    return "<world><device id=\"dvr\" serial=\"ZV-BENCH-SEARCH\" address=\"127.0.0.40\" password=\"pw\" analog=\"1\">"
           "<recordings channels=\"1\" length=\"60\" types=\"0 1 2\" lockEvery=\"7\" start=\""
        + std::to_string(from) + "\" end=\"" + std::to_string(from + kEntries * 60) + "\"/></device></world>";
}

// Search: FindRocordFiles over the whole catalogue, every page from the
// device's last entry. Plain: CorlinkSim_RecordFiles of the same span, the
// catalogue's own entries with their names. ratio = search / plain over the
// same iterations.
void BM_Search(benchmark::State& state)
{
    const long from = ZelvioTest::LocalTime(2026, 1, 1, 0, 0, 0);
    const long to = from + kEntries * 60;
    std::unique_ptr<ZelvioTest::SimWorld> world;
    try {
        world = std::make_unique<ZelvioTest::SimWorld>(World(from), false);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    CORLINK_DEVICEINFO_V30 info {};
    const int32_t user = CORLINK_Login_V30("127.0.0.40", 8000, "admin", "pw", &info);
    const std::map<unsigned, CORLINK_SINGLE_NET_DISK_INFO> noDisks;
    double search = 0, plain = 0;
    size_t found = 0, read = 0;
    CorlinkSim_ResetCallCounts();
    for (auto _ : state) {
        CRemoteFindFile finder;
        CPlaybackFileList files;
        Clock::time_point start = Clock::now();
        const bool ok = finder.FindRocordFiles(files, user, 1, noDisks, false, from, to, 255, LockedType::All, "");
        Clock::time_point end = Clock::now();
        if (!ok) {
            state.SkipWithError("the search failed");
            break;
        }
        found = files.size();
        state.SetIterationTime(Seconds(start, end));
        search += Seconds(start, end);

        std::vector<CorlinkSim_RecordFile> entries;
        start = Clock::now();
        CorlinkSim_RecordFiles("dvr", 1, from, to, &entries);
        plain += Seconds(start, Clock::now());
        read = entries.size();
        benchmark::DoNotOptimize(entries.data());
    }
    const double iterations = double(state.iterations());
    if (iterations > 0 && plain > 0) {
        state.counters["entries"] = double(found);
        state.counters["plain_entries"] = double(read);
        state.counters["passes"] = double(CorlinkSim_CallCount("CORLINK_FindFile_V30")) / iterations;
        state.counters["plain_ms"] = plain / iterations * 1e3;
        state.counters["ratio"] = search / plain;
        state.counters["us_per_entry"] = search / iterations / double(found) * 1e6;
    }
}

BENCHMARK(BM_Search)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
