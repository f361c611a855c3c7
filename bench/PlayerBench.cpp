// Player ports decoding simulated live streams into windows that show
// nothing, as fast as the ports go, beside the stream codec's own parse of
// the same bytes with no pictures.

#include "BenchSupport.h"

#include <rendra/Rendra.h>
#include <rendra/RendraSim.h>
#include <rendra/RendraSurface.h>
#include <simstream/Encoder.h>
#include <simstream/Parser.h>

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using ZelvioBench::Clock;
using ZelvioBench::ProcessCpuSeconds;
using ZelvioBench::RunBenchmarks;
using ZelvioBench::Seconds;

constexpr int kFrames = 10 * int(SimStream::kFrameRate);  // 10 s of stream time

class NullSurface : public Rendra::Surface {
public:
    void Present(const Rendra::FrameInfo&, const QImage&) override {}
};

// One camera's main stream: its header and 10 s of frames.
struct Stream {
    uint8_t header[SimStream::kHeaderSize];
    std::vector<uint8_t> bytes;
};

Stream MakeStream(int camera)
{
    SimStream::Encoder::Source source;
    source.info.channel = camera % 16 + 1;
    source.cameraName = "Camera " + std::to_string(camera + 1);
    source.start = 1797500000 + camera;
    SimStream::Encoder encoder(source);
    Stream stream;
    encoder.Header(stream.header);
    std::vector<uint8_t> frame;
    for (int i = 0; i < kFrames; ++i) {
        encoder.NextFrame(&frame);
        stream.bytes.insert(stream.bytes.end(), frame.begin(), frame.end());
    }
    return stream;
}

// Client: N ports in file mode on a clock that never holds a frame back,
// each given its stream at once and run until every port has shown all its
// frames. Plain: the codec's parser over the same bytes on one thread.
// ratio = client / plain in wall time; cpu_us_per_frame is the CPU time of
// the whole process per shown frame, parse_us_per_frame the parser's.
void BM_Player(benchmark::State& state)
{
    const int ports = int(state.range(0));
    std::vector<Stream> streams;
    for (int i = 0; i < ports; ++i)
        streams.push_back(MakeStream(i));
    std::vector<NullSurface> surfaces(static_cast<size_t>(ports));
    RendraSim_SetClock(RENDRA_CLOCK_UNPACED);

    double client = 0, clientCpu = 0, plain = 0, plainCpu = 0;
    uint64_t parsed = 0;
    for (auto _ : state) {
        std::vector<int32_t> numbers(size_t(ports), -1);
        bool ready = true;
        for (int i = 0; i < ports; ++i) {
            int32_t& port = numbers[size_t(i)];
            ready = ready && Rendra4_GetPort(&port) && Rendra4_SetStreamOpenMode(port, RENDRA_STREAM_FILE)
                && Rendra4_OpenStream(port, streams[size_t(i)].header, SimStream::kHeaderSize, 2097152)
                && Rendra4_SetDisplayBuf(port, 15);
            Rendra::RegisterSurface(&surfaces[size_t(i)], &surfaces[size_t(i)]);
        }
        if (!ready) {
            state.SkipWithError("a port did not open");
            break;
        }

        const Clock::time_point start = Clock::now();
        const double cpuStart = ProcessCpuSeconds();
        for (int i = 0; i < ports; ++i) {
            const std::vector<uint8_t>& bytes = streams[size_t(i)].bytes;
            Rendra4_Play(numbers[size_t(i)], &surfaces[size_t(i)]);
            if (!Rendra4_InputData(numbers[size_t(i)], bytes.data(), uint32_t(bytes.size())))
                ready = false;
        }
        for (int i = 0; ready && i < ports; ++i)
            while (RendraSim_ShownFrames(numbers[size_t(i)]) < uint32_t(kFrames))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        const double seconds = Seconds(start, Clock::now());
        clientCpu += ProcessCpuSeconds() - cpuStart;
        client += seconds;
        state.SetIterationTime(seconds);

        for (int i = 0; i < ports; ++i) {
            Rendra::UnregisterSurface(&surfaces[size_t(i)]);
            Rendra4_FreePort(numbers[size_t(i)]);
        }
        if (!ready) {
            state.SkipWithError("a port refused its stream");
            break;
        }

        const Clock::time_point plainStart = Clock::now();
        const double plainCpuStart = ProcessCpuSeconds();
        for (const Stream& stream : streams) {
            SimStream::Parser parser;
            SimStream::Packet packet;
            parser.Feed(stream.bytes.data(), stream.bytes.size());
            while (parser.Next(&packet))
                ++parsed;
            benchmark::DoNotOptimize(packet);
        }
        plainCpu += ProcessCpuSeconds() - plainCpuStart;
        plain += Seconds(plainStart, Clock::now());
    }
    RendraSim_SetClock(RENDRA_CLOCK_REAL);

    const double frames = double(state.iterations()) * ports * kFrames;
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? client / plain : 0);
    state.counters["cpu_us_per_frame"] = benchmark::Counter(frames > 0 ? clientCpu * 1e6 / frames : 0);
    state.counters["parse_us_per_frame"] = benchmark::Counter(parsed > 0 ? plainCpu * 1e6 / double(parsed) : 0);
    state.counters["plain_ms"] = benchmark::Counter(plain * 1000 / double(state.iterations()));
    state.SetItemsProcessed(int64_t(frames));
}

}  // namespace

BENCHMARK(BM_Player)
    ->ArgName("ports")
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Pictures carry text drawn with Qt's fonts, which need a GUI application,
// as in the client.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
