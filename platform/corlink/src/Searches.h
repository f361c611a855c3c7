// The open searches of the stand-in: each holds the entries that its open
// found, written at the record's layout, and gives them one a next call.
#pragma once

#include "Sessions.h"

#include <corlink/CorlinkSim.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace CorlinkSim {

enum class SearchKind { File, LocRec, Smart, Label, Event, Picture, Log };

struct Search {
    SearchKind kind = SearchKind::File;
    SessionPtr session;
    uint32_t entrySize = 0;
    std::vector<uint8_t> entries;  // entrySize bytes each
    size_t next = 0;

    size_t Count() const { return entrySize ? entries.size() / entrySize : 0; }
    // Room for one more entry, zeroed.
    uint8_t* Append()
    {
        entries.resize(entries.size() + entrySize);
        return entries.data() + entries.size() - entrySize;
    }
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
