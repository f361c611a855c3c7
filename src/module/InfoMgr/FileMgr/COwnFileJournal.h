#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zelvio {

class COwnFileLook;

// Which file a path names: the same path may name another file later, and a
// freed inode number may be given to a new file, which then is born anew.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    // 0 and 0 where the file system keeps no birth time.
    int64_t bornSeconds = 0;
    uint32_t bornNanoseconds = 0;

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && bornSeconds == other.bornSeconds
            && bornNanoseconds == other.bornNanoseconds;
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// Which folder a file was made in; 0 and 0 where an older journal did not
// say.
struct FolderIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;

    bool Known() const { return device != 0 || inode != 0; }
    bool operator==(const FolderIdentity& other) const { return device == other.device && inode == other.inode; }
    bool operator!=(const FolderIdentity& other) const { return !(*this == other); }
};

// The regular file at path itself (a symbolic link is not followed), with its
// size and modification time; false for anything else (errno EINVAL) or
// nothing (errno ENOENT).
bool IdentityOf(const std::string& path, FileIdentity& identity, uint64_t* size = nullptr,
                int64_t* modifiedNanoseconds = nullptr);
// The same of name in the open folder.
bool IdentityAt(int folder, const std::string& name, FileIdentity& identity, uint64_t* size = nullptr,
                int64_t* modifiedNanoseconds = nullptr);
bool IdentityAtName(int folder, const char* name, FileIdentity& identity, uint64_t* size = nullptr,
                    int64_t* modifiedNanoseconds = nullptr);
// The open folder's own.
bool IdentityOfFolder(int folder, FolderIdentity& identity);
// Of the regular file open as fd.
bool IdentityOfOpen(int fd, FileIdentity& identity);
// How a reading of a folder's names went: all of them, none (the folder
// could not be listed), or only some (reading stopped half way: a name not
// given is no sign of a file gone).
enum class Listing { Whole, Refused, InPart };
// Gives each name in the open folder (an O_PATH one will do) and its inode
// to each, in the order the folder gives them; errno set unless Whole.
Listing ListNames(int folder, const std::function<void(const char* name, uint64_t inode)>& each);
// The folder of path, opened (O_PATH) through whatever symbolic links lead to
// it, and the name in it; -1 (errno set) when it cannot be opened or path
// names no file in a folder.
int OpenFolderOf(const std::string& path, std::string& name);

// The files the client began below the folders a user may choose (the record
// and the snapshot folder), so that the start after a hard stop mends those
// and only those: a file's name, size or content never tells. An append-only
// journal in the application directory, one short line per file begun,
// moved or ended; a file is begun only once its "began" line is on the disk,
// so no file of the client's can hold data that the journal does not name.
// Shared by downloads, clips, the preview and the storage library's thread.
//
// Each running client writes a journal of its own, which it holds locked:
// the first "OwnFiles.journal", a second one on the same application
// directory (another user's login) "OwnFiles.2.journal", and so on. A start
// takes over the journals of clients that no longer run; the journal of a
// running one is never read, rewritten or removed by another.
class COwnFileJournal {
public:
    static constexpr const char* kFileName = "OwnFiles.journal";
    // The first line: what the file is and the form of its lines. Journals
    // of the form before ("ZelvioOwnFiles 1", without the folder) are read.
    static constexpr const char* kHeader = "ZelvioOwnFiles 2";
    // No line the client writes comes near it: a longer one is damage.
    static constexpr size_t kLineLimit = 16384;
    // Names tried for a finished file whose name is taken.
    static constexpr int kFreeNameTries = 1000;
    // The cover picture beside a recording "<stem>.mp4" is "<stem>.jpg".
    static constexpr const char* kCoverExtension = ".jpg";
    // Clients on one application directory at once, at most.
    static constexpr int kMaxJournals = 64;
    // While the client runs, the journal is written afresh once it holds
    // this many lines and four times as many as it has open entries, so it
    // stays about the size of what is unfinished.
    static constexpr size_t kCompactLines = 4096;

    enum class Kind : char {
        Download = 'D',
        Clip = 'C',
        Recording = 'R',  // a live recording of the local storage library's
        Cover = 'P',      // a recording's cover picture
        Snapshot = 'S',
    };

    struct Entry {
        Kind kind = Kind::Download;
        std::string path;
        FileIdentity identity;
        FolderIdentity folder;
        time_t began = -1;
        // The name before a move that a stop may have cut short: the file
        // may still lie there. Empty when the file is known to be at path.
        std::string former;
    };
    // An open entry as the journal holds it, under its path.
    struct Kept {
        Kind kind = Kind::Download;
        FileIdentity identity;
        FolderIdentity folder;
        time_t began = -1;
        std::string former;
    };
    using Entries = std::unordered_map<std::string, Kept>;

    // The journal of the application directory in use; never destroyed, so
    // the storage library's thread still finds it while the process ends.
    static COwnFileJournal& Instance();

    // The name of the nth journal (1: kFileName).
    static std::string FileName(int n);

    // Makes path a new empty file of the client's, never over a file that is
    // there and never through a symbolic link in its place, and journals it;
    // false (errno set) when it cannot be made, or when its line cannot be
    // written: then it is not begun and the file made is removed again. For a
    // file that another library writes into (a player's picture, a device's
    // snapshot).
    bool Begin(Kind kind, const std::string& path, time_t began);
    // Journals the file just made at path (by the client's own writer or by
    // the storage library) before its first byte, with the identities the
    // writer read from its descriptors where it made the file and its
    // folder: a file put at its name since is never taken for it. False when
    // the folder at path is not the one the writer made it in (errno
    // ENOENT), or when its line cannot be written: then the file is removed
    // again (while its name is still that file) and its writer must not
    // write into it.
    bool Adopt(Kind kind, const std::string& path, time_t began, const FileIdentity& identity,
               const FolderIdentity& folder);
    // Whether the last Begin or Adopt of this thread that failed was refused
    // because the journal could not be written, not because of the file.
    static bool RefusedByJournal();
    // Gives a file of the journal's its final name in the same folder, never
    // in place of a file that is there; false with errno EEXIST when to is
    // taken, ENOENT when the journal names no file at from that is still the
    // one begun, or the journal's error when the move cannot be journaled.
    // The move is on the journal before it is made: a start after a stop in
    // between finds the file under either name.
    bool Move(const std::string& from, const std::string& to);
    // Moves a file to stem + extension, or, when that name or the one of its
    // cover (stem + ".jpg") is taken, to the first free of stem_1, stem_2 and
    // on, so that nothing is written over; the stem it got, empty when none.
    std::string MoveToFreeName(const std::string& from, const std::string& stem, const std::string& extension);
    // The file has its row, or stays as it is: the start leaves it be.
    void End(const std::string& path);
    // Removes a journaled file while it is still the one begun; a path the
    // journal does not name, or that names another file now, is left alone.
    bool Remove(const std::string& path);
    // The same for the file a look found, through the folder it looked in.
    bool Remove(const COwnFileLook& look);
    // The journal's entry of path, when it is open.
    bool Find(const std::string& path, Entry& entry);
    // Whether the entry is still open as it was read: not ended, and its
    // path not begun anew since.
    bool Holds(const Entry& entry);

    // The open entries, in no order: this client's journal as the file holds it,
    // with what the journals of clients that no longer run named, now taken
    // into it. False when this client's journal cannot be read: it is then
    // put aside and none of its entries is trusted.
    bool Load(std::vector<Entry>& entries);
    // Writes this client's journal afresh with the open entries only.
    bool Compact();

    // While one lives (a start mending what Load gave, to its Compact), an
    // entry that ends only leaves the open entries: its line, and writing
    // the journal afresh as it shrinks, are left to that Compact. A stop
    // meanwhile finds the entries as Load did, each as safe to mend again.
    class Mending {
    public:
        explicit Mending(COwnFileJournal& journal);
        ~Mending();
        Mending(const Mending&) = delete;
        Mending& operator=(const Mending&) = delete;

    private:
        COwnFileJournal& m_journal;
    };
    // Writes the ends not written yet; a stop loses them otherwise, and the
    // next start looks at their files once more.
    void Flush();

private:
    COwnFileJournal() = default;
    ~COwnFileJournal() = default;
    COwnFileJournal(const COwnFileJournal&) = delete;
    COwnFileJournal& operator=(const COwnFileJournal&) = delete;

    // The journal of this client in the application directory in use, open
    // for appending and locked; -1 when there is none. Lock held.
    int File();
    int OpenOwn();
    void CloseFile();
    // Writes the ends waiting and lines (each with its line end); flush: on
    // the disk before it returns.
    bool Append(const std::string& lines, bool flush);
    bool WritePending();
    bool Record(const Entry& entry);
    // Journals a file just made as name in the open folder, which it closes;
    // one whose line cannot be written is removed again.
    bool RecordMade(const Entry& entry, int folder, const std::string& name);
    void Failed(const std::string& name, const char* what, int error);
    // Unlinks the file a look found while it still is the entry's.
    static bool Unlink(const COwnFileLook& look);
    bool MoveLocked(const std::string& from, const std::string& to);
    // The entry leaves the journal; its line goes with the next one written.
    void EndLocked(Entries::iterator entry);
    void CompactIfLarge();
    bool CompactLocked();
    bool ReadOwn(Entries& open, size_t& lines);
    void TakeOverEnded();
    // Entries whose last move a stop may have cut short follow their file
    // to the name it lies under.
    void FollowMoves();
    void PutAside(int folder, const std::string& name);

    std::mutex m_mutex;
    std::string m_folder;  // the application directory the journal lies in
    int m_folderFd = -1;
    int m_fd = -1;
    std::string m_name;  // of this client's journal in it
    Entries m_open;
    // Lines in the file, and ends not written yet: they go with the next line
    // written, or with the file written afresh.
    size_t m_lines = 0;
    std::string m_pending;
    // Read by a start: only then does m_open hold every entry of the file.
    bool m_loaded = false;
    // A failure is logged once, until the journal is written again.
    bool m_failing = false;
    int m_mending = 0;
};

}  // namespace Zelvio
