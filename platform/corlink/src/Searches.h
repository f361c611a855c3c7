// The open searches of the stand-in: each holds the entries that its open
// found, or the part of them its device has gone ahead of the client,
// written at the record's layout, and gives them one a next call.
#pragma once

#include "Sessions.h"

#include <corlink/CorlinkSim.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace CorlinkSim {

enum class SearchKind { File, LocRec, Smart, Label, Event, Picture, Log };

// An open search. Its entries are written before the open returns (at most
// a device's page of them), or, for a search the device works through while
// the client reads (StartFill), by the device's own thread: a next call then
// waits for the entry it asks for, as a call to a real device waits for its
// answer, and the device's thread waits while it is kAhead entries ahead of
// the client, as a device hands a long search over page by page. Entries
// the client took are let go a block at a time.
struct Search {
    SearchKind kind = SearchKind::File;
    SessionPtr session;
    uint32_t entrySize = 0;
    size_t next = 0;

    static constexpr size_t kAhead = CORLINK_SIM_SEARCH_AHEAD;
    static constexpr size_t kBlockEntries = CORLINK_SIM_SEARCH_BLOCK;

    Search() = default;
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;
    // Stops the device's thread and waits for it.
    ~Search();

    // Entries that joined the search so far, taken or not.
    size_t Count() const;
    // Room for one more entry, zeroed; only before the open returns.
    uint8_t* Append();

    // Runs fill on a thread of the device's; it hands its entries over with
    // Publish and the search ends when it returns.
    void StartFill(std::function<void(Search&)> fill);
    // Device side: count entries of entrySize bytes each join the search,
    // waiting for the client whenever it is kAhead entries ahead; false
    // once the search was closed, when the device gives up.
    bool Publish(const uint8_t* bytes, size_t count);
    // Client side: copies entry index into out once the device has it;
    // false when the search ended before it. Entries before it are let go:
    // the client reads a search in order.
    bool Take(size_t index, void* out);
    // Client side: how many entries the search had, once the device is
    // through; the count stays after the entries are let go.
    size_t FinalCount();
    // The client closed it: the device stops at its next entry, also when
    // it waits for the client.
    void Cancel();
    bool Closed() const { return m_closed.load(); }
    // Cancels and returns once the device's thread has ended: from then on
    // nothing but the caller touches the search.
    void Stop();
    CorlinkSim_SearchHold Hold() const;
    // Device threads of searches that have not ended yet.
    static int FillerCount() { return s_fillers.load(); }

private:
    // Room for the next entry, a fresh zeroed block at a block's start.
    uint8_t* JoinLocked();
    const uint8_t* EntryLocked(size_t index) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_grown;
    std::condition_variable m_room;
    bool m_filling = false;
    bool m_deviceWaits = false;
    size_t m_joined = 0;
    size_t m_taken = 0;
    // The blocks from m_firstBlock on; those before were taken and let go.
    std::deque<std::unique_ptr<uint8_t[]>> m_blocks;
    size_t m_firstBlock = 0;
    std::atomic<bool> m_closed { false };
    std::mutex m_stopMutex;
    std::thread m_filler;
    static std::atomic<int> s_fillers;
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
    // The open search of the handle, or none.
    SearchPtr Find(int32_t handle) const;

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
