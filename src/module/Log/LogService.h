#pragma once

#include <zorp/Zorp.h>

#include <atomic>
#include <cstdarg>
#include <deque>
#include <string>

// Levels of a log line; a line is written when its level is not above the
// current one.
enum log_level { DISABLE = 0, ERR = 1, DBG = 2, INF = 3 };

// Where lines go.
enum log_services { LOG_CONSOLE = 0, LOG_DEBUGGER = 1, LOG_FILE = 2 };

// Results of the log calls.
enum {
    LOG_OK = 0,
    LOG_ERR_START = -1,
    LOG_ERR_STOPPED = -2,
    LOG_ERR_LEVEL = -3,
    LOG_ERR_FULL = -4,
    LOG_ERR_NO_TARGET = -5,
    LOG_ERR_ARGUMENT = -6,
    LOG_ERR_FORMAT = -7,
    LOG_ERR_OPEN = -8,
};

// One queued line: its bytes in the pool, with the terminating zero.
struct _LOG {
    char* text;
    unsigned length;
    unsigned reserved;  // bytes taken from the pool, with any skipped at its end
};

// Takes formatted lines from any thread into a fixed pool and a queue; one
// writer thread hands them to the console, the debugger output and rotating
// files ("ClientLog_N_W.log" while written, "ClientLog_N.log" once full;
// an earlier run's "ClientLog_N_W.log" becomes "ClientLog_N_Prev.log").
// Callers never wait for disk; a line that finds the pool full is dropped,
// counted, and the count written as one line once the writer catches up.
class LogService {
public:
    static const unsigned kPoolSize = 2097152;
    static const unsigned kLineSize = 10240;
    static const unsigned kDefaultFileLimit = 2097152;

    // The pool size is settable so that tests can fill it.
    explicit LogService(unsigned poolSize = kPoolSize);
    ~LogService();
    LogService(const LogService&) = delete;
    LogService& operator=(const LogService&) = delete;

    int Write(log_level level, const char* file, int line, const char* format, va_list args);
    int Start();
    int Stop(bool forGood);
    int EnableTarget(log_services target, const void* param, unsigned size, unsigned wrap);
    int DisableTarget(log_services target);
    int AdjustLevel(log_level level);

    int ServiceStart();
    int ServiceStop(bool wait);
    int PushData(const char* data, unsigned length);
    static void* WriteLogProc(void* service);
    bool IsStarted() const { return m_started.load(); }
    // The file target's folder, ending in "/"; empty while the target is off.
    std::string Folder();
    int InputDataToFile(const char* data, unsigned length);
    int StartWriteFile(const char* folder, unsigned limit);
    void StopWriteFile();
    int SwitchFileService(bool on, const char* folder, unsigned limit, bool wrap);

private:
    bool AnyTarget() const { return m_console || m_debugger || m_file; }
    // Waits until the writer has written every queued line.
    void Drain();
    void CloseFile();
    // Adds a line to the open file's gathered bytes, opening or rotating the
    // file first as needed; FlushFile writes them. The caller holds the file lock.
    int GatherForFile(const char* data, unsigned length);
    void FlushFile();
    void WriteLoop();
    void WakeWriter();
    // Hands the lines to every target and gives their pool bytes back.
    void WriteSlice(std::deque<_LOG>::const_iterator first, std::deque<_LOG>::const_iterator last);
    void WriteToTargets(std::deque<_LOG>::const_iterator first, std::deque<_LOG>::const_iterator last);
    // Writes "N lines dropped" after the lines written before it.
    void WriteDropSummary(unsigned dropped);

    std::atomic<bool> m_started{false};
    std::atomic<int> m_level{INF};
    ZORP_Mutex m_serviceMutex;
    bool m_stoppedForGood = false;
    std::atomic<bool> m_console{false};
    std::atomic<bool> m_debugger{false};
    std::atomic<bool> m_file{false};
    ZORP_THREAD m_writer = ZORP_INVALID_THREAD;
    std::atomic<bool> m_writerStop{false};
    // Posted when a line reaches an empty queue, and at the stop.
    ZORP_SEM m_wake;

    ZORP_MUTEX m_queueMutex;
    const unsigned m_poolSize;
    char* m_pool = nullptr;
    char* m_writePos = nullptr;
    unsigned m_budget = 0;
    std::deque<_LOG> m_queue;
    // Lines taken off the queue but not yet written.
    std::atomic<unsigned> m_inFlight{0};
    // Lines refused since the last summary line, under the queue mutex.
    unsigned m_dropped = 0;

    ZORP_Mutex m_fileMutex;
    ZORP_FILE m_fileHandle = ZORP_INVALID_FILE;
    // Bytes of the open file, written and gathered, so that no line needs a
    // seek to learn it; the writer gathers a whole batch into one write.
    uint64_t m_fileSize = 0;
    std::string m_fileBuffer;
    unsigned m_fileNumber = 0;
    bool m_wrap = true;
    unsigned m_sizeLimit = 0;
    char m_folder[261] = {0};
};

int WriteLog(log_level level, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int StartLogService();
int StopLogService(bool forGood);
int EnableTarget(log_services target, const void* param, unsigned size, unsigned wrap);
int DisableTarget(log_services target);
int AdjustLogLevel(log_level level);
int FormatTimeAndName(char* buffer, unsigned size, log_level level, const char* file, int line);
LogService& GetLogService();

// The caller's position, for WriteLog.
#define ZLOG(level, ...) WriteLog(level, __FILE__, __LINE__, __VA_ARGS__)
