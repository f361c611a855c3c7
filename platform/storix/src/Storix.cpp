#include "LocalStorage.h"

#include "storix/StorixSim.h"

#include <atomic>
#include <mutex>
#include <new>

namespace Storix {

namespace {

std::atomic<int64_t> g_freeSpace{ -1 };
std::atomic<uint64_t> g_splitSize{ 0 };
std::atomic<int> g_writeFailure{ 0 };
std::atomic<int> g_syncFailure{ 0 };
std::mutex g_hookMutex;
void (*g_beforeRemoval)(const char*, void*) = nullptr;
void* g_beforeRemovalContext = nullptr;
void (*g_beforeAnnouncement)(const char*, void*) = nullptr;
void* g_beforeAnnouncementContext = nullptr;

void RunHook(void (*const& slot)(const char*, void*), void* const& slotContext, const std::string& path)
{
    void (*hook)(const char*, void*) = nullptr;
    void* context = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = slot;
        context = slotContext;
    }
    if (hook)
        hook(path.c_str(), context);
}

}  // namespace

int64_t SimSettings::FreeSpace()
{
    return g_freeSpace.load();
}

void SimSettings::AddFreeSpace(uint64_t bytes)
{
    int64_t now = g_freeSpace.load();
    while (now >= 0 && !g_freeSpace.compare_exchange_weak(now, now + int64_t(bytes))) {
    }
}

uint64_t SimSettings::SplitSize()
{
    return g_splitSize.load();
}

int SimSettings::TakeWriteFailure()
{
    return g_writeFailure.load() ? g_writeFailure.exchange(0) : 0;
}

int SimSettings::TakeSyncFailure()
{
    return g_syncFailure.load() ? g_syncFailure.exchange(0) : 0;
}

void SimSettings::BeforeRemoval(const std::string& path)
{
    RunHook(g_beforeRemoval, g_beforeRemovalContext, path);
}

void SimSettings::BeforeAnnouncement(const std::string& path)
{
    RunHook(g_beforeAnnouncement, g_beforeAnnouncementContext, path);
}

}  // namespace Storix

bool NewLocalStorageClass(ILocalStorage** object)
{
    if (!object)
        return false;
    *object = new (std::nothrow) Storix::LocalStorage;
    return *object != nullptr;
}

void DelLocalStorageClass(ILocalStorage** object)
{
    if (!object)
        return;
    delete *object;
    *object = nullptr;
}

void StorixSim_SetFreeSpace(int64_t bytes)
{
    Storix::g_freeSpace = bytes < 0 ? -1 : bytes;
}

void StorixSim_SetSplitSize(uint64_t bytes)
{
    Storix::g_splitSize = bytes;
}

void StorixSim_FailNextWrite(int error)
{
    Storix::g_writeFailure = error;
}

void StorixSim_FailNextIndexSync(int error)
{
    Storix::g_syncFailure = error;
}

void StorixSim_SetBeforeRemoval(void (*hook)(const char* path, void* context), void* context)
{
    std::lock_guard<std::mutex> lock(Storix::g_hookMutex);
    Storix::g_beforeRemoval = hook;
    Storix::g_beforeRemovalContext = context;
}

void StorixSim_SetBeforeAnnouncement(void (*hook)(const char* path, void* context), void* context)
{
    std::lock_guard<std::mutex> lock(Storix::g_hookMutex);
    Storix::g_beforeAnnouncement = hook;
    Storix::g_beforeAnnouncementContext = context;
}

void StorixSim_Reset(void)
{
    Storix::g_freeSpace = -1;
    Storix::g_splitSize = 0;
    Storix::g_writeFailure = 0;
    Storix::g_syncFailure = 0;
    StorixSim_SetBeforeRemoval(nullptr, nullptr);
    StorixSim_SetBeforeAnnouncement(nullptr, nullptr);
}
