#include "Searches.h"

#include "SdkState.h"

#include <cstring>

namespace CorlinkSim {

Search::~Search()
{
    m_closed = true;
    if (m_filler.joinable())
        m_filler.join();
}

void Search::StartFill(std::function<void(Search&)> fill)
{
    {
        std::lock_guard<std::mutex> lock(m_fillMutex);
        m_filled = true;
        m_filling = true;
    }
    m_filler = std::thread([this, fill = std::move(fill)] {
        fill(*this);
        std::lock_guard<std::mutex> lock(m_fillMutex);
        m_filling = false;
        m_grown.notify_all();
    });
}

const uint8_t* Search::FilledEntry(size_t index) const
{
    return m_chunks[index / kChunkEntries].get() + (index % kChunkEntries) * entrySize;
}

bool Search::Publish(const uint8_t* bytes, size_t count)
{
    if (m_closed)
        return false;
    std::lock_guard<std::mutex> lock(m_fillMutex);
    for (size_t i = 0; i < count; ++i, ++m_filledCount) {
        if (m_filledCount % kChunkEntries == 0)
            m_chunks.push_back(std::make_unique<uint8_t[]>(kChunkEntries * entrySize));
        memcpy(m_chunks.back().get() + (m_filledCount % kChunkEntries) * entrySize, bytes + i * entrySize,
               entrySize);
    }
    m_grown.notify_all();
    return true;
}

bool Search::Take(size_t index, void* out)
{
    std::unique_lock<std::mutex> lock(m_fillMutex);
    if (!m_filled) {
        if (index >= Count())
            return false;
        memcpy(out, entries.data() + index * entrySize, entrySize);
        return true;
    }
    m_grown.wait(lock, [&] { return !m_filling || index < m_filledCount; });
    if (index >= m_filledCount)
        return false;
    memcpy(out, FilledEntry(index), entrySize);
    return true;
}

size_t Search::FinalCount()
{
    std::unique_lock<std::mutex> lock(m_fillMutex);
    m_grown.wait(lock, [&] { return !m_filling; });
    return m_filled ? m_filledCount : Count();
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
    if (hook) {
        CorlinkSim_SearchStep step;
        step.function = function;
        step.handle = handle;
        step.entry = uint32_t(search->next);
        uint32_t error = 29;
        if (uint32_t answer = (*hook)(step, &error)) {
            if (answer == CORLINK_FILE_EXCEPTION)
                Fail(error);
            else
                Succeed();
            return int(answer);
        }
    }
    Succeed();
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
    // but other handles' calls need not wait for it.
    closed->Cancel();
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
    std::map<int32_t, SearchPtr> closed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        closed.swap(m_searches);
        m_controls.clear();
    }
    for (auto& open : closed)
        open.second->Cancel();
}

}  // namespace CorlinkSim
