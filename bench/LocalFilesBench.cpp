// The local snapshot page's search of 5,000 snapshot records of one camera,
// shown as the page's thumbnails with tool tips and item values, beside the
// file manager reading the same records alone.

#include "WidgetBenchApp.h"
#include "BenchSupport.h"

#include "DisplayPicture/CDisplayPicture.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "Playback/CPicLabelList.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>

#include <string>
#include <vector>

using namespace Zelvio;
using namespace ZelvioBench;

namespace {

constexpr int kSnapshots = 5000;
constexpr unsigned kStream = 7;

// Page: the records read and shown on a page on screen, its first page of
// thumbnails built. Raw: FindSnapshotFilesByStream alone. ratio = page / raw.
void BM_LocalSnapshots(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_local_files");
    AppDir dir;
    const std::string picture = dir.File("shot.jpg");
    QImage shot(704, 576, QImage::Format_RGB32);
    shot.fill(Qt::darkCyan);
    shot.save(QString::fromStdString(picture));
    CFileMgr* files = CSingleton<CFileMgr>::Instance();
    const long first = long(time(nullptr)) - kSnapshots;
    for (int i = 0; i < kSnapshots; ++i)
        files->AddSnapshotFile(1, kStream, first + i, "shot.jpg", picture, 40000);

    CDisplayPicture page;
    page.resize(1200, 800);
    page.show();
    QCoreApplication::processEvents();

    double shown = 0, plain = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        std::vector<tagSnapshotFileData> records;
        files->FindSnapshotFilesByStream(records, first, first + kSnapshots, kStream);
        page.Grid()->DelPics(page.Keys());
        page.ShowPicList(records);
        QCoreApplication::processEvents();
        Clock::time_point done = Clock::now();
        state.SetIterationTime(Seconds(start, done));
        shown += Seconds(start, done);
        if (page.Keys().size() != kSnapshots) {
            state.SkipWithError("the page did not show every snapshot");
            break;
        }

        Clock::time_point rawStart = Clock::now();
        std::vector<tagSnapshotFileData> alone;
        files->FindSnapshotFilesByStream(alone, first, first + kSnapshots, kStream);
        benchmark::DoNotOptimize(alone.data());
        plain += Seconds(rawStart, Clock::now());
    }
    const double iterations = double(state.iterations());
    state.counters["raw_ms"] = benchmark::Counter(plain * 1000 / iterations);
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? shown / plain : 0);
    state.SetItemsProcessed(int64_t(state.iterations()) * kSnapshots);
}

}  // namespace

BENCHMARK(BM_LocalSnapshots)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
