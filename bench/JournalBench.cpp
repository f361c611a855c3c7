// The journal of the client's own files over a year of recording: 64
// cameras, each with one recording an hour and its cover picture, begun as
// the storage library announces a file and ended as the preview registers
// it, through the journal the client uses; beside it, the same lines
// appended to a file that is never written afresh while the client runs, as
// a journal compacted only at a start grows. The files lie on /dev/shm where
// there is one, so that flushing costs both sides little and the sizes, not
// the disk, are what is measured.

#include "BenchSupport.h"

#include "InfoMgr/FileMgr/COwnFileJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace ZelvioBench;

namespace {

constexpr int kCameras = 64;
constexpr int kHours = 24 * 365;

// On /dev/shm where there is one: flushing there costs both sides little.
std::filesystem::path ShmBase()
{
    return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                     : std::filesystem::temp_directory_path();
}

std::string RecordingPath(const std::string& video, int camera, int hour)
{
    const std::string name = "127.0.0.2_8000_" + std::to_string(camera) + "_" + std::to_string(camera) + "_-1";
    return video + "/" + name + "/" + name + "_" + std::to_string(20260101000000LL + hour) + ".mp4";
}

bool MakeFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// A recording as the storage library makes one: through its folder, the
// identities read from the descriptors, journaled with them.
bool MakeAndAdopt(Zelvio::COwnFileJournal& journal, const std::string& path, time_t began)
{
    std::string name;
    const int folder = Zelvio::OpenFolderOf(path, name);
    if (folder < 0)
        return false;
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    Zelvio::FileIdentity file;
    Zelvio::FolderIdentity in;
    const bool known = fd >= 0 && Zelvio::IdentityOfOpen(fd, file) && Zelvio::IdentityOfFolder(folder, in);
    if (fd >= 0)
        close(fd);
    close(folder);
    return known && journal.Adopt(Zelvio::COwnFileJournal::Kind::Recording, path, began, file, in);
}

uint64_t FileSize(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? uint64_t(info.st_size) : 0;
}

void BM_JournalYear(benchmark::State& state)
{
    double client = 0, plain = 0;
    uint64_t journalBytes = 0, largest = 0, plainBytes = 0, files = 0;
    for (auto _ : state) {
        ZelvioTest::TempDir app(ShmBase()), plainDir(ShmBase());
        const std::string video = app.Path().string() + "/video";
        for (int camera = 0; camera < kCameras; ++camera)
            std::filesystem::create_directories(std::filesystem::path(RecordingPath(video, camera, 0)).parent_path());
        Zelvio::g_struStrResource.strAppDir = app.Dir();
        Zelvio::COwnFileJournal& journal = Zelvio::COwnFileJournal::Instance();
        std::vector<Zelvio::COwnFileJournal::Entry> none;
        // As a start reads it.
        if (!journal.Load(none)) {
            state.SkipWithError("the journal cannot be read");
            return;
        }
        const std::string journalFile = app.File(Zelvio::COwnFileJournal::kFileName);
        const Clock::time_point start = Clock::now();
        for (int hour = 0; hour <= kHours; ++hour) {
            for (int camera = 0; camera < kCameras; ++camera) {
                if (hour > 0) {
                    // The last hour's file finished: its cover, its row.
                    const std::string finished = RecordingPath(video, camera, hour - 1);
                    const std::string cover = finished.substr(0, finished.size() - 4) + ".jpg";
                    if (!journal.Begin(Zelvio::COwnFileJournal::Kind::Cover, cover, hour)) {
                        state.SkipWithError("a cover could not be begun");
                        return;
                    }
                    journal.End(finished);
                    journal.End(cover);
                    // The library recycles it later; gone here, to keep the
                    // folder small.
                    unlink(finished.c_str());
                    unlink(cover.c_str());
                }
                if (hour == kHours)
                    continue;
                const std::string next = RecordingPath(video, camera, hour);
                if (!MakeAndAdopt(journal, next, hour)) {
                    state.SkipWithError("a recording could not be begun");
                    return;
                }
                ++files;
            }
            if (hour % 24 == 0)
                largest = std::max(largest, FileSize(journalFile));
        }
        journal.Flush();
        client += Seconds(start, Clock::now());
        journalBytes = FileSize(journalFile);
        Zelvio::g_struStrResource.strAppDir.clear();

        // The same files made and removed, and the same lines appended and
        // flushed as the journal does, never written afresh.
        const std::string plainFile = plainDir.File("journal");
        const int fd = open(plainFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const Clock::time_point plainStart = Clock::now();
        char line[320];
        for (int hour = 0; hour <= kHours; ++hour) {
            for (int camera = 0; camera < kCameras; ++camera) {
                if (hour > 0) {
                    const std::string finished = RecordingPath(video, camera, hour - 1);
                    const std::string cover = finished.substr(0, finished.size() - 4) + ".jpg";
                    int n = std::snprintf(line, sizeof line, "B P 64768 %d 1767225600 0 64768 42 %d %s\n",
                                          hour * kCameras + camera, hour, cover.c_str());
                    if (!MakeFile(cover) || write(fd, line, size_t(n)) != n || fdatasync(fd) != 0) {
                        state.SkipWithError("the plain file cannot be written");
                        return;
                    }
                    n = std::snprintf(line, sizeof line, "E %s\nE %s\n", finished.c_str(), cover.c_str());
                    if (write(fd, line, size_t(n)) != n) {
                        state.SkipWithError("the plain file cannot be written");
                        return;
                    }
                    unlink(finished.c_str());
                    unlink(cover.c_str());
                }
                if (hour == kHours)
                    continue;
                const std::string next = RecordingPath(video, camera, hour);
                const int n = std::snprintf(line, sizeof line, "B R 64768 %d 1767225600 0 64768 42 %d %s\n",
                                            hour * kCameras + camera, hour, next.c_str());
                if (!MakeFile(next) || write(fd, line, size_t(n)) != n || fdatasync(fd) != 0) {
                    state.SkipWithError("the plain file cannot be written");
                    return;
                }
            }
        }
        plain += Seconds(plainStart, Clock::now());
        close(fd);
        plainBytes = FileSize(plainFile);
    }
    const double iterations = double(state.iterations());
    state.counters["files"] = benchmark::Counter(double(files) / iterations);
    state.counters["journal_kb"] = benchmark::Counter(double(journalBytes) / 1024);
    state.counters["journal_largest_kb"] = benchmark::Counter(double(largest) / 1024);
    state.counters["plain_kb"] = benchmark::Counter(double(plainBytes) / 1024);
    state.counters["size_ratio"] = benchmark::Counter(plainBytes ? double(journalBytes) / double(plainBytes) : 0);
    state.counters["client_ms"] = benchmark::Counter(client * 1000 / iterations);
    state.counters["plain_ms"] = benchmark::Counter(plain * 1000 / iterations);
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? client / plain : 0);
}

}  // namespace

BENCHMARK(BM_JournalYear)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
