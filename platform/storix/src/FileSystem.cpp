#include "FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <cerrno>

namespace Storix {

namespace {

bool FromStatx(const struct statx& info, FileId* id)
{
    if (!S_ISREG(info.stx_mode))
        return false;
    id->device = (uint64_t(info.stx_dev_major) << 32) | info.stx_dev_minor;
    id->inode = info.stx_ino;
    const bool born = (info.stx_mask & STATX_BTIME) != 0;
    id->birth = born ? int64_t(info.stx_btime.tv_sec) * 1000000000 + info.stx_btime.tv_nsec : -1;
    id->bornSeconds = born ? int64_t(info.stx_btime.tv_sec) : 0;
    id->bornNanoseconds = born ? info.stx_btime.tv_nsec : 0;
    id->changed = int64_t(info.stx_ctime.tv_sec) * 1000000000 + info.stx_ctime.tv_nsec;
    id->size = info.stx_size;
    id->blocks = info.stx_blocks;
    id->links = info.stx_nlink;
    return true;
}

constexpr unsigned kWanted =
    STATX_TYPE | STATX_INO | STATX_CTIME | STATX_SIZE | STATX_BTIME | STATX_NLINK | STATX_BLOCKS;

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other)
        Reset(other.Release());
    return *this;
}

int UniqueFd::Release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

bool UniqueFd::Reset(int fd)
{
    bool closed = true;
    if (m_fd >= 0)
        closed = close(m_fd) == 0;
    m_fd = fd;
    return closed;
}

bool IdentifyFd(int fd, FileId* id)
{
    struct statx info;
    return statx(fd, "", AT_EMPTY_PATH, kWanted, &info) == 0 && FromStatx(info, id);
}

bool IdentifyAt(int folder, const std::string& name, FileId* id)
{
    struct statx info;
    return statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, kWanted, &info) == 0 && FromStatx(info, id);
}

bool IdentifyFolder(int fd, uint64_t* device, uint64_t* inode)
{
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    *device = uint64_t(info.st_dev);
    *inode = uint64_t(info.st_ino);
    return true;
}

namespace {

// Whether this process has the file open through another descriptor than
// fd (a player of the library's user reading it).
bool HeldInThisProcess(int fd)
{
    struct stat file;
    if (fstat(fd, &file) != 0)
        return false;
    DIR* open = opendir("/proc/self/fd");
    if (!open)
        return false;
    bool held = false;
    const int listing = dirfd(open);
    while (const dirent* item = readdir(open)) {
        const int other = atoi(item->d_name);
        struct stat info;
        if (item->d_name[0] == '.' || other == fd || other == listing || fstat(other, &info) != 0)
            continue;
        if (info.st_dev == file.st_dev && info.st_ino == file.st_ino) {
            held = true;
            break;
        }
    }
    closedir(open);
    return held;
}

}  // namespace

bool HeldOpenElsewhere(int fd)
{
    // A write lease is granted only while no other descriptor of the file is
    // open, in any process; it is let go at once. Should an open come in
    // between, its notice is a signal that nothing here handles and that is
    // ignored unless handled, not the default one that ends the process.
    if (fcntl(fd, F_SETSIG, SIGURG) == 0) {
        if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
            fcntl(fd, F_SETLEASE, F_UNLCK);
            return false;
        }
        if (errno == EAGAIN)
            return true;
    }
    // EACCES: not the owner's; EINVAL, ENOLCK: the volume or the system
    // keeps no leases. Then only this process's own descriptors tell (a
    // player of the library's user), and another program's open is not seen.
    return HeldInThisProcess(fd);
}

UniqueFd OpenFolder(const std::string& path, bool create)
{
    if (create) {
        for (size_t at = 1; at <= path.size(); ++at) {
            if (at == path.size() || path[at] == '/') {
                if (mkdir(path.substr(0, at).c_str(), 0755) != 0 && errno != EEXIST)
                    return UniqueFd();
            }
        }
    }
    return UniqueFd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

UniqueFd OpenSubfolder(int parent, const std::string& name, bool create, mode_t mode)
{
    if (create && mkdirat(parent, name.c_str(), mode) != 0 && errno != EEXIST)
        return UniqueFd();
    return UniqueFd(openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool WriteAll(int fd, const void* data, size_t length, int* error)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t done = 0;
    while (done < length) {
        const ssize_t n = write(fd, bytes + done, length - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool StillNamed(int folder, const std::string& name, int held, bool soleName)
{
    // The file held open keeps its inode: no other file can have its device
    // and inode number while it is held.
    FileId open, named;
    if (!IdentifyFd(held, &open) || !IdentifyAt(folder, name, &named))
        return false;
    return open.device == named.device && open.inode == named.inode && !(soleName && named.links > 1);
}

bool RemoveIfHeld(int folder, const std::string& name, int held, bool soleName)
{
    return StillNamed(folder, name, held, soleName) && unlinkat(folder, name.c_str(), 0) == 0;
}

}  // namespace Storix
