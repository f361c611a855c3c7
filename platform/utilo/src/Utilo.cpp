#include <utilo/Utilo.h>

#include <sys/statvfs.h>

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
