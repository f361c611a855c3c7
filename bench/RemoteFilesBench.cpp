// 3,000 record files and 5,000 pictures found on a device through the
// device SDK stand-in and made into the Files page's rows, beside making the
// same rows from what was found already.
#include "BenchSupport.h"
#include "SimWorld.h"

#include "Playback/CPlaybackPicture.h"
#include "Public/Utility.h"
#include "Public/Table/CTreeViewItem.h"
#include "RemoteFiles/RemoteFileSearchThread.h"
#include "RemoteFiles/RemoteSnapshotSearchThread.h"

#include <corlink/CorlinkSim.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace ZelvioBench;

namespace {

// One simulated recorder is given minute recordings on channel 1 and pictures on channel 2, and a
// client logs in to it. Each iteration first searches both channels and makes rows from the
// results, then makes the rows again from the same vectors. Only the first half is reported as the
// iteration's time; the second feeds the counters. Rows are freed outside both timed spans.
constexpr int kFiles = 3000;
constexpr int kPictures = 5000;
constexpr time_t kFrom = 1798761600;  // 2027-01-01, UTC

std::string World()
{
    // The span is 3000 * 60 = 180000 seconds, so files of 60 seconds fill it with kFiles
    // recordings.
    return "<world><device id=\"dvr\" serial=\"ZV-BENCH-FILES\" address=\"127.0.0.42\" password=\"pw\" analog=\"2\">"
           "<recordings channels=\"1\" length=\"60\" lockEvery=\"5\" start=\""
        + std::to_string(kFrom) + "\" end=\"" + std::to_string(kFrom + kFiles * 60) + "\"/></device></world>";
}

CORLINK_TIME Fields(time_t time)
{
    // The fields are in the machine's zone: one hour east of UTC, kFrom becomes 2027-01-01
    // 01:00:00. tm_year counts from 1900 and tm_mon from 0, hence the additions.
    struct tm local {};
    localtime_r(&time, &local);
    return { uint32_t(local.tm_year + 1900), uint32_t(local.tm_mon + 1), uint32_t(local.tm_mday),
        uint32_t(local.tm_hour), uint32_t(local.tm_min), uint32_t(local.tm_sec) };
}

void FreeRows(std::vector<CTreeViewItem*>& rows)
{
    for (CTreeViewItem* row : rows)
        delete row;
    // Clearing keeps the vector's capacity, so passes after the first one append without growing
    // it.
    rows.clear();
}

// Found: the files' search read and the pictures' search run by the picture
// engine, each made rows. Rows: the same rows from what was found. ratio =
// found / rows over the same iterations.
void BM_RemoteFiles(benchmark::State& state)
{
    int argc = 1;
    char name[] = "bench_remote_files";
    char* argv[] = { name, nullptr };
    // QCoreApplication keeps references to argc and argv, so both must outlive it.
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    Zelvio::SetCurExeDir(folder.path().toStdString() + "/");
    std::unique_ptr<ZelvioTest::SimWorld> world;
    try {
        world = std::make_unique<ZelvioTest::SimWorld>(World(), false);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    for (int i = 0; i < kPictures; ++i) {
        CorlinkSim_Picture picture;
        picture.channel = 2;
        // Starting at 100000 keeps the names at one width, PIC100000 to PIC104999, so they sort in
        // the order of their times.
        picture.name = "PIC" + std::to_string(100000 + i);
        picture.time = kFrom + i * 7;
        CorlinkSim_AddPicture("dvr", picture);
    }
    CORLINK_DEVICEINFO_V30 info {};
    const int32_t user = CORLINK_Login_V30("127.0.0.42", 8000, "admin", "pw", &info);
    CORLINK_FILECOND condition;
    memset(&condition, 0, sizeof condition);
    condition.channel = 1;
    condition.fileType = CORLINK_ANY_RECORD_TYPE;
    condition.lockState = CORLINK_ANY_LOCK_STATE;
    condition.startTime = Fields(kFrom);
    // One second short of the end: the last file starts at kFrom + 179940 and is still inside,
    // while the next minute is not.
    condition.stopTime = Fields(kFrom + kFiles * 60 - 1);
    RemoteFileSearchThread reader;
    Zelvio::CPlaybackPicture engine;
    double found = 0, plain = 0;
    size_t fileRows = 0, pictureRows = 0;
    std::vector<CTreeViewItem*> rows;
    for (auto _ : state) {
        std::vector<CORLINK_FINDDATA_V30> files;
        std::vector<Zelvio::CPictureFile*> pictures;
        Clock::time_point start = Clock::now();
        reader.GetFileInfo(files, CORLINK_FindFile_V30(user, &condition));
        for (size_t i = 0; i < files.size(); ++i)
            rows.push_back(RemoteFileSearchThread::MakeRow(files[i], int(i) + 1, true));
        // Taken before the pictures join the same vector; the picture count is later the
        // difference, 8000 - 3000 = 5000 when everything is found.
        fileRows = rows.size();
        engine.SetParams(user, 2);
        // The last picture is at kFrom + 4999 * 7, seven seconds before this end.
        engine.FindPicFiles(pictures, long(kFrom), long(kFrom + kPictures * 7), 255, std::string());
        for (size_t i = 0; i < pictures.size(); ++i)
            rows.push_back(RemoteSnapshotSearchThread::MakeRow(pictures[i], int(i) + 1));
        Clock::time_point end = Clock::now();
        pictureRows = rows.size() - fileRows;
        // With manual time the benchmark reports only what is set here, so the second half below
        // does not count towards it.
        state.SetIterationTime(Seconds(start, end));
        found += Seconds(start, end);
        FreeRows(rows);

        start = Clock::now();
        for (size_t i = 0; i < files.size(); ++i)
            rows.push_back(RemoteFileSearchThread::MakeRow(files[i], int(i) + 1, true));
        for (size_t i = 0; i < pictures.size(); ++i)
            rows.push_back(RemoteSnapshotSearchThread::MakeRow(pictures[i], int(i) + 1));
        plain += Seconds(start, Clock::now());
        FreeRows(rows);
    }
    const double iterations = double(state.iterations());
    // Guards the divisions: a run without iterations leaves both sums at zero.
    if (iterations > 0 && plain > 0) {
        state.counters["files"] = double(fileRows);
        state.counters["pictures"] = double(pictureRows);
        state.counters["rows_ms"] = plain / iterations * 1e3;
        state.counters["ratio"] = found / plain;
    }
    // The engine searched through this login, so it is cleared before the logout.
    engine.Clear();
    CORLINK_Logout_V30(user);
}
BENCHMARK(BM_RemoteFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
