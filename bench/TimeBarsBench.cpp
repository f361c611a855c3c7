// The time bars rendering their periods: a multi-camera bar of 16 rows with
// 2,000 periods each and a one-camera bar of 5,000, beside the same
// rectangles filled straight into a like pixmap, all offscreen.

#include "WidgetBenchApp.h"
#include "Event/CDateTimePair.h"
#include "Public/TimeSlider/CChartView.h"
#include "Public/TimeSlider/CMultiChartView.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Public/TimeSlider/CTimeSlider.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1200;
const QDate kDay(2024, 5, 14);

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// n periods spread over the day, of three record types.
QList<CDateTimePair> Periods(int n, int shift)
{
    static const QColor colours[] = { QColor(113, 160, 250), QColor(240, 180, 40), QColor(220, 60, 60) };
    const QDateTime origin(kDay, QTime(0, 0), Qt::LocalTime);
    const int pitch = 86400 / n;
    QList<CDateTimePair> periods;
    periods.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int begin = (i * pitch + shift) % 86400;
        CDateTimePair pair(origin.addSecs(begin), origin.addSecs(begin + pitch / 2));
        pair.SetData(i % 3 + 1, Qt::UserRole + 100);
        pair.SetData(QBrush(colours[i % 3]), Qt::UserRole + 101);
        periods << pair;
    }
    return periods;
}

// The rectangles the bar shows, computed once as the plain path would keep them.
struct PlainRect {
    QRect rect;
    QColor colour;
};

std::vector<PlainRect> PlainRects(int rows, int n, int plotLeft, int plotWidth, int rowTop, int rowPitch, int height)
{
    static const QColor colours[] = { QColor(113, 160, 250), QColor(240, 180, 40), QColor(220, 60, 60) };
    std::vector<PlainRect> rects;
    const int pitch = 86400 / n;
    const double scale = double(plotWidth) / 86400;
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < n; ++i) {
            const int begin = (i * pitch + r * 1800) % 86400;
            const int x1 = plotLeft + int(begin * scale + 0.5);
            const int x2 = plotLeft + int(std::min(begin + pitch / 2, 86400) * scale + 0.5);
            rects.push_back({ QRect(x1, rowTop + r * rowPitch, std::max(1, x2 - x1), height), colours[i % 3] });
        }
    }
    return rects;
}

void FillPlain(QPixmap& pixmap, const std::vector<PlainRect>& rects)
{
    QPainter painter(&pixmap);
    painter.fillRect(pixmap.rect(), QColor(31, 29, 30));
    for (const PlainRect& r : rects)
        painter.fillRect(r.rect, r.colour);
}

struct Pair {
    double client = 0;
    double plain = 0;

    template <class Client, class Plain>
    void Run(benchmark::State& state, Client clientStep, Plain plainStep)
    {
        const auto from = Clock::now();
        clientStep();
        const auto mid = Clock::now();
        plainStep();
        const auto to = Clock::now();
        client += Seconds(from, mid);
        plain += Seconds(mid, to);
        state.SetIterationTime(Seconds(from, mid));
    }
    void Report(benchmark::State& state) const
    {
        const double iterations = double(state.iterations());
        state.counters["plain_ms"] = benchmark::Counter(plain * 1000 / iterations);
        state.counters["ratio"] = benchmark::Counter(plain > 0 ? client / plain : 0);
    }
};

void BM_MultiCameraBar(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_time_bars");
    const int perRow = int(state.range(0));
    CMultiTimeSlider slider;
    slider.resize(kWidth, 410);
    slider.SetTimeSliderCount(16);
    slider.show();
    slider.SetTimeRange(kDay, kDay);
    QMap<unsigned int, QList<CDateTimePair>> found;
    for (int r = 0; r < 16; ++r)
        found[unsigned(r)] = Periods(perRow, r * 1800);
    slider.AddTime(found);
    QCoreApplication::sendPostedEvents();
    CMultiChartView* view = slider.ChartView();
    const std::vector<PlainRect> rects =
        PlainRects(16, perRow, view->GetPlotRect().left(), view->PlotWidth(), 34, 24, 12);
    QPixmap plain(view->size());
    Pair pair;
    for (auto _ : state) {
        pair.Run(
            state, [&] { view->RepaintPixmap(); }, [&] { FillPlain(plain, rects); });
        benchmark::DoNotOptimize(view->Buffer().cacheKey());
    }
    pair.Report(state);
}

void BM_OneCameraBar(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_time_bars");
    const int periods = int(state.range(0));
    CTimeSlider slider;
    slider.resize(kWidth, 60);
    slider.ShowNormalSize();
    slider.show();
    slider.OnSetCurTime(kDay);
    QList<CDateTimePair> list = Periods(periods, 0);
    slider.AddTime(list);
    QCoreApplication::sendPostedEvents();
    CChartView* view = slider.ChartView();
    const std::vector<PlainRect> rects = PlainRects(1, periods, view->GetPlotRect().left(), view->PlotWidth(), 29, 0, 7);
    QPixmap plain(view->size());
    Pair pair;
    for (auto _ : state) {
        pair.Run(
            state, [&] { view->RepaintPixmap(); }, [&] { FillPlain(plain, rects); });
        benchmark::DoNotOptimize(view->Buffer().cacheKey());
    }
    pair.Report(state);
}

}  // namespace

BENCHMARK(BM_MultiCameraBar)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneCameraBar)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
