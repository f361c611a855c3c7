#pragma once

#include "COwnFileJournal.h"

#include <memory>
#include <string>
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

    // The folder of path (everything before its last "/"), and the name in it.
    std::shared_ptr<const Folder> Of(const std::string& path, std::string& name);

private:
    std::unordered_map<std::string, std::shared_ptr<Folder>> m_folders;
};

}  // namespace Zelvio
