#include "LocalStorage.h"

#include <simstream/SimStream.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Storix {

namespace {

thread_local uint32_t t_lastError = STORIX_NOERROR;

constexpr uint64_t kMegabyte = 1048576;
// With the volume's free space, it is looked at again after this much data.
constexpr uint64_t kCheckEvery = kMegabyte;
const char kExtension[] = ".mp4";

bool Refuse(uint32_t error)
{
    t_lastError = error;
    return false;
}

bool MakeDirs(const std::string& path)
{
    std::string partial;
    for (size_t at = 0; at <= path.size(); ++at) {
        if (at == path.size() || (path[at] == '/' && at > 0)) {
            partial = path.substr(0, at);
            if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool EndsWith(const std::string& text, const char* end)
{
    const size_t length = strlen(end);
    return text.size() > length && text.compare(text.size() - length, length, end) == 0;
}

uint64_t VolumeFree(const std::string& path)
{
    const int64_t simulated = SimSettings::FreeSpace();
    if (simulated >= 0)
        return uint64_t(simulated);
    struct statvfs volume;
    if (statvfs(path.c_str(), &volume) != 0)
        return 0;
    return uint64_t(volume.f_bavail) * volume.f_frsize;
}

bool WriteAll(int fd, const unsigned char* data, size_t length, int* error)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t n = write(fd, data + done, length - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

}  // namespace

LocalStorage::LocalStorage()
    : m_thread([this] { Deliver(); })
{
}

LocalStorage::~LocalStorage()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& entry : m_records)
            Finish(entry.second.get());
        m_records.clear();
    }
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stop = true;
    }
    m_queued.notify_all();
    m_thread.join();
}

void LocalStorage::InitStorage(const STORIX_INIT_PARAM* param)
{
    if (!param) {
        Refuse(STORIX_ERR_PARAMETER);
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_folders.clear();
    const STORIX_FOLDER_NODE* sentinel = param->folders;
    if (sentinel) {
        int32_t left = param->folderCount;
        for (const STORIX_FOLDER_NODE* node = sentinel->next; node && node != sentinel && left > 0;
             node = node->next, --left) {
            const std::string path(node->path, strnlen(node->path, sizeof node->path));
            if (!path.empty())
                m_folders.push_back(path);
        }
    }
    m_callback = param->callback;
    m_maxOpen = param->maxOpenFiles > 0 ? size_t(param->maxOpenFiles) : 64;
    m_splitSize = (param->splitMegabytes > 0 ? uint64_t(param->splitMegabytes) : 256) * kMegabyte;
    m_recycle = param->recycle == 1;
    m_keyFrameSplit = param->keyFrameSplit == 1;
    m_reserve = param->reserveMegabytes > 0 ? uint64_t(param->reserveMegabytes) * kMegabyte : 0;
    m_ready = true;
    t_lastError = STORIX_NOERROR;
}

bool LocalStorage::ValidName(const char* name)
{
    if (!name)
        return false;
    const size_t length = strnlen(name, STORIX_MAX_NAME);
    if (length == 0 || length >= STORIX_MAX_NAME)
        return false;
    const std::string text(name, length);
    // The name is a folder below the record folders and must stay there.
    return text != "." && text != ".." && text.find_first_of("/\\") == std::string::npos;
}

bool LocalStorage::OpenRecordFile(const char* name, void* user, const STORIX_RECORD_INFO* info)
{
    if (OpenRecord(name, user, info))
        return true;
    // Files deleted on the way are reported before the refusal.
    if (name)
        WaitDelivered(name);
    return false;
}

bool LocalStorage::OpenRecord(const char* name, void* user, const STORIX_RECORD_INFO*)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_ready || m_folders.empty())
        return Refuse(STORIX_ERR_NOT_INIT);
    if (!ValidName(name))
        return Refuse(STORIX_ERR_BAD_NAME);
    if (m_records.count(name))
        return Refuse(STORIX_ERR_IN_USE);
    if (m_records.size() >= m_maxOpen)
        return Refuse(STORIX_ERR_TOO_MANY);
    uint32_t error = STORIX_NOERROR;
    const std::string folder = ChooseFolder(name, &error);
    if (folder.empty())
        return Refuse(error);
    auto record = std::make_unique<Record>();
    record->name = name;
    record->user = user;
    record->folder = folder;
    if (!CreateFile(record.get()))
        return Refuse(STORIX_ERR_CREATE);
    m_records[name] = std::move(record);
    t_lastError = STORIX_NOERROR;
    return true;
}

std::string LocalStorage::ChooseFolder(const std::string& name, uint32_t* error)
{
    *error = STORIX_ERR_CREATE;
    for (const std::string& base : m_folders) {
        const std::string folder = Join(base, name);
        if (!MakeDirs(folder))
            continue;
        if (HasRoom(base, 0, name))
            return folder;
        *error = STORIX_ERR_DISK_FULL;
    }
    return std::string();
}

bool LocalStorage::HasRoom(const std::string& base, uint64_t bytes, const std::string& name)
{
    if (VolumeFree(base) >= m_reserve + bytes)
        return true;
    return m_recycle && MakeRoom(base, bytes, name);
}

bool LocalStorage::MakeRoom(const std::string& base, uint64_t bytes, const std::string& name)
{
    // Finished files of every key below the folder, oldest first; open ones stay.
    struct Candidate {
        time_t modified;
        std::string path;
        uint64_t size;
    };
    std::vector<Candidate> candidates;
    if (DIR* keys = opendir(base.c_str())) {
        while (dirent* key = readdir(keys)) {
            if (key->d_name[0] == '.')
                continue;
            const std::string folder = Join(base, key->d_name);
            DIR* files = opendir(folder.c_str());
            if (!files)
                continue;
            while (dirent* file = readdir(files)) {
                const std::string path = Join(folder, file->d_name);
                struct stat info;
                if (!EndsWith(file->d_name, kExtension) || lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                    continue;
                const bool open = std::any_of(m_records.begin(), m_records.end(),
                                              [&](const auto& entry) { return entry.second->path == path; });
                if (!open)
                    candidates.push_back({ info.st_mtime, path, uint64_t(info.st_size) });
            }
            closedir(files);
        }
        closedir(keys);
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.modified != b.modified ? a.modified < b.modified : a.path < b.path;
    });
    for (const Candidate& candidate : candidates) {
        if (unlink(candidate.path.c_str()) != 0)
            continue;
        SimSettings::AddFreeSpace(candidate.size);
        std::vector<unsigned char> data(candidate.path.begin(), candidate.path.end());
        data.push_back(0);
        // Tagged with the record that needed the room, so that its close
        // waits for it; the file was no recording of that record.
        Post(STORIX_MSG_FILE_DELETED, std::move(data), nullptr, name);
        if (VolumeFree(base) >= m_reserve + bytes)
            return true;
    }
    return false;
}

bool LocalStorage::CreateFile(Record* record)
{
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string file = record->name + "_" + stamp;
        if (attempt > 0)
            file += "_" + std::to_string(attempt);
        const std::string path = Join(record->folder, file + kExtension);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            record->fd = fd;
            record->path = path;
            record->size = 0;
            record->start = now;
            record->media = false;
            record->sinceCheck = kCheckEvery;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

std::vector<unsigned char> LocalStorage::FileMessage(const Record& record, int error) const
{
    std::vector<unsigned char> data(sizeof(STORIX_FILE_MESSAGE), 0);
    auto* message = reinterpret_cast<STORIX_FILE_MESSAGE*>(data.data());
    message->startTime = record.start;
    message->stopTime = time(nullptr);
    message->size = record.size;
    message->error = error;
    strncpy(message->path, record.path.c_str(), sizeof message->path - 1);
    return data;
}

void LocalStorage::Finish(Record* record)
{
    if (record->fd < 0)
        return;
    const bool closed = close(record->fd) == 0;
    record->fd = -1;
    if (!record->media) {
        // Nothing but a header: no recording to keep.
        unlink(record->path.c_str());
        return;
    }
    if (closed)
        Post(STORIX_MSG_FILE_FINISHED, FileMessage(*record, 0), record->user, record->name);
}

void LocalStorage::Fail(const std::string& name, int error)
{
    auto found = m_records.find(name);
    if (found == m_records.end())
        return;
    Record* record = found->second.get();
    close(record->fd);
    record->fd = -1;
    // What was written stays; a file without stream data is nothing.
    if (!record->media)
        unlink(record->path.c_str());
    Post(STORIX_MSG_DISK_FULL, FileMessage(*record, error), record->user, record->name);
    m_records.erase(found);
    t_lastError = STORIX_ERR_DISK_FULL;
}

bool LocalStorage::Write(Record* record, const unsigned char* data, uint32_t length)
{
    const std::string name = record->name;
    const bool simulated = SimSettings::FreeSpace() >= 0;
    if (simulated || record->sinceCheck + length > kCheckEvery) {
        const std::string base = record->folder.substr(0, record->folder.size() - name.size());
        if (!HasRoom(base, length, name)) {
            Fail(name, ENOSPC);
            return false;
        }
        record->sinceCheck = 0;
    }
    int error = SimSettings::TakeWriteFailure();
    if (error == 0 && !WriteAll(record->fd, data, length, &error))
        error = error ? error : EIO;
    if (error != 0) {
        Fail(name, error);
        return false;
    }
    record->size += length;
    record->sinceCheck += length;
    return true;
}

void LocalStorage::InputRecordData(const char* name, int32_t type, const unsigned char* data, uint32_t length,
                                   const STORIX_RECORD_INFO*)
{
    if (!name || !data || !length) {
        Refuse(STORIX_ERR_PARAMETER);
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_records.find(name);
    if (found == m_records.end()) {
        Refuse(STORIX_ERR_NOT_OPEN);
        return;
    }
    Record* record = found->second.get();
    if (type == 1) {
        const std::vector<unsigned char> header(data, data + length);
        if (record->size == 0) {
            if (Write(record, data, length))
                record->header = header;
            return;
        }
        if (header == record->header)
            return;
        record->header = header;
        if (!record->media) {
            // Only the old header so far: start the file again with the new one.
            if (ftruncate(record->fd, 0) == 0 && lseek(record->fd, 0, SEEK_SET) == 0) {
                record->size = 0;
                Write(record, data, length);
            }
            return;
        }
        // A new stream (another session, another picture size) gets a file of its own.
        Finish(record);
        if (!CreateFile(record)) {
            Fail(name, errno ? errno : EIO);
            return;
        }
        Write(record, data, length);
        return;
    }
    const uint64_t split = SimSettings::SplitSize() ? SimSettings::SplitSize() : m_splitSize;
    if (record->media && record->size >= split) {
        SimStream::Packet packet;
        const bool key = SimStream::ReadPacket(data, length, &packet) > 0 && packet.type == SimStream::PacketType::Key;
        if (key || !m_keyFrameSplit) {
            Finish(record);
            if (!CreateFile(record)) {
                Fail(name, errno ? errno : EIO);
                return;
            }
            if (!record->header.empty() && !Write(record, record->header.data(), uint32_t(record->header.size())))
                return;
        }
    }
    if (Write(record, data, length))
        record->media = true;
}

void LocalStorage::CloseRecordFile(const char* name, const STORIX_RECORD_INFO*)
{
    if (!name) {
        Refuse(STORIX_ERR_PARAMETER);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_records.find(name);
        if (found != m_records.end()) {
            Finish(found->second.get());
            m_records.erase(found);
        }
    }
    WaitDelivered(name);
}

uint32_t LocalStorage::GetStorageLastError()
{
    return t_lastError;
}

void LocalStorage::Post(uint32_t type, std::vector<unsigned char> data, void* user, const std::string& name)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back({ type, std::move(data), user, name });
    }
    m_queued.notify_one();
}

void LocalStorage::Deliver()
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        Message message = std::move(m_queue.front());
        m_queue.pop_front();
        m_delivering = message.name;
        m_busy = true;
        lock.unlock();
        STORIX_MSG_CALLBACK callback;
        {
            std::lock_guard<std::mutex> settings(m_mutex);
            callback = m_callback;
        }
        if (callback)
            callback(message.type, message.data.data(), uint32_t(message.data.size()), message.user);
        lock.lock();
        m_busy = false;
        m_delivering.clear();
        m_delivered.notify_all();
    }
}

void LocalStorage::WaitDelivered(const std::string& name)
{
    if (std::this_thread::get_id() == m_thread.get_id())
        return;
    std::unique_lock<std::mutex> lock(m_queueMutex);
    m_delivered.wait(lock, [&] {
        if (m_busy && m_delivering == name)
            return false;
        return std::none_of(m_queue.begin(), m_queue.end(), [&](const Message& message) { return message.name == name; });
    });
}

}  // namespace Storix
