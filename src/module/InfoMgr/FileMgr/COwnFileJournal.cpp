#include "COwnFileJournal.h"

#include "COwnFileLook.h"

#include "Log/LogService.h"
#include "Public/StringResource.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cerrno>
#include <cstring>
#include <deque>
#include <string_view>
#include <unordered_map>

namespace Zelvio {

namespace {

constexpr const char* kHeaderBefore = "ZelvioOwnFiles 1";
constexpr const char* kNamePrefix = "OwnFiles.";
constexpr const char* kNameSuffix = ".journal";
// Ends waiting to be written: past this they are written at once.
constexpr size_t kPendingLimit = 256 * 1024;
// Whether the last refusal of a new file on this thread was the journal's.
thread_local bool t_refusedByJournal = false;

bool IdentityOfStat(const struct statx& info, FileIdentity& identity)
{
    if (!S_ISREG(info.stx_mode))
        return false;
    identity.device = (uint64_t(info.stx_dev_major) << 32) | info.stx_dev_minor;
    identity.inode = info.stx_ino;
    const bool born = (info.stx_mask & STATX_BTIME) != 0;
    identity.bornSeconds = born ? info.stx_btime.tv_sec : 0;
    identity.bornNanoseconds = born ? info.stx_btime.tv_nsec : 0;
    return true;
}

constexpr unsigned kIdentityMask = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_BTIME;

bool NeedsEscape(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f || byte == '%';
}

// A path in a line: every byte that would end a field or a line, and the
// escape itself, as %XX.
void AppendEscaped(std::string& text, const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    size_t from = 0;
    for (size_t at = 0; at < path.size(); ++at) {
        if (!NeedsEscape(path[at]))
            continue;
        text.append(path, from, at - from);
        const auto byte = static_cast<unsigned char>(path[at]);
        text += '%';
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
        from = at + 1;
    }
    text.append(path, from, std::string::npos);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool Unescaped(const char* text, size_t length, std::string& path)
{
    path.clear();
    path.reserve(length);
    for (size_t at = 0; at < length; ++at) {
        if (text[at] != '%') {
            path += text[at];
            continue;
        }
        const int high = at + 2 < length ? HexDigit(text[at + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[at + 2]) : -1;
        if (low < 0)
            return false;
        path += char(high * 16 + low);
        at += 2;
    }
    return !path.empty() && path.find('\0') == std::string::npos;
}

// One line's fields, split at single spaces, without copying them.
struct Field {
    const char* text;
    size_t length;
};

size_t SplitFields(const char* line, size_t length, Field* fields, size_t most)
{
    size_t count = 0;
    const char* end = line + length;
    for (const char* from = line;;) {
        const char* space = static_cast<const char*>(std::memchr(from, ' ', size_t(end - from)));
        if (count == most)
            return most + 1;
        fields[count++] = { from, size_t((space ? space : end) - from) };
        if (!space)
            return count;
        from = space + 1;
    }
}

// A number of the field's type, and nothing else in the field: a sign where
// the type takes none, a digit too many or a value past the type's range is
// damage.
template <class Number>
bool ParseNumber(const Field& field, Number& value)
{
    const char* end = field.text + field.length;
    const auto parsed = std::from_chars(field.text, end, value);
    return field.length > 0 && parsed.ec == std::errc() && parsed.ptr == end;
}

bool IsKind(const Field& field)
{
    if (field.length != 1)
        return false;
    for (const COwnFileJournal::Kind kind :
         {COwnFileJournal::Kind::Download, COwnFileJournal::Kind::Clip, COwnFileJournal::Kind::Recording,
          COwnFileJournal::Kind::Cover, COwnFileJournal::Kind::Snapshot}) {
        if (field.text[0] == char(kind))
            return true;
    }
    return false;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool ReadAll(int fd, std::string& text)
{
    struct stat info {};
    size_t done = 0;
    text.resize(fstat(fd, &info) == 0 && info.st_size > 0 ? size_t(info.st_size) + 1 : 4096);
    for (;;) {
        // Into the text itself: a journal may be large.
        if (done == text.size())
            text.resize(text.size() * 2);
        const ssize_t n = pread(fd, text.data() + done, text.size() - done, off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            text.clear();
            return false;
        }
        if (n == 0) {
            text.resize(done);
            return true;
        }
        done += size_t(n);
    }
}

// A new entry of the folder reaches the disk with it.
void FlushFolder(const std::string& folder)
{
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Whether name in the open folder is still the file open as fd: another
// process may have renamed it away, or put another in its place.
bool NamesFile(int folder, const std::string& name, int fd)
{
    struct stat held {}, named {};
    return fstat(fd, &held) == 0 && S_ISREG(held.st_mode)
        && fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == held.st_ino
        && named.st_dev == held.st_dev;
}

std::string FolderPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Renames in the open folder without replacing: where the file system
// cannot, a hard link to the new name, which fails just as well when the
// name is taken.
bool RenameNoReplaceAt(int folder, const std::string& from, const std::string& to)
{
    if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    if (linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0)
        return false;
    if (unlinkat(folder, from.c_str(), 0) != 0) {
        const int error = errno;
        unlinkat(folder, to.c_str(), 0);
        errno = error;
        return false;
    }
    return true;
}

// The open entry of from, now at to, where its file is known to lie; false
// when from names none.
bool MoveEntry(COwnFileJournal::Entries& open, const std::string& from, const std::string& to)
{
    auto node = open.extract(from);
    if (node.empty())
        return false;
    open.erase(to);
    node.key() = to;
    node.mapped().former.clear();
    open.insert(std::move(node));
    return true;
}

// "M from to", appended to text with its line end.
void AppendMoveLine(std::string& text, const std::string& from, const std::string& to)
{
    text += "M ";
    AppendEscaped(text, from);
    text += ' ';
    AppendEscaped(text, to);
    text += '\n';
}

template <class Number>
void AppendNumber(std::string& text, Number value)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    text += ' ';
    text.append(digits, written.ptr);
}

// "B kind device inode born-seconds born-nanoseconds folder-device
// folder-inode began path", appended to text with its line end.
void AppendBeganLine(std::string& text, const std::string& path, const COwnFileJournal::Kept& entry)
{
    text += 'B';
    text += ' ';
    text += char(entry.kind);
    AppendNumber(text, entry.identity.device);
    AppendNumber(text, entry.identity.inode);
    AppendNumber(text, entry.identity.bornSeconds);
    AppendNumber(text, entry.identity.bornNanoseconds);
    AppendNumber(text, entry.folder.device);
    AppendNumber(text, entry.folder.inode);
    AppendNumber(text, int64_t(entry.began));
    text += ' ';
    AppendEscaped(text, path);
    text += '\n';
}

// The lines that say what the journal knows of an open entry: where a move
// may have been cut short, the name before it and the move.
void AppendEntryLines(std::string& text, const std::string& path, const COwnFileJournal::Kept& entry)
{
    if (entry.former.empty()) {
        AppendBeganLine(text, path, entry);
        return;
    }
    AppendBeganLine(text, entry.former, entry);
    AppendMoveLine(text, entry.former, path);
}

// The lines of a journal written afresh with the open entries.
size_t LinesOf(const COwnFileJournal::Entries& open)
{
    size_t lines = 1;
    for (const auto& entry : open)
        lines += entry.second.former.empty() ? 1 : 2;
    return lines;
}

COwnFileJournal::Kept KeptOf(const COwnFileJournal::Entry& entry)
{
    return { entry.kind, entry.identity, entry.folder, entry.began, entry.former };
}

COwnFileJournal::Entry EntryOf(const std::string& path, const COwnFileJournal::Kept& kept)
{
    COwnFileJournal::Entry entry;
    entry.kind = kept.kind;
    entry.path = path;
    entry.identity = kept.identity;
    entry.folder = kept.folder;
    entry.began = kept.began;
    entry.former = kept.former;
    return entry;
}

bool IsJournalName(const char* name)
{
    if (std::strcmp(name, COwnFileJournal::kFileName) == 0)
        return true;
    const size_t prefix = std::strlen(kNamePrefix), suffix = std::strlen(kNameSuffix), length = std::strlen(name);
    if (length <= prefix + suffix || std::strncmp(name, kNamePrefix, prefix) != 0
        || std::strcmp(name + length - suffix, kNameSuffix) != 0)
        return false;
    for (size_t at = prefix; at < length - suffix; ++at) {
        if (name[at] < '0' || name[at] > '9')
            return false;
    }
    return true;
}

// The open entries the text names, and its lines; false when it is no
// journal of the client's, or damaged. A journal may hold a year of lines
// (one that a client wrote afresh only at a start): the entries are keyed by
// the text's own bytes while it is read, and only those still open become
// entries of their own.
bool Parse(const std::string& text, COwnFileJournal::Entries& open, size_t& lines)
{
    open.clear();
    lines = 0;
    // As read: the name before a move, too, stays a view of the text's bytes
    // until its entry is known to be open at the end.
    struct Begun {
        COwnFileJournal::Kind kind = COwnFileJournal::Kind::Download;
        FileIdentity identity;
        FolderIdentity folder;
        time_t began = -1;
        std::string_view former;
    };
    std::unordered_map<std::string_view, Begun> begun;
    // Some hundred bytes a line.
    begun.reserve(text.size() / 96 + 16);
    // Paths that were escaped in the text, decoded once and kept here.
    std::deque<std::string> decoded;
    std::string scratch;
    const auto pathOf = [&](const Field& field, std::string_view& path) {
        if (!std::memchr(field.text, '%', field.length)) {
            path = std::string_view(field.text, field.length);
            return field.length > 0;
        }
        if (!Unescaped(field.text, field.length, scratch))
            return false;
        decoded.push_back(scratch);
        path = decoded.back();
        return true;
    };
    size_t at = 0;
    Field fields[11];
    std::string_view path, other;
    while (at < text.size()) {
        const char* line = text.data() + at;
        const char* stop = static_cast<const char*>(std::memchr(line, '\n', text.size() - at));
        // The last line, cut by a hard stop: never flushed, so nothing of
        // what it names was written yet.
        if (!stop)
            break;
        const size_t length = size_t(stop - line);
        at += length + 1;
        if (length > COwnFileJournal::kLineLimit)
            return false;
        if (lines++ == 0) {
            const std::string_view header(line, length);
            if (header != COwnFileJournal::kHeader && header != kHeaderBefore)
                return false;
            continue;
        }
        const size_t count = SplitFields(line, length, fields, 10);
        if (count == 0 || fields[0].length != 1)
            return false;
        const char op = fields[0].text[0];
        if (op == 'B' && (count == 8 || count == 10)) {
            Begun entry;
            const bool withFolder = count == 10;
            const size_t when = withFolder ? 8 : 6;
            if (!IsKind(fields[1]) || !ParseNumber(fields[2], entry.identity.device)
                || !ParseNumber(fields[3], entry.identity.inode) || !ParseNumber(fields[4], entry.identity.bornSeconds)
                || !ParseNumber(fields[5], entry.identity.bornNanoseconds)
                || (withFolder
                    && (!ParseNumber(fields[6], entry.folder.device) || !ParseNumber(fields[7], entry.folder.inode)))
                || !ParseNumber(fields[when], entry.began) || !pathOf(fields[when + 1], path)
                || path.find('\0') != std::string_view::npos)
                return false;
            // The client writes -1 for a time it does not know, and a birth
            // time's nanoseconds as the system gives them.
            if (entry.began < -1 || entry.identity.bornNanoseconds >= 1000000000u)
                return false;
            entry.kind = COwnFileJournal::Kind(fields[1].text[0]);
            begun[path] = entry;
        } else if (op == 'M' && count == 3) {
            if (!pathOf(fields[1], path) || !pathOf(fields[2], other))
                return false;
            // Journaled before the rename: the file may lie under either.
            auto node = begun.extract(path);
            if (!node.empty()) {
                begun.erase(other);
                node.key() = other;
                node.mapped().former = path;
                begun.insert(std::move(node));
            }
        } else if (op == 'E' && count == 2) {
            if (!pathOf(fields[1], path))
                return false;
            begun.erase(path);
        } else {
            return false;
        }
    }
    open.reserve(begun.size());
    for (const auto& item : begun) {
        const Begun& entry = item.second;
        open.emplace(std::string(item.first), COwnFileJournal::Kept{ entry.kind, entry.identity, entry.folder, entry.began,
                                                                     std::string(entry.former) });
    }
    // Not even the header: a journal never written to.
    return lines > 0 || text.find('\n') == std::string::npos;
}

}  // namespace

bool IdentityOf(const std::string& path, FileIdentity& identity, uint64_t* size, int64_t* modifiedNanoseconds)
{
    return IdentityAt(AT_FDCWD, path, identity, size, modifiedNanoseconds);
}

bool IdentityAt(int folder, const std::string& name, FileIdentity& identity, uint64_t* size,
                int64_t* modifiedNanoseconds)
{
    return IdentityAtName(folder, name.c_str(), identity, size, modifiedNanoseconds);
}

bool IdentityAtName(int folder, const char* name, FileIdentity& identity, uint64_t* size,
                    int64_t* modifiedNanoseconds)
{
    struct statx info {};
    if (statx(folder, name, AT_SYMLINK_NOFOLLOW, kIdentityMask, &info) != 0)
        return false;
    if (!IdentityOfStat(info, identity)) {
        errno = EINVAL;
        return false;
    }
    if (size)
        *size = info.stx_size;
    if (modifiedNanoseconds)
        *modifiedNanoseconds = int64_t(info.stx_mtime.tv_sec) * 1000000000 + info.stx_mtime.tv_nsec;
    return true;
}

int OpenFolderOf(const std::string& path, std::string& name)
{
    const size_t slash = path.rfind('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        errno = EINVAL;
        return -1;
    }
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

Listing ListNames(int folder, const std::function<void(const char* name, uint64_t inode)>& each)
{
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* names = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!names) {
        const int error = errno;
        if (listing >= 0)
            close(listing);
        errno = error;
        return Listing::Refused;
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* item = readdir(names);
        if (!item) {
            error = errno;
            break;
        }
        each(item->d_name, uint64_t(item->d_ino));
    }
    closedir(names);
    errno = error;
    return error == 0 ? Listing::Whole : Listing::InPart;
}

bool IdentityOfOpen(int fd, FileIdentity& identity)
{
    struct statx info {};
    if (statx(fd, "", AT_EMPTY_PATH, kIdentityMask, &info) != 0)
        return false;
    if (!IdentityOfStat(info, identity)) {
        errno = EINVAL;
        return false;
    }
    return true;
}

bool IdentityOfFolder(int folder, FolderIdentity& identity)
{
    struct stat info {};
    if (fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    identity.device = uint64_t(info.st_dev);
    identity.inode = uint64_t(info.st_ino);
    return true;
}

COwnFileJournal& COwnFileJournal::Instance()
{
    static COwnFileJournal* journal = new COwnFileJournal;
    return *journal;
}

std::string COwnFileJournal::FileName(int n)
{
    return n <= 1 ? std::string(kFileName) : kNamePrefix + std::to_string(n) + kNameSuffix;
}

void COwnFileJournal::Failed(const std::string& name, const char* what, int error)
{
    // Once until it works again: every refused file is reported by its
    // writer, and the reason is the same.
    if (!m_failing)
        ZLOG(ERR, "[ov][COwnFileJournal]The journal of the client's files cannot be written, no file of the client's "
                  "is begun until it can: %s%s (%s: %s)",
             m_folder.c_str(), name.c_str(), what, std::strerror(error));
    m_failing = true;
    errno = error;
}

void COwnFileJournal::CloseFile()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    m_name.clear();
    m_lines = 0;
    m_loaded = false;
}

int COwnFileJournal::File()
{
    const std::string& folder = g_struStrResource.strAppDir;
    if (folder != m_folder) {
        // Another application directory (a test's): its journal is another.
        CloseFile();
        if (m_folderFd >= 0)
            close(m_folderFd);
        m_folderFd = -1;
        m_open.clear();
        m_pending.clear();
        m_failing = false;
        m_folder = folder;
    }
    if (m_fd >= 0)
        return m_fd;
    if (m_folder.empty())
        return -1;
    return OpenOwn();
}

int COwnFileJournal::OpenOwn()
{
    if (m_folderFd < 0)
        m_folderFd = open(m_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0) {
        Failed(std::string(), "the application directory", errno);
        return -1;
    }
    for (int n = 1; n <= kMaxJournals; ++n) {
        const std::string name = FileName(n);
        for (int attempt = 0; attempt < 8; ++attempt) {
            const int fd = openat(m_folderFd, name.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                Failed(name, "open", errno);
                return -1;
            }
            if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const int error = errno;
                close(fd);
                if (error == EWOULDBLOCK)
                    break;  // another running client's
                Failed(name, "lock", error);
                return -1;
            }
            struct stat held {};
            if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
                close(fd);
                Failed(name, "no file", EINVAL);
                return -1;
            }
            // A client that ended renamed it away, or one that writes it
            // afresh put another in its place, since it was opened.
            if (!NamesFile(m_folderFd, name, fd)) {
                close(fd);
                continue;
            }
            m_fd = fd;
            m_name = name;
            m_lines = 0;
            m_loaded = false;
            off_t size = held.st_size;
            char last = '\n';
            if (size > 0 && pread(fd, &last, 1, size - 1) == 1 && last != '\n') {
                // A line cut by a hard stop is dropped, so the next one
                // starts a line.
                std::string text;
                if (ReadAll(fd, text)) {
                    const size_t end = text.rfind('\n');
                    size = end == std::string::npos ? 0 : off_t(end + 1);
                    if (ftruncate(fd, size) != 0)
                        ZLOG(ERR, "[ov][COwnFileJournal]A cut line of the journal could not be dropped: %s%s",
                             m_folder.c_str(), name.c_str());
                }
            }
            if (size == 0) {
                if (!WriteAll(fd, std::string(kHeader) + "\n") || fdatasync(fd) != 0) {
                    Failed(name, "write", errno);
                    CloseFile();
                    return -1;
                }
                FlushFolder(m_folder);
            }
            return m_fd;
        }
    }
    Failed(kFileName, "every journal name is held by a running client", EBUSY);
    return -1;
}

bool COwnFileJournal::WritePending()
{
    return m_pending.empty() || Append(std::string(), false);
}

bool COwnFileJournal::Append(const std::string& lines, bool flush)
{
    const int fd = File();
    if (fd < 0)
        return false;
    std::string text;
    text.swap(m_pending);
    text += lines;
    const off_t end = lseek(fd, 0, SEEK_END);
    if (!WriteAll(fd, text)) {
        const int error = errno;
        const std::string name = m_name;
        // Half a line would make the whole journal unreadable: it is cut
        // off, or the file is opened again, which drops a cut last line.
        if (end < 0 || ftruncate(fd, end) != 0)
            CloseFile();
        Failed(name, "write", error);
        return false;
    }
    for (const char c : text)
        m_lines += c == '\n';
    if (flush) {
        if (fdatasync(fd) != 0) {
            Failed(m_name, "sync", errno);
            return false;
        }
        m_failing = false;
    }
    return true;
}

bool COwnFileJournal::Record(const Entry& entry)
{
    // Flushed: the file gets its first byte only after this.
    std::string line;
    AppendBeganLine(line, entry.path, KeptOf(entry));
    if (!Append(line, true))
        return false;
    m_open[entry.path] = KeptOf(entry);
    CompactIfLarge();
    return true;
}

bool COwnFileJournal::Begin(Kind kind, const std::string& path, time_t began)
{
    t_refusedByJournal = false;
    Entry entry;
    entry.kind = kind;
    entry.path = path;
    entry.began = began;
    std::string name;
    // Through links: the folder may be one the user linked in.
    const int folder = OpenFolderOf(path, name);
    if (folder < 0)
        return false;
    // O_EXCL: neither a file nor a symbolic link of that name is opened.
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        close(folder);
        errno = error;
        return false;
    }
    const bool known = IdentityOfOpen(fd, entry.identity) && IdentityOfFolder(folder, entry.folder);
    close(fd);
    if (!known) {
        close(folder);
        errno = EIO;
        return false;
    }
    return RecordMade(entry, folder, name);
}

bool COwnFileJournal::RefusedByJournal()
{
    return t_refusedByJournal;
}

bool COwnFileJournal::RecordMade(const Entry& entry, int folder, const std::string& name)
{
    bool recorded;
    int error;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        recorded = Record(entry);
        error = errno;
    }
    t_refusedByJournal = !recorded;
    if (!recorded) {
        // Made a moment ago and named nowhere: not kept, so its writer writes
        // nothing into it.
        FileIdentity now;
        if (IdentityAt(folder, name, now) && now == entry.identity)
            unlinkat(folder, name.c_str(), 0);
    }
    close(folder);
    errno = error;
    return recorded;
}

bool COwnFileJournal::Adopt(Kind kind, const std::string& path, time_t began, const FileIdentity& identity,
                            const FolderIdentity& folder)
{
    t_refusedByJournal = false;
    Entry entry;
    entry.kind = kind;
    entry.path = path;
    entry.identity = identity;
    entry.folder = folder;
    entry.began = began;
    std::string name;
    const int opened = OpenFolderOf(path, name);
    if (opened < 0)
        return false;
    FolderIdentity now;
    if (!IdentityOfFolder(opened, now) || now != folder) {
        close(opened);
        errno = ENOENT;
        return false;
    }
    return RecordMade(entry, opened, name);
}

bool COwnFileJournal::MoveLocked(const std::string& from, const std::string& to)
{
    File();
    auto found = m_open.find(from);
    if (found == m_open.end()) {
        errno = ENOENT;
        return false;
    }
    const std::string folder = FolderPart(to);
    if (FolderPart(from) != folder || to.size() <= folder.size()) {
        errno = EXDEV;
        return false;
    }
    const COwnFileLook look(EntryOf(found->first, found->second), false);
    if ((look.State() != OwnFileState::Ours && look.State() != OwnFileState::Busy) || !look.StillTheFile()) {
        errno = ENOENT;
        return false;
    }
    // On the disk before the rename: a stop between the two leaves a journal
    // that names both names, and the next start finds the file under
    // either. Not journaled, not moved.
    std::string line;
    AppendMoveLine(line, from, to);
    if (!Append(line, true))
        return false;
    if (!RenameNoReplaceAt(look.Folder(), look.Name(), to.substr(folder.size()))) {
        const int error = errno;
        // Still under its name: said with the next line written.
        AppendMoveLine(m_pending, to, from);
        errno = error;
        return false;
    }
    MoveEntry(m_open, from, to);
    CompactIfLarge();
    return true;
}

bool COwnFileJournal::Move(const std::string& from, const std::string& to)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return MoveLocked(from, to);
}

std::string COwnFileJournal::MoveToFreeName(const std::string& from, const std::string& stem,
                                            const std::string& extension)
{
    const auto taken = [](const std::string& path) {
        struct stat info {};
        return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
    };
    for (int n = 0; n < kFreeNameTries; ++n) {
        const std::string chosen = n == 0 ? stem : stem + "_" + std::to_string(n);
        if (taken(chosen + extension) || taken(chosen + kCoverExtension))
            continue;
        if (Move(from, chosen + extension))
            return chosen;
        if (errno != EEXIST)
            return std::string();
    }
    errno = EEXIST;
    return std::string();
}

void COwnFileJournal::EndLocked(Entries::iterator entry)
{
    if (m_mending > 0) {
        m_open.erase(entry);
        return;
    }
    // Written with the next line: lost to a stop, it only makes the next
    // start look at the file once more.
    m_pending += "E ";
    AppendEscaped(m_pending, entry->first);
    m_pending += '\n';
    m_open.erase(entry);
    if (m_pending.size() > kPendingLimit)
        WritePending();
    CompactIfLarge();
}

void COwnFileJournal::End(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    File();
    auto found = m_open.find(path);
    if (found != m_open.end())
        EndLocked(found);
}

bool COwnFileJournal::Unlink(const COwnFileLook& look)
{
    return (look.State() == OwnFileState::Ours || look.State() == OwnFileState::Busy) && look.StillTheFile()
        && unlinkat(look.Folder(), look.Name(), 0) == 0;
}

bool COwnFileJournal::Remove(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    File();
    auto found = m_open.find(path);
    if (found == m_open.end())
        return false;
    const COwnFileLook look(EntryOf(found->first, found->second), false);
    EndLocked(found);
    return Unlink(look);
}

bool COwnFileJournal::Remove(const COwnFileLook& look)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    File();
    auto found = m_open.find(look.Entry().path);
    if (found == m_open.end() || found->second.identity != look.Entry().identity)
        return false;
    EndLocked(found);
    return Unlink(look);
}

bool COwnFileJournal::Find(const std::string& path, Entry& entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    File();
    auto found = m_open.find(path);
    if (found == m_open.end())
        return false;
    entry = EntryOf(found->first, found->second);
    return true;
}

bool COwnFileJournal::Holds(const Entry& entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    File();
    auto found = m_open.find(entry.path);
    return found != m_open.end() && found->second.identity == entry.identity;
}

void COwnFileJournal::PutAside(int folder, const std::string& name)
{
    std::string aside = name + ".unreadable-" + std::to_string(long(time(nullptr)));
    for (int n = 1; renameat2(folder, name.c_str(), folder, aside.c_str(), RENAME_NOREPLACE) != 0; ++n) {
        if (errno != EEXIST || n > 100) {
            ZLOG(ERR, "[ov][COwnFileJournal]The unreadable journal could not be put aside: %s%s", m_folder.c_str(),
                 name.c_str());
            return;
        }
        aside = name + ".unreadable-" + std::to_string(long(time(nullptr))) + "-" + std::to_string(n);
    }
    ZLOG(ERR, "[ov][COwnFileJournal]The journal of the client's files cannot be read, nothing it names is mended; "
              "it is kept as %s%s", m_folder.c_str(), aside.c_str());
}

bool COwnFileJournal::ReadOwn(Entries& open, size_t& lines)
{
    std::string text;
    if (!ReadAll(m_fd, text) || !Parse(text, open, lines))
        return false;
    // What a cut last line began to say is dropped: the next line starts a
    // line of its own.
    if (!text.empty() && text.back() != '\n') {
        const size_t end = text.rfind('\n');
        const off_t kept = end == std::string::npos ? 0 : off_t(end + 1);
        if (ftruncate(m_fd, kept) != 0 || (kept == 0 && !WriteAll(m_fd, std::string(kHeader) + "\n")))
            ZLOG(ERR, "[ov][COwnFileJournal]A cut line of the journal could not be dropped: %s%s", m_folder.c_str(),
                 m_name.c_str());
        if (kept == 0)
            lines = 1;
    }
    return true;
}

void COwnFileJournal::TakeOverEnded()
{
    struct Taken {
        int fd;
        std::string name;
    };
    std::vector<Taken> taken;
    std::string lines;
    const Listing listed = ListNames(m_folderFd, [&](const char* found, uint64_t) {
        if (!IsJournalName(found) || m_name == found)
            return;
        const std::string name = found;
        const int fd = openat(m_folderFd, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return;
        // A running client's, or one that just went.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !NamesFile(m_folderFd, name, fd)) {
            close(fd);
            return;
        }
        std::string text;
        Entries theirs;
        size_t count = 0;
        if (!ReadAll(fd, text) || !Parse(text, theirs, count)) {
            PutAside(m_folderFd, name);
            close(fd);
            return;
        }
        for (auto& item : theirs) {
            if (m_open.count(item.first))
                continue;
            AppendEntryLines(lines, item.first, item.second);
            m_open.emplace(item.first, std::move(item.second));
        }
        taken.push_back({ fd, name });
    });
    const int unread = listed == Listing::InPart ? errno : 0;
    // What it did not give stays on the disk for a later start.
    if (unread != 0)
        ZLOG(ERR, "[ov][COwnFileJournal]The application directory cannot be read whole, the journals of clients that "
                  "ended are not all taken over now: %s (%s)",
             m_folder.c_str(), std::strerror(unread));
    // Named here first, then the journal that named them goes: a stop
    // between the two finds them twice, which comes to the same.
    const bool kept = lines.empty() || Append(lines, true);
    for (const Taken& journal : taken) {
        if (kept && NamesFile(m_folderFd, journal.name, journal.fd))
            unlinkat(m_folderFd, journal.name.c_str(), 0);
        close(journal.fd);
    }
    if (!taken.empty())
        FlushFolder(m_folder);
}

void COwnFileJournal::FollowMoves()
{
    const auto lies = [](const Entry& entry) {
        const COwnFileLook look(entry, false);
        return look.State() == OwnFileState::Ours || look.State() == OwnFileState::Busy;
    };
    std::vector<std::string> moved;
    for (const auto& entry : m_open) {
        if (!entry.second.former.empty())
            moved.push_back(entry.first);
    }
    for (const std::string& path : moved) {
        const auto found = m_open.find(path);
        Entry entry = EntryOf(found->first, found->second);
        if (lies(entry)) {
            found->second.former.clear();
            continue;
        }
        // Still under the name before, it is followed there; under neither
        // (a folder out of reach, say), the journal keeps both names and the
        // look at its entry tells.
        entry.path.swap(entry.former);
        if (m_open.count(entry.path) || !lies(entry))
            continue;
        MoveEntry(m_open, path, entry.path);
        AppendMoveLine(m_pending, path, entry.path);
    }
}

bool COwnFileJournal::Load(std::vector<Entry>& entries)
{
    entries.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (File() < 0 || !WritePending())
        return false;
    Entries open;
    size_t lines = 0;
    if (!ReadOwn(open, lines)) {
        // Kept for a look, and a new journal begun: nothing it names is
        // mended.
        PutAside(m_folderFd, m_name);
        CloseFile();
        m_open.clear();
        return false;
    }
    m_open = std::move(open);
    m_lines = lines;
    m_loaded = true;
    TakeOverEnded();
    FollowMoves();
    entries.reserve(m_open.size());
    for (const auto& entry : m_open)
        entries.push_back(EntryOf(entry.first, entry.second));
    return true;
}

COwnFileJournal::Mending::Mending(COwnFileJournal& journal)
    : m_journal(journal)
{
    std::lock_guard<std::mutex> lock(m_journal.m_mutex);
    ++m_journal.m_mending;
}

COwnFileJournal::Mending::~Mending()
{
    std::lock_guard<std::mutex> lock(m_journal.m_mutex);
    --m_journal.m_mending;
}

void COwnFileJournal::CompactIfLarge()
{
    if (m_mending == 0 && m_loaded && m_lines >= kCompactLines && m_lines / 4 > m_open.size() + 1)
        CompactLocked();
}

bool COwnFileJournal::CompactLocked()
{
    if (File() < 0)
        return false;
    if (!m_loaded) {
        // Every entry of the file first, not only this process's.
        Entries open;
        size_t lines = 0;
        if (!WritePending() || !ReadOwn(open, lines))
            return false;
        // The moves this process made are done: its file lies where it
        // knows it to be.
        for (auto& entry : open) {
            const auto known = m_open.find(entry.first);
            if (known != m_open.end() && known->second.identity == entry.second.identity)
                entry.second.former = known->second.former;
        }
        m_open = std::move(open);
        m_lines = lines;
        m_loaded = true;
    }
    // Nothing ended or moved since: the file holds just that.
    if (m_pending.empty() && m_lines == LinesOf(m_open))
        return true;
    std::string text = std::string(kHeader) + "\n";
    text.reserve(m_open.size() * 128);
    for (const auto& entry : m_open)
        AppendEntryLines(text, entry.first, entry.second);
    const std::string fresh = m_name + ".new";
    unlinkat(m_folderFd, fresh.c_str(), 0);
    const int fd = openat(m_folderFd, fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    // Locked before it takes the name, so that no start takes it for the
    // journal of a client that ended.
    const bool written = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 && WriteAll(fd, text) && fdatasync(fd) == 0
        && renameat(m_folderFd, fresh.c_str(), m_folderFd, m_name.c_str()) == 0;
    if (!written) {
        const int error = errno;
        if (fd >= 0)
            close(fd);
        unlinkat(m_folderFd, fresh.c_str(), 0);
        ZLOG(ERR, "[ov][COwnFileJournal]The journal of the client's files could not be written afresh: %s%s (%s)",
             m_folder.c_str(), m_name.c_str(), std::strerror(error));
        return false;
    }
    FlushFolder(m_folder);
    close(m_fd);
    m_fd = fd;
    m_pending.clear();
    m_lines = LinesOf(m_open);
    return true;
}

bool COwnFileJournal::Compact()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return CompactLocked();
}

void COwnFileJournal::Flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_fd >= 0)
        WritePending();
}

}  // namespace Zelvio
