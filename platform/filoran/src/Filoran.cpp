// The recording-file calls, served from the shares of the simulated world.
#include "filoran/Filoran.h"

#include "DiskStream.h"

#include <corlink/CorlinkWorld.h>

#include <map>
#include <memory>
#include <mutex>

using namespace Filoran;

namespace {

thread_local uint32_t t_lastError = 0;

// Guards the stream table and the next handle; it is not held while a stream starts or stops.
std::mutex g_mutex;
std::map<int32_t, std::shared_ptr<DiskStream>> g_streams;
int32_t g_nextHandle = 0;

int32_t Fail(uint32_t error)
{
    t_lastError = error;
    return -1;
}

}  // namespace

int32_t HD_FILE_GetStreamByTimeEx(const HD_FILE_SOURCE* source, time_t begin, time_t end, int32_t disk,
                                  uint32_t mode, HD_FILE_DATA_CALLBACK callback, void* user)
{
    // A span of one second, with begin equal to end, is accepted.
    if (!source || !source->folder || !*source->folder || !callback || mode != HD_FILE_MODE_BY_TIME || begin < 0
        || end < begin)
        return Fail(HD_FILE_ERROR_ARGUMENT);
    const std::string folder = source->folder;
    char directory[4096];
    if (CorlinkWorld_ResolveShare(folder.c_str(), directory, sizeof(directory)) != 0)
        return Fail(HD_FILE_ERROR_NO_SHARE);
    // The matching files are read in full on the caller's thread, so this call takes longer the
    // more they hold.
    DiskIndex index = IndexDisk(directory, disk, begin, end);
    if (index.frames.empty())
        return Fail(HD_FILE_ERROR_NO_RECORDING);

    std::shared_ptr<DiskStream> stream;
    int32_t handle;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handle = g_nextHandle;
        // Wraps to 0 after the largest value, which keeps handles apart from the -1 of a failure.
        g_nextHandle = g_nextHandle == INT32_MAX ? 0 : g_nextHandle + 1;
        stream = std::make_shared<DiskStream>(handle, folder, std::move(index), callback, user);
        g_streams[handle] = stream;
    }
    // Started only once it is in the table, because the callback may run before this function
    // returns and may already use its handle.
    stream->Start();
    t_lastError = 0;
    return handle;
}

int32_t HD_FILE_GetPos(int32_t handle)
{
    std::shared_ptr<DiskStream> stream;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto found = g_streams.find(handle);
        if (found == g_streams.end())
            return Fail(HD_FILE_ERROR_HANDLE);
        // The copied pointer keeps the stream alive if another thread stops it meanwhile. A stream
        // that has ended stays in the table, and so still answers, until HD_FILE_Stop.
        stream = found->second;
    }
    t_lastError = 0;
    return stream->Position();
}

int HD_FILE_Stop(int32_t handle)
{
    std::shared_ptr<DiskStream> stream;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto found = g_streams.find(handle);
        if (found == g_streams.end()) {
            t_lastError = HD_FILE_ERROR_HANDLE;
            return 0;
        }
        stream = found->second;
        g_streams.erase(found);
    }
    // Done without g_mutex: Stop may wait for a callback that is itself waiting for that lock in
    // HD_FILE_GetPos, and neither would ever finish.
    stream->Stop();
    t_lastError = 0;
    return 1;
}

uint32_t HD_FILE_GetLastError(void)
{
    return t_lastError;
}
