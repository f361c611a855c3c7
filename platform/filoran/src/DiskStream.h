// One open stream of a network disk: its frames delivered one a call from a
// thread of its own, while the share behind the mapped folder answers.
#pragma once

#include "DiskIndex.h"

#include <filoran/Filoran.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Filoran {

class DiskStream : public std::enable_shared_from_this<DiskStream> {
public:
    DiskStream(int32_t handle, const std::string& folder, DiskIndex index, HD_FILE_DATA_CALLBACK callback,
               void* user);
    ~DiskStream();
    DiskStream(const DiskStream&) = delete;
    DiskStream& operator=(const DiskStream&) = delete;

    void Start();
    // Returns when no callback can run any more; from the stream's own
    // callback nothing runs after the current call.
    void Stop();
    int32_t Position() const;

private:
    void Run();
    // Reads frame i; false when the share or the file broke off.
    bool ReadFrame(size_t i, std::vector<uint8_t>* bytes);

    const int32_t m_handle;
    const std::string m_folder;
    const DiskIndex m_index;
    const HD_FILE_DATA_CALLBACK m_callback;
    void* const m_user;

    std::atomic<bool> m_stopping { false };
    std::atomic<bool> m_broken { false };
    std::atomic<size_t> m_delivered { 0 };
    std::mutex m_stopMutex;
    std::thread m_thread;
};

}  // namespace Filoran
