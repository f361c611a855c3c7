#include "FileIndex.h"

#include "SimSettings.h"
#include "storix/Storix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Storix {

namespace {

const char kIndexName[] = STORIX_INDEX_FILE;
// The compacted index before it takes the index's place: a name of the
// process's own, made new.
const char kNewIndexName[] = "index.new.";
const char kHeader[] = "storix-index 1";
// Far more than the lines of every file a volume holds: a larger file is no
// index of the library's.
constexpr size_t kLargestIndex = size_t(64) << 20;

uint64_t Sum(const std::string& text)
{
    // FNV-1a: what tells a whole line from one cut short or changed.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Line(const std::string& body)
{
    char sum[24];
    snprintf(sum, sizeof sum, " %016llx\n", static_cast<unsigned long long>(Sum(body)));
    return body + sum;
}

// The body of a whole line whose sum fits; false otherwise.
bool Body(const std::string& line, std::string* body)
{
    const size_t space = line.rfind(' ');
    if (space == std::string::npos || line.size() - space - 1 != 16)
        return false;
    *body = line.substr(0, space);
    char sum[24];
    snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(Sum(*body)));
    return line.compare(space + 1, 16, sum) == 0;
}

// A path as one word of a line: spaces, line ends and other bytes outside a
// plain set are written as %XX.
std::string Encode(const std::string& path)
{
    static const char kPlain[] = "._-#+,=@~/:";
    std::string word;
    for (unsigned char c : path) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || std::strchr(kPlain, c)) {
            word += char(c);
        } else {
            char escaped[4];
            snprintf(escaped, sizeof escaped, "%%%02X", c);
            word += escaped;
        }
    }
    return word;
}

bool Decode(const std::string& word, std::string* path)
{
    path->clear();
    for (size_t at = 0; at < word.size(); ++at) {
        if (word[at] != '%') {
            *path += word[at];
            continue;
        }
        if (at + 2 >= word.size() || !isxdigit(static_cast<unsigned char>(word[at + 1])) ||
            !isxdigit(static_cast<unsigned char>(word[at + 2])))
            return false;
        *path += char(strtoul(word.substr(at + 1, 2).c_str(), nullptr, 16));
        at += 2;
    }
    return !path->empty();
}

bool Unsigned(const std::string& word, uint64_t* value)
{
    if (word.empty() || word[0] == '-')
        return false;
    char* end = nullptr;
    errno = 0;
    *value = strtoull(word.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool Signed(const std::string& word, int64_t* value)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    *value = strtoll(word.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

std::vector<std::string> Words(const std::string& body)
{
    std::vector<std::string> words;
    size_t from = 0;
    for (;;) {
        const size_t space = body.find(' ', from);
        words.push_back(body.substr(from, space - from));
        if (space == std::string::npos)
            return words;
        from = space + 1;
    }
}

std::string CreatedLine(const FileIndex::Entry& entry)
{
    return Line("C " + Encode(entry.path) + " " + std::to_string(entry.id.device) + " " +
                std::to_string(entry.id.inode) + " " + std::to_string(entry.id.birth) + " " +
                std::to_string(entry.start));
}

std::string FinishedLine(const FileIndex::Entry& entry)
{
    return Line("F " + Encode(entry.path) + " " + std::to_string(entry.changed));
}

bool SameInode(const FileId& a, const FileId& b)
{
    return a.device == b.device && a.inode == b.inode;
}

// The record folder and the file name of an entry's path.
bool Split(const std::string& path, std::string* folder, std::string* file)
{
    const size_t slash = path.find('/');
    if (slash == 0 || slash == std::string::npos || slash + 1 == path.size() ||
        path.find('/', slash + 1) != std::string::npos)
        return false;
    *folder = path.substr(0, slash);
    *file = path.substr(slash + 1);
    return *folder != "." && *folder != ".." && *file != "." && *file != "..";
}

// The index file in its open folder, opened with flags: only a regular file
// (or none, made with O_CREAT). Anything else of that name is never opened
// in a way that could wait (a pipe's open waits for its other end), nor a
// link followed.
UniqueFd OpenIndex(int folder, int flags)
{
    struct stat info;
    if (fstatat(folder, kIndexName, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(info.st_mode)) {
            errno = EEXIST;
            return UniqueFd();
        }
    } else if (errno != ENOENT || !(flags & O_CREAT)) {
        return UniqueFd();
    }
    // Also what took the name since the look.
    UniqueFd index(openat(folder, kIndexName, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (index.Valid() && (fstat(index.Get(), &info) != 0 || !S_ISREG(info.st_mode))) {
        errno = EEXIST;
        return UniqueFd();
    }
    return index;
}

// The index file, opened with flags and locked once it is still the file of
// that name: another process may compact the index meanwhile.
UniqueFd LockedIndex(int folder, int flags, FileId* locked)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        UniqueFd index = OpenIndex(folder, flags);
        if (!index.Valid())
            return UniqueFd();
        while (flock(index.Get(), LOCK_EX) != 0) {
            if (errno != EINTR)
                return UniqueFd();
        }
        FileId named;
        if (!IdentifyFd(index.Get(), locked) || !IdentifyAt(folder, kIndexName, &named))
            return UniqueFd();
        if (SameInode(*locked, named))
            return index;
    }
    return UniqueFd();
}

}  // namespace

const char FileIndex::kFolderName[] = STORIX_INDEX_FOLDER;

FileIndex::FileIndex(std::string folder)
    : m_folder(std::move(folder))
{
}

void FileIndex::Load()
{
    if (m_loaded)
        return;
    const UniqueFd base = OpenFolder(m_folder, false);
    if (!base.Valid())
        return;
    m_loaded = true;
    const UniqueFd folder = OpenSubfolder(base.Get(), kFolderName, false, 0);
    if (!folder.Valid())
        return;
    // Held until the compacted index has taken the old one's place, so that
    // no other process appends to the old one meanwhile.
    FileId locked;
    const UniqueFd index = LockedIndex(folder.Get(), O_RDONLY, &locked);
    if (!index.Valid())
        return;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(index.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
        if (text.size() > kLargestIndex) {
            text.clear();
            break;
        }
    }
    // Whole lines only: what follows the last line end was cut short.
    size_t from = 0;
    bool header = true;
    for (size_t end = text.find('\n'); end != std::string::npos; from = end + 1, end = text.find('\n', from)) {
        const std::string line = text.substr(from, end - from);
        if (header) {
            std::string body;
            // An index of another making proves nothing.
            if (!Body(line, &body) || body != kHeader)
                break;
            header = false;
            continue;
        }
        Apply(line, &m_order);
    }
    if (header)
        m_entries.clear();
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (Check(base.Get(), &entry->second))
            ++entry;
        else
            entry = m_entries.erase(entry);
    }
    // Finishing order from 1 again, as the compacted index has it.
    std::vector<Entry> finished = FinishedOldestFirst();
    m_order = 0;
    for (const Entry& entry : finished)
        m_entries[entry.path].order = ++m_order;

    const std::string compacted = Compacted();
    std::string newName;
    UniqueFd fresh;
    for (int attempt = 0; attempt < 8 && !fresh.Valid(); ++attempt) {
        newName = kNewIndexName + std::to_string(getpid()) + "." + std::to_string(attempt);
        // Never a file that was there: one left by a process of the same
        // number that stopped hard is not written into.
        fresh.Reset(openat(folder.Get(), newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fresh.Valid() && errno != EEXIST)
            return;
    }
    if (!fresh.Valid())
        return;
    int error = 0;
    FileId named;
    // Renamed over the index only while it is still the file locked.
    if (WriteAll(fresh.Get(), compacted.data(), compacted.size(), &error) && fdatasync(fresh.Get()) == 0 &&
        IdentifyAt(folder.Get(), kIndexName, &named) && SameInode(named, locked) &&
        renameat(folder.Get(), newName.c_str(), folder.Get(), kIndexName) == 0) {
        fsync(folder.Get());
    } else {
        RemoveIfHeld(folder.Get(), newName, fresh.Get());
    }
}

bool FileIndex::Apply(const std::string& line, uint64_t* order)
{
    std::string body;
    if (!Body(line, &body))
        return false;
    const std::vector<std::string> words = Words(body);
    std::string path;
    if (words.size() < 2 || !Decode(words[1], &path))
        return false;
    if (words[0] == "C" && words.size() == 6) {
        Entry entry;
        entry.path = path;
        if (!Unsigned(words[2], &entry.id.device) || !Unsigned(words[3], &entry.id.inode) ||
            !Signed(words[4], &entry.id.birth) || !Signed(words[5], &entry.start))
            return false;
        m_entries[path] = entry;
        return true;
    }
    if (words[0] == "F" && words.size() == 3) {
        // Only a file the index saw created.
        auto found = m_entries.find(path);
        int64_t changed = 0;
        if (found == m_entries.end() || found->second.finished || !Signed(words[2], &changed))
            return false;
        found->second.finished = true;
        found->second.changed = changed;
        found->second.order = ++*order;
        return true;
    }
    if (words[0] == "D" && words.size() == 2) {
        m_entries.erase(path);
        return true;
    }
    return false;
}

bool FileIndex::Check(int base, Entry* entry)
{
    std::string name, file;
    if (!Split(entry->path, &name, &file))
        return false;
    const UniqueFd folder = OpenSubfolder(base, name, false, 0);
    FileId now;
    if (!folder.Valid() || !IdentifyAt(folder.Get(), file, &now))
        return false;
    if (entry->finished)
        return Proves(*entry, now);
    if (!SameInode(now, entry->id))
        return false;
    // Created and never finished: a recording still written by a live
    // process holds its lock; one whose writer stopped hard does not.
    const UniqueFd open(openat(folder.Get(), file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    FileId opened;
    if (!open.Valid() || !IdentifyFd(open.Get(), &opened) || !SameInode(opened, now))
        return false;
    if (flock(open.Get(), LOCK_SH | LOCK_NB) != 0)
        return true;
    // Without a birth time nothing tells this file from one the user put in
    // its place: it is left out, never deleted.
    if (entry->id.birth < 0 || opened.birth != entry->id.birth)
        return false;
    entry->finished = true;
    entry->changed = opened.changed;
    entry->order = ++m_order;
    return true;
}

std::string FileIndex::Compacted() const
{
    std::string text = Line(kHeader);
    for (const Entry& entry : FinishedOldestFirst())
        text += CreatedLine(entry) + FinishedLine(entry);
    for (const auto& item : m_entries) {
        if (!item.second.finished)
            text += CreatedLine(item.second);
    }
    return text;
}

bool FileIndex::Append(const std::string& line)
{
    const UniqueFd base = OpenFolder(m_folder, false);
    if (!base.Valid())
        return false;
    const UniqueFd folder = OpenSubfolder(base.Get(), kFolderName, true, 0700);
    if (!folder.Valid())
        return false;
    FileId locked;
    const UniqueFd index = LockedIndex(folder.Get(), O_RDWR | O_APPEND | O_CREAT, &locked);
    if (!index.Valid())
        return false;
    std::string text;
    char last = '\n';
    if (locked.size == 0) {
        text = Line(kHeader);
        // Its name, and its folder's, are flushed with it.
        m_made = true;
    } else if (pread(index.Get(), &last, 1, off_t(locked.size - 1)) != 1 || last != '\n') {
        text = "\n";  // ends a line a failed write cut short, which then proves nothing
    }
    text += line;
    int error = 0;
    if (!WriteAll(index.Get(), text.data(), text.size(), &error))
        return false;
    ++m_appended;
    return true;
}

bool FileIndex::Created(const std::string& path, const FileId& id, int64_t start, uint64_t* line)
{
    Entry entry;
    entry.path = path;
    entry.id = id;
    entry.start = start;
    if (!Append(CreatedLine(entry)))
        return false;
    // Appends run under the user's lock: the count is this line's.
    *line = m_appended.load();
    m_entries[path] = entry;
    return true;
}

int FileIndex::Sync(uint64_t line)
{
    std::lock_guard<std::mutex> lock(m_syncMutex);
    // A simulated failure is the one this file waits for, whatever an
    // earlier flush covered.
    int error = SimSettings::TakeSyncFailure();
    if (error == 0 && line <= m_lost)
        return m_lostError;
    if (error == 0 && line <= m_synced)
        return 0;
    // What was appended before the flush starts is what it covers.
    const uint64_t upTo = m_appended.load();
    const bool made = m_made.exchange(false);
    if (error == 0)
        error = Flush(made);
    if (error != 0) {
        // A failed flush may have dropped those lines; a later one that
        // succeeds does not bring them back.
        m_lost = upTo;
        m_lostError = error;
        if (made)
            m_made = true;
        return error;
    }
    m_synced = upTo;
    return 0;
}

int FileIndex::Flush(bool made) const
{
    const UniqueFd base = OpenFolder(m_folder, false);
    if (!base.Valid())
        return errno ? errno : EIO;
    const UniqueFd folder = OpenSubfolder(base.Get(), kFolderName, false, 0);
    if (!folder.Valid())
        return errno ? errno : EIO;
    // Any descriptor of the file flushes what was appended through another;
    // a compaction since then flushed its own file before it took the name.
    const UniqueFd index = OpenIndex(folder.Get(), O_RDONLY);
    if (!index.Valid())
        return errno ? errno : EIO;
    if (fdatasync(index.Get()) != 0)
        return errno ? errno : EIO;
    if (made && (fsync(folder.Get()) != 0 || fsync(base.Get()) != 0))
        return errno ? errno : EIO;
    return 0;
}

void FileIndex::Finished(const std::string& path, const FileId& now)
{
    auto found = m_entries.find(path);
    if (found == m_entries.end() || found->second.finished)
        return;
    found->second.finished = true;
    found->second.changed = now.changed;
    found->second.order = ++m_order;
    found->second.delivered = false;
    // Not flushed: a line lost to a hard stop leaves the file unfinished in
    // the index, taken as finished at the next start or left alone.
    Append(FinishedLine(found->second));
}

void FileIndex::Delivered(const std::string& path, const FileId& made)
{
    auto found = m_entries.find(path);
    if (found != m_entries.end() && SameInode(found->second.id, made))
        found->second.delivered = true;
}

void FileIndex::Deleting(const std::string& path)
{
    // Not flushed: the file's identity, not this line, keeps a file put
    // under its name later from being taken for it.
    Append(Line("D " + Encode(path)));
    m_entries.erase(path);
}

std::vector<FileIndex::Entry> FileIndex::FinishedOldestFirst() const
{
    std::vector<Entry> finished;
    for (const auto& item : m_entries) {
        if (item.second.finished)
            finished.push_back(item.second);
    }
    std::sort(finished.begin(), finished.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return finished;
}

std::vector<FileIndex::Entry> FileIndex::RecyclableOldestFirst() const
{
    std::vector<Entry> finished = FinishedOldestFirst();
    const auto undelivered = [](const Entry& entry) { return !entry.delivered; };
    finished.erase(std::remove_if(finished.begin(), finished.end(), undelivered), finished.end());
    return finished;
}

bool FileIndex::NothingInTheWay(int base)
{
    struct stat info;
    // What cannot be looked at is not known to be in the way.
    if (fstatat(base, kFolderName, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return true;
    if (!S_ISDIR(info.st_mode))
        return false;
    const UniqueFd folder = OpenSubfolder(base, kFolderName, false, 0);
    if (!folder.Valid() || fstatat(folder.Get(), kIndexName, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return true;
    return S_ISREG(info.st_mode);
}

bool FileIndex::Proves(const Entry& entry, const FileId& now)
{
    if (!entry.finished || !SameInode(now, entry.id))
        return false;
    if (entry.id.birth >= 0)
        return now.birth == entry.id.birth;
    // No birth time kept: the file is the one finished when it has not
    // changed since.
    return now.changed == entry.changed;
}

}  // namespace Storix
