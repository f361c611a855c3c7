// A recording process stopped hard: records one file to its end in the
// folder it is given, begins a second, writes both paths and waits to be
// killed. Usage: storix_child FOLDER
#include <simstream/Encoder.h>
#include <storix/Storix.h>
#include <storix/StorixSim.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::mutex g_mutex;
std::condition_variable g_seen;
// Message type and path in order of arrival. Callback, Last and main touch it only while holding
// g_mutex.
std::vector<std::pair<uint32_t, std::string>> g_messages;

int32_t Callback(uint32_t type, void* data, uint32_t length, void*)
{
    std::string path;
    // The data is read as a STORIX_FILE_MESSAGE only when its length matches. Other messages are
    // still stored, with an empty path, which Last does not accept as an answer.
    if (type != STORIX_MSG_FILE_DELETED && length == sizeof(STORIX_FILE_MESSAGE))
        path = static_cast<const STORIX_FILE_MESSAGE*>(data)->path;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_messages.emplace_back(type, path);
    g_seen.notify_all();
    return 1;
}

std::string Last(uint32_t type)
{
    std::unique_lock<std::mutex> lock(g_mutex);
    std::string path;
    // Each wake-up rescans the whole list, so the newest message of the type wins and one that
    // came before the call is found at once. After ten seconds without a path the result is empty.
    g_seen.wait_for(lock, std::chrono::seconds(10), [&] {
        for (const auto& message : g_messages) {
            if (message.first == type)
                path = message.second;
        }
        return !path.empty();
    });
    return path;
}

// Sends the header as data type 1, then frames 0 to 9 as type 2. The total in *bytes starts afresh
// at the header size, so it covers one file and not the sum of both.
void Record(ILocalStorage* storage, const char* name, const STORIX_RECORD_INFO& info, uint64_t* bytes)
{
    SimStream::Encoder::Source camera;
    camera.cameraName = "Gate";
    camera.info.channel = 1;
    camera.start = 1798700000;
    uint8_t header[SimStream::kHeaderSize];
    SimStream::WriteHeader(camera.info, header);
    storage->InputRecordData(name, 1, header, sizeof header, &info);
    *bytes = sizeof header;
    std::vector<uint8_t> data;
    for (uint32_t n = 0; n < 10; ++n) {
        SimStream::Encoder::Frame(camera, n, &data);
        storage->InputRecordData(name, 2, data.data(), uint32_t(data.size()), &info);
        *bytes += data.size();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The strcpy below has no limit of its own, so the path must leave room for its terminating
    // zero.
    if (argc != 2 || strlen(argv[1]) >= STORIX_PATH_SIZE)
        return 2;
    // The cast comes before the shift because a 32-bit int cannot be shifted by 40.
    StorixSim_SetFreeSpace(int64_t(1) << 40);
    ILocalStorage* storage = nullptr;
    if (!NewLocalStorageClass(&storage))
        return 1;
    STORIX_FOLDER_NODE sentinel{};
    STORIX_FOLDER_NODE folder{};
    strcpy(folder.path, argv[1]);
    // A ring of two nodes: each one's next and prev point to the other. The sentinel is not
    // counted in folderCount.
    sentinel.next = sentinel.prev = &folder;
    folder.next = folder.prev = &sentinel;
    STORIX_INIT_PARAM param{};
    param.recycle = 1;
    param.callback = Callback;
    param.folders = &sentinel;
    param.folderCount = 1;
    param.keyFrameSplit = 1;
    param.reserveMegabytes = 1;
    param.enabled = 1;
    storage->InitStorage(&param);
    const STORIX_RECORD_INFO info = { { 0, 0, 0, 0, 1 }, 0 };
    uint64_t bytes = 0;
    if (!storage->OpenRecordFile("cam_1", nullptr, &info))
        return 1;
    Record(storage, "cam_1", info, &bytes);
    storage->CloseRecordFile("cam_1", &info);
    const std::string finished = Last(STORIX_MSG_FILE_FINISHED);
    {
        // Without this, the wait for STORIX_MSG_FILE_CREATED below could return the first file's
        // path.
        std::lock_guard<std::mutex> lock(g_mutex);
        g_messages.clear();
    }
    if (!storage->OpenRecordFile("cam_1", nullptr, &info))
        return 1;
    // No CloseRecordFile follows, so the second file is still open when the kill comes.
    Record(storage, "cam_1", info, &bytes);
    const std::string open = Last(STORIX_MSG_FILE_CREATED);
    // Its bytes reach the file once the file's first message is delivered.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code error;
    // On failure file_size returns the largest uintmax_t, which differs from bytes, so a file that
    // cannot be read yet just means another try.
    while (std::filesystem::file_size(open, error) != bytes && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    printf("finished %s\nopen %s\n", finished.c_str(), open.c_str());
    // Output to a pipe is buffered, and a killed process would lose it unwritten.
    fflush(stdout);
    // Until killed; an end of input instead ends it as a client would.
    char c;
    while (read(0, &c, 1) > 0) {
    }
    DelLocalStorageClass(&storage);
    return 0;
}
