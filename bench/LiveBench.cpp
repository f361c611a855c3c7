// Live previews of simulated cameras decoding into windows that show
// nothing: one camera shown by several previews (the shared stream's
// fan-out) and several cameras with one preview each, beside the same
// frames fed straight into as many player ports.

#include "BenchSupport.h"
#include "SimWorld.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CRealStreamImpl.h"
#include "PreviewEx/CRealStreamWrapper.h"
#include "Public/CTimeLimits.h"
#include "Public/Utility.h"

#include "ModelSupport.h"

#include <rendra/Rendra.h>
#include <rendra/RendraSim.h>
#include <simstream/Encoder.h>

#include <QGuiApplication>

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using ZelvioBench::Clock;
using ZelvioBench::ProcessCpuSeconds;
using ZelvioBench::RecorderWorld;
using ZelvioBench::RunBenchmarks;
using ZelvioBench::Seconds;

constexpr int kFrames = 10 * int(SimStream::kFrameRate);  // 10 s of stream time
constexpr int kStep = 2;                                  // frames sent at a time
constexpr int kCamerasPerDevice = 16;

std::string World(int devices)
{
    return RecorderWorld(devices, kCamerasPerDevice, "dvr", "ZV-B-", "127.0.0.", 11);
}

// Frames each port has dealt with (shown or skipped) since it opened.
uint32_t Seen(int32_t port)
{
    return RendraSim_ShownFrames(port) + RendraSim_SkippedFrames(port);
}

// Waits until every port has dealt with `target` more frames than its base.
bool WaitForPorts(const std::vector<int32_t>& ports, const std::vector<uint32_t>& base, uint32_t target)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    for (size_t i = 0; i < ports.size(); ++i)
        while (Seen(ports[i]) < base[i] + target) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    return true;
}

// The camera world: devices logged in, one group holding `cameras` main
// streams, and `previews` previews spread over them round robin.
class LiveRig {
public:
    LiveRig(int cameras, int previews) : m_world(World((cameras + kCamerasPerDevice - 1) / kCamerasPerDevice), false)
    {
        Zelvio::SetCurExeDir(m_dir.Dir());
        CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_MANUAL);
        auto* devices = Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance();
        Zelvio::CHandle<Zelvio::CGroup> group = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->CreateGroup("Bench");
        std::vector<Zelvio::CHandle<Zelvio::CStream>> streams;
        for (int d = 0; d * kCamerasPerDevice < cameras; ++d) {
            Zelvio::CHandle<Zelvio::CDevice> device = devices->CreateDeviceByIP(
                "Bench " + std::to_string(d), "127.0.0." + std::to_string(11 + d), 8000, "admin", "Secret-1", "");
            if (!device->Login())
                throw std::runtime_error("a device did not log in");
            for (int c = 0; c < kCamerasPerDevice && int(streams.size()) < cameras; ++c) {
                Zelvio::CHandle<Zelvio::CStream> stream =
                    group->CreateStream(device->GetChannel(unsigned(c)), static_cast<unsigned long>(-1));
                stream->SetStreamType(Zelvio::tagStreamData::MainStream);
                streams.push_back(stream);
            }
        }
        for (int p = 0; p < previews; ++p) {
            auto preview = std::make_unique<Zelvio::CPreviewStream>();
            preview->SetParem(streams[size_t(p % cameras)]);
            if (!preview->StartPreview(nullptr))
                throw std::runtime_error("a preview did not start");
            m_previews.push_back(std::move(preview));
        }
        // Every preview has its header and a first picture before timing.
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        auto playing = [this] {
            for (const auto& preview : m_previews)
                if (!preview->m_playStream.m_bPlaying || RendraSim_ShownFrames(preview->m_playStream.m_iPort) == 0)
                    return false;
            return true;
        };
        while (!playing() && Clock::now() < deadline) {
            CorlinkSim_AdvanceStreamTime("", 40);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (size_t i = 0; i < m_previews.size(); ++i) {
            const Zelvio::CPreviewStream& preview = *m_previews[i];
            if (preview.m_playStream.m_iPort < 0 || !preview.m_playStream.m_bPlaying) {
                std::string why = "preview " + std::to_string(i) + " shows nothing: port "
                    + std::to_string(preview.m_playStream.m_iPort) + ", previewing "
                    + std::to_string(preview.IsPreviewing()) + ", error "
                    + std::to_string(preview.m_playStream.GetLastErrorCode() & 0xffffffffu);
                m_previews.clear();
                ZelvioTest::ClearModel();
                throw std::runtime_error(why);
            }
        }
    }
    ~LiveRig()
    {
        m_previews.clear();
        ZelvioTest::ClearModel();
    }

    const std::vector<std::unique_ptr<Zelvio::CPreviewStream>>& Previews() const { return m_previews; }

    std::vector<int32_t> Ports() const
    {
        std::vector<int32_t> ports;
        for (const auto& preview : m_previews)
            ports.push_back(preview->m_playStream.m_iPort);
        return ports;
    }

private:
    ZelvioBench::AppDir m_dir;
    ZelvioTest::SimWorld m_world;
    std::vector<std::unique_ptr<Zelvio::CPreviewStream>> m_previews;
};

// The plain path: the same frames, fed by hand into as many live ports.
struct PlainPorts {
    PlainPorts(int cameras, int previews)
    {
        for (int c = 0; c < cameras; ++c) {
            SimStream::Encoder::Source source;
            SimStream::SetSizeOf(0, &source.info);
            source.info.channel = c % kCamerasPerDevice + 1;
            source.cameraName = "Camera " + std::to_string(c % kCamerasPerDevice + 1);
            source.start = 1797500000;
            encoders.emplace_back(source);
        }
        for (int p = 0; p < previews; ++p) {
            int32_t port = -1;
            uint8_t header[SimStream::kHeaderSize];
            encoders[size_t(p % cameras)].Header(header);
            if (!Rendra4_GetPort(&port) || !Rendra4_SetStreamOpenMode(port, RENDRA_STREAM_REALTIME)
                || !Rendra4_OpenStream(port, header, SimStream::kHeaderSize, 2097152)
                || !Rendra4_SetDisplayBuf(port, 15) || !Rendra4_Play(port, nullptr))
                throw std::runtime_error("a plain port did not open");
            ports.push_back(port);
            cameraOf.push_back(p % int(cameras));
        }
        // Each port has built its picture before timing, as the previews have.
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        for (int32_t port : ports)
            while (RendraSim_ShownFrames(port) == 0 && Clock::now() < deadline) {
                Feed(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
    }
    ~PlainPorts()
    {
        for (int32_t port : ports)
            Rendra4_FreePort(port);
    }
    // The next frames of every camera, one block a frame as a device sends
    // them, into every port that shows it.
    void Feed(int frames)
    {
        std::vector<std::vector<uint8_t>> blocks;
        std::vector<uint8_t> frame;
        for (int i = 0; i < frames; ++i) {
            blocks.clear();
            for (SimStream::Encoder& encoder : encoders) {
                encoder.NextFrame(&frame);
                blocks.push_back(frame);
            }
            for (size_t p = 0; p < ports.size(); ++p) {
                const std::vector<uint8_t>& block = blocks[size_t(cameraOf[p])];
                Rendra4_InputData(ports[p], block.data(), uint32_t(block.size()));
            }
        }
    }

    std::vector<SimStream::Encoder> encoders;
    std::vector<int32_t> ports;
    std::vector<int> cameraOf;
};

// Client: `previews` previews of `cameras` cameras, the devices sending
// kStep frames at a time until 10 s of stream time have been dealt with by
// every preview's player. Plain: the same number of ports fed the same
// frames by hand. Both in CPU time of the whole process.
void BM_Live(benchmark::State& state)
{
    const int cameras = int(state.range(0));
    const int previews = int(state.range(1));
    double client = 0, plain = 0, plainWall = 0;
    try {
        LiveRig rig(cameras, previews);
        PlainPorts direct(cameras, previews);
        const std::vector<int32_t> ports = rig.Ports();
        for (auto _ : state) {
            std::vector<uint32_t> base;
            for (int32_t port : ports)
                base.push_back(Seen(port));
            const Clock::time_point start = Clock::now();
            double cpu = ProcessCpuSeconds();
            for (int sent = kStep; sent <= kFrames; sent += kStep) {
                CorlinkSim_AdvanceStreamTime("", uint32_t(kStep * 40));
                if (!WaitForPorts(ports, base, uint32_t(sent))) {
                    state.SkipWithError("a preview fell behind");
                    return;
                }
            }
            client += ProcessCpuSeconds() - cpu;
            state.SetIterationTime(Seconds(start, Clock::now()));

            base.clear();
            for (int32_t port : direct.ports)
                base.push_back(Seen(port));
            cpu = ProcessCpuSeconds();
            const Clock::time_point plainStart = Clock::now();
            for (int sent = kStep; sent <= kFrames; sent += kStep) {
                direct.Feed(kStep);
                if (!WaitForPorts(direct.ports, base, uint32_t(sent))) {
                    state.SkipWithError("a plain port fell behind");
                    return;
                }
            }
            plain += ProcessCpuSeconds() - cpu;
            plainWall += Seconds(plainStart, Clock::now());
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    const double videoSeconds = double(state.iterations()) * kFrames / SimStream::kFrameRate;
    state.counters["cpu_ms_per_video_s"] = benchmark::Counter(client * 1000 / videoSeconds);
    state.counters["plain_cpu_ms_per_video_s"] = benchmark::Counter(plain * 1000 / videoSeconds);
    state.counters["cpu_ms_per_preview_video_s"] = benchmark::Counter(client * 1000 / videoSeconds / previews);
    state.counters["plain_ms"] = benchmark::Counter(plainWall * 1000 / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? client / plain : 0);
}

// A recording sink that only counts the frames it is given: it joins the
// camera's shared stream as a recorder does, beside the camera's preview.
class FrameCounter : public Zelvio::CRealStreamImpl {
public:
    explicit FrameCounter(const Zelvio::CPreviewStream& preview)
    {
        Zelvio::RealStreamParam param;
        bool taken = false;
        if (!preview.GetRealStreamParam(param))
            throw std::runtime_error("a preview has no stream to record");
        m_wrapper.StartTakeStream(taken, this, param);
        if (!taken)
            throw std::runtime_error("a recording sink was refused");
    }
    ~FrameCounter() { m_wrapper.StopTakeStream(this); }
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;

    void InputData(const unsigned char*, unsigned int, int dataType) override
    {
        if (dataType == DATA_STREAM)
            m_frames.fetch_add(1, std::memory_order_relaxed);
    }
    uint64_t Frames() const { return m_frames.load(std::memory_order_relaxed); }
    // The simulated device's own count of the frames it sent on the stream.
    int64_t FramesSent() const { return CorlinkSim_HandleFramesSent(m_wrapper.GetStreamHandle()); }

private:
    Zelvio::CRealStreamWrapper m_wrapper;
    std::atomic<uint64_t> m_frames{0};
};

constexpr int kRecordedFrames = 60 * int(SimStream::kFrameRate);  // 60 s of stream time

// 64 cameras on 64 previews, each camera's stream also taken by a recording
// sink, for 60 s of stream time. frames_sent: what the simulated devices
// sent on the cameras' streams meanwhile, by their own count;
// frames_delivered: what the sinks counted; lost: the difference (a lost
// frame fails the run). cpu_ms_per_video_s: CPU time of the whole process
// per second of video.
void BM_LiveRecording(benchmark::State& state)
{
    const int cameras = int(state.range(0));
    double cpu = 0, sent = 0, delivered = 0;
    try {
        LiveRig rig(cameras, cameras);
        std::vector<std::unique_ptr<FrameCounter>> sinks;
        for (const auto& preview : rig.Previews())
            sinks.push_back(std::make_unique<FrameCounter>(*preview));
        const std::vector<int32_t> ports = rig.Ports();
        auto counted = [&sinks] {
            uint64_t total = 0;
            for (const auto& sink : sinks)
                total += sink->Frames();
            return total;
        };
        auto sentSoFar = [&sinks] {
            int64_t total = 0;
            for (const auto& sink : sinks)
                total += sink->FramesSent();
            return total;
        };
        // Until the frames sent and delivered stand still (what the set-up
        // asked for is out), or the time-out.
        auto settle = [&] {
            const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
            uint64_t lastCounted = counted();
            int64_t lastSent = sentSoFar();
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const uint64_t nowCounted = counted();
                const int64_t nowSent = sentSoFar();
                if ((nowCounted == lastCounted && nowSent == lastSent) || Clock::now() > deadline)
                    return;
                lastCounted = nowCounted;
                lastSent = nowSent;
            }
        };
        for (auto _ : state) {
            settle();
            std::vector<uint32_t> base;
            for (int32_t port : ports)
                base.push_back(Seen(port));
            const uint64_t countedBefore = counted();
            const int64_t sentBefore = sentSoFar();
            const Clock::time_point start = Clock::now();
            const double cpuStart = ProcessCpuSeconds();
            for (int frames = kStep; frames <= kRecordedFrames; frames += kStep) {
                CorlinkSim_AdvanceStreamTime("", uint32_t(kStep * 40));
                if (!WaitForPorts(ports, base, uint32_t(frames))) {
                    state.SkipWithError("a preview fell behind");
                    return;
                }
            }
            cpu += ProcessCpuSeconds() - cpuStart;
            state.SetIterationTime(Seconds(start, Clock::now()));
            settle();
            sent += double(sentSoFar() - sentBefore);
            delivered += double(counted() - countedBefore);
        }
        sinks.clear();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    const double videoSeconds = double(state.iterations()) * kRecordedFrames / SimStream::kFrameRate;
    state.counters["frames_sent"] = benchmark::Counter(sent);
    state.counters["frames_delivered"] = benchmark::Counter(delivered);
    state.counters["lost"] = benchmark::Counter(sent - delivered);
    state.counters["cpu_ms_per_video_s"] = benchmark::Counter(cpu * 1000 / videoSeconds);
    if (delivered != sent || sent < double(state.iterations()) * cameras * kRecordedFrames) {
        const std::string why = "the recording sinks counted " + std::to_string(uint64_t(delivered)) + " of "
            + std::to_string(uint64_t(sent)) + " frames sent";
        state.SkipWithError(why.c_str());
    }
}

}  // namespace

BENCHMARK(BM_LiveRecording)->ArgName("cameras")->Arg(64)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Live)
    ->ArgNames({"cameras", "previews"})
    ->Args({1, 1})
    ->Args({1, 16})
    ->Args({1, 65})
    ->Args({16, 16})
    ->Args({64, 64})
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
