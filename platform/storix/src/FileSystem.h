// Files and folders reached through open folders: below a folder the library
// was given, no symbolic link is followed, so nothing it opens, makes or
// deletes lies outside it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace Storix {

// An open file descriptor, closed with its owner.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    int Release();
    // Closes the descriptor held; false when closing it failed.
    bool Reset(int fd = -1);

private:
    int m_fd = -1;
};

// Which file a name stands for. A file put under the same name later has
// another inode, or the same inode number again with a later birth.
struct FileId {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t birth = -1;   // nanoseconds since the epoch; -1 where the volume keeps no birth time
    // The same as the system gives it; 0 and 0 where the volume keeps none.
    int64_t bornSeconds = 0;
    uint32_t bornNanoseconds = 0;
    int64_t changed = 0;  // the inode's last change, nanoseconds since the epoch
    uint64_t size = 0;
    uint64_t blocks = 0;  // of 512 bytes, that the volume holds for it
    uint64_t links = 1;   // names the file has
};

// The open file's identity; false when it is not a regular file.
bool IdentifyFd(int fd, FileId* id);
// The identity of a regular file in an open folder, its name not followed
// when it is a link; false for anything but a regular file.
bool IdentifyAt(int folder, const std::string& name, FileId* id);

// The open folder's device (st_dev as the system gives it) and inode.
bool IdentifyFolder(int fd, uint64_t* device, uint64_t* inode);

// Whether any process, this one included, holds the file open besides the
// descriptor given (opened for reading only): deleting such a file gives
// nothing back to the volume until it is closed. Where the system cannot
// tell (a volume without leases, a file of another user's), only this
// process's own descriptors are looked at.
bool HeldOpenElsewhere(int fd);

// A folder the library was given, its path made when create is set. Links
// in that path are the user's setting and followed.
UniqueFd OpenFolder(const std::string& path, bool create);
// The folder name in an open folder, made when missing and create is set;
// a link or a file of that name is refused (errno ENOTDIR or ELOOP) and
// left as it is.
UniqueFd OpenSubfolder(int parent, const std::string& name, bool create, mode_t mode);

bool WriteAll(int fd, const void* data, size_t length, int* error);

// Removes the name in the open folder only while it is the file held open
// as held: the folder is the one looked at, never reached by its path again,
// and a file put under the name meanwhile, or a link, stays. With soleName a
// file that has another name as well stays too (removing it frees nothing).
// False when nothing was removed.
bool RemoveIfHeld(int folder, const std::string& name, int held, bool soleName = false);
// Whether the name in the open folder is still the file held open, and with
// soleName its only name.
bool StillNamed(int folder, const std::string& name, int held, bool soleName);

}  // namespace Storix
