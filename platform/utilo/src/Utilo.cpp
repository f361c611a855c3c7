#include <utilo/Utilo.h>
#include <utilo/UtiloSim.h>

#include <corlink/CorlinkWorld.h>

#include <sys/statvfs.h>

#include <map>
#include <mutex>
#include <string>

namespace {

const int kRecordingShare = 10;

// What tests set in place of a folder's volume.
struct SimulatedSpace {
    bool unreadable = false;
    uint64_t freeBytes = 0;
};

std::mutex g_simMutex;
std::map<std::string, SimulatedSpace> g_simFolders;

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The deepest simulated folder that holds path; false when none does.
bool FindSimulated(const std::string& path, SimulatedSpace& space)
{
    const std::string target = WithoutTrailingSlash(path);
    std::lock_guard<std::mutex> lock(g_simMutex);
    size_t bestLength = 0;
    bool found = false;
    for (const auto& [folder, value] : g_simFolders) {
        const bool inside = target == folder
            || (target.compare(0, folder.size(), folder) == 0
                && (folder == "/" || target[folder.size()] == '/'));
        if (inside && (!found || folder.size() > bestLength)) {
            bestLength = folder.size();
            space = value;
            found = true;
        }
    }
    return found;
}

void SetSimulated(const char* folder, const SimulatedSpace& space)
{
    if (!folder || !*folder)
        return;
    std::lock_guard<std::mutex> lock(g_simMutex);
    g_simFolders[WithoutTrailingSlash(folder)] = space;
}

}  // namespace

int GetLocalDriveSpace(const char* path, uint64_t* totalBytes, uint64_t* freeBytes)
{
    if (!path || !*path || !totalBytes || !freeBytes)
        return -1;
    SimulatedSpace simulated;
    const bool isSimulated = FindSimulated(path, simulated);
    if (isSimulated && simulated.unreadable)
        return -1;
    struct statvfs volume;
    if (statvfs(path, &volume) != 0)
        return -1;
    *totalBytes = uint64_t(volume.f_blocks) * volume.f_frsize;
    *freeBytes = uint64_t(volume.f_bavail) * volume.f_frsize;
    if (isSimulated) {
        *freeBytes = simulated.freeBytes;
        if (*totalBytes < *freeBytes)
            *totalBytes = *freeBytes;
    }
    return 0;
}

void UtiloSim_SetFreeSpace(const char* folder, uint64_t freeBytes)
{
    SimulatedSpace space;
    space.freeBytes = freeBytes;
    SetSimulated(folder, space);
}

void UtiloSim_SetUnreadable(const char* folder)
{
    SimulatedSpace space;
    space.unreadable = true;
    SetSimulated(folder, space);
}

void UtiloSim_Reset(void)
{
    std::lock_guard<std::mutex> lock(g_simMutex);
    g_simFolders.clear();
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
