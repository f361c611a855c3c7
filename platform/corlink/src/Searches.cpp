/*
 * Each search is a queue of fixed-size entries: Append or a filler thread's Publish joins them at
 * the end, and Take copies them out by index and drops used blocks. Publish waits on m_room once
 * it is kAhead entries past the last one taken, while readers wait on m_grown for an entry or the
 * end of filling. Searches maps handles to searches and answers next and close calls, with a
 * device's busy count and hook coming before the entries. Stop wakes a waiting filler and joins
 * its thread, which has to happen before the search is destroyed.
 */
#include "Searches.h"

#include "SdkState.h"

#include <algorithm>
#include <cstring>

namespace CorlinkSim {

std::atomic<int> Search::s_fillers { 0 };

Search::~Search()
{
    Stop();
}

size_t Search::Count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_joined;
}

// Needs m_mutex held. Blocks start zeroed and are not moved when others join, so a slot's pointer
// stays good until its block is dropped. Take drops only full blocks, so a partly filled one is
// still at the back.
uint8_t* Search::JoinLocked()
{
    if (m_joined % kBlockEntries == 0)
        m_blocks.push_back(std::make_unique<uint8_t[]>(kBlockEntries * entrySize));
    uint8_t* entry = m_blocks.back().get() + (m_joined % kBlockEntries) * entrySize;
    ++m_joined;
    return entry;
}

const uint8_t* Search::EntryLocked(size_t index) const
{
    // Dropped blocks are subtracted from the block number. If blocks held 64 entries and one were
    // dropped, index 130 would be entry 2 of m_blocks[1].
    return m_blocks[index / kBlockEntries - m_firstBlock].get() + (index % kBlockEntries) * entrySize;
}

uint8_t* Search::Append()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return JoinLocked();
}

void Search::StartFill(std::function<void(Search&)> fill)
{
    {
        // Set before the thread starts, so that a Take coming at once waits instead of reporting
        // the end.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_filling = true;
    }
    ++s_fillers;
    m_filler = std::thread([this, fill = std::move(fill)] {
        fill(*this);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_filling = false;
            m_grown.notify_all();
        }
        --s_fillers;
    });
}

bool Search::Publish(const uint8_t* bytes, size_t count)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (size_t i = 0; i < count;) {
        // A take that makes room clears the flag: the device no longer waits.
        while (!m_closed && m_joined - m_taken >= kAhead) {
            m_deviceWaits = true;
            m_room.wait(lock);
        }
        m_deviceWaits = false;
        if (m_closed)
            return false;
        // Joins only as many as there is room for, so a batch larger than kAhead goes in by parts
        // with waits between them.
        for (size_t room = kAhead - (m_joined - m_taken); room > 0 && i < count; --room, ++i)
            memcpy(JoinLocked(), bytes + i * entrySize, entrySize);
        m_grown.notify_all();
    }
    return !m_closed;
}

bool Search::Take(size_t index, void* out)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Cancelling ends this wait indirectly: Publish returns false, the fill function returns and
    // m_filling is cleared.
    m_grown.wait(lock, [&] { return !m_filling || index < m_joined; });
    if (index >= m_joined || index < m_firstBlock * kBlockEntries)
        return false;
    memcpy(out, EntryLocked(index), entrySize);
    // Taking an earlier index again doesn't move the mark back. A block is dropped once all its
    // entries lie below the mark.
    m_taken = std::max(m_taken, index + 1);
    while (!m_blocks.empty() && (m_firstBlock + 1) * kBlockEntries <= m_taken) {
        m_blocks.pop_front();
        ++m_firstBlock;
    }
    if (m_joined - m_taken < kAhead)
        m_deviceWaits = false;
    m_room.notify_all();
    return true;
}

size_t Search::FinalCount()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_grown.wait(lock, [&] { return !m_filling; });
    return m_joined;
}

void Search::Cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Changed under the mutex, so a Publish between its check and its wait can't miss the
        // wake-up.
        m_closed = true;
    }
    m_room.notify_all();
}

void Search::Stop()
{
    Cancel();
    // Lets several threads call Stop; one joins and the others then find nothing to join. m_mutex
    // must stay free here, as the filler needs it to finish.
    std::lock_guard<std::mutex> lock(m_stopMutex);
    if (m_filler.joinable())
        m_filler.join();
}

CorlinkSim_SearchHold Search::Hold() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CorlinkSim_SearchHold hold;
    hold.joined = m_joined;
    hold.taken = m_taken;
    // Counts entries still in memory, including taken ones whose block isn't used up.
    hold.held = m_joined - std::min(m_joined, m_firstBlock * kBlockEntries);
    hold.deviceWaits = m_deviceWaits;
    hold.deviceDone = !m_filling;
    return hold;
}

Searches& Searches::Instance()
{
    static Searches searches;
    return searches;
}

int32_t Searches::Add(const SearchPtr& search)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int32_t handle = m_nextHandle;
    // Wraps to 0 rather than overflowing into negative numbers, where -1 means failure.
    m_nextHandle = m_nextHandle == INT32_MAX ? 0 : m_nextHandle + 1;
    m_searches[handle] = search;
    return handle;
}

int Searches::Next(int32_t handle, SearchKind kind, const char* function, void* entry)
{
    SearchPtr search;
    std::shared_ptr<CorlinkSim_SearchHook> hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_searches.find(handle);
        if (found == m_searches.end() || found->second->kind != kind || !entry)
            return Fail(12) - 1;
        search = found->second;
        auto control = m_controls.find(search->session->device);
        if (control != m_controls.end()) {
            if (control->second.busy > 0) {
                // A limited busy count goes down by one per next call; the search's position
                // doesn't move.
                if (control->second.busy != CORLINK_SIM_ALWAYS)
                    --control->second.busy;
                Succeed();
                return CORLINK_ISFINDING;
            }
            hook = control->second.hook;
        }
    }
    // The login went away or broke under the search.
    if (search->session->broken || Sessions::Instance().Find(search->session->userId) != search->session) {
        Fail(search->session->broken ? 7 : 47);
        return CORLINK_FILE_EXCEPTION;
    }
    // Runs without the lock, so the hook may call back into Searches. The shared pointer keeps it
    // alive if SetHook replaces it meanwhile.
    if (hook) {
        CorlinkSim_SearchStep step;
        step.function = function;
        step.handle = handle;
        step.entry = uint32_t(search->next);
        uint32_t error = 29;
        // Zero lets the real answer through; any other value is returned in its place without
        // using up an entry.
        if (uint32_t answer = (*hook)(step, &error)) {
            if (answer == CORLINK_FILE_EXCEPTION)
                Fail(error);
            else
                Succeed();
            return int(answer);
        }
    }
    Succeed();
    // A failed take means the end; the final count tells an empty search from one read through.
    if (!search->Take(search->next, entry))
        return search->FinalCount() == 0 ? CORLINK_FILE_NOFIND : CORLINK_NOMOREFILE;
    ++search->next;
    return CORLINK_FILE_SUCCESS;
}

int Searches::Close(int32_t handle, SearchKind kind, SearchKind also)
{
    SearchPtr closed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_searches.find(handle);
        if (found == m_searches.end() || (found->second->kind != kind && found->second->kind != also))
            return Fail(12);
        closed = std::move(found->second);
        m_searches.erase(found);
    }
    // The device's thread is stopped outside the lock: it never takes it,
    // but other handles' calls need not wait for it. A next call on another
    // thread may still hold the search; its device is through all the same.
    closed->Stop();
    closed.reset();
    Succeed();
    return 1;
}

void Searches::SetBusy(const DevicePtr& device, uint32_t answers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_controls[device].busy = answers;
}

void Searches::SetHook(const DevicePtr& device, CorlinkSim_SearchHook hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_controls[device].hook = hook ? std::make_shared<CorlinkSim_SearchHook>(std::move(hook)) : nullptr;
}

size_t Searches::OpenCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searches.size();
}

void Searches::Reset()
{
    // Swapped out first, so that joining the threads doesn't hold the lock.
    std::map<int32_t, SearchPtr> closed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        closed.swap(m_searches);
        m_controls.clear();
    }
    for (auto& open : closed)
        open.second->Stop();
}

SearchPtr Searches::Find(int32_t handle) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_searches.find(handle);
    return found == m_searches.end() ? nullptr : found->second;
}

}  // namespace CorlinkSim
