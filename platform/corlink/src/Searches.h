// The open searches of the stand-in: each holds the entries that its open
// found, written at the record's layout, and gives them one a next call.
#pragma once

#include "Sessions.h"

#include <corlink/CorlinkSim.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace CorlinkSim {

enum class SearchKind { File, LocRec, Smart, Label, Event, Picture, Log };

// An open search. Its entries are written before the open returns, or, for
// a search the device works through while the client reads (StartFill),
// by the device's own thread in batches: a next call then waits for the
// entry it asks for, as a call to a real device waits for its answer.
struct Search {
    SearchKind kind = SearchKind::File;
    SessionPtr session;
    uint32_t entrySize = 0;
    std::vector<uint8_t> entries;  // entrySize bytes each
    size_t next = 0;

    Search() = default;
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;
    // Stops the device's thread and waits for it.
    ~Search();

    size_t Count() const { return entrySize ? entries.size() / entrySize : 0; }
    // Room for one more entry, zeroed; only before the open returns.
    uint8_t* Append()
    {
        entries.resize(entries.size() + entrySize);
        return entries.data() + entries.size() - entrySize;
    }

    // Runs fill on a thread of the device's; it hands its entries over with
    // Publish and the search ends when it returns.
    void StartFill(std::function<void(Search&)> fill);
    // Device side: count entries of entrySize bytes each join the search;
    // false once the search was closed, when the device gives up.
    bool Publish(const uint8_t* bytes, size_t count);
    // Client side: copies entry index into out once the device has it;
    // false when the search ended before it.
    bool Take(size_t index, void* out);
    // Client side: the entries of the search, once the device is through.
    size_t FinalCount();
    // The client closed it: the device stops at its next batch.
    void Cancel() { m_closed = true; }
    bool Closed() const { return m_closed.load(); }

private:
    // A filled search keeps its entries in chunks: a long one would copy
    // what it holds at each growth of one block.
    static constexpr size_t kChunkEntries = 1024;
    const uint8_t* FilledEntry(size_t index) const;

    std::mutex m_fillMutex;
    std::condition_variable m_grown;
    bool m_filled = false;
    bool m_filling = false;
    size_t m_filledCount = 0;
    std::vector<std::unique_ptr<uint8_t[]>> m_chunks;
    std::atomic<bool> m_closed { false };
    std::thread m_filler;
};

using SearchPtr = std::shared_ptr<Search>;

class Searches {
public:
    static Searches& Instance();

    int32_t Add(const SearchPtr& search);
    // The answer of a next call; -1 with error 12 for a handle that is not
    // an open search of this kind.
    int Next(int32_t handle, SearchKind kind, const char* function, void* entry);
    // 1, or 0 with error 12; also kind also closes (two searches share a close call).
    int Close(int32_t handle, SearchKind kind, SearchKind also);
    int Close(int32_t handle, SearchKind kind) { return Close(handle, kind, kind); }

    void SetBusy(const DevicePtr& device, uint32_t answers);
    void SetHook(const DevicePtr& device, CorlinkSim_SearchHook hook);
    size_t OpenCount() const;
    // Closes every search and takes the controls away.
    void Reset();

private:
    Searches() = default;

    struct Control {
        uint32_t busy = 0;
        std::shared_ptr<CorlinkSim_SearchHook> hook;
    };

    mutable std::mutex m_mutex;
    std::map<int32_t, SearchPtr> m_searches;
    std::map<DevicePtr, Control> m_controls;
    int32_t m_nextHandle = 0;
};

}  // namespace CorlinkSim
