// The library's own record of the files it created below one of its
// folders: what it may delete to make room is what this names, never what a
// file's name or place suggests.
#pragma once

#include "FileSystem.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Storix {

// Kept in <folder>/.storix/index, one line a change, each with a sum of its
// own: a line cut short by a hard stop or damaged later proves nothing and
// is left out. A new file's entry is flushed to disk before the file's first
// byte; what follows it is bookkeeping that a hard stop may lose.
// Appends from several processes over one folder are serialised by a lock
// on the index file.
class FileIndex {
public:
    struct Entry {
        std::string path;  // below the folder: "<record name>/<file name>"
        FileId id;         // as created
        int64_t start = 0; // calendar seconds
        bool finished = false;
        int64_t changed = 0;  // the file's change time when finished
        uint64_t order = 0;   // of finishing
    };

    static const char kFolderName[];  // the index's own folder in the folder

    explicit FileIndex(std::string folder);

    // Reads the index back once the folder is there: keeps the entries whose
    // files are still the same files, takes those no live process holds open
    // as finished (a writer stopped hard) and writes what is kept anew.
    void Load();
    // False when the entry could not be flushed: the file must not be used.
    bool Created(const std::string& path, const FileId& id, int64_t start);
    // now: the closed file.
    void Finished(const std::string& path, const FileId& now);
    // Before the file is removed.
    void Deleting(const std::string& path);
    std::vector<Entry> FinishedOldestFirst() const;
    // Whether the regular file found at the entry's path is the finished
    // file the entry names.
    static bool Proves(const Entry& entry, const FileId& now);

private:
    // flush: on disk before it returns.
    bool Append(const std::string& line, bool flush);
    // Applies one line; false when it is no line of the index.
    bool Apply(const std::string& line, uint64_t* order);
    // Whether the entry's file is still there and the same; finished set
    // for a file that no writer holds open any more.
    bool Check(int folder, Entry* entry);
    std::string Compacted() const;

    std::string m_folder;
    bool m_loaded = false;
    uint64_t m_order = 0;
    std::map<std::string, Entry> m_entries;
};

}  // namespace Storix
