#include "COwnFolders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace Zelvio {

COwnFolders::Folder::~Folder()
{
    if (fd >= 0)
        close(fd);
}

std::shared_ptr<const COwnFolders::Folder> COwnFolders::Of(const std::string& path, size_t& name)
{
    const size_t slash = path.rfind('/');
    name = slash == std::string::npos ? 0 : slash + 1;
    const std::string_view folder(path.data(), name);
    auto found = m_folders.find(folder);
    if (found != m_folders.end())
        return found->second;
    auto opened = std::make_shared<Folder>();
    const std::string at = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    opened->fd = open(at.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    opened->error = opened->fd < 0 ? errno : 0;
    if (opened->fd >= 0 && !IdentityOfFolder(opened->fd, opened->identity))
        opened->identity = FolderIdentity();
    m_paths.emplace_back(folder);
    m_folders.emplace(m_paths.back(), opened);
    return opened;
}

}  // namespace Zelvio
