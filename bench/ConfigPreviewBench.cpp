// The configuration preview's overlay: a 704 x 576 frame painted as the
// player paints it, then the full motion grid and four privacy zones drawn
// over it in the draw callback, beside painting the frame alone.

#include "WidgetBenchApp.h"
#include "StreamConfig/CStreamPreviewWnd.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

QImage Picture()
{
    // Format_RGB32 keeps each pixel in 32 bits, which is what lets a scan line be written as QRgb.
    // The channels wrap at 256: x = 300, y = 100 gives red 44, green 100, blue 144.
    QImage picture(704, 576, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    }
    return picture;
}

void BM_DrawOverFrame(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_config_preview");
    CStreamPreviewWnd grid(nullptr);
    grid.SetRegisterDrawFun(CStreamPreviewWnd::DrawMotion);
    grid.SetAllMotionCellEnable(true);
    // A second window, since each one is given its own draw function: motion above, privacy here.
    CStreamPreviewWnd zones(nullptr);
    zones.SetRegisterDrawFun(CStreamPreviewWnd::DrawPrivacy);
    for (int zone = 0; zone < CStreamPreviewWnd::kPrivacyZones; ++zone) {
        QRect area;
        // setCoords takes both corners as inclusive, so a zone is 61 x 161 pixels. Zone 0 spans x
        // 20 to 80 and zone 1 x 100 to 160, so they never overlap.
        area.setCoords(20 + zone * 80, 40, 80 + zone * 80, 200);
        zones.SetArea(zone, area);
    }
    const QImage picture = Picture();
    QImage frame(704, 576, QImage::Format_RGB32);
    double plain = 0;
    double client = 0;
    for (auto _ : state) {
        const Clock::time_point from = Clock::now();
        {
            // The block ends the painter before the clock is read, and before the next one opens
            // on the same image, which takes one active painter at a time.
            QPainter painter(&frame);
            painter.drawImage(0, 0, picture);
        }
        const Clock::time_point mid = Clock::now();
        {
            QPainter painter(&frame);
            // Painting the picture again covers the last overlay and puts the frame's own cost
            // into the client time: a ratio of 1.5 means the overlay costs half a frame painting.
            painter.drawImage(0, 0, picture);
            grid.DrawRectWithOpenGL(&painter);
            zones.DrawRectWithOpenGL(&painter);
        }
        const Clock::time_point to = Clock::now();
        benchmark::DoNotOptimize(frame.constBits());
        plain += Seconds(from, mid);
        client += Seconds(mid, to);
        state.SetIterationTime(Seconds(mid, to));
    }
    const double iterations = double(state.iterations());
    state.counters["plain_ms"] = benchmark::Counter(plain * 1000 / iterations);
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? client / plain : 0);
}

}  // namespace

BENCHMARK(BM_DrawOverFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
