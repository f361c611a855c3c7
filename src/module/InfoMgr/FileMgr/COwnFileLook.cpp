#include "COwnFileLook.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace Zelvio {

namespace {

// Whether a process other than this one has the file open: a write lease is
// refused while any other process has it open, and where the file system
// keeps no leases a writer's lock still tells (the storage library locks
// each file it writes, and a killed writer's lock goes with it).
bool HeldByAnother(int fd)
{
    if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
        fcntl(fd, F_SETLEASE, F_UNLCK);
        return false;
    }
    if (errno == EAGAIN || errno == EBUSY)
        return true;
    return flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace

COwnFileLook::COwnFileLook(const COwnFileJournal::Entry& entry, bool askOthers, COwnFolders* folders)
    : m_entry(entry)
{
    Look(askOthers, folders);
}

void COwnFileLook::Look(bool askOthers, COwnFolders* folders)
{
    // Through links: the day folder may be one the client wrote through.
    COwnFolders own;
    m_folder = (folders ? folders : &own)->Of(m_entry.path, m_name);
    if (m_folder->Fd() < 0 || m_folder->Unreadable()) {
        m_state = OwnFileState::Unreachable;
        return;
    }
    const std::string_view name(Name());
    if (name.empty() || name == "." || name == "..") {
        m_state = OwnFileState::NotOurs;
        return;
    }
    const int folder = m_folder->Fd();
    const bool sameFolder = !m_entry.folder.Known() || m_folder->Identity() == m_entry.folder;
    // What the folder's names read at its opening say, where it was read:
    // a name that is not there, or is another inode, needs no look.
    switch (m_folder->Find(Name(), m_entry.identity.inode)) {
    case COwnFolders::Listed::Absent:
        m_state = OwnFileState::Gone;
        return;
    case COwnFolders::Listed::AnotherFile:
        m_state = OwnFileState::NotOurs;
        return;
    case COwnFolders::Listed::Unknown:
    case COwnFolders::Listed::SameInode:
        break;
    }
    FileIdentity identity;
    if (!IdentityAtName(folder, Name(), identity, &m_size, &m_modified)) {
        m_state = errno == ENOENT ? OwnFileState::Gone : OwnFileState::NotOurs;
        return;
    }
    // A hard link of the file in another folder is the user's name of it.
    if (!sameFolder || identity != m_entry.identity) {
        m_state = OwnFileState::NotOurs;
        return;
    }
    m_state = OwnFileState::Ours;
    if (!askOthers)
        return;
    const int fd = openat(folder, Name(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Held under a lease by another process.
        if (errno == EWOULDBLOCK)
            m_state = OwnFileState::Busy;
        return;
    }
    struct statx info {};
    if (statx(fd, "", AT_EMPTY_PATH, STATX_INO, &info) != 0 || info.stx_ino != m_entry.identity.inode)
        m_state = OwnFileState::NotOurs;
    else if (HeldByAnother(fd))
        m_state = OwnFileState::Busy;
    close(fd);
}

bool COwnFileLook::StillTheFile() const
{
    FileIdentity identity;
    return Folder() >= 0 && IdentityAtName(Folder(), Name(), identity) && identity == m_entry.identity;
}

bool COwnFileLook::StillAsLooked() const
{
    if (m_state != OwnFileState::Ours)
        return false;
    FileIdentity identity;
    uint64_t size = 0;
    int64_t modified = 0;
    if (!IdentityAtName(Folder(), Name(), identity, &size, &modified) || identity != m_entry.identity || size != m_size
        || modified != m_modified)
        return false;
    const int fd = openat(Folder(), Name(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = HeldByAnother(fd);
    close(fd);
    return !held;
}

}  // namespace Zelvio
