#include "CWorkState.h"

#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CStream.h"

#include <algorithm>

namespace Zelvio {

bool CWorkState::AddStreamWorkState(const CHandle<CStream>& stream, Module module)
{
    if (stream.Empty())
        return false;
    // Read before taking the registry's lock: the camera and its channel
    // have locks of their own.
    const tagStreamData row = stream->GetStreamData();
    const CHandle<CChannel>& channel = stream->m_hChannel;
    const bool hosted = !channel.Empty();
    const unsigned int device = hosted ? channel->GetHostDeviceData().LSH : 0;

    ZORP_Guard guard(m_mutex);
    for (StreamWorkState& use : m_StreamStates) {
        if (use.stream == row.LSH && use.module == module) {
            ++use.count;
            return true;
        }
    }
    m_StreamStates.push_back({ row.LSH, module, 1 });
    StreamWorkState* use = &m_StreamStates.back();
    m_GroupIndex[row.GroupLSH].push_back(use);
    // A camera whose channel is gone belongs to no device any more.
    if (hosted)
        m_DeviceIndex[device].push_back(use);
    return true;
}

void CWorkState::Unindex(Index& index, StreamWorkState* use)
{
    for (auto entry = index.begin(); entry != index.end();) {
        entry->second.remove(use);
        entry = entry->second.empty() ? index.erase(entry) : std::next(entry);
    }
}

void CWorkState::DelStreamWorkState(unsigned int streamLSH, Module module)
{
    ZORP_Guard guard(m_mutex);
    auto use = std::find_if(m_StreamStates.begin(), m_StreamStates.end(), [&](const StreamWorkState& u) {
        return u.stream == streamLSH && u.module == module;
    });
    if (use == m_StreamStates.end() || --use->count > 0)
        return;
    Unindex(m_GroupIndex, &*use);
    Unindex(m_DeviceIndex, &*use);
    m_StreamStates.erase(use);
}

void CWorkState::AddGroupWorkState(unsigned int groupLSH, Module module)
{
    ZORP_Guard guard(m_mutex);
    for (GroupWorkState& use : m_GroupStates) {
        if (use.group == groupLSH && use.module == module) {
            ++use.count;
            return;
        }
    }
    m_GroupStates.push_back({ groupLSH, module, 1 });
}

void CWorkState::DelGroupWorkState(unsigned int groupLSH, Module module)
{
    ZORP_Guard guard(m_mutex);
    auto use = std::find_if(m_GroupStates.begin(), m_GroupStates.end(), [&](const GroupWorkState& u) {
        return u.group == groupLSH && u.module == module;
    });
    if (use == m_GroupStates.end())
        return;
    if (use->count > 1)
        --use->count;
    else
        m_GroupStates.erase(use);
}

bool CWorkState::IsStreamWork(unsigned int streamLSH) const
{
    ZORP_Guard guard(m_mutex);
    return std::any_of(m_StreamStates.begin(), m_StreamStates.end(),
                       [&](const StreamWorkState& use) { return use.stream == streamLSH; });
}

bool CWorkState::IsGroupWork(unsigned int groupLSH) const
{
    ZORP_Guard guard(m_mutex);
    return m_GroupIndex.count(groupLSH) != 0
        || std::any_of(m_GroupStates.begin(), m_GroupStates.end(),
                       [&](const GroupWorkState& use) { return use.group == groupLSH; });
}

bool CWorkState::IsDeviceWork(unsigned int deviceLSH) const
{
    ZORP_Guard guard(m_mutex);
    return m_DeviceIndex.count(deviceLSH) != 0;
}

void CWorkState::ClearStreamGroupByGroup(unsigned int groupLSH)
{
    ZORP_Guard guard(m_mutex);
    m_GroupStates.remove_if([&](const GroupWorkState& use) { return use.group == groupLSH; });
    auto group = m_GroupIndex.find(groupLSH);
    if (group == m_GroupIndex.end())
        return;
    const std::list<StreamWorkState*> uses = std::move(group->second);
    m_GroupIndex.erase(group);
    for (StreamWorkState* use : uses) {
        Unindex(m_DeviceIndex, use);
        m_StreamStates.remove_if([use](const StreamWorkState& u) { return &u == use; });
    }
}

std::string CWorkState::Log() const
{
    ZORP_Guard guard(m_mutex);
    std::string text;
    for (const StreamWorkState& use : m_StreamStates)
        text += "Stream LSH: " + std::to_string(use.stream) + ", " + ModuleToString(use.module)
            + ", reference: " + std::to_string(use.count) + "\n";
    return text;
}

std::string CWorkState::ModuleToString(Module module)
{
    switch (module) {
    case Preview:
        return "Preview";
    case EventSearch:
        return "EventSearch";
    case Other:
        return "Other";
    }
    return "Unknow";
}

}  // namespace Zelvio
