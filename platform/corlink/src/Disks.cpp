#include "Disks.h"

#include "Jobs.h"
#include "SdkState.h"
#include "Sessions.h"
#include "World.h"

#include <cstring>

using namespace CorlinkSim;

namespace {

constexpr uint32_t kStatusNoDisk = 14;
constexpr int32_t kFormatDone = 1;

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
    std::vector<CorlinkSim_JobStep> script;
    std::string id;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        const SimDevice& device = *session->device;
        uint32_t refusal = device.CallError(__func__);
        if (!refusal)
            refusal = device.RightsError(0);
        if (!refusal && !IsLiveDisk(device, disk))
            refusal = 17;
        if (refusal) {
            Fail(refusal);
            return -1;
        }
        auto own = device.jobScripts.find(CORLINK_SIM_JOB_FORMAT);
        if (own != device.jobScripts.end())
            script = own->second;
        id = device.id;
    }
    const int32_t handle = Jobs::Instance().Open(CORLINK_SIM_JOB_FORMAT, std::move(script), id, disk);
    Succeed();
    return handle;
}

int CORLINK_GetFormatProgress(int32_t handle, int32_t* currentDisk, int32_t* progress, int32_t* state)
{
    if (!currentDisk || !progress || !state) {
        CountCall(__func__);
        return Fail(17);
    }
    const int32_t value = JobState(__func__, handle, CORLINK_SIM_JOB_FORMAT);
    if (value == -1 && CORLINK_GetLastError() != 0)
        return 0;
    CorlinkSim_JobStep step {};
    std::string id;
    int32_t disk = -1;
    Jobs::Instance().Current(handle, CORLINK_SIM_JOB_FORMAT, &step);
    Jobs::Instance().Subject(handle, CORLINK_SIM_JOB_FORMAT, &id, &disk);
    if (value == kFormatDone) {
        World& world = World::Instance();
        std::lock_guard<std::mutex> lock(world.Mutex());
        if (DevicePtr device = world.FindById(id))
            FreeFormattedDisk(*device, disk);
    }
    *currentDisk = disk;
    *progress = step.progress;
    *state = value;
    return 1;
}

int CORLINK_CloseFormatHandle(int32_t handle)
{
    return JobClose(__func__, handle, CORLINK_SIM_JOB_FORMAT);
}
