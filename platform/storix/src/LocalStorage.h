// The library object: records, their files and the message thread.
#pragma once

#include "FileIndex.h"
#include "FileSystem.h"
#include "SimSettings.h"
#include "storix/Storix.h"

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Storix {

class LocalStorage : public ILocalStorage {
public:
    LocalStorage();
    ~LocalStorage() override;

    void InitStorage(const STORIX_INIT_PARAM* param) override;
    bool OpenRecordFile(const char* name, void* user, const STORIX_RECORD_INFO* info) override;
    void CloseRecordFile(const char* name, const STORIX_RECORD_INFO* info) override;
    void InputRecordData(const char* name, int32_t type, const unsigned char* data, uint32_t length,
                         const STORIX_RECORD_INFO* info) override;
    uint32_t GetStorageLastError() override;

private:
    // One file of a record, from its creation until it is closed. Until its
    // message 2 has been delivered, what it is given is held in memory.
    struct File {
        std::string name;  // the record's
        uint64_t record = 0;  // the record's serial
        void* user = nullptr;
        FileIndex* index = nullptr;
        std::shared_ptr<UniqueFd> folder;  // the record's folder
        std::string fileName;
        std::string path;
        UniqueFd fd;
        FileId made;  // as it was made, and its folder's
        uint64_t folderDevice = 0;
        uint64_t folderInode = 0;
        time_t start = 0;
        uint64_t size = 0;  // bytes taken, written or held
        bool media = false;  // stream data taken since the header
        uint64_t serial = 0;  // of its message 2
        uint64_t line = 0;    // its index line, for FileIndex::Sync
        bool announced = false;
        std::vector<unsigned char> held;
        int error = 0;  // a write failed: message 1 follows its message 5
    };
    struct Record {
        std::string name;
        uint64_t serial = 0;
        void* user = nullptr;
        std::string base;
        FileIndex* index = nullptr;
        std::shared_ptr<UniqueFd> folder;
        std::unique_ptr<File> file;  // null once a new file could not be made
        std::vector<unsigned char> header;
        uint64_t sinceCheck = 0;
    };
    struct Message {
        uint32_t type = 0;
        std::vector<unsigned char> data;
        void* user = nullptr;
        std::string name;
        uint64_t serial = 0;  // message 2: the file's
        FileIndex* index = nullptr;  // message 2: the file's line there is flushed before; 5: its entry
        uint64_t line = 0;
        // Message 5: the entry of the file finished, the recycle's once the
        // message was delivered.
        std::string finished;
        FileId made;
    };

    static bool ValidName(const char* name);
    bool OpenRecord(const char* name, void* user, const STORIX_RECORD_INFO* info);
    // The index of a folder, read at its first use.
    FileIndex* IndexOf(const std::string& base);
    // Sets the record's base folder, index and key folder: the first base
    // folder with room; false with the reason otherwise.
    bool ChooseFolder(Record* record, uint32_t* error);
    // Room for bytes more above the reserve, made by deleting old files when
    // the library may; deletions are tagged with the record's name.
    bool HasRoom(const std::string& base, uint64_t bytes, const std::string& name);
    // Deletes the library's own finished files below the base folder, oldest
    // first, until what deleting them gives back to the volume makes room;
    // none when that of every one that can be would not.
    bool MakeRoom(const std::string& base, uint64_t bytes, const std::string& name);
    // Removes a file held open that the library looked at, through the
    // folder it looked in, while the name is still that file.
    static bool RemoveHeld(int folder, const std::string& name, int held, const std::string& path,
                           bool soleName = false);
    // A new file in the record's folder, in the index and announced (message 2).
    std::unique_ptr<File> CreateFile(Record* record, int* error);
    // The record's file ends now, or once its message 2 is delivered.
    void EndFile(std::unique_ptr<File> file);
    // Closes the file; one with stream data is finished (message 5, then 1
    // after a failed write), one without is removed (then message 1 after a
    // failed write).
    void Complete(File* file);
    // The file's message 2 was delivered: what was held goes into it.
    void Announced(const std::string& name, uint64_t serial);
    // Whether the file of this message 2 is still to be announced.
    bool Waiting(uint64_t serial) const;
    // The file of this message 2 was refused, or its index line could not
    // be flushed: it goes with the files its record made after it, and the
    // record ends with message 1.
    void Refused(uint64_t serial, int error);
    // A file never announced: removed with nothing written into it.
    void Discard(File* file);
    // Writes, or holds until the file is announced; false when the record
    // failed and is gone.
    bool Take(Record* record, const unsigned char* data, uint32_t length);
    // Empties the file for a new header; false when it could not be.
    bool Rewind(File* file);
    // The record's current file ends and a new one takes its place; false
    // when the record failed and is gone.
    bool Split(Record* record);
    // A write failed: the file is closed with what it holds and the record ends.
    void Fail(Record* record, int error);
    void Post(uint32_t type, std::vector<unsigned char> data, void* user, const std::string& name,
              uint64_t serial = 0, FileIndex* index = nullptr, uint64_t line = 0);
    void Post(Message message);
    static std::vector<unsigned char> FileMessage(const File& file, int64_t stopTime, int error);
    void Deliver();
    // Until no message about the record waits or runs (except on the message
    // thread itself).
    void WaitDelivered(const std::string& name);

    std::mutex m_mutex;
    bool m_ready = false;
    std::vector<std::string> m_folders;
    STORIX_MSG_CALLBACK m_callback = nullptr;
    size_t m_maxOpen = 64;
    uint64_t m_splitSize = 256ull << 20;
    bool m_recycle = false;
    bool m_keyFrameSplit = true;
    uint64_t m_reserve = 0;
    std::map<std::string, std::unique_ptr<Record>> m_records;
    std::map<std::string, std::unique_ptr<FileIndex>> m_indexes;
    // Files ended before their message 2 was delivered.
    std::vector<std::unique_ptr<File>> m_pending;
    uint64_t m_serial = 0;
    uint64_t m_recordSerial = 0;
    uint64_t m_held = 0;  // bytes held by every file

    std::mutex m_queueMutex;
    std::condition_variable m_queued;
    std::condition_variable m_delivered;
    std::deque<Message> m_queue;
    std::string m_delivering;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace Storix
