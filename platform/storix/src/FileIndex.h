// The library's own record of the files it created below one of its
// folders: what it may delete to make room is what this names, never what a
// file's name or place suggests.
#pragma once

#include "FileSystem.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Storix {

// Kept in <folder>/.storix/index, one line a change, each with a sum of its
// own: a line cut short by a hard stop or damaged later proves nothing and
// is left out. Lines are appended without a flush; a new file's line is made
// durable by Sync before the file's first byte, off the writer's call, and
// one flush covers every line appended before it. What follows a file's
// creation is bookkeeping that a hard stop may lose. Appends and the
// compaction of several processes over one folder are serialised by a lock
// on the index file, taken only once it is still the file of that name.
// Everything but Sync runs under its user's lock.
class FileIndex {
public:
    struct Entry {
        std::string path;  // below the folder: "<record name>/<file name>"
        FileId id;         // as created
        int64_t start = 0; // calendar seconds
        bool finished = false;
        int64_t changed = 0;  // the file's change time when finished
        uint64_t order = 0;   // of finishing
        // Its finish reported to the library's user, or it was finished in
        // an earlier run: only then may the recycle delete it.
        bool delivered = true;
    };

    static const char kFolderName[];  // the index's own folder in the folder

    explicit FileIndex(std::string folder);

    // Reads the index back once the folder is there: keeps the entries whose
    // files are still the same files, takes those no live process holds open
    // as finished (a writer stopped hard) and writes what is kept anew.
    void Load();
    // False when the entry could not be appended: the file must not be
    // used. line: what Sync must reach before the file is.
    bool Created(const std::string& path, const FileId& id, int64_t start, uint64_t* line);
    // Every line up to line on the disk; 0, or the system's error number
    // (also for a line that an earlier failed flush should have covered).
    // Called on a thread of its own, without its user's lock.
    int Sync(uint64_t line);
    // now: the closed file. Not yet for the recycle: see Delivered.
    void Finished(const std::string& path, const FileId& now);
    // The finish of the file made as made has been reported to its user.
    void Delivered(const std::string& path, const FileId& made);
    // Before the file is removed.
    void Deleting(const std::string& path);
    std::vector<Entry> FinishedOldestFirst() const;
    // The finished files whose finish was reported, oldest first.
    std::vector<Entry> RecyclableOldestFirst() const;
    // Whether the regular file found at the entry's path is the finished
    // file the entry names.
    static bool Proves(const Entry& entry, const FileId& now);
    // Whether the index folder's name in the open folder is free or the
    // library's folder, and the index's name in it free or a regular file:
    // false for anything else of either name (a file, a link, a pipe, a
    // socket, a folder), which is then left as it is and never opened.
    static bool NothingInTheWay(int base);

private:
    bool Append(const std::string& line);
    // made: the index file was made since the last flush.
    int Flush(bool made) const;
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

    // Lines appended, counted; the index file or its folder made anew since
    // the last flush (their names need a flush of their folders too).
    std::atomic<uint64_t> m_appended{ 0 };
    std::atomic<bool> m_made{ false };
    std::mutex m_syncMutex;
    uint64_t m_synced = 0;
    // Lines up to this one were appended before a flush that failed: the
    // system may have dropped them, whatever a later flush says.
    uint64_t m_lost = 0;
    int m_lostError = 0;
};

}  // namespace Storix
