#pragma once

#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"

#include "TestSupport.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <time.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <functional>

namespace ZelvioBench {

using Clock = std::chrono::steady_clock;

// The body of a benchmark program's main, once its application object stands.
inline int RunBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A world of simulated recorders on one password: ids and serials numbered
// from 0, addresses counted up from subnet + firstHost.
inline std::string RecorderWorld(int devices, int analog, const std::string& id, const std::string& serial,
                                 const std::string& subnet, int firstHost)
{
    std::string world = "<world domain=\"zelvio.sim\">\n";
    for (int i = 0; i < devices; ++i)
        world += "<device id=\"" + id + std::to_string(i) + "\" type=\"1\" profile=\"dvr\" serial=\"" + serial
                 + std::to_string(i) + "\" address=\"" + subnet + std::to_string(firstHost + i)
                 + "\" port=\"8000\" password=\"Secret-1\" analog=\"" + std::to_string(analog)
                 + "\" firstChannel=\"1\"/>\n";
    return world + "</world>";
}

inline double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// CPU seconds of the calling thread: on a busy machine they vary much less
// than the clock for work done on one thread.
inline double ThreadCpuSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// CPU seconds of the whole process, all its threads.
inline double ProcessCpuSeconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Resident memory of the process in MB from /proc/self/status: "VmRSS" now,
// "VmHWM" its peak since the last ResetPeakResident; 0 where unreadable.
inline double ResidentMb(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, key.size(), key) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    }
    return 0;
}

// Starts the peak resident memory ("VmHWM") again from what the process
// holds now, free pages the heap keeps included.
inline void RestartPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Gives the heap's free pages back and starts the peak resident memory
// again from what the process holds now, so that a peak measures what
// followed, not what an earlier, larger run left.
inline void ResetPeakResident()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    RestartPeakResident();
}

// Heap bytes in use, of every arena and the mapped blocks.
inline double HeapInUseBytes()
{
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
#else
    return 0;
#endif
}

// A fresh application directory with ZorIvo.db made from the built template
// and a key file of its own; the business layer's shared connection points
// at it from the next statement on.
class AppDir {
public:
    AppDir()
    {
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        Zelvio::g_struStrResource.strAppDir = m_dir.Dir();
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, DBPath());
        if (!Zelvio::CSingleton<Zelvio::CSecretStore>::Instance()->SetKeyFile(m_dir.File("Zelvio.key")))
            throw std::runtime_error("cannot create the key file");
    }
    ~AppDir() { Zelvio::CBaseProcess::CloseSQLite3Conn(); }
    AppDir(const AppDir&) = delete;
    AppDir& operator=(const AppDir&) = delete;

    std::string DBPath() const { return m_dir.File("ZorIvo.db"); }
    std::string File(const std::string& name) const { return m_dir.File(name); }
    std::string Dir() const { return m_dir.Dir(); }

private:
    ZelvioTest::TempDir m_dir;
};

// A connection of the benchmark's own, beside the business layer's.
class RawDB {
public:
    explicit RawDB(const std::string& path)
    {
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    ~RawDB() { sqlite3_close(m_db); }
    RawDB(const RawDB&) = delete;
    RawDB& operator=(const RawDB&) = delete;

    sqlite3* Handle() const { return m_db; }

    void Exec(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string text = error ? error : "";
            sqlite3_free(error);
            throw std::runtime_error(text);
        }
    }

    sqlite3_stmt* Prepare(const char* sql)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return stmt;
    }

    // Runs a bound statement to its end and makes it ready for the next row.
    void Step(sqlite3_stmt* stmt)
    {
        if (sqlite3_step(stmt) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }

private:
    sqlite3* m_db = nullptr;
};

// Runs the GUI loop until the condition holds or the time-out passes.
inline bool RunUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}  // namespace ZelvioBench
