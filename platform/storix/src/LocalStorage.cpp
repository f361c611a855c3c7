#include "LocalStorage.h"

#include <simstream/SimStream.h>

#include <fcntl.h>
#include <sys/file.h>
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
// What all files may hold while their message 2 waits for the message
// thread: past it a record fails, rather than the process run out of memory
// behind a callback that does not return.
constexpr uint64_t kHoldLimit = 64 * kMegabyte;
const char kExtension[] = ".mp4";

bool Refuse(uint32_t error)
{
    t_lastError = error;
    return false;
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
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

}  // namespace

LocalStorage::LocalStorage()
    : m_thread([this] { Deliver(); })
{
}

LocalStorage::~LocalStorage()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& entry : m_records) {
            if (entry.second->file)
                EndFile(std::move(entry.second->file));
        }
        m_records.clear();
    }
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stop = true;
    }
    m_queued.notify_all();
    // The thread delivers what waits, and so completes every pending file.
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
    // Each folder's index is read back and compacted now, as the process starts.
    for (const std::string& base : m_folders)
        IndexOf(base);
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
    // The name is a folder below the record folders and must stay there,
    // apart from the index's.
    return text != "." && text != ".." && text != FileIndex::kFolderName &&
           text.find_first_of("/\\") == std::string::npos;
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
    auto record = std::make_unique<Record>();
    record->name = name;
    record->serial = ++m_recordSerial;
    record->user = user;
    uint32_t error = STORIX_NOERROR;
    if (!ChooseFolder(record.get(), &error))
        return Refuse(error);
    // Refused as not created, whatever the system's reason.
    int reason = 0;
    record->file = CreateFile(record.get(), &reason);
    if (!record->file)
        return Refuse(STORIX_ERR_CREATE);
    m_records[name] = std::move(record);
    t_lastError = STORIX_NOERROR;
    return true;
}

FileIndex* LocalStorage::IndexOf(const std::string& base)
{
    std::unique_ptr<FileIndex>& index = m_indexes[base];
    if (!index)
        index = std::make_unique<FileIndex>(base);
    // Read once the folder is there.
    index->Load();
    return index.get();
}

bool LocalStorage::ChooseFolder(Record* record, uint32_t* error)
{
    *error = STORIX_ERR_CREATE;
    for (const std::string& base : m_folders) {
        const UniqueFd folder = OpenFolder(base, true);
        if (!folder.Valid())
            continue;
        FileIndex* index = IndexOf(base);
        // Without its index nothing the library writes there could be told
        // from the user's: the user's file in its place is left as it is.
        if (!FileIndex::NothingInTheWay(folder.Get())) {
            *error = STORIX_ERR_INDEX_TAKEN;
            continue;
        }
        auto key = std::make_shared<UniqueFd>(OpenSubfolder(folder.Get(), record->name, true, 0755));
        if (!key->Valid())
            continue;
        if (HasRoom(base, 0, record->name)) {
            record->base = base;
            record->index = index;
            record->folder = std::move(key);
            return true;
        }
        *error = STORIX_ERR_DISK_FULL;
    }
    return false;
}

bool LocalStorage::HasRoom(const std::string& base, uint64_t bytes, const std::string& name)
{
    if (VolumeFree(base) >= m_reserve + bytes)
        return true;
    return m_recycle && MakeRoom(base, bytes, name);
}

bool LocalStorage::MakeRoom(const std::string& base, uint64_t bytes, const std::string& name)
{
    auto index = m_indexes.find(base);
    if (index == m_indexes.end())
        return false;
    const UniqueFd folder = OpenFolder(base, false);
    if (!folder.Valid())
        return false;
    const uint64_t needed = m_reserve + bytes;
    const uint64_t free = VolumeFree(base);
    // Only what the index proves its own and its user was told of: a file
    // of any other making, one put in the place of the library's, or one
    // whose finish is still on its way to the user stays whatever its name.
    // Each is looked at once, through a descriptor kept until it is removed,
    // and counts for what deleting it gives back to the volume: its blocks,
    // nothing while any process holds it open (a player), nothing when it
    // has another name. None goes when all of them would not make room.
    struct Planned {
        FileIndex::Entry entry;
        std::shared_ptr<UniqueFd> keyFolder;  // the folder looked in, acted in
        std::string file;
        std::string path;
        UniqueFd held;
        uint64_t gives = 0;
        bool confirmed = false;
    };
    std::vector<Planned> plan;
    std::map<std::string, std::shared_ptr<UniqueFd>> keyFolders;
    const std::vector<FileIndex::Entry> candidates = index->second->RecyclableOldestFirst();
    size_t next = 0;
    uint64_t gives = 0;
    for (;;) {
        while (free + gives < needed && next < candidates.size()) {
            const FileIndex::Entry& entry = candidates[next++];
            const size_t slash = entry.path.find('/');
            if (slash == std::string::npos)
                continue;
            const std::string key = entry.path.substr(0, slash);
            const std::string file = entry.path.substr(slash + 1);
            std::shared_ptr<UniqueFd>& keyFolder = keyFolders[key];
            if (!keyFolder)
                keyFolder = std::make_shared<UniqueFd>(OpenSubfolder(folder.Get(), key, false, 0));
            if (!keyFolder->Valid())
                continue;
            UniqueFd held(openat(keyFolder->Get(), file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            if (!held.Valid()) {
                // Out of descriptors: no more can be looked at.
                if (errno == EMFILE || errno == ENFILE)
                    break;
                continue;
            }
            FileId now;
            if (!IdentifyFd(held.Get(), &now) || !FileIndex::Proves(entry, now) || now.links != 1 ||
                HeldOpenElsewhere(held.Get()) || now.blocks == 0)
                continue;
            Planned one;
            one.entry = entry;
            one.keyFolder = keyFolder;
            one.file = file;
            one.path = Join(Join(base, key), file);
            one.held = std::move(held);
            one.gives = now.blocks * 512;
            gives += one.gives;
            plan.push_back(std::move(one));
        }
        if (free + gives < needed)
            return false;
        // After the look, before the act: a file no more under its name, or
        // opened since, leaves the plan, and others must make up for it
        // before any goes.
        bool dropped = false;
        for (auto one = plan.begin(); one != plan.end();) {
            if (one->confirmed) {
                ++one;
                continue;
            }
            SimSettings::BeforeRemoval(one->path);
            if (StillNamed(one->keyFolder->Get(), one->file, one->held.Get(), true) &&
                !HeldOpenElsewhere(one->held.Get())) {
                one->confirmed = true;
                ++one;
            } else {
                gives -= one->gives;
                one = plan.erase(one);
                dropped = true;
            }
        }
        if (!dropped)
            break;
    }
    for (const Planned& one : plan) {
        // Only while the name is still the file held.
        if (!RemoveIfHeld(one.keyFolder->Get(), one.file, one.held.Get(), true))
            continue;
        index->second->Deleting(one.entry.path);
        SimSettings::AddFreeSpace(one.gives);
        std::vector<unsigned char> data(one.path.begin(), one.path.end());
        data.push_back(0);
        // Tagged with the record that needed the room, so that its close
        // waits for it; the file was no recording of that record.
        Post(STORIX_MSG_FILE_DELETED, std::move(data), nullptr, name);
    }
    return VolumeFree(base) >= needed;
}

bool LocalStorage::RemoveHeld(int folder, const std::string& name, int held, const std::string& path, bool soleName)
{
    SimSettings::BeforeRemoval(path);
    return RemoveIfHeld(folder, name, held, soleName);
}

std::unique_ptr<LocalStorage::File> LocalStorage::CreateFile(Record* record, int* error)
{
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    UniqueFd fd;
    std::string fileName;
    for (int attempt = 0; attempt < 1000 && !fd.Valid(); ++attempt) {
        fileName = record->name + "_" + stamp;
        if (attempt > 0)
            fileName += "_" + std::to_string(attempt);
        fileName += kExtension;
        // Never a file that was there, nor one through a link.
        fd.Reset(openat(record->folder->Get(), fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0644));
        if (!fd.Valid() && errno != EEXIST) {
            *error = errno;
            return nullptr;
        }
    }
    if (!fd.Valid()) {
        *error = EEXIST;
        return nullptr;
    }
    // Held while the file is written: a later start tells a file whose
    // writer stopped hard from one that is still being written.
    flock(fd.Get(), LOCK_EX | LOCK_NB);
    FileId id;
    uint64_t folderDevice = 0, folderInode = 0;
    const std::string relative = record->name + "/" + fileName;
    const std::string path = Join(Join(record->base, record->name), fileName);
    uint64_t line = 0;
    // The identities go with every message about the file: read here, from
    // the descriptors it was made through, not from its name later. The
    // line is flushed on the message thread, before the file's message 2: a
    // split does not wait for the disk.
    if (!IdentifyFd(fd.Get(), &id) || !IdentifyFolder(record->folder->Get(), &folderDevice, &folderInode) ||
        !record->index->Created(relative, id, now, &line)) {
        // Made by the library a moment ago and named nowhere: not kept.
        RemoveHeld(record->folder->Get(), fileName, fd.Get(), path);
        *error = EIO;
        return nullptr;
    }
    auto file = std::make_unique<File>();
    file->name = record->name;
    file->record = record->serial;
    file->user = record->user;
    file->index = record->index;
    file->folder = record->folder;
    file->fileName = fileName;
    file->path = path;
    file->fd = std::move(fd);
    file->made = id;
    file->folderDevice = folderDevice;
    file->folderInode = folderInode;
    file->start = now;
    file->serial = ++m_serial;
    file->line = line;
    record->sinceCheck = kCheckEvery;
    Post(STORIX_MSG_FILE_CREATED, FileMessage(*file, 0, 0), record->user, record->name, file->serial, record->index,
         line);
    return file;
}

std::vector<unsigned char> LocalStorage::FileMessage(const File& file, int64_t stopTime, int error)
{
    std::vector<unsigned char> data(sizeof(STORIX_FILE_MESSAGE), 0);
    auto* message = reinterpret_cast<STORIX_FILE_MESSAGE*>(data.data());
    message->startTime = file.start;
    message->stopTime = stopTime;
    message->size = file.size;
    message->error = error;
    message->fileDevice = file.made.device;
    message->fileInode = file.made.inode;
    message->bornSeconds = file.made.bornSeconds;
    message->bornNanoseconds = file.made.bornNanoseconds;
    message->folderDevice = file.folderDevice;
    message->folderInode = file.folderInode;
    strncpy(message->path, file.path.c_str(), sizeof message->path - 1);
    return data;
}

void LocalStorage::EndFile(std::unique_ptr<File> file)
{
    if (file->announced)
        Complete(file.get());
    else
        m_pending.push_back(std::move(file));
}

void LocalStorage::Complete(File* file)
{
    if (!file->held.empty()) {
        int error = 0;
        if (!WriteAll(file->fd.Get(), file->held.data(), file->held.size(), &error) && file->error == 0)
            file->error = error ? error : EIO;
        m_held -= file->held.size();
        std::vector<unsigned char>().swap(file->held);
    }
    FileId now;
    // What it holds, also of a block a failed write cut short.
    if (IdentifyFd(file->fd.Get(), &now))
        file->size = now.size;
    const std::string relative = file->name + "/" + file->fileName;
    if (!file->media) {
        // Nothing but a header: no recording to keep. Removed while it is
        // still held, and only while its name is still this file.
        RemoveHeld(file->folder->Get(), file->fileName, file->fd.Get(), file->path);
        file->index->Deleting(relative);
    }
    file->fd.Reset();
    const int64_t stopped = time(nullptr);
    if (file->media) {
        // Whatever ended it, a close, a split, a new stream or a failed
        // write, a file that holds stream data is finished and its user told
        // at once, before the failure that ended the record: the recycle
        // takes it only once that has been delivered.
        file->index->Finished(relative, now);
        Message finished;
        finished.type = STORIX_MSG_FILE_FINISHED;
        finished.data = FileMessage(*file, stopped, 0);
        finished.user = file->user;
        finished.name = file->name;
        finished.index = file->index;
        finished.finished = relative;
        finished.made = file->made;
        Post(std::move(finished));
    }
    if (file->error != 0)
        Post(STORIX_MSG_DISK_FULL, FileMessage(*file, stopped, file->error), file->user, file->name);
}

bool LocalStorage::Waiting(uint64_t serial) const
{
    if (std::any_of(m_pending.begin(), m_pending.end(),
                    [&](const std::unique_ptr<File>& file) { return file->serial == serial; }))
        return true;
    return std::any_of(m_records.begin(), m_records.end(), [&](const auto& entry) {
        return entry.second->file && entry.second->file->serial == serial;
    });
}

void LocalStorage::Discard(File* file)
{
    m_held -= file->held.size();
    std::vector<unsigned char>().swap(file->held);
    RemoveHeld(file->folder->Get(), file->fileName, file->fd.Get(), file->path);
    file->index->Deleting(file->name + "/" + file->fileName);
    file->fd.Reset();
}

void LocalStorage::Refused(uint64_t serial, int error)
{
    std::unique_ptr<File> refused;
    auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                [&](const std::unique_ptr<File>& file) { return file->serial == serial; });
    if (pending != m_pending.end()) {
        refused = std::move(*pending);
        m_pending.erase(pending);
    } else {
        for (auto& entry : m_records) {
            if (entry.second->file && entry.second->file->serial == serial)
                refused = std::move(entry.second->file);
        }
    }
    if (!refused)
        return;
    Discard(refused.get());
    // The files its record began after it wait for their own message 2 and
    // hold nothing written: the record ends here.
    for (auto later = m_pending.begin(); later != m_pending.end();) {
        if ((*later)->record == refused->record) {
            Discard(later->get());
            later = m_pending.erase(later);
        } else {
            ++later;
        }
    }
    for (auto entry = m_records.begin(); entry != m_records.end(); ++entry) {
        if (entry->second->serial != refused->record)
            continue;
        if (entry->second->file)
            Discard(entry->second->file.get());
        m_records.erase(entry);
        break;
    }
    refused->size = 0;
    Post(STORIX_MSG_DISK_FULL, FileMessage(*refused, time(nullptr), error), refused->user, refused->name);
}

void LocalStorage::Announced(const std::string& name, uint64_t serial)
{
    auto found = m_records.find(name);
    if (found != m_records.end() && found->second->file && found->second->file->serial == serial) {
        Record* record = found->second.get();
        File* file = record->file.get();
        file->announced = true;
        if (file->held.empty())
            return;
        std::vector<unsigned char> held;
        held.swap(file->held);
        m_held -= held.size();
        int error = 0;
        if (!WriteAll(file->fd.Get(), held.data(), held.size(), &error))
            Fail(record, error ? error : EIO);
        return;
    }
    auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                [&](const std::unique_ptr<File>& file) { return file->serial == serial; });
    if (pending == m_pending.end())
        return;
    std::unique_ptr<File> file = std::move(*pending);
    m_pending.erase(pending);
    file->announced = true;
    Complete(file.get());
}

bool LocalStorage::Take(Record* record, const unsigned char* data, uint32_t length)
{
    File* file = record->file.get();
    const bool simulated = SimSettings::FreeSpace() >= 0;
    if (simulated || record->sinceCheck + length > kCheckEvery) {
        if (!HasRoom(record->base, length, record->name)) {
            Fail(record, ENOSPC);
            return false;
        }
        record->sinceCheck = 0;
    }
    int error = SimSettings::TakeWriteFailure();
    if (error == 0) {
        if (file->announced) {
            if (!WriteAll(file->fd.Get(), data, length, &error))
                error = error ? error : EIO;
        } else if (m_held + length > kHoldLimit) {
            error = ENOBUFS;
        } else {
            // Not a byte into the file before its user knows of it.
            file->held.insert(file->held.end(), data, data + length);
            m_held += length;
        }
    }
    if (error != 0) {
        Fail(record, error);
        return false;
    }
    file->size += length;
    record->sinceCheck += length;
    return true;
}

bool LocalStorage::Rewind(File* file)
{
    if (file->announced) {
        if (ftruncate(file->fd.Get(), 0) != 0 || lseek(file->fd.Get(), 0, SEEK_SET) != 0)
            return false;
    } else {
        m_held -= file->held.size();
        file->held.clear();
    }
    file->size = 0;
    return true;
}

bool LocalStorage::Split(Record* record)
{
    EndFile(std::move(record->file));
    int error = 0;
    record->file = CreateFile(record, &error);
    if (!record->file) {
        Fail(record, error ? error : EIO);
        return false;
    }
    return true;
}

void LocalStorage::Fail(Record* record, int error)
{
    const std::string name = record->name;
    if (record->file) {
        // What was taken stays; a file without stream data is nothing.
        record->file->error = error;
        EndFile(std::move(record->file));
    } else {
        // No next file could be made: the failure names none.
        File none;
        none.start = time(nullptr);
        Post(STORIX_MSG_DISK_FULL, FileMessage(none, none.start, error), record->user, name);
    }
    m_records.erase(name);
    t_lastError = STORIX_ERR_DISK_FULL;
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
        if (record->file->size == 0) {
            if (Take(record, data, length))
                record->header = header;
            return;
        }
        if (header == record->header)
            return;
        record->header = header;
        if (!record->file->media) {
            // Only the old header so far: start the file again with the new one.
            if (Rewind(record->file.get()))
                Take(record, data, length);
            return;
        }
        // A new stream (another session, another picture size) gets a file of its own.
        if (Split(record))
            Take(record, data, length);
        return;
    }
    const uint64_t split = SimSettings::SplitSize() ? SimSettings::SplitSize() : m_splitSize;
    if (record->file->media && record->file->size >= split) {
        SimStream::Packet packet;
        const bool key = SimStream::ReadPacket(data, length, &packet) > 0 && packet.type == SimStream::PacketType::Key;
        if (key || !m_keyFrameSplit) {
            if (!Split(record))
                return;
            if (!record->header.empty() && !Take(record, record->header.data(), uint32_t(record->header.size())))
                return;
        }
    }
    if (Take(record, data, length))
        record->file->media = true;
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
            if (found->second->file)
                EndFile(std::move(found->second->file));
            m_records.erase(found);
        }
    }
    // Also the file whose message 2 still waits: it is completed, and
    // reported, once that is delivered.
    WaitDelivered(name);
}

uint32_t LocalStorage::GetStorageLastError()
{
    return t_lastError;
}

void LocalStorage::Post(uint32_t type, std::vector<unsigned char> data, void* user, const std::string& name,
                        uint64_t serial, FileIndex* index, uint64_t line)
{
    Message message;
    message.type = type;
    message.data = std::move(data);
    message.user = user;
    message.name = name;
    message.serial = serial;
    message.index = index;
    message.line = line;
    Post(std::move(message));
}

void LocalStorage::Post(Message message)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back(std::move(message));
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
        const bool created = message.type == STORIX_MSG_FILE_CREATED;
        // A new file's index line on the disk before its user hears of it,
        // flushed here rather than on the writer's call; one flush covers
        // every line appended before it.
        int failure = created && message.index ? message.index->Sync(message.line) : 0;
        STORIX_MSG_CALLBACK callback;
        bool deliver = true;
        {
            std::lock_guard<std::mutex> settings(m_mutex);
            callback = m_callback;
            // Gone with its record, which ended at a file before it.
            if (created)
                deliver = failure == 0 && Waiting(message.serial);
        }
        if (created && deliver) {
            const auto* file = reinterpret_cast<const STORIX_FILE_MESSAGE*>(message.data.data());
            SimSettings::BeforeAnnouncement(file->path);
        }
        int32_t answer = 1;
        if (deliver && callback)
            answer = callback(message.type, message.data.data(), uint32_t(message.data.size()), message.user);
        if (message.type == STORIX_MSG_FILE_FINISHED && message.index) {
            // Its user knows of it now: from here on the recycle may take it.
            std::lock_guard<std::mutex> records(m_mutex);
            message.index->Delivered(message.finished, message.made);
        }
        if (created) {
            if (deliver && answer == 0) {
                const auto* refusal = reinterpret_cast<const STORIX_FILE_MESSAGE*>(message.data.data());
                failure = refusal->error > 0 ? refusal->error : EIO;
            }
            // Still busy with the record: a close waiting for it also waits
            // for what this posts.
            std::lock_guard<std::mutex> records(m_mutex);
            if (failure != 0)
                Refused(message.serial, failure);
            else if (deliver)
                Announced(message.name, message.serial);
        }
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
