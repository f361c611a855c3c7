#include "COwnFileJournal.h"

#include "Log/LogService.h"
#include "Public/StringResource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Zelvio {

namespace {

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

// A path in a line: every byte that would end a field or a line, and the
// escape itself, as %XX.
std::string Escaped(const std::string& path)
{
    std::string text;
    text.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || byte == '%') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            text += code;
        } else {
            text += c;
        }
    }
    return text;
}

bool Unescaped(const std::string& text, std::string& path)
{
    path.clear();
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            path += text[at];
            continue;
        }
        if (at + 2 >= text.size() || !isxdigit(static_cast<unsigned char>(text[at + 1]))
            || !isxdigit(static_cast<unsigned char>(text[at + 2])))
            return false;
        path += char(std::strtoul(text.substr(at + 1, 2).c_str(), nullptr, 16));
        at += 2;
    }
    return !path.empty() && path.find('\0') == std::string::npos;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t at = 0;
    while (at <= line.size()) {
        const size_t end = line.find(' ', at);
        fields.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return fields;
}

template <class Number>
bool ParseNumber(const std::string& text, Number& value)
{
    if (text.empty() || (text[0] != '-' && !isdigit(static_cast<unsigned char>(text[0]))))
        return false;
    errno = 0;
    char* end = nullptr;
    if (text[0] == '-') {
        const long long parsed = std::strtoll(text.c_str(), &end, 10);
        value = Number(parsed);
    } else {
        const unsigned long long parsed = std::strtoull(text.c_str(), &end, 10);
        value = Number(parsed);
    }
    return errno == 0 && end && *end == '\0';
}

bool IsKind(char c)
{
    for (const COwnFileJournal::Kind kind :
         {COwnFileJournal::Kind::Download, COwnFileJournal::Kind::Clip, COwnFileJournal::Kind::Recording,
          COwnFileJournal::Kind::Cover, COwnFileJournal::Kind::Snapshot}) {
        if (c == char(kind))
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
    text.clear();
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd, buffer, sizeof buffer, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        text.append(buffer, size_t(n));
        at += n;
    }
}

// A new entry of the folder reaches the disk with it.
void FlushFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Renames without replacing: where the file system cannot, a hard link to the
// new name, which fails just as well when the name is taken.
bool RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    if (link(from.c_str(), to.c_str()) != 0)
        return false;
    if (unlink(from.c_str()) != 0) {
        const int error = errno;
        unlink(to.c_str());
        errno = error;
        return false;
    }
    return true;
}

// The open entry of from, now at to; false when from names none.
bool MoveEntry(std::map<std::string, COwnFileJournal::Entry>& open, const std::string& from, const std::string& to)
{
    auto found = open.find(from);
    if (found == open.end())
        return false;
    COwnFileJournal::Entry entry = found->second;
    open.erase(found);
    entry.path = to;
    open[to] = entry;
    return true;
}

}  // namespace

bool IdentityOf(const std::string& path, FileIdentity& identity, uint64_t* size, int64_t* modifiedNanoseconds)
{
    return IdentityAt(AT_FDCWD, path, identity, size, modifiedNanoseconds);
}

bool IdentityAt(int folder, const std::string& name, FileIdentity& identity, uint64_t* size,
                int64_t* modifiedNanoseconds)
{
    struct statx info {};
    if (statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, kIdentityMask, &info) != 0)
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

COwnFileJournal& COwnFileJournal::Instance()
{
    static COwnFileJournal* journal = new COwnFileJournal;
    return *journal;
}

void COwnFileJournal::CloseFile()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

int COwnFileJournal::File()
{
    const std::string& folder = g_struStrResource.strAppDir;
    const std::string path = folder.empty() ? std::string() : folder + kFileName;
    if (path == m_path && m_fd >= 0)
        return m_fd;
    if (path != m_path) {
        // Another application directory (a test's): its journal is another.
        CloseFile();
        m_open.clear();
        m_path = path;
    }
    if (path.empty())
        return -1;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ZLOG(ERR, "[ov][COwnFileJournal]The journal of the client's files cannot be written: %s (%s)", path.c_str(),
             std::strerror(errno));
        if (fd >= 0)
            close(fd);
        return -1;
    }
    off_t size = info.st_size;
    char last = '\n';
    if (size > 0 && pread(fd, &last, 1, size - 1) == 1 && last != '\n') {
        // A line cut by a hard stop is dropped, so the next one starts a line.
        std::string text;
        if (!ReadAll(fd, text)) {
            close(fd);
            return -1;
        }
        const size_t end = text.rfind('\n');
        size = end == std::string::npos ? 0 : off_t(end + 1);
        if (ftruncate(fd, size) != 0)
            ZLOG(ERR, "[ov][COwnFileJournal]A cut line of the journal could not be dropped: %s", path.c_str());
    }
    if (size == 0) {
        if (!WriteAll(fd, std::string(kHeader) + "\n") || fdatasync(fd) != 0) {
            close(fd);
            return -1;
        }
        FlushFolderOf(path);
    }
    m_fd = fd;
    return m_fd;
}

bool COwnFileJournal::Append(const std::string& line, bool flush)
{
    const int fd = File();
    if (fd < 0)
        return false;
    if (!WriteAll(fd, line + "\n") || (flush && fdatasync(fd) != 0)) {
        ZLOG(ERR, "[ov][COwnFileJournal]The journal of the client's files cannot be written: %s (%s)",
             m_path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

std::string COwnFileJournal::BeganLine(const Entry& entry)
{
    char fields[160];
    std::snprintf(fields, sizeof fields, "B %c %" PRIu64 " %" PRIu64 " %" PRId64 " %" PRIu32 " %" PRId64 " ",
                  char(entry.kind), entry.identity.device, entry.identity.inode, entry.identity.bornSeconds,
                  entry.identity.bornNanoseconds, int64_t(entry.began));
    return fields + Escaped(entry.path);
}

bool COwnFileJournal::Record(const Entry& entry)
{
    // Flushed: the file gets its first byte only after this.
    const bool written = Append(BeganLine(entry), true);
    m_open[entry.path] = entry;
    return written;
}

bool COwnFileJournal::Begin(Kind kind, const std::string& path, time_t began)
{
    // O_EXCL: neither a file nor a symbolic link of that name is opened.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    Entry entry;
    entry.kind = kind;
    entry.path = path;
    entry.began = began;
    struct statx info {};
    const bool known = statx(fd, "", AT_EMPTY_PATH, kIdentityMask, &info) == 0 && IdentityOfStat(info, entry.identity);
    close(fd);
    if (!known)
        return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    Record(entry);
    return true;
}

bool COwnFileJournal::Adopt(Kind kind, const std::string& path, time_t began)
{
    Entry entry;
    entry.kind = kind;
    entry.path = path;
    entry.began = began;
    if (!IdentityOf(path, entry.identity))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    Record(entry);
    return true;
}

bool COwnFileJournal::Move(const std::string& from, const std::string& to)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!RenameNoReplace(from, to))
        return false;
    if (MoveEntry(m_open, from, to)) {
        const int error = errno;
        Append("M " + Escaped(from) + " " + Escaped(to), false);
        errno = error;
    }
    return true;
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

void COwnFileJournal::End(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    File();
    auto found = m_open.find(path);
    if (found == m_open.end())
        return;
    m_open.erase(found);
    Append("E " + Escaped(path), false);
}

bool COwnFileJournal::Remove(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    File();
    auto found = m_open.find(path);
    if (found == m_open.end())
        return false;
    FileIdentity now;
    const bool same = IdentityOf(path, now) && now == found->second.identity;
    m_open.erase(found);
    // Ended first: a stop between the two leaves a file the start leaves be,
    // never an entry naming whatever comes to that path next.
    Append("E " + Escaped(path), false);
    return same && unlink(path.c_str()) == 0;
}

bool COwnFileJournal::Find(const std::string& path, Entry& entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    File();
    auto found = m_open.find(path);
    if (found == m_open.end())
        return false;
    entry = found->second;
    return true;
}

bool COwnFileJournal::Parse(const std::string& text, std::map<std::string, Entry>& open)
{
    open.clear();
    size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        // The last line, cut by a hard stop: never flushed, so nothing of
        // what it names was written yet.
        if (end == std::string::npos)
            break;
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.size() > kLineLimit)
            return false;
        if (first) {
            if (line != kHeader)
                return false;
            first = false;
            continue;
        }
        const std::vector<std::string> fields = Fields(line);
        const std::string& op = fields[0];
        if (op == "B" && fields.size() == 8) {
            Entry entry;
            if (fields[1].size() != 1 || !IsKind(fields[1][0]) || !ParseNumber(fields[2], entry.identity.device)
                || !ParseNumber(fields[3], entry.identity.inode) || !ParseNumber(fields[4], entry.identity.bornSeconds)
                || !ParseNumber(fields[5], entry.identity.bornNanoseconds) || !ParseNumber(fields[6], entry.began)
                || !Unescaped(fields[7], entry.path))
                return false;
            entry.kind = Kind(fields[1][0]);
            open[entry.path] = entry;
        } else if (op == "M" && fields.size() == 3) {
            std::string from, to;
            if (!Unescaped(fields[1], from) || !Unescaped(fields[2], to))
                return false;
            MoveEntry(open, from, to);
        } else if (op == "E" && fields.size() == 2) {
            std::string path;
            if (!Unescaped(fields[1], path))
                return false;
            open.erase(path);
        } else {
            return false;
        }
    }
    // Not even the header: a journal never written to.
    return !first || text.find('\n') == std::string::npos;
}

bool COwnFileJournal::Load(std::vector<Entry>& entries)
{
    entries.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    const int fd = File();
    std::string text;
    std::map<std::string, Entry> open;
    if (fd >= 0 && ReadAll(fd, text) && Parse(text, open)) {
        // What a cut last line began to say is dropped: the next line starts
        // a line of its own.
        if (!text.empty() && text.back() != '\n') {
            const size_t end = text.rfind('\n');
            const off_t kept = end == std::string::npos ? 0 : off_t(end + 1);
            if (ftruncate(fd, kept) != 0 || (kept == 0 && !WriteAll(fd, std::string(kHeader) + "\n")))
                ZLOG(ERR, "[ov][COwnFileJournal]A cut line of the journal could not be dropped: %s", m_path.c_str());
        }
        m_open = std::move(open);
        for (const auto& entry : m_open)
            entries.push_back(entry.second);
        return true;
    }
    m_open.clear();
    if (m_path.empty())
        return false;
    // Kept for a look, and a new journal begun: nothing it names is mended.
    CloseFile();
    const std::string aside = m_path + ".unreadable-" + std::to_string(long(time(nullptr)));
    ZLOG(ERR, "[ov][COwnFileJournal]The journal of the client's files cannot be read, nothing it names is mended; "
              "it is kept as %s", aside.c_str());
    if (std::rename(m_path.c_str(), aside.c_str()) != 0)
        ZLOG(ERR, "[ov][COwnFileJournal]The unreadable journal could not be put aside: %s", m_path.c_str());
    return false;
}

bool COwnFileJournal::Compact()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int current = File();
    if (current < 0)
        return false;
    std::string text = std::string(kHeader) + "\n";
    for (const auto& entry : m_open)
        text += BeganLine(entry.second) + "\n";
    // Nothing ended or moved since: every start would otherwise write and
    // flush the same lines again.
    struct stat info {};
    if (fstat(current, &info) == 0 && off_t(text.size()) == info.st_size)
        return true;
    const std::string fresh = m_path + ".new";
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    const bool written = fd >= 0 && WriteAll(fd, text) && fdatasync(fd) == 0;
    if (fd >= 0)
        close(fd);
    if (!written || std::rename(fresh.c_str(), m_path.c_str()) != 0) {
        ZLOG(ERR, "[ov][COwnFileJournal]The journal of the client's files could not be written afresh: %s",
             m_path.c_str());
        unlink(fresh.c_str());
        return false;
    }
    FlushFolderOf(m_path);
    // The appends go on in the new file.
    CloseFile();
    return true;
}

}  // namespace Zelvio
