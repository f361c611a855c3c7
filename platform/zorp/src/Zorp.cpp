/*
 * Wraps Linux and POSIX services (mutexes, threads, semaphores, thread pools, files, directories,
 * name lookup) in plain functions. Most of them report failure as -1, a null pointer or an
 * invalid-handle constant instead of throwing, and heap objects stand behind the mutex, thread,
 * semaphore, pool and directory handles. The layers build on each other: pool workers are started
 * and joined through the thread functions, and file copying writes through ZORP_WriteFile. Pool
 * state is guarded by the pool's own mutex, while the name resolver hook is process-wide and held
 * in atomics. Each handle has its own closing, waiting or destroying call, and must not be used
 * once that call has succeeded.
 */
#include "zorp/Zorp.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netdb.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <thread>
#include <vector>

// ---------------------------------------------------------------- mutexes

ZORP_Mutex::ZORP_Mutex() = default;
ZORP_Mutex::~ZORP_Mutex() = default;

int ZORP_Mutex::Lock()
{
    m_mutex.lock();
    return 0;
}

int ZORP_Mutex::Unlock()
{
    m_mutex.unlock();
    return 0;
}

// Not recursive: a thread that locks it twice without unlocking breaks the rules of std::mutex.
struct ZORP_PlainMutex {
    std::mutex mutex;
};

ZORP_MUTEX ZORP_MutexCreate(void)
{
    return new (std::nothrow) ZORP_PlainMutex;
}

int ZORP_MutexLock(ZORP_MUTEX mutex)
{
    if (!mutex)
        return -1;
    mutex->mutex.lock();
    return 0;
}

int ZORP_MutexUnlock(ZORP_MUTEX mutex)
{
    if (!mutex)
        return -1;
    mutex->mutex.unlock();
    return 0;
}

// Null is accepted and counts as success, unlike in lock and unlock. The mutex must be unlocked
// and no longer wanted by any thread.
int ZORP_MutexDestroy(ZORP_MUTEX mutex)
{
    delete mutex;
    return 0;
}

// ---------------------------------------------------------------- threads

namespace {

// Hand-over record between creator and new thread. It lives on the creator's heap only until the
// id has been passed back; an id of 0 means not known yet.
struct ThreadStart {
    ThreadStart(ZORP_THREAD_PROC p, void* a) : proc(p), param(a) {}
    ZORP_THREAD_PROC proc;
    void* param;
    uint32_t id = 0;
    std::mutex mutex;
    std::condition_variable idKnown;
};

void* ThreadTrampoline(void* arg)
{
    auto* start = static_cast<ThreadStart*>(arg);
    // Copied out before the id is published, because `start` may already be deleted by the time
    // proc runs.
    ZORP_THREAD_PROC proc = start->proc;
    void* param = start->param;
    {
        // Notify under the lock: the creator frees `start` once it sees the id.
        std::lock_guard<std::mutex> lock(start->mutex);
        start->id = ZORP_Thread_GetSelfId();
        start->idKnown.notify_one();
    }
    return proc(param);
}

}  // namespace

// Returns only after the new thread has reported its kernel id, so *threadId is valid at once. The
// result is a heap-allocated pthread_t that a successful ZORP_Thread_Wait frees, so each created
// thread needs one such wait. The two unnamed int parameters have no effect.
ZORP_THREAD ZORP_Thread_Create(ZORP_THREAD_PROC proc, void* param, unsigned stackSize, int, int,
                               uint32_t* threadId)
{
    if (!proc)
        return ZORP_INVALID_THREAD;
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return ZORP_INVALID_THREAD;
    if (stackSize > 0) {
        // pthread_attr_setstacksize rejects sizes under the minimum, so small requests are raised:
        // where the minimum is 16384, a request for 4096 becomes 16384. A stackSize of 0 keeps the
        // system default.
        size_t size = stackSize < PTHREAD_STACK_MIN ? PTHREAD_STACK_MIN : stackSize;
        pthread_attr_setstacksize(&attr, size);
    }
    auto* handle = new (std::nothrow) pthread_t;
    auto* start = new (std::nothrow) ThreadStart(proc, param);
    if (!handle || !start) {
        delete handle;
        delete start;
        pthread_attr_destroy(&attr);
        return ZORP_INVALID_THREAD;
    }
    int rc = pthread_create(handle, &attr, ThreadTrampoline, start);
    pthread_attr_destroy(&attr);
    // No thread was started, so the trampoline never saw `start` and both objects still belong to
    // this function.
    if (rc != 0) {
        delete handle;
        delete start;
        return ZORP_INVALID_THREAD;
    }
    {
        std::unique_lock<std::mutex> lock(start->mutex);
        // The predicate covers a thread that set its id before this wait began, as well as
        // spurious wake-ups.
        start->idKnown.wait(lock, [start] { return start->id != 0; });
        if (threadId)
            *threadId = start->id;
    }
    delete start;
    return reinterpret_cast<ZORP_THREAD>(handle);
}

// Joins the thread, drops its result and frees the handle. After a return of 0 the handle is
// dangling and must not be passed in again; after -1 it has not been freed.
int ZORP_Thread_Wait(ZORP_THREAD thread)
{
    if (thread == ZORP_INVALID_THREAD || thread == 0)
        return -1;
    auto* handle = reinterpret_cast<pthread_t*>(thread);
    if (pthread_equal(*handle, pthread_self()))
        return -1;  // a thread cannot wait for itself
    if (pthread_join(*handle, nullptr) != 0)
        return -1;
    delete handle;
    return 0;
}

void ZORP_Thread_Exit(void* result)
{
    pthread_exit(result);
}

// The kernel's thread id, not the pthread_t. It is the same number that ZORP_Thread_Create hands
// out through threadId.
uint32_t ZORP_Thread_GetSelfId(void)
{
    return static_cast<uint32_t>(syscall(SYS_gettid));
}

// ------------------------------------------------------------- semaphores

struct ZORP_Semaphore {
    std::mutex mutex;
    std::condition_variable posted;
    // Guarded by mutex; waiters take one unit each and sleep while it is 0.
    unsigned count;
};

ZORP_SEM ZORP_SemCreate(unsigned initialCount)
{
    auto* sem = new (std::nothrow) ZORP_Semaphore;
    if (sem)
        sem->count = initialCount;
    return sem;
}

int ZORP_SemPost(ZORP_SEM sem)
{
    if (!sem)
        return -1;
    // Notified under the lock: a waiter that takes the count may destroy
    // the semaphore at once, so nothing of it is touched after the unlock.
    std::lock_guard<std::mutex> lock(sem->mutex);
    ++sem->count;
    sem->posted.notify_one();
    return 0;
}

int ZORP_SemWait(ZORP_SEM sem)
{
    if (!sem)
        return -1;
    std::unique_lock<std::mutex> lock(sem->mutex);
    sem->posted.wait(lock, [sem] { return sem->count > 0; });
    --sem->count;
    return 0;
}

// Returns -1 on timeout without touching the count. With 0 milliseconds it acts as a try: it takes
// a unit if one is there and otherwise gives up at once.
int ZORP_SemTimedWait(ZORP_SEM sem, unsigned milliseconds)
{
    if (!sem)
        return -1;
    std::unique_lock<std::mutex> lock(sem->mutex);
    if (!sem->posted.wait_for(lock, std::chrono::milliseconds(milliseconds), [sem] { return sem->count > 0; }))
        return -1;
    --sem->count;
    return 0;
}

// No thread may still be waiting on the semaphore, since its mutex and condition go away with it.
// Null is accepted.
int ZORP_SemDestroy(ZORP_SEM sem)
{
    delete sem;
    return 0;
}

// ----------------------------------------------------------- thread pools

struct ZORP_ThreadPoolImpl {
    struct Job {
        ZORP_THREADPOOL_PROC proc;
        void* param;
    };

    // Guards every field below it. maxThreads and stackSize are set before the first worker starts
    // and do not change afterwards.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::vector<ZORP_THREAD> threads;
    unsigned maxThreads = 1;
    unsigned stackSize = 0;
    // Number of workers sitting in the wait of PoolThread. A thread that was just created does not
    // count until it gets there.
    unsigned idle = 0;
    bool stopping = false;
};

namespace {

// Set in each worker to the pool it serves, so that ZORP_ThreadPool_Destroy can refuse a call made
// from one of that pool's own jobs. Such a call would have to join the thread it runs on.
thread_local ZORP_ThreadPoolImpl* t_ownPool = nullptr;

// Worker loop. The mutex is held throughout except while a job runs, so idle, queue and stopping
// are always read and changed together.
void* PoolThread(void* arg)
{
    auto* pool = static_cast<ZORP_ThreadPoolImpl*>(arg);
    t_ownPool = pool;
    std::unique_lock<std::mutex> lock(pool->mutex);
    for (;;) {
        ++pool->idle;
        pool->wake.wait(lock, [pool] { return pool->stopping || !pool->queue.empty(); });
        --pool->idle;
        // Tested before the queue is touched: Destroy empties the queue, so front() would have
        // nothing to return.
        if (pool->stopping)
            return nullptr;
        ZORP_ThreadPoolImpl::Job job = pool->queue.front();
        pool->queue.pop_front();
        // Released for the job so that other workers can proceed and the job itself can queue more
        // work on this pool without deadlock.
        lock.unlock();
        job.proc(job.param);
        lock.lock();
    }
}

// The caller holds the pool's mutex.
bool AddPoolThread(ZORP_ThreadPoolImpl* pool)
{
    // Creating a thread under the pool's mutex does not deadlock: ZORP_Thread_Create waits only
    // for the id, which the trampoline publishes before PoolThread tries to lock. The new worker
    // then blocks until the caller lets go.
    ZORP_THREAD thread = ZORP_Thread_Create(PoolThread, pool, pool->stackSize, 0, 0, nullptr);
    if (thread == ZORP_INVALID_THREAD)
        return false;
    pool->threads.push_back(thread);
    return true;
}

}  // namespace

// Starts minThreads workers at once; the rest, up to maxThreads, are added by
// ZORP_ThreadPool_WorkEx on demand. A minimum of 0 is valid and gives a pool with no threads until
// the first job.
ZORP_THREADPOOL ZORP_ThreadPool_CreateEx(unsigned minThreads, unsigned maxThreads, unsigned stackSize)
{
    if (maxThreads == 0 || minThreads > maxThreads)
        return nullptr;
    auto* pool = new (std::nothrow) ZORP_ThreadPoolImpl;
    if (!pool)
        return nullptr;
    pool->maxThreads = maxThreads;
    pool->stackSize = stackSize;
    bool started = true;
    {
        std::lock_guard<std::mutex> lock(pool->mutex);
        for (unsigned i = 0; i < minThreads && started; ++i)
            started = AddPoolThread(pool);
    }
    if (!started) {
        // Joins the workers that did start before the pool is freed. The lock above must be
        // released by now, as Destroy takes the same mutex.
        ZORP_ThreadPool_Destroy(pool);
        return nullptr;
    }
    return pool;
}

int ZORP_ThreadPool_WorkEx(ZORP_THREADPOOL pool, ZORP_THREADPOOL_PROC proc, void* param, int)
{
    if (!pool || !proc)
        return -1;
    {
        std::lock_guard<std::mutex> lock(pool->mutex);
        if (pool->stopping)
            return -1;
        // The job is queued first so that it counts in the comparison below. With 1 idle worker
        // and 1 job already waiting, the size becomes 2, and 1 < 2 adds a thread if the maximum
        // allows. With 2 idle workers nothing is added.
        pool->queue.push_back({proc, param});
        // Jobs that are already waiting each claim an idle thread.
        if (pool->idle < pool->queue.size() && pool->threads.size() < pool->maxThreads)
            AddPoolThread(pool);  // without it the job waits for a busy thread
        // With no worker at all the job would never run, so it is taken back and the call fails.
        // The mutex has been held since the push, so the last element is still this job.
        if (pool->threads.empty()) {
            pool->queue.pop_back();
            return -1;
        }
    }
    pool->wake.notify_one();
    return 0;
}

// Jobs still in the queue are dropped without being run; jobs already running are waited for, so
// this can block as long as the longest of them.
int ZORP_ThreadPool_Destroy(ZORP_THREADPOOL pool)
{
    if (!pool || t_ownPool == pool)
        return -1;
    std::vector<ZORP_THREAD> threads;
    {
        std::lock_guard<std::mutex> lock(pool->mutex);
        pool->stopping = true;
        pool->queue.clear();
        // The handles are moved out so that the joins run without the mutex. Workers need it to
        // wake up and see stopping, and joining with it held would hang.
        threads.swap(pool->threads);
    }
    pool->wake.notify_all();
    for (ZORP_THREAD thread : threads)
        ZORP_Thread_Wait(thread);
    delete pool;
    return 0;
}

// ------------------------------------------------------------------ misc

void ZORP_Sleep(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void ZORP_OutputDebug(const char* format, ...)
{
    if (!format)
        return;
    // Longer messages are cut to 4095 characters plus the terminator.
    char buffer[4096];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    ZORP_OutputDebugString(buffer);
}

void ZORP_OutputDebugString(const char* text)
{
    if (!text)
        return;
    size_t length = strlen(text);
    // One write call, so lines of several threads do not mix.
    ssize_t ignored = write(STDERR_FILENO, text, length);
    // The length test comes first because an empty text has no last character to look at; it
    // prints as a bare newline.
    if (length == 0 || text[length - 1] != '\n')
        ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
}

// ------------------------------------------------------------------ files

ZORP_FILE ZORP_OpenFile(const char* path, unsigned flags, unsigned attributes)
{
    if (!path)
        return ZORP_INVALID_FILE;
    int mode = 0;
    // APPEND implies write access: READ with APPEND opens read-write, APPEND alone write-only.
    // With none of the three flags the file is opened for reading.
    if ((flags & ZORP_FILE_READ) && (flags & (ZORP_FILE_WRITE | ZORP_FILE_APPEND)))
        mode = O_RDWR;
    else if (flags & (ZORP_FILE_WRITE | ZORP_FILE_APPEND))
        mode = O_WRONLY;
    else
        mode = O_RDONLY;
    if (flags & ZORP_FILE_CREATE)
        mode |= O_CREAT;
    // O_EXCL has defined meaning only together with O_CREAT, so EXCLUSIVE without CREATE is
    // ignored.
    if ((flags & ZORP_FILE_CREATE) && (flags & ZORP_FILE_EXCLUSIVE))
        mode |= O_EXCL;
    if (flags & ZORP_FILE_APPEND)
        mode |= O_APPEND;
    if (flags & ZORP_FILE_TRUNCATE)
        mode |= O_TRUNC;
    // Keeps the descriptor from leaking into programs started with exec.
    mode |= O_CLOEXEC;
    // Matters only when the file is created, and the process umask can still remove bits.
    mode_t permissions = (attributes & ZORP_FILE_ATTR_PRIVATE) ? 0600 : 0644;
    int fd = open(path, mode, permissions);
    return fd < 0 ? ZORP_INVALID_FILE : static_cast<ZORP_FILE>(fd);
}

// Writes everything or fails. On failure *written still tells how many bytes went out before the
// error.
int ZORP_WriteFile(ZORP_FILE file, const void* data, unsigned size, unsigned* written)
{
    if (written)
        *written = 0;
    if (file == ZORP_INVALID_FILE || (!data && size))
        return -1;
    const char* bytes = static_cast<const char*>(data);
    unsigned done = 0;
    // write may accept only part of the data. If 6 of 10 bytes are taken, the next round starts at
    // bytes + 6 with 4 left.
    while (done < size) {
        ssize_t n = write(static_cast<int>(file), bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        done += static_cast<unsigned>(n);
    }
    if (written)
        *written = done;
    return done == size ? 0 : -1;
}

// Makes one successful read at most, so fewer bytes than asked for is not an error. End of file is
// a return of 0 with *read at 0, which a caller can notice only by passing `read`.
int ZORP_ReadFile(ZORP_FILE file, void* buffer, unsigned size, unsigned* read)
{
    if (read)
        *read = 0;
    if (file == ZORP_INVALID_FILE || (!buffer && size))
        return -1;
    ssize_t n;
    do {
        // The parameter named read hides the system call, hence the leading colons.
        n = ::read(static_cast<int>(file), buffer, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return -1;
    if (read)
        *read = static_cast<unsigned>(n);
    return 0;
}

int ZORP_CloseFile(ZORP_FILE file)
{
    if (file == ZORP_INVALID_FILE)
        return -1;
    // Not retried on EINTR: Linux has released the descriptor by then, and a second close could
    // hit a file another thread has just opened.
    return close(static_cast<int>(file)) == 0 ? 0 : -1;
}

int64_t ZORP_FileSeek(ZORP_FILE file, int64_t offset, int whence)
{
    if (file == ZORP_INVALID_FILE)
        return -1;
    // Any value other than the END and CUR constants counts from the start of the file.
    int how = whence == ZORP_SEEK_END ? SEEK_END : whence == ZORP_SEEK_CUR ? SEEK_CUR : SEEK_SET;
    off_t position = lseek(static_cast<int>(file), static_cast<off_t>(offset), how);
    return position < 0 ? -1 : static_cast<int64_t>(position);
}

int ZORP_AccessFile(const char* path, int mode)
{
    if (!path)
        return -1;
    // Any other mode only asks whether the path exists. access judges by the real user id, not the
    // effective one.
    int how = mode == ZORP_ACCESS_WRITE ? W_OK : mode == ZORP_ACCESS_READ ? R_OK : F_OK;
    return access(path, how) == 0 ? 0 : -1;
}

// Copies into a temporary file beside the target and then gives it the target's name. Only regular
// files are accepted as source, and the permission bits are carried over but not owner or times.
int ZORP_CopyFile(const char* source, const char* target, int failIfExists)
{
    if (!source || !target)
        return -1;
    int in = open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return -1;
    struct stat info;
    if (fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(in);
        return -1;
    }
    // A copy onto its own source must not empty it; a target that exists
    // stays whole until the copy is complete.
    struct stat existing;
    const bool exists = stat(target, &existing) == 0;
    if (exists && (failIfExists || (existing.st_dev == info.st_dev && existing.st_ino == info.st_ino))) {
        close(in);
        return -1;
    }
    // Same directory as the target, because rename and link work only within one file system.
    std::string temporary = std::string(target) + ".XXXXXX";
    int out = mkostemp(temporary.data(), O_CLOEXEC);
    if (out < 0) {
        close(in);
        return -1;
    }
    // mkostemp creates the file as 0600, so the source's permission bits are set explicitly.
    fchmod(out, info.st_mode & 0777);
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (ZORP_WriteFile(static_cast<ZORP_FILE>(out), buffer, static_cast<unsigned>(n), nullptr) != 0) {
            ok = false;
            break;
        }
    }
    close(in);
    // Some file systems report a failed write only at close, so this result decides whether the
    // copy may replace the target.
    if (close(out) != 0)
        ok = false;
    if (ok) {
        // Without overwrite a target made meanwhile wins: link fails on it.
        if (failIfExists)
            ok = link(temporary.c_str(), target) == 0;
        else
            ok = rename(temporary.c_str(), target) == 0;
    }
    // After a successful rename the temporary name is gone. After link the file has two names, so
    // the temporary one must be removed on success as well.
    if (!ok || failIfExists)
        unlink(temporary.c_str());
    return ok ? 0 : -1;
}

int ZORP_DeleteFile(const char* path)
{
    if (!path)
        return -1;
    struct stat info;
    // lstat looks at the link itself, so a symbolic link to a directory can be deleted here, while
    // a real directory is refused.
    if (lstat(path, &info) != 0 || S_ISDIR(info.st_mode))
        return -1;
    return unlink(path) == 0 ? 0 : -1;
}

// An existing target file is replaced without notice, and both paths must be on the same file
// system.
int ZORP_RenameFile(const char* from, const char* to)
{
    if (!from || !to)
        return -1;
    return rename(from, to) == 0 ? 0 : -1;
}

int ZORP_FileStat(ZORP_FILE file, ZORP_FILE_STAT* info)
{
    if (file == ZORP_INVALID_FILE || !info)
        return -1;
    struct stat status;
    if (fstat(static_cast<int>(file), &status) != 0)
        return -1;
    info->size = static_cast<uint64_t>(status.st_size);
    info->modified = static_cast<int64_t>(status.st_mtime);
    return 0;
}

int ZORP_FileDescriptor(ZORP_FILE file)
{
    // The file still owns the descriptor: closing either one closes both.
    return file == ZORP_INVALID_FILE ? -1 : static_cast<int>(file);
}

// Can also lengthen a file, the new part reading as zeros. The file position does not move.
int ZORP_TruncateFile(ZORP_FILE file, uint64_t size)
{
    if (file == ZORP_INVALID_FILE)
        return -1;
    int result;
    do {
        result = ftruncate(static_cast<int>(file), static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : -1;
}

// Meaningful only right after a failed system call on the same thread. Calls refused for a null or
// invalid argument do not set errno.
int ZORP_GetLastError(void)
{
    return errno;
}

// ------------------------------------------------------------ directories

int ZORP_MakeDir(const char* path)
{
    if (!path || !*path)
        return -1;
    if (mkdir(path, 0755) == 0)
        return 0;
    struct stat info;
    // A directory that already exists counts as success, also when reached through a symbolic
    // link. errno is tested first, before stat can change it.
    return errno == EEXIST && stat(path, &info) == 0 && S_ISDIR(info.st_mode) ? 0 : -1;
}

int ZORP_RemoveDir(const char* path)
{
    if (!path)
        return -1;
    return rmdir(path) == 0 ? 0 : -1;
}

struct ZORP_Directory {
    DIR* dir;
    // The descriptor inside dir, kept for fstatat. It belongs to dir and must not be closed
    // separately.
    int fd;
};

ZORP_DIR ZORP_OpenDir(const char* path)
{
    if (!path)
        return nullptr;
    // O_NOFOLLOW refuses a path whose last component is a symbolic link, so a tree walk does not
    // leave its tree through one.
    int fd = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        // fdopendir takes over the descriptor only when it succeeds; here it is still ours to
        // close.
        close(fd);
        return nullptr;
    }
    auto* handle = new (std::nothrow) ZORP_Directory{dir, fd};
    if (!handle)
        closedir(dir);
    return handle;
}

// Steps to the next entry. Both the end of the directory and a read error give -1, and the entries
// "." and ".." are reported too, so a recursive caller must skip them.
int ZORP_FindFileInDir(ZORP_DIR dir, ZORP_FILE_INFO* info)
{
    if (!dir || !info)
        return -1;
    dirent* entry = readdir(dir->dir);
    if (!entry)
        return -1;
    snprintf(info->name, sizeof info->name, "%s", entry->d_name);
    struct stat st;
    // Looked up relative to the open directory, so it works whatever the current directory is. An
    // entry that vanished since readdir is still returned, with type OTHER.
    if (fstatat(dir->fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        info->type = ZORP_FILE_TYPE_OTHER;
    else if (S_ISLNK(st.st_mode))
        info->type = ZORP_FILE_TYPE_LINK;
    else if (S_ISDIR(st.st_mode))
        info->type = ZORP_FILE_TYPE_DIR;
    else if (S_ISREG(st.st_mode))
        info->type = ZORP_FILE_TYPE_FILE;
    else
        info->type = ZORP_FILE_TYPE_OTHER;
    return 0;
}

int ZORP_CloseDir(ZORP_DIR dir)
{
    if (!dir)
        return -1;
    closedir(dir->dir);  // closes the descriptor too
    delete dir;
    return 0;
}

int ZORP_GetCurExePath(char* buffer, unsigned size)
{
    if (!buffer || size == 0)
        return -1;
    // readlink adds no terminator, so one byte is held back for it: a size of 8 leaves room for 7
    // characters.
    ssize_t n = readlink("/proc/self/exe", buffer, size - 1);
    if (n < 0) {
        buffer[0] = '\0';
        return -1;
    }
    buffer[n] = '\0';
    return 0;
}

// ------------------------------------------------------ name resolution

namespace {
std::atomic<ZORP_RESOLVER> g_resolver{nullptr};
std::atomic<void*> g_resolverContext{nullptr};
}  // namespace

void ZORP_SetResolver(ZORP_RESOLVER resolver, void* context)
{
    // The context is stored before the resolver, so a thread that loads the new resolver also
    // finds its context in place.
    g_resolverContext.store(context);
    g_resolver.store(resolver);
}

// The entry is value-initialised, so it ends a list until something is linked behind it. addr must
// hold 4 bytes for ZORP_AF_INET and 16 for any other family; null leaves the address at zero.
ZORP_ADDRINFO* ZORP_AllocAddressInfo(int family, const unsigned char* addr)
{
    auto* entry = new (std::nothrow) ZORP_ADDRINFO{};
    if (!entry)
        return nullptr;
    entry->family = family;
    if (addr)
        memcpy(entry->addr, addr, family == ZORP_AF_INET ? 4 : 16);
    return entry;
}

int ZORP_GetAddressInfo(const char* name, const char*, const void*, ZORP_ADDRINFO** list)
{
    if (!name || !list)
        return -1;
    *list = nullptr;
    if (ZORP_RESOLVER resolver = g_resolver.load()) {
        // A result of 0 from the hook is final, and an empty list then means failure. Any other
        // result falls through to the system lookup. The hook's entries must be allocated with
        // new, as ZORP_AllocAddressInfo does, because ZORP_FreeAddressInfo deletes them.
        if (resolver(name, list, g_resolverContext.load()) == 0)
            return *list ? 0 : -1;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type getaddrinfo lists the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &result) != 0)
        return -1;
    // Points at the link to fill next, first *list and then the last entry's next. This keeps the
    // system's order of preference without a special case for the first entry.
    ZORP_ADDRINFO** tail = list;
    for (addrinfo* ai = result; ai; ai = ai->ai_next) {
        ZORP_ADDRINFO* entry = nullptr;
        if (ai->ai_family == AF_INET) {
            auto* in = reinterpret_cast<sockaddr_in*>(ai->ai_addr);
            entry = ZORP_AllocAddressInfo(ZORP_AF_INET, reinterpret_cast<unsigned char*>(&in->sin_addr));
        } else if (ai->ai_family == AF_INET6) {
            auto* in6 = reinterpret_cast<sockaddr_in6*>(ai->ai_addr);
            entry = ZORP_AllocAddressInfo(ZORP_AF_INET6, reinterpret_cast<unsigned char*>(&in6->sin6_addr));
        }
        if (entry) {
            *tail = entry;
            tail = &entry->next;
        }
    }
    freeaddrinfo(result);
    return *list ? 0 : -1;
}

void ZORP_FreeAddressInfo(ZORP_ADDRINFO* list)
{
    while (list) {
        ZORP_ADDRINFO* next = list->next;
        delete list;
        list = next;
    }
}

// Returns 1 for a valid address and 0 otherwise, not the 0 and -1 used elsewhere. Parsing goes
// into a local buffer, so addr is untouched on failure, and a null addr merely checks the text.
// Any family but ZORP_AF_INET6 is read as IPv4.
int ZORP_InetPton(int family, const char* text, void* addr)
{
    if (!text)
        return 0;
    unsigned char bytes[16];
    int af = family == ZORP_AF_INET6 ? AF_INET6 : AF_INET;
    if (inet_pton(af, text, bytes) != 1)
        return 0;
    if (addr)
        memcpy(addr, bytes, af == AF_INET ? 4 : 16);
    return 1;
}
