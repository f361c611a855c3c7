#pragma once

// A new empty file made as the client's writers make theirs: through its
// folder, the identities of both read from their descriptors, so that a
// test journals it as a writer does.
#include "InfoMgr/FileMgr/COwnFileJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace ZelvioTest {

inline bool MakeFileAsAWriter(const std::string& path, Zelvio::FileIdentity& file, Zelvio::FolderIdentity& folder)
{
    std::string name;
    const int at = Zelvio::OpenFolderOf(path, name);
    if (at < 0)
        return false;
    const int fd = openat(at, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    const bool known = fd >= 0 && Zelvio::IdentityOfOpen(fd, file) && Zelvio::IdentityOfFolder(at, folder);
    if (fd >= 0)
        close(fd);
    close(at);
    return known;
}

// The same, journaled as the writer's file begun at began.
inline bool AdoptNewFile(Zelvio::COwnFileJournal& journal, Zelvio::COwnFileJournal::Kind kind, const std::string& path,
                         time_t began)
{
    Zelvio::FileIdentity file;
    Zelvio::FolderIdentity folder;
    return MakeFileAsAWriter(path, file, folder) && journal.Adopt(kind, path, began, file, folder);
}

}  // namespace ZelvioTest
