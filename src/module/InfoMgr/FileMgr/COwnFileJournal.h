#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Zelvio {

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

// The regular file at path itself (a symbolic link is not followed), with its
// size and modification time; false for anything else (errno EINVAL) or
// nothing (errno ENOENT).
bool IdentityOf(const std::string& path, FileIdentity& identity, uint64_t* size = nullptr,
                int64_t* modifiedNanoseconds = nullptr);
// The same of name in the open folder.
bool IdentityAt(int folder, const std::string& name, FileIdentity& identity, uint64_t* size = nullptr,
                int64_t* modifiedNanoseconds = nullptr);

// The files the client began below the folders a user may choose (the record
// and the snapshot folder), so that the start after a hard stop mends those
// and only those: a file's name, size or content never tells. An append-only
// journal in the application directory, one short line per file begun,
// moved or ended; each "began" line reaches the disk before the file gets its
// first byte, so no file of the client's can hold data that the journal does
// not name. Shared by downloads, clips, the preview and the storage library's
// thread; one append, and for a file begun one flush, per file.
class COwnFileJournal {
public:
    static constexpr const char* kFileName = "OwnFiles.journal";
    // The first line: what the file is and the form of its lines.
    static constexpr const char* kHeader = "ZelvioOwnFiles 1";
    // No line the client writes comes near it: a longer one is damage.
    static constexpr size_t kLineLimit = 16384;
    // Names tried for a finished file whose name is taken.
    static constexpr int kFreeNameTries = 1000;
    // The cover picture beside a recording "<stem>.mp4" is "<stem>.jpg".
    static constexpr const char* kCoverExtension = ".jpg";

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
        time_t began = -1;
    };

    // The journal of the application directory in use; never destroyed, so
    // the storage library's thread still finds it while the process ends.
    static COwnFileJournal& Instance();

    // Makes path a new empty file of the client's, never over a file that is
    // there and never through a symbolic link in its place, and journals it;
    // false (errno set) when it cannot be made. For a file that another
    // library writes into (a player's picture, a device's snapshot).
    bool Begin(Kind kind, const std::string& path, time_t began);
    // Journals the file just made at path (by the client's own writer or by
    // the storage library) before its first byte; false when there is none.
    bool Adopt(Kind kind, const std::string& path, time_t began);
    // Gives a file its final name, never in place of a file that is there;
    // false with errno EEXIST when to is taken.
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
    // The journal's entry of path, when it is open.
    bool Find(const std::string& path, Entry& entry);

    // The open entries as the file holds them, by path. False when it cannot
    // be read: it is then put aside and none is trusted.
    bool Load(std::vector<Entry>& entries);
    // Writes the file afresh with the open entries only.
    bool Compact();

private:
    COwnFileJournal() = default;
    ~COwnFileJournal() = default;
    COwnFileJournal(const COwnFileJournal&) = delete;
    COwnFileJournal& operator=(const COwnFileJournal&) = delete;

    // The file of the application directory in use, open for appending; -1
    // when there is none. Lock held.
    int File();
    void CloseFile();
    bool Append(const std::string& line, bool flush);
    bool Record(const Entry& entry);
    static std::string BeganLine(const Entry& entry);
    static bool Parse(const std::string& text, std::map<std::string, Entry>& open);

    std::mutex m_mutex;
    int m_fd = -1;
    std::string m_path;
    std::map<std::string, Entry> m_open;
};

}  // namespace Zelvio
