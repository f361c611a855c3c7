// A live recording that splits into many small files, through the client's
// recorder (CRecord over the local storage library, each new file journaled
// as the client's on the library's thread), beside the plain operation on
// the same disk in the same run: the same blocks written with write() into
// files that are split, with open(O_CREAT | O_EXCL), at the same places.
// What counts is the longest call that hands a block over: a live window
// feeds its player on the same call.

#include "BenchSupport.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "PreviewEx/CRecord.h"
#include "PreviewEx/RecordParam.h"

#include <simstream/Encoder.h>
#include <storix/StorixSim.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Zelvio;
using ZelvioBench::Clock;
using ZelvioBench::Seconds;

// A key frame every 25 frames, and with a split size of one byte a new file
// at each: files of one second of stream.
constexpr int kFramesPerFile = 25;
constexpr int kFiles = 100;
constexpr int kStreamData = 2;

// A folder beside the program, on its disk (the temporary folder may be a
// memory file system, where a flush costs nothing).
std::filesystem::path BesideTheProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string FileSystemOf(const std::filesystem::path& path)
{
    struct statfs info;
    if (statfs(path.c_str(), &info) != 0)
        return "unknown";
    switch (info.f_type) {
    case EXT4_SUPER_MAGIC: return "ext4";  // also ext2 and ext3
    case XFS_SUPER_MAGIC: return "xfs";
    case BTRFS_SUPER_MAGIC: return "btrfs";
    case TMPFS_MAGIC: return "tmpfs (measures no disk)";
    case OVERLAYFS_SUPER_MAGIC: return "overlay";
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(info.f_type));
        return text;
    }
    }
}

// The process's one application directory and record folder: the storage
// library takes the record folder once, at the first recorder.
struct Setup {
    Setup()
    {
        CSystemCfgMgr* settings = CSingleton<CSystemCfgMgr>::Instance();
        settings->InitSystemMgr();
        settings->GetSystemCfg()->SetVideoFile((disk.Path() / "Video").string() + "/");
        std::filesystem::create_directories(disk.Path() / "plain");
        SimStream::Encoder::Source source;
        source.cameraName = "Gate";
        source.info.channel = 1;
        source.start = 1767258000;
        SimStream::Encoder encoder(source);
        encoder.Header(header);
        frames.resize(size_t(kFiles) * kFramesPerFile);
        for (std::vector<uint8_t>& frame : frames)
            encoder.NextFrame(&frame);
    }

    ZelvioBench::AppDir app;
    ZelvioTest::TempDir disk{BesideTheProgram()};
    uint8_t header[SimStream::kHeaderSize];
    std::vector<std::vector<uint8_t>> frames;
};

// Made at the first benchmark, gone before the process ends (the business
// layer's singletons outlive main).
std::unique_ptr<Setup> g_setup;

Setup& TheSetup()
{
    if (!g_setup)
        g_setup = std::make_unique<Setup>();
    return *g_setup;
}

// The longest call and the sum of all calls, in seconds.
struct Calls {
    double longest = 0;
    double total = 0;
    void Add(Clock::time_point from, Clock::time_point to)
    {
        const double seconds = Seconds(from, to);
        longest = std::max(longest, seconds);
        total += seconds;
    }
};

// Frame n's turn: at once unpaced, else at its time of a stream paced at
// pace microseconds a frame.
void WaitTurn(Clock::time_point start, int n, int64_t pace)
{
    if (pace > 0)
        std::this_thread::sleep_until(start + std::chrono::microseconds(pace * n));
}

// The client: one recording of kFiles files through CRecord, every block a
// call of InputData as the live window makes it.
void RecordThroughTheClient(CRecord& record, const Setup& setup, int64_t pace, Calls* calls, double* stopSeconds)
{
    RecordParam key;
    key.Address = "bench.example";
    key.Port = 8000;
    key.Channel = 1;
    key.StreamLSH = 1;
    if (!record.StartRecord(key, setup.header, sizeof setup.header))
        throw std::runtime_error("the recording did not start: error " + std::to_string(record.GetErrorCode()));
    const Clock::time_point start = Clock::now();
    for (int n = 0; n < int(setup.frames.size()); ++n) {
        WaitTurn(start, n, pace);
        const std::vector<uint8_t>& frame = setup.frames[size_t(n)];
        const Clock::time_point from = Clock::now();
        record.InputData(frame.data(), unsigned(frame.size()), kStreamData);
        calls->Add(from, Clock::now());
    }
    if (!record.IsRecording())
        throw std::runtime_error("the recording failed");
    // Until every file's messages are delivered.
    const Clock::time_point stop = Clock::now();
    record.StopRecord();
    *stopSeconds += Seconds(stop, Clock::now());
    if (record.GetFinishedFile().empty())
        throw std::runtime_error("the recording finished no file");
    std::error_code ignored;
    std::filesystem::remove_all(setup.disk.Path() / "Video" / CRecord::RecordName(key), ignored);
}

void WriteAll(int fd, const void* data, size_t length)
{
    if (write(fd, data, length) != ssize_t(length))
        throw std::runtime_error("a plain write failed");
}

// The plain operation: the same blocks written into files of the same
// sizes, a new file made (never one that is there) before each key frame
// but the first, with the header.
void RecordPlainly(const Setup& setup, int round, int64_t pace, Calls* calls)
{
    const std::filesystem::path folder = setup.disk.Path() / "plain" / std::to_string(round);
    std::filesystem::create_directories(folder);
    int file = 0;
    const auto open_next = [&] {
        const std::string path = (folder / ("plain_" + std::to_string(file++) + ".mp4")).string();
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            throw std::runtime_error("cannot make " + path);
        WriteAll(fd, setup.header, sizeof setup.header);
        return fd;
    };
    int fd = open_next();
    const Clock::time_point start = Clock::now();
    for (int n = 0; n < int(setup.frames.size()); ++n) {
        WaitTurn(start, n, pace);
        const std::vector<uint8_t>& frame = setup.frames[size_t(n)];
        const Clock::time_point from = Clock::now();
        if (n > 0 && n % kFramesPerFile == 0) {
            close(fd);
            fd = open_next();
        }
        WriteAll(fd, frame.data(), frame.size());
        calls->Add(from, Clock::now());
    }
    close(fd);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Client: a recording of 100 files of 25 frames each (a split at every key
// frame), every frame one CRecord::InputData call, as fast as it goes
// (pace_us 0) or one frame a millisecond; the time column is the sum of
// the calls. Plain: the same frames written to files split at the same
// places. client_longest_ms / plain_longest_ms: the longest call of each,
// ratio their quotient; client_us_per_file / plain_us_per_file: the sum of
// the calls over the files, per_file_ratio their quotient; stop_ms: the
// stop that waits for the library's last messages.
void BM_RecordSplit(benchmark::State& state)
{
    Setup& setup = TheSetup();
    const int64_t pace = state.range(0);
    StorixSim_Reset();
    StorixSim_SetSplitSize(1);
    CRecord record;
    Calls client, plain;
    double stopSeconds = 0;
    int rounds = 0;
    for (auto _ : state) {
        // Taking turns, so that a machine that slows down weighs on both.
        Calls clientRound;
        if (rounds % 2 == 0) {
            RecordThroughTheClient(record, setup, pace, &clientRound, &stopSeconds);
            RecordPlainly(setup, rounds, pace, &plain);
        } else {
            RecordPlainly(setup, rounds, pace, &plain);
            RecordThroughTheClient(record, setup, pace, &clientRound, &stopSeconds);
        }
        state.SetIterationTime(clientRound.total);
        client.longest = std::max(client.longest, clientRound.longest);
        client.total += clientRound.total;
        ++rounds;
    }
    StorixSim_Reset();
    const double files = double(rounds) * kFiles;
    state.counters["client_longest_ms"] = client.longest * 1e3;
    state.counters["plain_longest_ms"] = plain.longest * 1e3;
    state.counters["ratio"] = plain.longest > 0 ? client.longest / plain.longest : 0;
    state.counters["client_us_per_file"] = client.total / files * 1e6;
    state.counters["plain_us_per_file"] = plain.total / files * 1e6;
    state.counters["per_file_ratio"] = plain.total > 0 ? client.total / plain.total : 0;
    state.counters["stop_ms"] = stopSeconds / rounds * 1e3;
    state.SetLabel(FileSystemOf(setup.disk.Path()));
}

BENCHMARK(BM_RecordSplit)
    ->ArgName("pace_us")
    ->Arg(0)
    ->Arg(1000)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    const int result = ZelvioBench::RunBenchmarks(argc, argv);
    if (g_setup)
        CSingleton<CSystemCfgMgr>::Instance()->UninitSystemMgr();
    g_setup.reset();
    return result;
}
