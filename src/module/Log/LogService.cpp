#include "LogService.h"

#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Gathered file bytes are written at the latest at this size.
const size_t kBufferLimit = 65536;

const char* LevelName(log_level level)
{
    switch (level) {
    case DISABLE:
        return "DISABLE";
    case ERR:
        return "ERR";
    case DBG:
        return "DBG";
    case INF:
        return "INF";
    }
    return "INF";
}

}  // namespace

LogService::LogService(unsigned poolSize)
    : m_wake(ZORP_SemCreate(0)), m_queueMutex(ZORP_MutexCreate()), m_poolSize(poolSize)
{
}

LogService::~LogService()
{
    ServiceStop(true);
    ZORP_MutexDestroy(m_queueMutex);
    if (m_wake)
        ZORP_SemDestroy(m_wake);
}

int LogService::Write(log_level level, const char* file, int line, const char* format, va_list args)
{
    if (!file || !format)
        return LOG_ERR_ARGUMENT;
    if (int(level) > m_level.load())
        return LOG_ERR_LEVEL;
    if (!AnyTarget())
        return LOG_ERR_NO_TARGET;
    if (!m_started.load()) {
        int rc = ServiceStart();
        if (rc != 0)
            return rc;
    }
    char buffer[kLineSize];
    memset(buffer, 0, sizeof buffer);
    int prefix = FormatTimeAndName(buffer, kLineSize, level, file, line);
    if (prefix < 0 || unsigned(prefix) >= kLineSize)
        return LOG_ERR_FORMAT;
    // Room for the message: CR, LF and the zero must still fit.
    unsigned room = kLineSize - unsigned(prefix) - 2;
    int message = vsnprintf(buffer + prefix, room, format, args);
    if (message < 0)
        return LOG_ERR_FORMAT;
    unsigned length = unsigned(prefix) + (unsigned(message) < room ? unsigned(message) : room - 1);
    buffer[length++] = '\r';
    buffer[length++] = '\n';
    buffer[length++] = '\0';
    return PushData(buffer, length);
}

int LogService::Start()
{
    ZORP_Guard guard(m_serviceMutex);
    m_stoppedForGood = false;
    return 0;
}

int LogService::Stop(bool forGood)
{
    {
        ZORP_Guard guard(m_serviceMutex);
        m_stoppedForGood = forGood;
    }
    ServiceStop(true);
    return 0;
}

int LogService::EnableTarget(log_services target, const void* param, unsigned size, unsigned wrap)
{
    switch (target) {
    case LOG_CONSOLE:
        m_console = true;
        return 0;
    case LOG_DEBUGGER:
        m_debugger = true;
        return 0;
    case LOG_FILE:
        SwitchFileService(true, static_cast<const char*>(param), size, wrap != 0);
        return 0;
    }
    return LOG_ERR_ARGUMENT;
}

int LogService::DisableTarget(log_services target)
{
    switch (target) {
    case LOG_CONSOLE:
        m_console = false;
        break;
    case LOG_DEBUGGER:
        m_debugger = false;
        break;
    case LOG_FILE:
        // Lines queued for the file reach it before it closes.
        Drain();
        SwitchFileService(false, nullptr, 0, true);
        break;
    default:
        return LOG_ERR_ARGUMENT;
    }
    if (!AnyTarget())
        ServiceStop(true);
    return 0;
}

int LogService::AdjustLevel(log_level level)
{
    m_level = int(level);
    return 0;
}

int LogService::ServiceStart()
{
    ZORP_Guard guard(m_serviceMutex);
    if (m_started.load())
        return 0;
    if (m_stoppedForGood)
        return LOG_ERR_STOPPED;
    ZORP_MutexLock(m_queueMutex);
    if (!m_pool) {
        m_pool = static_cast<char*>(malloc(m_poolSize));
        if (!m_pool) {
            ZORP_MutexUnlock(m_queueMutex);
            return LOG_ERR_START;
        }
        m_writePos = m_pool;
        m_budget = m_poolSize;
        m_queue.clear();
    }
    ZORP_MutexUnlock(m_queueMutex);
    m_writerStop = false;
    m_writer = ZORP_Thread_Create(WriteLogProc, this, 131072, 0, 0, nullptr);
    if (m_writer == ZORP_INVALID_THREAD)
        return LOG_ERR_START;
    m_started = true;
    return 0;
}

int LogService::ServiceStop(bool)
{
    ZORP_Guard guard(m_serviceMutex);
    if (!m_started.load())
        return 0;
    ZORP_MutexLock(m_queueMutex);
    m_started = false;  // no line is accepted from here on
    ZORP_MutexUnlock(m_queueMutex);
    m_writerStop = true;
    WakeWriter();
    // Always joined: the pool is freed below and the writer drains it first.
    ZORP_Thread_Wait(m_writer);
    m_writer = ZORP_INVALID_THREAD;
    SwitchFileService(false, nullptr, 0, true);
    ZORP_MutexLock(m_queueMutex);
    m_queue.clear();
    free(m_pool);
    m_pool = nullptr;
    m_writePos = nullptr;
    m_budget = 0;
    ZORP_MutexUnlock(m_queueMutex);
    return 0;
}

int LogService::PushData(const char* data, unsigned length)
{
    ZORP_MutexLock(m_queueMutex);
    if (!m_started.load() || !m_pool) {
        ZORP_MutexUnlock(m_queueMutex);
        return LOG_ERR_STOPPED;
    }
    if (m_budget == m_poolSize)
        m_writePos = m_pool;  // nothing queued: start at the front again
    // A line is always contiguous: one that does not fit before the pool's
    // end goes to its front, and the bytes skipped stay taken until written.
    unsigned tail = unsigned(m_pool + m_poolSize - m_writePos);
    bool wrap = tail < length;
    unsigned skipped = wrap ? tail : 0;
    if (m_budget < length + skipped) {
        ++m_dropped;
        ZORP_MutexUnlock(m_queueMutex);
        return LOG_ERR_FULL;
    }
    if (wrap)
        m_writePos = m_pool;
    memcpy(m_writePos, data, length);
    bool queued = true;
    try {
        m_queue.push_back(_LOG{m_writePos, length, length + skipped});
    } catch (...) {
        queued = false;
    }
    const bool first = queued && m_queue.size() == 1;
    if (queued) {
        m_writePos += length;
        m_budget -= length + skipped;
    }
    ZORP_MutexUnlock(m_queueMutex);
    if (!queued)
        WriteLog(ERR, __FILE__, __LINE__, "push_back allo exception");
    // Only the first line into an empty queue wakes the writer: it takes
    // the rest along with it.
    if (first)
        WakeWriter();
    return 0;
}

void* LogService::WriteLogProc(void* service)
{
    static_cast<LogService*>(service)->WriteLoop();
    return nullptr;
}

void LogService::WriteLoop()
{
    // Everything queued is taken at once: a lock round and a file write per
    // line made the writer slower than its callers, and the full pool then
    // dropped their lines.
    std::deque<_LOG> batch;
    for (;;) {
        ZORP_MutexLock(m_queueMutex);
        if (m_queue.empty() && m_dropped == 0) {
            ZORP_MutexUnlock(m_queueMutex);
            if (m_writerStop.load())
                break;
            // Woken by the next line: a writer that polled slept through a
            // fast caller's burst, and the full pool dropped its lines.
            if (m_wake)
                ZORP_SemTimedWait(m_wake, 100);
            else
                ZORP_Sleep(5);
            continue;
        }
        batch.swap(m_queue);
        // Lines refused so far were refused after the taken ones were
        // accepted or while they waited, so their count follows them. It
        // counts as in flight until written, for Drain.
        const unsigned dropped = m_dropped;
        m_dropped = 0;
        m_inFlight += unsigned(batch.size()) + (dropped ? 1 : 0);
        ZORP_MutexUnlock(m_queueMutex);

        // Written and given back to the pool in slices, so that callers find
        // room again while a long batch is still being written.
        auto next = batch.begin();
        while (next != batch.end()) {
            auto end = next;
            size_t bytes = 0;
            while (end != batch.end() && bytes < kBufferLimit)
                bytes += (end++)->length;
            WriteSlice(next, end);
            next = end;
        }
        batch.clear();
        if (dropped)
            WriteDropSummary(dropped);
    }
}

void LogService::WriteDropSummary(unsigned dropped)
{
    char text[128];
    int prefix = FormatTimeAndName(text, sizeof text, ERR, __FILE__, __LINE__);
    int length = prefix < 0 ? prefix
                            : snprintf(text + prefix, sizeof text - size_t(prefix), "%u lines dropped\r\n", dropped);
    if (length >= 0) {
        const std::deque<_LOG> summary{_LOG{text, unsigned(prefix + length) + 1, 0}};
        WriteToTargets(summary.begin(), summary.end());
    }
    m_inFlight -= 1;
}

void LogService::WriteSlice(std::deque<_LOG>::const_iterator first, std::deque<_LOG>::const_iterator last)
{
    WriteToTargets(first, last);
    unsigned reserved = 0, count = 0;
    for (auto entry = first; entry != last; ++entry) {
        reserved += entry->reserved;
        ++count;
    }
    ZORP_MutexLock(m_queueMutex);
    m_budget += reserved;
    m_inFlight -= count;
    ZORP_MutexUnlock(m_queueMutex);
}

void LogService::WriteToTargets(std::deque<_LOG>::const_iterator first, std::deque<_LOG>::const_iterator last)
{
    const bool console = m_console.load();
    const bool debugger = m_debugger.load();
    for (auto entry = first; entry != last; ++entry) {
        if (console)
            fwrite(entry->text, 1, entry->length - 1, stdout);
        if (debugger)
            ZORP_OutputDebugString(entry->text);
    }
    if (console)
        fflush(stdout);
    if (m_file.load()) {
        ZORP_Guard guard(m_fileMutex);
        if (m_file.load()) {
            for (auto entry = first; entry != last; ++entry)
                GatherForFile(entry->text, entry->length - 1);
            FlushFile();
        }
    }
}

void LogService::WakeWriter()
{
    if (m_wake)
        ZORP_SemPost(m_wake);
}

void LogService::Drain()
{
    for (;;) {
        ZORP_MutexLock(m_queueMutex);
        bool idle = !m_started.load() || (m_queue.empty() && m_dropped == 0 && m_inFlight.load() == 0);
        ZORP_MutexUnlock(m_queueMutex);
        if (idle)
            return;
        ZORP_Sleep(1);
    }
}

void LogService::FlushFile()
{
    if (m_fileHandle != ZORP_INVALID_FILE && !m_fileBuffer.empty())
        ZORP_WriteFile(m_fileHandle, m_fileBuffer.data(), unsigned(m_fileBuffer.size()), nullptr);
    m_fileBuffer.clear();
}

void LogService::CloseFile()
{
    if (m_fileHandle != ZORP_INVALID_FILE) {
        FlushFile();
        ZORP_CloseFile(m_fileHandle);
        m_fileHandle = ZORP_INVALID_FILE;
    }
    m_fileBuffer.clear();
    m_fileSize = 0;
}

int LogService::InputDataToFile(const char* data, unsigned length)
{
    ZORP_Guard guard(m_fileMutex);
    if (!m_file.load())
        return 0;
    int rc = GatherForFile(data, length);
    FlushFile();
    return rc;
}

int LogService::GatherForFile(const char* data, unsigned length)
{
    char name[300];
    if (m_fileHandle != ZORP_INVALID_FILE) {
        if (m_fileSize + length > m_sizeLimit) {
            CloseFile();
            char closed[300];
            snprintf(name, sizeof name, "%sClientLog_%u_W.log", m_folder, m_fileNumber + 1);
            snprintf(closed, sizeof closed, "%sClientLog_%u.log", m_folder, m_fileNumber + 1);
            rename(name, closed);
            m_fileNumber = m_wrap ? (m_fileNumber + 1) % 100 : m_fileNumber + 1;
        }
    }
    if (m_fileHandle == ZORP_INVALID_FILE) {
        snprintf(name, sizeof name, "%sClientLog_%u.log", m_folder, m_fileNumber + 1);
        ZORP_DeleteFile(name);
        snprintf(name, sizeof name, "%sClientLog_%u_W.log", m_folder, m_fileNumber + 1);
        // A file of that name is the last one of an earlier run, which froze
        // or crashed perhaps: it is kept under another name, not emptied.
        char earlier[300];
        snprintf(earlier, sizeof earlier, "%sClientLog_%u_Prev.log", m_folder, m_fileNumber + 1);
        rename(name, earlier);
        m_fileHandle = ZORP_OpenFile(name, ZORP_FILE_WRITE | ZORP_FILE_CREATE | ZORP_FILE_TRUNCATE,
                                     ZORP_FILE_ATTR_NORMAL);
        if (m_fileHandle == ZORP_INVALID_FILE) {
            ZORP_OutputDebug("LogService OpenFile[%s] failed", name);
            return LOG_ERR_OPEN;
        }
        m_fileSize = 0;
    }
    m_fileBuffer.append(data, length);
    m_fileSize += length;
    if (m_fileBuffer.size() >= kBufferLimit)
        FlushFile();
    return 0;
}

int LogService::StartWriteFile(const char* folder, unsigned limit)
{
    if (folder && strlen(folder) > 256)
        return LOG_ERR_ARGUMENT;
    // Without a folder the SDK-style default on this platform's home tree.
    snprintf(m_folder, sizeof m_folder, "%s", folder ? folder : "/home/sdklog/");
    for (char* p = m_folder; *p; ++p) {
        if (*p == '\\')
            *p = '/';
    }
    size_t length = strlen(m_folder);
    if (length == 0 || m_folder[length - 1] != '/') {
        m_folder[length] = '/';
        m_folder[length + 1] = '\0';
    }
    m_sizeLimit = limit ? limit : kDefaultFileLimit;
    ZORP_MakeDir(m_folder);
    m_file = true;
    return 0;
}

std::string LogService::Folder()
{
    ZORP_Guard guard(m_fileMutex);
    return m_folder;
}

void LogService::StopWriteFile()
{
    if (!m_file.load())
        return;
    m_file = false;
    CloseFile();
    m_folder[0] = '\0';
    m_sizeLimit = 0;
}

int LogService::SwitchFileService(bool on, const char* folder, unsigned limit, bool wrap)
{
    ZORP_Guard guard(m_fileMutex);
    if (on) {
        int rc = StartWriteFile(folder, limit);
        m_wrap = wrap;
        return rc;
    }
    StopWriteFile();
    m_wrap = true;
    return 0;
}

// ------------------------------------------------------------ free calls

LogService& GetLogService()
{
    static LogService service;
    return service;
}

int WriteLog(log_level level, const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int rc = GetLogService().Write(level, file, line, format, args);
    va_end(args);
    return rc;
}

int StartLogService()
{
    return GetLogService().Start();
}

int StopLogService(bool forGood)
{
    return GetLogService().Stop(forGood);
}

int EnableTarget(log_services target, const void* param, unsigned size, unsigned wrap)
{
    return GetLogService().EnableTarget(target, param, size, wrap);
}

int DisableTarget(log_services target)
{
    return GetLogService().DisableTarget(target);
}

int AdjustLogLevel(log_level level)
{
    return GetLogService().AdjustLevel(level);
}

int FormatTimeAndName(char* buffer, unsigned size, log_level level, const char*, int)
{
    timeval now;
    gettimeofday(&now, nullptr);
    time_t seconds = now.tv_sec;
    tm local;
    localtime_r(&seconds, &local);
    return snprintf(buffer, size, "[%04u-%02u-%02u %02u:%02u:%02u.%03u][%s] ", unsigned(local.tm_year + 1900),
                    unsigned(local.tm_mon + 1), unsigned(local.tm_mday), unsigned(local.tm_hour),
                    unsigned(local.tm_min), unsigned(local.tm_sec), unsigned(now.tv_usec / 1000),
                    LevelName(level));
}
