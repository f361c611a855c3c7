#include "OwnFileLook.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Zelvio {

namespace {

// The folders and the name of path below one of the roots; false when it
// lies below none, or names "." or "..".
bool PartsBelow(const std::string& path, const std::vector<std::string>& roots, std::string& root,
                std::vector<std::string>& parts)
{
    for (const std::string& base : roots) {
        if (base.empty() || base.back() != '/' || path.size() <= base.size() || path.compare(0, base.size(), base) != 0)
            continue;
        parts.clear();
        size_t at = base.size();
        while (at <= path.size()) {
            const size_t end = std::min(path.find('/', at), path.size());
            const std::string part = path.substr(at, end - at);
            if (part == "." || part == "..")
                return false;
            if (!part.empty())
                parts.push_back(part);
            at = end + 1;
        }
        root = base;
        return !parts.empty();
    }
    return false;
}

class Folder {
public:
    explicit Folder(int fd) : m_fd(fd) {}
    ~Folder()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int Fd() const { return m_fd; }
    // One folder down, never through a symbolic link; false when there is
    // none of that name (errno ENOENT) or it is no folder of its own.
    bool Enter(const std::string& name)
    {
        const int next = openat(m_fd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return false;
        struct stat info {};
        if (fstat(next, &info) != 0 || !S_ISDIR(info.st_mode)) {
            close(next);
            errno = ENOTDIR;
            return false;
        }
        close(m_fd);
        m_fd = next;
        return true;
    }

private:
    int m_fd;
};

}  // namespace

OwnFileLook LookAtOwnFile(const COwnFileJournal::Entry& entry, const std::vector<std::string>& roots)
{
    OwnFileLook look;
    std::string root;
    std::vector<std::string> parts;
    if (!PartsBelow(entry.path, roots, root, parts)) {
        look.state = OwnFileState::Outside;
        return look;
    }
    // The root as the settings name it; a folder not there (a disk not
    // mounted) may come back.
    Folder folder(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.Fd() < 0) {
        look.state = OwnFileState::Outside;
        return look;
    }
    for (size_t at = 0; at + 1 < parts.size(); ++at) {
        if (!folder.Enter(parts[at])) {
            look.state = errno == ENOENT ? OwnFileState::Gone : OwnFileState::NotOurs;
            return look;
        }
    }
    const std::string& name = parts.back();
    FileIdentity identity;
    if (!IdentityAt(folder.Fd(), name, identity, &look.size, &look.modified)) {
        look.state = errno == ENOENT ? OwnFileState::Gone : OwnFileState::NotOurs;
        return look;
    }
    if (identity != entry.identity) {
        look.state = OwnFileState::NotOurs;
        return look;
    }
    look.state = OwnFileState::Ours;
    // A write lease is refused while any other process has the file open.
    // Where the file system keeps no leases, a writer's lock still tells: the
    // storage library locks each file it writes, and a killed writer's lock
    // goes with it.
    const int fd = openat(folder.Fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0)
            fcntl(fd, F_SETLEASE, F_UNLCK);
        else if (errno == EAGAIN || errno == EBUSY)
            look.state = OwnFileState::Busy;
        else if (flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            look.state = OwnFileState::Busy;
        close(fd);
    } else if (errno == EWOULDBLOCK) {
        // Held under a lease by another process.
        look.state = OwnFileState::Busy;
    }
    return look;
}

bool StillAsLooked(const COwnFileJournal::Entry& entry, const std::vector<std::string>& roots,
                   const OwnFileLook& look)
{
    const OwnFileLook now = LookAtOwnFile(entry, roots);
    return now.state == OwnFileState::Ours && now.size == look.size && now.modified == look.modified;
}

}  // namespace Zelvio
