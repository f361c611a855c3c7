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
// path later. Where many entries lie in one folder, its names are read once,
// so that a name that is not there (a file gone) costs no look of its own.
class COwnFolders {
public:
    // Entries in one folder from which its names are read at once.
    static constexpr size_t kListFrom = 64;

    // What a folder's names, read when it was opened, say of one name.
    enum class Listed { Unknown, Absent, AnotherFile, SameInode };

    class Folder {
    public:
        ~Folder();
        int Fd() const { return m_fd; }
        const FolderIdentity& Identity() const { return m_identity; }
        Listed Find(const char* name, uint64_t inode) const;
        // Its names could be read only in part: a name missed is no sign of
        // a file gone, and what lies in it waits for a later start.
        bool Unreadable() const { return m_unreadable; }

    private:
        friend class COwnFolders;
        int m_fd = -1;  // O_PATH, through links; -1 when it could not be opened
        FolderIdentity m_identity;
        bool m_listed = false;
        bool m_unreadable = false;
        std::deque<std::string> m_names;
        std::unordered_map<std::string_view, uint64_t> m_inodes;
    };

    // The looks to come will ask for path.
    void Expect(const std::string& path);
    // The folder of path (everything before its last "/"); name: where the
    // name in it starts in path.
    std::shared_ptr<const Folder> Of(const std::string& path, size_t& name);

private:
    // False (errno set) when reading the names stopped half way.
    static bool List(Folder& folder);

    // Keyed by the folder's part of a path, kept in m_paths.
    std::unordered_map<std::string_view, std::shared_ptr<Folder>> m_folders;
    std::unordered_map<std::string_view, size_t> m_expected;
    std::deque<std::string> m_paths;
};

}  // namespace Zelvio
