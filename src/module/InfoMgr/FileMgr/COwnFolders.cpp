/*
 * Opens the folders that a run of looks needs and keeps them by the folder part of the path, so
 * that later looks share one descriptor. Expect counts the files to come per folder; when Of first
 * opens a folder, that count decides whether its names are read at once, so the Expect calls have
 * to come before it. Find then answers from those names without going to the disk.
 */
#include "COwnFolders.h"

#include "Log/LogService.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Zelvio {

namespace {

// The part keeps its closing slash: "/rec/a.mp4" gives "/rec/" and name 5, while "a.mp4" gives an
// empty part and name 0. The view points into path and must not outlive it.
std::string_view FolderPart(const std::string& path, size_t& name)
{
    const size_t slash = path.rfind('/');
    name = slash == std::string::npos ? 0 : slash + 1;
    return std::string_view(path.data(), name);
}

}  // namespace

COwnFolders::Folder::~Folder()
{
    if (m_fd >= 0)
        close(m_fd);
}

COwnFolders::Listed COwnFolders::Folder::Find(const char* name, uint64_t inode) const
{
    if (!m_listed)
        return Listed::Unknown;
    const auto found = m_inodes.find(name);
    if (found == m_inodes.end())
        return Listed::Absent;
    return found->second == inode ? Listed::SameInode : Listed::AnotherFile;
}

void COwnFolders::Expect(const std::string& path)
{
    size_t name = 0;
    const std::string_view folder = FolderPart(path, name);
    auto found = m_expected.find(folder);
    if (found != m_expected.end()) {
        ++found->second;
        return;
    }
    // The map's keys are views, so the text is copied into the deque first: growing a deque at its
    // end leaves the earlier strings where they are.
    m_paths.emplace_back(folder);
    m_expected.emplace(m_paths.back(), 1);
}

bool COwnFolders::List(Folder& folder)
{
    const Listing listed = ListNames(folder.m_fd, [&](const char* name, uint64_t inode) {
        folder.m_names.emplace_back(name);
        folder.m_inodes.emplace(folder.m_names.back(), inode);
    });
    if (listed == Listing::InPart) {
        // Clearing may change errno, which Of still logs. The map goes before m_names, as its keys
        // point into those strings.
        const int error = errno;
        folder.m_inodes.clear();
        folder.m_names.clear();
        errno = error;
        return false;
    }
    // One not to be listed (no right to read it, say) is looked at name by
    // name.
    folder.m_listed = listed == Listing::Whole;
    return true;
}

std::shared_ptr<const COwnFolders::Folder> COwnFolders::Of(const std::string& path, size_t& name)
{
    const std::string_view part = FolderPart(path, name);
    auto found = m_folders.find(part);
    if (found != m_folders.end())
        return found->second;
    auto opened = std::make_shared<Folder>();
    const size_t slash = name == 0 ? std::string::npos : name - 1;
    // For "/a.mp4" the slash is at 0 and the root is opened; a bare name opens the working
    // directory.
    const std::string at = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    opened->m_fd = open(at.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (opened->m_fd >= 0) {
        if (!IdentityOfFolder(opened->m_fd, opened->m_identity))
            opened->m_identity = FolderIdentity();
        const auto expected = m_expected.find(part);
        if (expected != m_expected.end() && expected->second >= kListFrom && !List(*opened)) {
            opened->m_unreadable = true;
            ZLOG(ERR, "[ov][COwnFolders]A folder of the client's files cannot be read whole, the files in it are left "
                      "for a later start: %s (%s)",
                 at.c_str(), std::strerror(errno));
        }
    }
    // A folder that could not be opened is kept too, with m_fd at -1, so later looks do not try it
    // again.
    m_paths.emplace_back(part);
    m_folders.emplace(m_paths.back(), opened);
    return opened;
}

}  // namespace Zelvio
