// A download of ten minutes of a simulated recording, as fast as the device
// SDK stand-in delivers it, through the stream downloader into a registered
// clip file, beside a plain copy of the same bytes from file to file.

#include "BenchSupport.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Playback/CDVRContinuousFile.h"
#include "Playback/CPlaybackLocal.h"
#include "Playback/CStreamDownloader.h"
#include "Public/CObserver.h"

#include <corlink/Corlink.h>
#include <corlink/CorlinkSim.h>
#include <rendra/RendraSim.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace Zelvio;
using ZelvioBench::Clock;
using ZelvioBench::ProcessCpuSeconds;
using ZelvioBench::Seconds;

// Wakes the benchmark when a download has ended.
class EndWaiter : public CObserver {
public:
    explicit EndWaiter(CStreamDownloader& downloader) : m_downloader(downloader) { RegisterWith(&downloader); }
    ~EndWaiter() override { UnregisterAll(); }
    void Update() override
    {
        const int state = int(m_downloader.GetState());
        if (state != CStreamDownloader::StateDownloadEnd && state != CStreamDownloader::StateDownloadException)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
        m_ok = state == CStreamDownloader::StateDownloadEnd;
        m_wake.notify_all();
    }
    bool Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_ended; });
        m_ended = false;
        return m_ok;
    }

private:
    CStreamDownloader& m_downloader;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ended = false;
    bool m_ok = false;
};

// The plain path: the same bytes read from one file and written to another.
void CopyFile(const std::string& from, const std::string& to)
{
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (!in || !out)
        throw std::runtime_error("cannot copy " + from);
    std::vector<char> buffer(65536);
    for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;)
        std::fwrite(buffer.data(), 1, got, out);
    std::fclose(in);
    std::fclose(out);
}

// The fixed cost of every downloaded file: its cover picture, the first
// frame of it written as a picture by a local player.
void CoverPicture(const std::string& recording, const std::string& picture)
{
    CPlaybackLocal local;
    if (!local.StartCoverPicture(recording, picture) || !local.WaitPicture())
        throw std::runtime_error("no cover picture of " + recording);
    local.StopPlay();
}

// The other fixed cost: the file's row, one insert committed to a database
// file with SQLite's default journal and sync, as the client's is.
class PlainRow {
public:
    explicit PlainRow(const std::string& path)
    {
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK
            || sqlite3_exec(m_db, "CREATE TABLE IF NOT EXISTS clip(id INTEGER PRIMARY KEY, path TEXT, picture TEXT,"
                                  " begin INTEGER, stop INTEGER, size INTEGER)",
                            nullptr, nullptr, nullptr) != SQLITE_OK
            || sqlite3_prepare_v2(m_db, "INSERT INTO clip(path, picture, begin, stop, size) VALUES(?, ?, ?, ?, ?)", -1,
                                  &m_insert, nullptr) != SQLITE_OK)
            throw std::runtime_error("no plain database at " + path);
    }
    ~PlainRow()
    {
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
    }
    void Insert(const std::string& path, long begin, long stop, uint64_t size)
    {
        sqlite3_reset(m_insert);
        sqlite3_bind_text(m_insert, 1, path.c_str(), -1, SQLITE_TRANSIENT);
        const std::string picture = path + ".jpg";
        sqlite3_bind_text(m_insert, 2, picture.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(m_insert, 3, begin);
        sqlite3_bind_int64(m_insert, 4, stop);
        sqlite3_bind_int64(m_insert, 5, sqlite3_int64(size));
        if (sqlite3_step(m_insert) != SQLITE_DONE)
            throw std::runtime_error("the plain row was not written");
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

// The device stand-in alone: the same file played by name into a sink that
// only counts the bytes. The stand-in runs in this process, so its own work
// (making the stream) would otherwise count as the client's; a real device
// does it on its own machine.
class DeviceAlone {
public:
    uint64_t Fetch(int32_t login, const char* name)
    {
        m_bytes = 0;
        const int32_t handle = CORLINK_PlayBackByName(login, name, nullptr);
        if (handle == -1)
            throw std::runtime_error("the device did not play the file alone");
        CORLINK_SetPlayDataCallBack(handle, &DeviceAlone::Sink, 0);
        s_pCurrent = this;
        CORLINK_PlayBackControl(handle, CORLINK_PLAYSTART, 0, nullptr);
        for (uint32_t position = 0; position < 100;) {
            if (!CORLINK_PlayBackControl_V40(handle, CORLINK_PLAYGETPOS, nullptr, 0, &position, nullptr))
                throw std::runtime_error("the device's playback broke");
            if (position < 100)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        CORLINK_StopPlayBack(handle);
        s_pCurrent = nullptr;
        return m_bytes.load();
    }

private:
    static void Sink(int32_t, uint32_t, uint8_t*, uint32_t length, uint32_t)
    {
        if (DeviceAlone* self = s_pCurrent.load())
            self->m_bytes += length;
    }
    static inline std::atomic<DeviceAlone*> s_pCurrent{nullptr};
    std::atomic<uint64_t> m_bytes{0};
};

// Client: CStreamDownloader::Download of one ten-minute recording (15,000
// frames) until state 3, the file named, covered and registered. Plain: the
// finished file copied (`plain_ms`) and, as every download has one, a cover
// picture of the copy (`cover_ms`) and its row (`row_ms`).
// ratio = client / (plain + cover + row); ratio_no_row = client / (plain +
// cover); ratio_copy_only = client / plain, without the per-file costs;
// cpu_ratio the first in CPU time of the whole process; client_own_cpu_ratio
// the same without the device stand-in's CPU (device_cpu_ms, measured alone).
void BM_Download(benchmark::State& state)
{
    ZelvioBench::AppDir app;
    CSystemCfgMgr* settings = CSingleton<CSystemCfgMgr>::Instance();
    settings->InitSystemMgr();
    settings->GetSystemCfg()->SetVideoFile(app.Dir() + "Video/");
    settings->GetSystemCfg()->SetCaptureFile(app.Dir() + "Capture/");
    RendraSim_SetClock(RENDRA_CLOCK_UNPACED);

    CorlinkSim_Reset();
    std::string error;
    if (!CorlinkSim_LoadWorld(R"(<world>
  <device id="dvr" serial="ZV-DB-1" address="127.0.0.70" password="pw" analog="1">
    <recordings channels="1" start="2026-03-01 10:00:00" end="2026-03-01 11:00:00" length="600"/>
  </device>
</world>)", &error) || CORLINK_Init() != 1)
        throw std::runtime_error("the simulated world did not start: " + error);
    CORLINK_DEVICEINFO_V30 info{};
    const int32_t login = CORLINK_Login_V30("127.0.0.70", 8000, "admin", "pw", &info);

    std::vector<CorlinkSim_RecordFile> found;
    std::tm ten{};
    ten.tm_year = 126;
    ten.tm_mon = 2;
    ten.tm_mday = 1;
    ten.tm_hour = 10;
    ten.tm_isdst = -1;
    const time_t begin = std::mktime(&ten);
    CorlinkSim_RecordFiles("dvr", 1, begin, begin + 1, &found);
    CDVRContinuousFile file(found.at(0).name, found.at(0).size, long(found.at(0).begin), long(found.at(0).end), 0,
                            false);

    CStreamDownloader downloader;
    EndWaiter waiter(downloader);
    auto* param = new CStreamDownloaderParam;
    param->UserIDs[CPlaybackFile::DVRContinuous] = login;
    param->ChannelNos[CPlaybackFile::DVRContinuous] = 1;
    param->ChannelLSH = 1;
    param->StreamLSH = 1;
    param->GroupName = "Bench";
    param->StreamName = "Gate";
    downloader.SetParams(param);

    double clientSeconds = 0;
    double plainSeconds = 0;
    double coverSeconds = 0;
    double rowSeconds = 0;
    // CPU time of the whole process in each part (the download's threads
    // and the device stand-in's): a busy machine's clock says little.
    double clientCpu = 0;
    double plainCpu = 0;
    double coverCpu = 0;
    double rowCpu = 0;
    double deviceCpu = 0;
    uint64_t bytes = 0;
    DeviceAlone device;
    PlainRow plainRow(app.Dir() + "plain.db");
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const double startCpu = ProcessCpuSeconds();
        if (!downloader.Download({&file}, {}, {}) || !waiter.Wait()) {
            state.SkipWithError("the download failed");
            break;
        }
        const Clock::time_point downloaded = Clock::now();
        const double downloadedCpu = ProcessCpuSeconds();
        const std::string path = downloader.GetFinalPath();
        CopyFile(path, path + ".copy");
        const Clock::time_point copied = Clock::now();
        const double copiedCpu = ProcessCpuSeconds();
        CoverPicture(path + ".copy", path + ".copy.jpg");
        const Clock::time_point covered = Clock::now();
        const double coveredCpu = ProcessCpuSeconds();
        plainRow.Insert(path + ".copy", file.GetStreamBegTime(), file.GetStreamEndTime(),
                        downloader.GetLastClipFile().FileSize);
        const Clock::time_point registered = Clock::now();
        const double registeredCpu = ProcessCpuSeconds();
        clientSeconds += Seconds(start, downloaded);
        plainSeconds += Seconds(downloaded, copied);
        coverSeconds += Seconds(copied, covered);
        rowSeconds += Seconds(covered, registered);
        clientCpu += downloadedCpu - startCpu;
        plainCpu += copiedCpu - downloadedCpu;
        coverCpu += coveredCpu - copiedCpu;
        rowCpu += registeredCpu - coveredCpu;
        bytes += downloader.GetLastClipFile().FileSize;

        state.PauseTiming();
        const double deviceStartCpu = ProcessCpuSeconds();
        device.Fetch(login, found.at(0).name.c_str());
        deviceCpu += ProcessCpuSeconds() - deviceStartCpu;
        std::remove((path + ".copy").c_str());
        std::remove((path + ".copy.jpg").c_str());
        CSingleton<CFileMgr>::Instance()->DelClipFile(downloader.GetLastClipFile().LSH, true);
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    if (iterations > 0 && plainSeconds > 0) {
        // The iteration time holds the plain path too.
        state.counters["client_ms"] = clientSeconds * 1000 / iterations;
        state.counters["plain_ms"] = plainSeconds * 1000 / iterations;
        state.counters["cover_ms"] = coverSeconds * 1000 / iterations;
        state.counters["row_ms"] = rowSeconds * 1000 / iterations;
        state.counters["ratio"] = clientSeconds / (plainSeconds + coverSeconds + rowSeconds);
        state.counters["ratio_no_row"] = clientSeconds / (plainSeconds + coverSeconds);
        state.counters["ratio_copy_only"] = clientSeconds / plainSeconds;
        state.counters["MB_per_s"] = double(bytes) / clientSeconds / 1e6;
        state.counters["client_cpu_ms"] = clientCpu * 1000 / iterations;
        state.counters["plain_cpu_ms"] = plainCpu * 1000 / iterations;
        state.counters["cover_cpu_ms"] = coverCpu * 1000 / iterations;
        state.counters["row_cpu_ms"] = rowCpu * 1000 / iterations;
        state.counters["cpu_ratio"] = clientCpu / (plainCpu + coverCpu + rowCpu);
        state.counters["device_cpu_ms"] = deviceCpu * 1000 / iterations;
        state.counters["client_own_cpu_ratio"] = (clientCpu - deviceCpu) / (plainCpu + coverCpu + rowCpu);
    }
    settings->UninitSystemMgr();
    CORLINK_Cleanup();
    CorlinkSim_Reset();
}

}  // namespace

BENCHMARK(BM_Download)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
