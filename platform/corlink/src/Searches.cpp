#include "Searches.h"

#include "SdkState.h"

#include <cstring>

namespace CorlinkSim {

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
    if (search->next >= search->Count())
        return search->Count() == 0 ? CORLINK_FILE_NOFIND : CORLINK_NOMOREFILE;
    memcpy(entry, search->entries.data() + search->next * search->entrySize, search->entrySize);
    ++search->next;
    return CORLINK_FILE_SUCCESS;
}

int Searches::Close(int32_t handle, SearchKind kind, SearchKind also)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_searches.find(handle);
    if (found == m_searches.end() || (found->second->kind != kind && found->second->kind != also))
        return Fail(12);
    m_searches.erase(found);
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
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searches.clear();
    m_controls.clear();
}

}  // namespace CorlinkSim
