#pragma once

#include "COwnFileJournal.h"
#include "COwnFolders.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zelvio {

// How a file that the journal names stands now.
enum class OwnFileState {
    // The very file begun, in the very folder it was begun in, and no other
    // process has it open.
    Ours,
    // Nothing at its name in its folder.
    Gone,
    // Another file, a link or a folder is at its name, or its folder is
    // another one now.
    NotOurs,
    // Its folder cannot be reached (a disk not mounted) or read whole: it
    // may come back.
    Unreachable,
    // Another process has it open.
    Busy,
};

// A look at the file of a journal entry. Its folder is reached through
// whatever symbolic links lead there now (the client may have written
// through them, or the folder was moved and a link put in its place), and it
// counts only while it is the folder the file was begun in; the file's own
// name is never followed. The folder stays open with the look, so that what
// is done to the file after goes through the folder looked in, never through
// its path a second time.
//
// Where the file system cannot tell whether another process has the file
// open (one without leases, or a file of another user's), a writer's lock on
// it still counts; one without it counts as not open, and StillAsLooked is
// what tells a file still written.
class COwnFileLook {
public:
    // askOthers: whether another process has the file open is looked at too
    // (else an Ours file is never Busy). folders: where a run of looks keeps
    // the folders it opened, null for a look of its own.
    explicit COwnFileLook(const COwnFileJournal::Entry& entry, bool askOthers = true,
                          COwnFolders* folders = nullptr);
    COwnFileLook(const COwnFileLook&) = delete;
    COwnFileLook& operator=(const COwnFileLook&) = delete;

    OwnFileState State() const { return m_state; }
    const COwnFileJournal::Entry& Entry() const { return m_entry; }
    uint64_t Size() const { return m_size; }
    int64_t ModifiedNanoseconds() const { return m_modified; }
    // The folder looked in, -1 when it could not be opened.
    int Folder() const { return m_folder ? m_folder->Fd() : -1; }
    // The file's name in it (the end of its path).
    const char* Name() const { return m_entry.path.c_str() + m_name; }

    // The name in the folder is still the entry's file: nothing replaced it
    // since the look.
    bool StillTheFile() const;
    // And it neither grew nor changed, and no other process opened it.
    bool StillAsLooked() const;

private:
    void Look(bool askOthers, COwnFolders* folders);

    COwnFileJournal::Entry m_entry;
    OwnFileState m_state = OwnFileState::Gone;
    std::shared_ptr<const COwnFolders::Folder> m_folder;
    size_t m_name = 0;  // where the name starts in the path
    uint64_t m_size = 0;
    int64_t m_modified = 0;
};

}  // namespace Zelvio
