#include <utilo/Utilo.h>

#include <corlink/CorlinkWorld.h>

#include <sys/statvfs.h>

namespace {

const int kRecordingShare = 10;

}  // namespace

int GetLocalDriveSpace(const char* path, uint64_t* totalBytes, uint64_t* freeBytes)
{
    if (!path || !*path || !totalBytes || !freeBytes)
        return -1;
    struct statvfs volume;
    if (statvfs(path, &volume) != 0)
        return -1;
    *totalBytes = uint64_t(volume.f_blocks) * volume.f_frsize;
    *freeBytes = uint64_t(volume.f_bavail) * volume.f_frsize;
    return 0;
}

int MapNetworkDriveToLocal(int kind, const char* host, const char* remotePath, const char* localFolder,
                           const char* userName, const char* password)
{
    if (kind != kRecordingShare || !host || !*host || !remotePath || !localFolder || !*localFolder || !userName
        || !password)
        return -1;
    // The shares are the simulated world's; nothing here reaches a shell or
    // the system's mount table.
    return int(CorlinkWorld_MapShare(host, remotePath, localFolder, userName, password));
}

int MapCancelLocalTarget(const char* localFolder, int flags)
{
    (void)flags;  // the simulated shares hold no open files against an unmapping
    if (!localFolder || !*localFolder)
        return -1;
    return int(CorlinkWorld_UnmapShare(localFolder));
}
