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

std::shared_ptr<const COwnFolders::Folder> COwnFolders::Of(const std::string& path, std::string& name)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::shared_ptr<Folder>& found = m_folders[folder];
    if (!found) {
        found = std::make_shared<Folder>();
        const std::string opened = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        found->fd = open(opened.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        found->error = found->fd < 0 ? errno : 0;
        if (found->fd >= 0 && !IdentityOfFolder(found->fd, found->identity))
            found->identity = FolderIdentity();
    }
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    return found;
}

}  // namespace Zelvio
