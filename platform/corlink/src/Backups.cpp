/*
 * Starts backups onto a simulated recorder's own disks, lists those disks and answers for a
 * running backup. The start calls all go through StartBackup, which resolves the login, checks the
 * record and gives StartJob a step that runs the call's own check and then keeps the raw request
 * on the device. Progress and stop go by the job's handle through JobStep and JobClose. Disks and
 * kept requests live in the SimDevice, so the functions here that look a device up in the world
 * take its mutex first.
 */
#include "Backups.h"

#include "Jobs.h"
#include "SdkState.h"
#include "Sessions.h"
#include "World.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace CorlinkSim;

namespace CorlinkSim {

// strnlen bounds the read because a name that fills the whole field has no ending zero. The match
// is exact, and the first disk of that name wins. The pointer leads into device.backupDisks, so it
// is good only until that vector changes.
const CorlinkSim_BackupDisk* FindBackupDisk(const SimDevice& device, const char* name, size_t width)
{
    const std::string wanted(name, strnlen(name, width));
    for (const CorlinkSim_BackupDisk& disk : device.backupDisks) {
        if (disk.name == wanted)
            return &disk;
    }
    return nullptr;
}

// A missing record and one of the wrong size both fail with 17. The step captures the parameters
// by reference, so it must run before this call returns; finished alone is moved into the job for
// later.
int32_t StartBackup(const char* call, int32_t userId, uint32_t command, const void* record, uint32_t size,
                    uint32_t expectedSize, const std::function<uint32_t(const SimDevice&)>& check,
                    std::function<void(SimDevice&)> finished)
{
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    if (!record || size != expectedSize) {
        Fail(17);
        return -1;
    }
    return StartJob(call, *session, CORLINK_SIM_JOB_BACKUP, [&](SimDevice& device) {
        // The check runs before the request is kept, so a request it refuses leaves no entry in
        // backupRequests.
        if (uint32_t refusal = check(device))
            return refusal;
        const auto* bytes = static_cast<const uint8_t*>(record);
        device.backupRequests.push_back({ call, command, std::vector<uint8_t>(bytes, bytes + size) });
        return 0u;
    }, std::move(finished));
}

}  // namespace CorlinkSim

int CORLINK_GetDiskList(int32_t userId, CORLINK_DISKLIST* list)
{
    CountCall(__func__);
    LogCall(__func__, 0, -1, sizeof(CORLINK_DISKLIST));
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    if (!list)
        return Fail(17);
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    const SimDevice& device = *session->device;
    if (uint32_t error = device.CallError(__func__))
        return Fail(error);
    // Zeroing first ends shorter names with zeros and leaves the entries past the last written one
    // empty.
    memset(list, 0, sizeof(*list));
    const size_t written = std::min<size_t>(device.backupDisks.size(), 256);
    for (size_t i = 0; i < written; ++i) {
        const CorlinkSim_BackupDisk& disk = device.backupDisks[i];
        memcpy(list->disk[i].name, disk.name.data(), std::min<size_t>(disk.name.size(), sizeof(list->disk[i].name)));
        list->disk[i].freeSpace = disk.freeSpace;
    }
    // A reported count of zero or more replaces the real one: three disks with backupDiskCount 300
    // fill three entries but report 300, while -1 reports 3.
    list->count = device.backupDiskCount >= 0 ? uint32_t(device.backupDiskCount) : uint32_t(written);
    Succeed();
    return 1;
}

int32_t CORLINK_Backup(int32_t userId, uint32_t command, const void* record, uint32_t size)
{
    CountCall(__func__);
    LogCall(__func__, command, -1, size);
    if (command != CORLINK_BACKUP_LOG) {
        Fail(23);
        return -1;
    }
    return StartBackup(__func__, userId, command, record, size, sizeof(CORLINK_BACKUP_LOG_PARAM),
        [record](const SimDevice& device) -> uint32_t {
            // Copied out because a void pointer promises no alignment. StartBackup has already
            // matched the size by the time this check runs.
            CORLINK_BACKUP_LOG_PARAM param;
            memcpy(&param, record, sizeof(param));
            // The disk is looked up before the count is checked, so an unknown name gives 506 even
            // when hardDiskCount is out of range too.
            const CorlinkSim_BackupDisk* disk = FindBackupDisk(device, param.diskName, sizeof(param.diskName));
            if (!disk)
                return 506;
            if (param.hardDiskCount == 0 || param.hardDiskCount > sizeof(param.hardDisk))
                return 17;
            return disk->freeSpace == 0 ? 503 : 0;
        });
}

namespace {

// The bytes the listed items of a request fill, as the device listed them.
template <class Item, size_t Most> uint64_t ItemBytes(const Item (&items)[Most], uint32_t count)
{
    // The sum is taken before the request's count has been checked, so the loop also stops at
    // Most; a count past the array's end reads nothing beyond it.
    uint64_t bytes = 0;
    for (uint32_t i = 0; i < count && i < Most; ++i)
        bytes += items[i].fileSize;
    return bytes;
}

uint64_t WrittenBytes(const CORLINK_BACKUP_NAME_PARAM& request)
{
    return ItemBytes(request.file, request.fileCount);
}

uint64_t WrittenBytes(const CORLINK_BACKUP_PICTURE_PARAM& request)
{
    return ItemBytes(request.picture, request.pictureCount);
}

// A file or picture backup: at most `most` items onto a disk that exists
// and has room. Done, it leaves the disk less room by the whole megabytes
// its items fill; a disk that had less is full.
template <class Request>
int32_t StartItemBackup(const char* call, int32_t userId, const Request* request, uint32_t Request::*count,
                        uint32_t most)
{
    CountCall(call);
    LogCall(call, 0, -1, sizeof(Request));
    // Name and size are copied now because finished runs later, when the caller's request may be
    // gone. A null request skips this and fails in StartBackup.
    std::string diskName;
    uint64_t megabytes = 0;
    if (request) {
        diskName.assign(request->diskName, strnlen(request->diskName, sizeof(request->diskName)));
        // Rounds up to whole megabytes: 0 bytes give 0, 1 byte gives 1, 1048576 give 1 and 1048577
        // give 2.
        megabytes = (WrittenBytes(*request) + (uint64_t(1) << 20) - 1) >> 20;
    }
    return StartBackup(call, userId, 0, request, sizeof(Request), sizeof(Request),
        [request, count, most](const SimDevice& device) -> uint32_t {
            // Unlike the log backup, the count is checked before the disk.
            if (request->*count == 0 || request->*count > most)
                return 17;
            const CorlinkSim_BackupDisk* disk = FindBackupDisk(device, request->diskName, sizeof(request->diskName));
            if (!disk)
                return 60;
            return disk->freeSpace == 0 ? 59 : 0;
        },
        [diskName, megabytes](SimDevice& device) {
            // The disk is searched by name again, since the list may have been replaced while the
            // job ran; if the name is gone, nothing changes.
            for (CorlinkSim_BackupDisk& disk : device.backupDisks) {
                if (disk.name == diskName) {
                    // The smaller of the two is taken off so the unsigned room cannot wrap: 5 left
                    // and 8 needed ends at 0.
                    disk.freeSpace -= uint32_t(std::min<uint64_t>(disk.freeSpace, megabytes));
                    return;
                }
            }
        });
}

}  // namespace

int32_t CORLINK_BackupByName(int32_t userId, const CORLINK_BACKUP_NAME_PARAM* request)
{
    return StartItemBackup(__func__, userId, request, &CORLINK_BACKUP_NAME_PARAM::fileCount, 20);
}

int32_t CORLINK_BackupPicture(int32_t userId, const CORLINK_BACKUP_PICTURE_PARAM* request)
{
    return StartItemBackup(__func__, userId, request, &CORLINK_BACKUP_PICTURE_PARAM::pictureCount, 50);
}

int CORLINK_GetBackupProgress(int32_t handle, int32_t* state)
{
    if (!state) {
        CountCall(__func__);
        return Fail(17);
    }
    CorlinkSim_JobStep step {};
    if (!JobStep(__func__, handle, CORLINK_SIM_JOB_BACKUP, &step))
        return 0;
    *state = step.state;
    return 1;
}

int CORLINK_StopBackup(int32_t handle)
{
    return JobClose(__func__, handle, CORLINK_SIM_JOB_BACKUP);
}

// A negative reportedCount makes CORLINK_GetDiskList report the entries it really wrote. An
// unknown id changes nothing and gives false.
bool CorlinkSim_SetBackupDisks(const std::string& id, const std::vector<CorlinkSim_BackupDisk>& disks,
                               int64_t reportedCount)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    if (!device)
        return false;
    device->backupDisks = disks;
    device->backupDiskCount = reportedCount;
    return true;
}

// Returns a copy made under the lock, so the caller can read it without holding the lock. An
// unknown id looks the same as a device without disks.
std::vector<CorlinkSim_BackupDisk> CorlinkSim_BackupDisks(const std::string& id)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    return device ? device->backupDisks : std::vector<CorlinkSim_BackupDisk> {};
}

std::vector<CorlinkSim_BackupRequest> CorlinkSim_BackupRequests(const std::string& id)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    return device ? device->backupRequests : std::vector<CorlinkSim_BackupRequest> {};
}
