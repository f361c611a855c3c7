#include "LocalStorage.h"

#include "storix/StorixSim.h"

#include <atomic>
#include <new>

namespace Storix {

namespace {

std::atomic<int64_t> g_freeSpace{ -1 };
std::atomic<uint64_t> g_splitSize{ 0 };
std::atomic<int> g_writeFailure{ 0 };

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

void StorixSim_Reset(void)
{
    Storix::g_freeSpace = -1;
    Storix::g_splitSize = 0;
    Storix::g_writeFailure = 0;
}
