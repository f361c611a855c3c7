// Portable runtime layer: threads, locks, semaphores, files, directories,
// the executable's path and name resolution, behind one small C-style API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#if defined(ZORP_BUILDING)
#define ZORP_API __attribute__((visibility("default")))
#else
#define ZORP_API
#endif

// ---------------------------------------------------------------- mutexes

// Re-entrant: the thread that holds it may lock it again; every Lock needs
// its Unlock. Also BasicLockable, so std::lock_guard and friends work.
class ZORP_API ZORP_Mutex {
public:
    ZORP_Mutex();
    ~ZORP_Mutex();
    ZORP_Mutex(const ZORP_Mutex&) = delete;
    ZORP_Mutex& operator=(const ZORP_Mutex&) = delete;

    int Lock();
    int Unlock();

    void lock() { Lock(); }
    void unlock() { Unlock(); }

private:
    std::recursive_mutex m_mutex;
};

// Scoped lock of a ZORP_Mutex.
class ZORP_Guard {
public:
    explicit ZORP_Guard(ZORP_Mutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~ZORP_Guard() { m_mutex.Unlock(); }
    ZORP_Guard(const ZORP_Guard&) = delete;
    ZORP_Guard& operator=(const ZORP_Guard&) = delete;

private:
    ZORP_Mutex& m_mutex;
};

extern "C" {

// A plain (not re-entrant) mutex by handle; null on failure.
typedef struct ZORP_PlainMutex* ZORP_MUTEX;
ZORP_API ZORP_MUTEX ZORP_MutexCreate(void);
ZORP_API int ZORP_MutexLock(ZORP_MUTEX mutex);
ZORP_API int ZORP_MutexUnlock(ZORP_MUTEX mutex);
ZORP_API int ZORP_MutexDestroy(ZORP_MUTEX mutex);

// ---------------------------------------------------------------- threads

typedef intptr_t ZORP_THREAD;
#define ZORP_INVALID_THREAD ((ZORP_THREAD)-1)
typedef void* (*ZORP_THREAD_PROC)(void* param);

// Starts proc(param) on a new joinable thread; stackSize 0 keeps the default.
// priority and flags are accepted for compatibility and ignored. The new
// thread's id is stored in *threadId when it is not null. Returns
// ZORP_INVALID_THREAD on failure.
ZORP_API ZORP_THREAD ZORP_Thread_Create(ZORP_THREAD_PROC proc, void* param, unsigned stackSize,
                                        int priority, int flags, uint32_t* threadId);
// Waits for the thread to end and releases its handle; 0 on success.
ZORP_API int ZORP_Thread_Wait(ZORP_THREAD thread);
// Ends the calling thread (only from the thread's own function).
ZORP_API void ZORP_Thread_Exit(void* result);
// The calling thread's system-wide id.
ZORP_API uint32_t ZORP_Thread_GetSelfId(void);

// ------------------------------------------------------------- semaphores

typedef struct ZORP_Semaphore* ZORP_SEM;
ZORP_API ZORP_SEM ZORP_SemCreate(unsigned initialCount);
ZORP_API int ZORP_SemPost(ZORP_SEM sem);
// Waits until the count is above 0 and takes one; 0 on success.
ZORP_API int ZORP_SemWait(ZORP_SEM sem);
// As ZORP_SemWait, giving up after the time: 0 when one was taken, -1 on
// time-out or failure.
ZORP_API int ZORP_SemTimedWait(ZORP_SEM sem, unsigned milliseconds);
ZORP_API int ZORP_SemDestroy(ZORP_SEM sem);

// ----------------------------------------------------------- thread pools

typedef struct ZORP_ThreadPoolImpl* ZORP_THREADPOOL;
typedef void* (*ZORP_THREADPOOL_PROC)(void* param);

// A pool that keeps minThreads threads and grows to maxThreads while jobs
// wait and no thread is idle; stackSize 0 keeps the default. Null on failure.
ZORP_API ZORP_THREADPOOL ZORP_ThreadPool_CreateEx(unsigned minThreads, unsigned maxThreads,
                                                  unsigned stackSize);
// Queues proc(param), first in first out. flags are accepted for
// compatibility and ignored. 0 on success; -1 once the pool is being
// destroyed or when pool or proc is null.
ZORP_API int ZORP_ThreadPool_WorkEx(ZORP_THREADPOOL pool, ZORP_THREADPOOL_PROC proc, void* param, int flags);
// Drops the jobs that have not started (their functions never run, so
// their params stay with whoever made them), waits for the running ones
// and frees the pool. Refused (-1) from a thread of the pool itself.
ZORP_API int ZORP_ThreadPool_Destroy(ZORP_THREADPOOL pool);

// ------------------------------------------------------------------ misc

ZORP_API void ZORP_Sleep(unsigned milliseconds);
// The debugger output is standard error on this platform.
ZORP_API void ZORP_OutputDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
ZORP_API void ZORP_OutputDebugString(const char* text);

// ------------------------------------------------------------------ files

typedef intptr_t ZORP_FILE;
#define ZORP_INVALID_FILE ((ZORP_FILE)-1)

// Open flags, combinable.
#define ZORP_FILE_READ 0x01
#define ZORP_FILE_WRITE 0x02
#define ZORP_FILE_CREATE 0x04
#define ZORP_FILE_APPEND 0x08
#define ZORP_FILE_TRUNCATE 0x10
// With ZORP_FILE_CREATE: a new file only; refused when the path names
// anything already, a symbolic link too (which is never followed).
#define ZORP_FILE_EXCLUSIVE 0x20
// Attributes: a normal file, readable by everybody, writable by its owner.
#define ZORP_FILE_ATTR_NORMAL 0x2000
// Attributes: a private file, owner only.
#define ZORP_FILE_ATTR_PRIVATE 0x4000

#define ZORP_SEEK_SET 0
#define ZORP_SEEK_CUR 1
#define ZORP_SEEK_END 2

ZORP_API ZORP_FILE ZORP_OpenFile(const char* path, unsigned flags, unsigned attributes);
// Writes all bytes; the count written goes to *written when not null. 0 on success.
ZORP_API int ZORP_WriteFile(ZORP_FILE file, const void* data, unsigned size, unsigned* written);
ZORP_API int ZORP_ReadFile(ZORP_FILE file, void* buffer, unsigned size, unsigned* read);
ZORP_API int ZORP_CloseFile(ZORP_FILE file);
// Moves the position; returns the new position, -1 on failure.
ZORP_API int64_t ZORP_FileSeek(ZORP_FILE file, int64_t offset, int whence);

#define ZORP_ACCESS_EXIST 0
#define ZORP_ACCESS_WRITE 2
#define ZORP_ACCESS_READ 4
// 0 when the file exists (mode 0), is writable (2) or readable (4); -1 otherwise.
ZORP_API int ZORP_AccessFile(const char* path, int mode);
// Copies source to target; with failIfExists an existing target is refused. 0 or -1.
ZORP_API int ZORP_CopyFile(const char* source, const char* target, int failIfExists);
// Deletes a file or a symbolic link itself (never its target); 0 on success.
ZORP_API int ZORP_DeleteFile(const char* path);
// Gives the file the new name in one step, replacing a file of that name; 0 on success.
ZORP_API int ZORP_RenameFile(const char* from, const char* to);

typedef struct {
    uint64_t size;
    int64_t modified;  // calendar seconds
} ZORP_FILE_STAT;
// The open file's size and time; 0 on success.
ZORP_API int ZORP_FileStat(ZORP_FILE file, ZORP_FILE_STAT* info);
// Cuts (or grows) the open file to the size; 0 on success.
ZORP_API int ZORP_TruncateFile(ZORP_FILE file, uint64_t size);
// The system's descriptor of the open file, for what only the system can
// tell of it (which file it is); -1 for none.
ZORP_API int ZORP_FileDescriptor(ZORP_FILE file);
// The system's error number of the calling thread's last failed call.
ZORP_API int ZORP_GetLastError(void);

// ------------------------------------------------------------ directories

// Creates one directory level; 0 on success (also when it exists already).
ZORP_API int ZORP_MakeDir(const char* path);
// Removes an empty directory; 0 on success.
ZORP_API int ZORP_RemoveDir(const char* path);

typedef struct ZORP_Directory* ZORP_DIR;
#define ZORP_FILE_TYPE_FILE 0
#define ZORP_FILE_TYPE_DIR 1
#define ZORP_FILE_TYPE_LINK 2
#define ZORP_FILE_TYPE_OTHER 3
typedef struct {
    char name[256];
    int type;  // ZORP_FILE_TYPE_*
} ZORP_FILE_INFO;

// Opens a real directory for listing; a symbolic link is never followed, so a
// link to a directory gives null. Null when the path is no directory.
ZORP_API ZORP_DIR ZORP_OpenDir(const char* path);
// The next entry, "." and ".." included; 0 while there is one, -1 at the end.
ZORP_API int ZORP_FindFileInDir(ZORP_DIR dir, ZORP_FILE_INFO* info);
ZORP_API int ZORP_CloseDir(ZORP_DIR dir);

// The full path of the running executable into buffer; 0 on success.
ZORP_API int ZORP_GetCurExePath(char* buffer, unsigned size);

// ------------------------------------------------------ name resolution

#define ZORP_AF_INET 2
#define ZORP_AF_INET6 10

typedef struct ZORP_ADDRINFO {
    int family;              // ZORP_AF_INET or ZORP_AF_INET6
    unsigned char addr[16];  // network byte order; 4 bytes used for IPv4
    struct ZORP_ADDRINFO* next;
} ZORP_ADDRINFO;

// Resolves a host name into a list of IPv4 and IPv6 addresses in the order
// the resolver gives them. service and hints are reserved (pass 0). 0 on
// success; the list is freed with ZORP_FreeAddressInfo.
ZORP_API int ZORP_GetAddressInfo(const char* name, const char* service, const void* hints,
                                 ZORP_ADDRINFO** list);
ZORP_API void ZORP_FreeAddressInfo(ZORP_ADDRINFO* list);

// A host resolver that the simulated world installs; it answers 0 with a list
// allocated by ZORP_AllocAddressInfo, or non-zero to pass to the system.
typedef int (*ZORP_RESOLVER)(const char* name, ZORP_ADDRINFO** list, void* context);
ZORP_API void ZORP_SetResolver(ZORP_RESOLVER resolver, void* context);
ZORP_API ZORP_ADDRINFO* ZORP_AllocAddressInfo(int family, const unsigned char* addr);

// 1 when text is a numeric address of the family (ZORP_AF_INET or
// ZORP_AF_INET6), with its bytes in addr (4 or 16 bytes) when not null; 0 otherwise.
ZORP_API int ZORP_InetPton(int family, const char* text, void* addr);

// ------------------------------------------------------ system counters

// A caller's use of the runtime begins and ends; counted, so pairs may
// nest. 0 on success.
ZORP_API int ZORP_Init(void);
ZORP_API int ZORP_Fini(void);

// Processors of this computer; 0 when they cannot be counted.
ZORP_API int ZORP_GetCPUNumber(void);

// The time one processor has spent, in clock ticks since start, as seven
// counters. Counters 2 to 5 add up to its whole time (user and nice,
// system, interrupts and stolen time, idle and waiting for input);
// counter 1 is the part of it that is no load (idle and waiting); 6 and 7
// are the guest times, already inside counter 2.
typedef struct ZORP_CPU_PERFORMANCE {
    uint64_t counter[7];
} ZORP_CPU_PERFORMANCE;
// One record per processor into records, as many as length (in bytes)
// holds; processors the system does not list stay zero. 0 on success.
ZORP_API int ZORP_GetCPUPerformance(ZORP_CPU_PERFORMANCE* records, uint32_t length);

// The network adapters (loopback left out), in the order of their
// identifiers (the system's interface index).
typedef struct ZORP_ADAPTER_INFO {
    struct ZORP_ADAPTER_INFO* next;
    uint32_t id;
    char name[32];
} ZORP_ADAPTER_INFO;
// 0 and the list (null when there is no adapter); freed with
// ZORP_FreeAdapterInfo.
ZORP_API int ZORP_GetAdapterInfo(ZORP_ADAPTER_INFO** list);
ZORP_API void ZORP_FreeAdapterInfo(ZORP_ADAPTER_INFO* list);
// An entry for a list that a system source makes (null when out of memory).
ZORP_API ZORP_ADAPTER_INFO* ZORP_AllocAdapterInfo(uint32_t id, const char* name);

// The traffic of one adapter. The caller sets adapterId; on success the
// runtime fills the rest: the link speed in bits a second (0 when unknown,
// 0xFFFFFFFF for links faster than that) and the octets received and sent
// since the adapter came up, each counted modulo 2^32.
typedef struct ZORP_NETFLOW_DATA {
    char name[256];
    uint32_t reserved0;
    uint32_t adapterId;
    uint32_t speed;
    uint32_t receivedOctets;
    uint32_t reserved1;
    uint32_t sentOctets;
    uint8_t reserved2[20];
} ZORP_NETFLOW_DATA;
static_assert(sizeof(ZORP_CPU_PERFORMANCE) == 56, "a processor record is 56 bytes");
static_assert(offsetof(ZORP_ADAPTER_INFO, next) == 0, "the next entry comes first");
static_assert(offsetof(ZORP_ADAPTER_INFO, id) == sizeof(void*), "the identifier follows it");
static_assert(sizeof(ZORP_NETFLOW_DATA) == 300, "a flow record is 300 bytes");
static_assert(offsetof(ZORP_NETFLOW_DATA, adapterId) == 260, "adapter identifier at 260");
static_assert(offsetof(ZORP_NETFLOW_DATA, speed) == 264, "link speed at 264");
static_assert(offsetof(ZORP_NETFLOW_DATA, receivedOctets) == 268, "octets received at 268");
static_assert(offsetof(ZORP_NETFLOW_DATA, sentOctets) == 276, "octets sent at 276");
ZORP_API int ZORP_GetNetWorkFlowData(ZORP_NETFLOW_DATA* data);

// Milliseconds of a steady clock, modulo 2^32.
ZORP_API uint32_t ZORP_GetTimeTick(void);

// A source of these counters that a test installs in place of the
// machine's, as ZORP_SetResolver does for names: each function set answers
// its call (with the runtime's results), a null one leaves the call to the
// machine. ZORP_SetSystemSource(nullptr, nullptr) gives the machine back.
typedef struct ZORP_SYSTEM_SOURCE {
    int (*cpuNumber)(void* context);
    int (*cpuPerformance)(ZORP_CPU_PERFORMANCE* records, uint32_t length, void* context);
    // The list is made with ZORP_AllocAdapterInfo.
    int (*adapterInfo)(ZORP_ADAPTER_INFO** list, void* context);
    int (*netWorkFlowData)(ZORP_NETFLOW_DATA* data, void* context);
    uint32_t (*timeTick)(void* context);
} ZORP_SYSTEM_SOURCE;
ZORP_API void ZORP_SetSystemSource(const ZORP_SYSTEM_SOURCE* source, void* context);

}  // extern "C"
