#pragma once

#include "COwnFileJournal.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Zelvio {

// The folders a run of looks at the journal's files has opened, each once:
// a start may find many thousands of entries in a few folders (or in one
// that is not there), and opening a folder costs more than looking at a name
// in it. A folder opened stays the folder it was, whatever is put at its
// path later.
class COwnFolders {
public:
    struct Folder {
        int fd = -1;  // O_PATH, through links; -1 when it could not be opened
        int error = 0;
        FolderIdentity identity;
        ~Folder();
    };

    // The folder of path (everything before its last "/"); name: where the
    // name in it starts in path.
    std::shared_ptr<const Folder> Of(const std::string& path, size_t& name);

private:
    // Keyed by the folder's part of a path, kept in m_paths.
    std::unordered_map<std::string_view, std::shared_ptr<Folder>> m_folders;
    std::deque<std::string> m_paths;
};

}  // namespace Zelvio
