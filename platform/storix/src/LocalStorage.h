// The library object: records, their files and the message thread.
#pragma once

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

// Test settings shared by every library object (StorixSim.h).
struct SimSettings {
    static int64_t FreeSpace();  // -1: the volume's
    static void AddFreeSpace(uint64_t bytes);
    static uint64_t SplitSize();  // 0: the object's own
    static int TakeWriteFailure();  // 0: none
};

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
    struct Record {
        std::string name;
        void* user = nullptr;
        std::string folder;  // the key's folder
        std::string path;
        int fd = -1;
        uint64_t size = 0;
        time_t start = 0;
        std::vector<unsigned char> header;
        bool media = false;  // stream data written since the header
        uint64_t sinceCheck = 0;
    };
    struct Message {
        uint32_t type;
        std::vector<unsigned char> data;
        void* user;
        std::string name;
    };

    static bool ValidName(const char* name);
    bool OpenRecord(const char* name, void* user, const STORIX_RECORD_INFO* info);
    // The base folder with room for the record, its key folder made; empty when none.
    std::string ChooseFolder(const std::string& name, uint32_t* error);
    // Room for bytes more above the reserve, made by deleting old files when
    // the library may; deletions are tagged with the record's name.
    bool HasRoom(const std::string& base, uint64_t bytes, const std::string& name);
    bool MakeRoom(const std::string& base, uint64_t bytes, const std::string& name);
    bool CreateFile(Record* record);
    // Closes the file; one with stream data is reported finished, one
    // without is removed.
    void Finish(Record* record);
    bool Write(Record* record, const unsigned char* data, uint32_t length);
    // A write failed: the file is closed with what it holds and the record ends.
    void Fail(const std::string& name, int error);
    void Post(uint32_t type, std::vector<unsigned char> data, void* user, const std::string& name);
    std::vector<unsigned char> FileMessage(const Record& record, int error) const;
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
