#include "DBToolArchive.h"

#include "DBToolExit.h"
#include "DBToolFiles.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string OpenError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// The parts of an entry name; false for a name that could leave the folder.
bool SplitEntryName(const std::string& name, std::vector<std::string>& parts)
{
    parts.clear();
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find('\0') != std::string::npos)
        return false;
    if (name.size() > 1 && name[1] == ':') // a drive letter
        return false;
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (part == "..")
                return false;
            if (!part.empty() && part != ".")
                parts.push_back(part);
            part.clear();
        } else {
            part += name[i];
        }
    }
    return true;
}

bool IsLink(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return true; // unknown: refused
    if (system != ZIP_OPSYS_UNIX)
        return false;
    const unsigned mode = attributes >> 16;
    return (mode & S_IFMT) == S_IFLNK;
}

// The files and folders one extraction made, removed again, last first,
// unless the extraction completes.
class ExtractionTrail {
public:
    ExtractionTrail() = default;
    ExtractionTrail(const ExtractionTrail&) = delete;
    ExtractionTrail& operator=(const ExtractionTrail&) = delete;
    ~ExtractionTrail()
    {
        if (m_kept)
            return;
        for (auto made = m_made.rbegin(); made != m_made.rend(); ++made)
            std::remove(made->c_str());
    }

    // A folder that exists already is used, never removed.
    bool MakeFolder(const std::string& path)
    {
        if (mkdir(path.c_str(), 0700) == 0) {
            m_made.push_back(path);
            return true;
        }
        struct stat info;
        return errno == EEXIST && lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    void AddFile(const std::string& path) { m_made.push_back(path); }
    void Keep() { m_kept = true; }

private:
    std::vector<std::string> m_made;
    bool m_kept = false;
};

bool WriteAll(int out, const char* data, size_t size)
{
    for (size_t done = 0; done < size;) {
        ssize_t written = write(out, data + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

int TooLarge(const std::string& archive, const char* entry, uint64_t limit, std::string& error)
{
    error = archive + ": " + (entry ? entry : "?") + " unpacks to more than the limit of "
        + std::to_string(limit / kMebibyte) + " MiB (" + kUnpackLimitSetting + ")";
    return kExitArchive;
}

int TooDense(const std::string& archive, const char* entry, std::string& error)
{
    error = archive + ": " + (entry ? entry : "?") + " expands more than " + std::to_string(kMaxExpansionRatio)
        + " times its stored size";
    return kExitArchive;
}

// What an entry stored in so many bytes may unpack to; no cap when the
// archive does not say.
uint64_t ExpansionCap(const zip_stat_t& info)
{
    if (!(info.valid & ZIP_STAT_COMP_SIZE))
        return UINT64_MAX;
    const uint64_t stored = std::min<uint64_t>(info.comp_size, UINT64_MAX / kMaxExpansionRatio);
    return std::max(stored * kMaxExpansionRatio, kExpansionFloorBytes);
}

} // namespace

bool ReadUnpackLimit(uint64_t& bytes, std::string& error)
{
    bytes = kDefaultUnpackLimitMiB * kMebibyte;
    const char* setting = std::getenv(kUnpackLimitSetting);
    if (!setting)
        return true;
    const std::string text = setting;
    uint64_t mebibytes = 0;
    bool ok = !text.empty() && text.size() <= 8;
    for (size_t i = 0; ok && i < text.size(); ++i) {
        ok = text[i] >= '0' && text[i] <= '9';
        mebibytes = mebibytes * 10 + uint64_t(text[i] - '0');
    }
    if (!ok || mebibytes < 1 || mebibytes > kMaxUnpackLimitMiB) {
        error = std::string(kUnpackLimitSetting) + " must be a number of MiB from 1 to "
            + std::to_string(kMaxUnpackLimitMiB) + ", not '" + text + "'";
        return false;
    }
    bytes = mebibytes * kMebibyte;
    return true;
}

int CompressFiles(const std::vector<std::string>& files, const std::string& archive, std::string& error)
{
    // The archive replaces its file once written, and an entry of a name
    // taken replaces the earlier one: either would lose a file named.
    for (size_t i = 0; i < files.size(); ++i) {
        if (SameFile(files[i], archive)) {
            error = files[i] + " is the archive itself";
            return kExitUsage;
        }
        for (size_t j = 0; j < i; ++j) {
            if (BaseName(files[j]) == BaseName(files[i])) {
                error = files[j] + " and " + files[i] + " have one name in the archive";
                return kExitUsage;
            }
        }
    }
    int code = 0;
    ArchivePtr zip(zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!zip) {
        error = archive + ": " + OpenError(code);
        return kExitArchive;
    }
    for (const std::string& file : files) {
        if (!IsRegularFile(file)) {
            error = file + ": no such file";
            return kExitArchive;
        }
        zip_source_t* source = zip_source_file(zip.get(), file.c_str(), 0, -1);
        if (!source
            || zip_file_add(zip.get(), BaseName(file).c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                < 0) {
            if (source)
                zip_source_free(source);
            error = file + ": " + zip_strerror(zip.get());
            return kExitArchive;
        }
    }
    if (zip_close(zip.get()) != 0) {
        error = archive + ": " + zip_strerror(zip.get());
        return kExitArchive;
    }
    zip.release();
    chmod(archive.c_str(), 0600);
    return kExitSuccess;
}

int DecompressArchive(
    const std::string& archive, const std::string& folder, uint64_t limit, std::string& error)
{
    int code = 0;
    ArchivePtr zip(zip_open(archive.c_str(), ZIP_RDONLY, &code));
    if (!zip) {
        error = archive + ": " + OpenError(code);
        return kExitArchive;
    }
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0 || uint64_t(count) > kMaxArchiveEntries) {
        error = archive + ": holds more than " + std::to_string(kMaxArchiveEntries) + " entries";
        return kExitArchive;
    }
    std::vector<std::vector<std::string>> names(static_cast<size_t>(count));
    std::vector<bool> folders(names.size());
    std::vector<uint64_t> caps(names.size(), UINT64_MAX);
    // Every entry is checked before the first byte is written, its declared
    // size too; what it really unpacks to is counted while it is written.
    uint64_t declared = 0;
    for (zip_uint64_t i = 0; i < names.size(); ++i) {
        const char* name = zip_get_name(zip.get(), i, 0);
        if (!name || !SplitEntryName(name, names[i]) || names[i].empty() || IsLink(zip.get(), i)) {
            error = archive + ": refused entry " + (name ? name : "?");
            return kExitArchive;
        }
        const size_t length = std::strlen(name);
        folders[i] = name[length - 1] == '/' || name[length - 1] == '\\';
        zip_stat_t info;
        if (zip_stat_index(zip.get(), i, 0, &info) == 0) {
            caps[i] = ExpansionCap(info);
            if (info.valid & ZIP_STAT_SIZE) {
                if (info.size > caps[i])
                    return TooDense(archive, name, error);
                declared += std::min<uint64_t>(info.size, limit + 1); // cannot overflow
                if (declared > limit)
                    return TooLarge(archive, name, limit, error);
            }
        }
    }
    ExtractionTrail trail;
    if (!trail.MakeFolder(folder)) {
        error = folder + ": " + std::strerror(errno);
        return kExitArchive;
    }
    uint64_t total = 0;
    for (zip_uint64_t i = 0; i < names.size(); ++i) {
        std::string path = folder;
        for (size_t p = 0; p < names[i].size(); ++p) {
            path += (path.empty() || path.back() == '/' ? "" : "/") + names[i][p];
            const bool last = p + 1 == names[i].size();
            if (!last || folders[i]) {
                if (!trail.MakeFolder(path)) {
                    error = path + ": " + std::strerror(errno);
                    return kExitArchive;
                }
            }
        }
        if (folders[i])
            continue;
        zip_file_t* entry = zip_fopen_index(zip.get(), i, 0);
        if (!entry) {
            error = path + ": " + zip_strerror(zip.get());
            return kExitArchive;
        }
        int out = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out >= 0)
            trail.AddFile(path);
        bool ok = out >= 0;
        bool tooLarge = false;
        bool tooDense = false;
        uint64_t written = 0;
        char buffer[65536];
        zip_int64_t n = 0;
        while (ok && (n = zip_fread(entry, buffer, sizeof buffer)) > 0) {
            total += uint64_t(n);
            written += uint64_t(n);
            tooLarge = total > limit;
            tooDense = written > caps[i];
            if (tooLarge || tooDense)
                break;
            ok = WriteAll(out, buffer, size_t(n));
        }
        ok = ok && !tooLarge && !tooDense && n == 0;
        zip_fclose(entry);
        if (out >= 0 && close(out) != 0)
            ok = false;
        if (tooLarge)
            return TooLarge(archive, zip_get_name(zip.get(), i, 0), limit, error);
        if (tooDense)
            return TooDense(archive, zip_get_name(zip.get(), i, 0), error);
        if (!ok) {
            error = path + ": cannot be written";
            return kExitArchive;
        }
    }
    trail.Keep();
    return kExitSuccess;
}
