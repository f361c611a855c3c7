// How long the start path takes to build the resource model (NVRs, devices
// with their channels, groups with their streams) from the database, beside
// a plain read of every column of the same tables through the C API.

#include "BenchSupport.h"
#include "ModelSupport.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Zelvio;
using namespace ZelvioBench;

namespace {

constexpr int kChannelsPerDevice = 16;
constexpr int kGroups = 50;
constexpr int kNVRs = 20;

// The tables the start path reads, presets included (one look-up per channel).
const char* const kTables[] = {"TInfo_NVR", "TInfo_Device", "TInfo_Channel", "TInfo_Preset", "TInfo_Group",
                               "TInfo_Stream"};

// A user's database: every device with 16 analog channels, every fourth
// channel recorded by one of the NVRs, every channel shown once in one of the
// groups. Written through a connection of its own in one transaction.
void Generate(const std::string& path, int devices)
{
    CSecretStore* secrets = CSingleton<CSecretStore>::Instance();
    RawDB db(path);
    db.Exec("BEGIN;");

    sqlite3_stmt* nvr = db.Prepare("INSERT INTO TInfo_NVR (LSH, Name, Address, UserName, UserPwd, Port) "
                                   "VALUES (?, ?, ?, 'admin', ?, 8000);");
    for (int n = 1; n <= kNVRs; ++n) {
        std::string name = "Recorder " + std::to_string(n);
        std::string address = "10.200.0." + std::to_string(n);
        std::string password = secrets->Encrypt("Nvr-secret-" + std::to_string(n));
        sqlite3_bind_int(nvr, 1, n);
        sqlite3_bind_text(nvr, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(nvr, 3, address.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(nvr, 4, password.c_str(), -1, SQLITE_TRANSIENT);
        db.Step(nvr);
    }
    sqlite3_finalize(nvr);

    sqlite3_stmt* device = db.Prepare(
        "INSERT INTO TInfo_Device (LSH, Name, Address, UserName, UserPwd, Port, Identifier, LoginType, "
        "RealChanNum, StarChanNo, DVRType) VALUES (?, ?, ?, 'admin', ?, 8000, ?, 0, ?, 1, 1);");
    sqlite3_stmt* channel = db.Prepare("INSERT INTO TInfo_Channel (LSH, Name, DeviceLSH, ChannelType, ChannelNo, "
                                       "NVRLSH) VALUES (?, ?, ?, 0, ?, ?);");
    sqlite3_stmt* stream = db.Prepare("INSERT INTO TInfo_Stream (Name, GroupLSH, ChannelLSH, StreamType, SMSLSH, "
                                      "Sequence) VALUES (?, ?, ?, 1, -1, ?);");
    const int channels = devices * kChannelsPerDevice;
    const int perGroup = (channels + kGroups - 1) / kGroups;
    int channelLSH = 0;
    for (int d = 1; d <= devices; ++d) {
        std::string name = "Device " + std::to_string(d);
        std::string address = "10." + std::to_string(d / 65536) + "." + std::to_string(d / 256 % 256) + "."
            + std::to_string(d % 256);
        std::string password = secrets->Encrypt("Device-secret-" + std::to_string(d));
        std::string serial = "ZV-BENCH-" + std::to_string(d);
        sqlite3_bind_int(device, 1, d);
        sqlite3_bind_text(device, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(device, 3, address.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(device, 4, password.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(device, 5, serial.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(device, 6, kChannelsPerDevice);
        db.Step(device);
        for (int c = 1; c <= kChannelsPerDevice; ++c) {
            ++channelLSH;
            std::string channelName = name + " camera " + std::to_string(c);
            sqlite3_bind_int(channel, 1, channelLSH);
            sqlite3_bind_text(channel, 2, channelName.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(channel, 3, d);
            sqlite3_bind_int(channel, 4, c);
            sqlite3_bind_int(channel, 5, c % 4 == 0 ? (d + c) % kNVRs + 1 : -1);
            db.Step(channel);

            const int index = channelLSH - 1;
            sqlite3_bind_text(stream, 1, channelName.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(stream, 2, index / perGroup + 1);
            sqlite3_bind_int(stream, 3, channelLSH);
            sqlite3_bind_int(stream, 4, index % perGroup);
            db.Step(stream);
        }
    }
    sqlite3_finalize(device);
    sqlite3_finalize(channel);
    sqlite3_finalize(stream);

    sqlite3_stmt* group = db.Prepare("INSERT INTO TInfo_Group (LSH, Name, Sequence) VALUES (?, ?, ?);");
    for (int g = 1; g <= kGroups; ++g) {
        std::string name = "Site " + std::to_string(g);
        sqlite3_bind_int(group, 1, g);
        sqlite3_bind_text(group, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(group, 3, g - 1);
        db.Step(group);
    }
    sqlite3_finalize(group);
    db.Exec("COMMIT;");
}

// Every column of every row, as its stored type; the sum keeps the reads.
int64_t ReadAll(RawDB& db)
{
    int64_t sum = 0;
    for (const char* table : kTables) {
        std::string sql = std::string("SELECT * FROM ") + table + ";";
        sqlite3_stmt* stmt = db.Prepare(sql.c_str());
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER:
                    sum += sqlite3_column_int64(stmt, i);
                    break;
                case SQLITE_FLOAT:
                    sum += int64_t(sqlite3_column_double(stmt, i));
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    sum += sqlite3_column_text(stmt, i)[0] + sqlite3_column_bytes(stmt, i);
                    break;
                }
            }
        }
        sqlite3_finalize(stmt);
    }
    return sum;
}

void Unload()
{
    ZelvioTest::ClearModel();
    CSingleton<CNVRMgr>::Instance()->UninitNVRMgr();
}

// Load: the managers' start path, devices off line, no logins. Raw: the same
// tables read once more. ratio = load / raw, over the same iterations;
// cpu_ratio the same in CPU time of the thread (steadier on a busy machine);
// first_load_ms is the untimed first load of the run.
void BM_ModelLoad(benchmark::State& state)
{
    const int devices = int(state.range(0));
    AppDir dir;
    Generate(dir.DBPath(), devices);
    RawDB raw(dir.DBPath());
    CNVRMgr* nvrs = CSingleton<CNVRMgr>::Instance();
    CDeviceMgr* deviceMgr = CSingleton<CDeviceMgr>::Instance();
    CGroupMgr* groups = CSingleton<CGroupMgr>::Instance();

    // The first load of a size also pays for the fresh memory the model takes
    // (first touch of every page, slow on a virtual machine): it is shown on
    // its own, and the timed loads reuse that memory as a long-running
    // process does.
    Clock::time_point firstStart = Clock::now();
    nvrs->InitNVRMgr();
    deviceMgr->InitDeviceMgr();
    groups->InitGroupMgr();
    const double first = Seconds(firstStart, Clock::now());
    Unload();

    double load = 0, plain = 0, heap = 0, loadCpu = 0, plainCpu = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        const double cpu = ThreadCpuSeconds();
        Clock::time_point start = Clock::now();
        nvrs->InitNVRMgr();
        deviceMgr->InitDeviceMgr();
        groups->InitGroupMgr();
        Clock::time_point loaded = Clock::now();
        loadCpu += ThreadCpuSeconds() - cpu;
        heap = double(mallinfo2().uordblks) - double(before);
        state.SetIterationTime(Seconds(start, loaded));
        load += Seconds(start, loaded);

        size_t loadedDevices = 0, streams = 0;
        {
            std::vector<CHandle<CDevice>> all;
            deviceMgr->GetAllDevices(all);
            loadedDevices = all.size();
            std::vector<CHandle<CGroup>> allGroups;
            groups->GetAllGroups(allGroups);
            for (const CHandle<CGroup>& group : allGroups) {
                std::vector<CHandle<CStream>> list;
                group->GetAllStreams(list);
                streams += list.size();
            }
        }
        Unload();
        if (loadedDevices != size_t(devices) || streams != size_t(devices) * kChannelsPerDevice) {
            state.SkipWithError("the model did not load every device and stream");
            break;
        }

        const double rawCpu = ThreadCpuSeconds();
        Clock::time_point rawStart = Clock::now();
        benchmark::DoNotOptimize(ReadAll(raw));
        plain += Seconds(rawStart, Clock::now());
        plainCpu += ThreadCpuSeconds() - rawCpu;
    }
    const double iterations = double(state.iterations());
    state.counters["raw_ms"] = benchmark::Counter(plain * 1000 / iterations);
    state.counters["first_load_ms"] = benchmark::Counter(first * 1000);
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? load / plain : 0);
    state.counters["cpu_ratio"] = benchmark::Counter(plainCpu > 0 ? loadCpu / plainCpu : 0);
    // Per device, so that linear growth shows as a flat figure.
    state.counters["load_us_per_device"] = benchmark::Counter(load * 1e6 / iterations / devices);
    state.counters["raw_us_per_device"] = benchmark::Counter(plain * 1e6 / iterations / devices);
    // What the loaded model holds on the heap, per device.
    state.counters["heap_kb_per_device"] = benchmark::Counter(heap / 1024 / devices);
}

}  // namespace

BENCHMARK(BM_ModelLoad)
    ->ArgName("devices")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Freed model memory stays with the process between iterations, so that the
// timed loads measure the load and not the system's handing out of pages
// (first_load_ms shows that cost).
int main(int argc, char** argv)
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
