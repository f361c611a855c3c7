#include "Disks.h"

#include "Jobs.h"
#include "SdkState.h"
#include "Sessions.h"
#include "World.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

using namespace CorlinkSim;

namespace {

constexpr uint32_t kStatusNoDisk = 14;

// The disk of each open format handle, which its progress names.
std::mutex g_formatMutex;
std::map<int32_t, int32_t> g_formatDisks;

// The disk configuration the client wrote, null while the device derives it.
CORLINK_HDCFG* StoredDisks(SimDevice& device)
{
    auto stored = device.store.find({ CORLINK_GET_HDCFG, 0 });
    if (stored == device.store.end() || stored->second.size() != sizeof(CORLINK_HDCFG))
        return nullptr;
    return reinterpret_cast<CORLINK_HDCFG*>(stored->second.data());
}

bool IsLiveDisk(const SimDevice& device, int32_t number)
{
    return number >= 0 && size_t(number) < device.diskSpaces.size() && size_t(number) < 33
        && !device.diskSpaces[size_t(number)].removed;
}

}  // namespace

namespace CorlinkSim {

void FreeFormattedDisk(SimDevice& device, int32_t number)
{
    if (!IsLiveDisk(device, number))
        return;
    SimDevice::DiskSpace& space = device.diskSpaces[size_t(number)];
    space.freeSpace = space.capacity;
    if (CORLINK_HDCFG* stored = StoredDisks(device)) {
        for (uint32_t i = 0; i < stored->diskCount && i < 33; ++i) {
            if (stored->disk[i].number == uint32_t(number))
                stored->disk[i].freeSpace = stored->disk[i].capacity;
        }
    }
}

void RemoveInvalidDisks(SimDevice& device)
{
    for (SimDevice::DiskSpace& space : device.diskSpaces) {
        if (space.status == kStatusNoDisk)
            space.removed = true;
    }
    if (CORLINK_HDCFG* stored = StoredDisks(device)) {
        uint32_t kept = 0;
        const uint32_t count = std::min<uint32_t>(stored->diskCount, 33);
        for (uint32_t i = 0; i < count; ++i) {
            if (stored->disk[i].status != kStatusNoDisk)
                stored->disk[kept++] = stored->disk[i];
        }
        for (uint32_t i = kept; i < count; ++i)
            memset(&stored->disk[i], 0, sizeof(stored->disk[i]));
        stored->diskCount = kept;
    }
}

}  // namespace CorlinkSim

int32_t CORLINK_FormatDisk(int32_t userId, int32_t disk)
{
    CountCall(__func__);
    LogCall(__func__, 0, disk, 0);
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    const int32_t handle = StartJob(
        __func__, *session, CORLINK_SIM_JOB_FORMAT,
        [disk](SimDevice& device) -> uint32_t { return IsLiveDisk(device, disk) ? 0 : 17; },
        [disk](SimDevice& device) { FreeFormattedDisk(device, disk); });
    if (handle >= 0) {
        std::lock_guard<std::mutex> lock(g_formatMutex);
        g_formatDisks[handle] = disk;
    }
    return handle;
}

int CORLINK_GetFormatProgress(int32_t handle, int32_t* currentDisk, int32_t* progress, int32_t* state)
{
    if (!currentDisk || !progress || !state) {
        CountCall(__func__);
        return Fail(17);
    }
    CorlinkSim_JobStep step {};
    if (!JobStep(__func__, handle, CORLINK_SIM_JOB_FORMAT, &step))
        return 0;
    {
        std::lock_guard<std::mutex> lock(g_formatMutex);
        auto found = g_formatDisks.find(handle);
        *currentDisk = found != g_formatDisks.end() ? found->second : -1;
    }
    *progress = step.progress;
    *state = step.state;
    return 1;
}

int CORLINK_CloseFormatHandle(int32_t handle)
{
    const int closed = JobClose(__func__, handle, CORLINK_SIM_JOB_FORMAT);
    if (closed) {
        std::lock_guard<std::mutex> lock(g_formatMutex);
        g_formatDisks.erase(handle);
    }
    return closed;
}
