#include "CGroupMgr.h"

#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "InfoMgr/DataProcess/DamagedRow.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/Utility.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <system_error>

namespace Zelvio {

CGroupMgr::CGroupMgr() = default;

CGroupMgr::~CGroupMgr() = default;

void CGroupMgr::InitGroupMgr()
{
    Lock lock(m_mutex);
    // One walk of every channel for all the streams: a search per stream
    // grew with the square of the cameras.
    CDeviceMgr::ChannelIndex channels;
    CSingleton<CDeviceMgr>::Instance()->GetChannelIndex(channels);
    std::vector<tagGroupData> rows;
    CGroupDataProcess::SelectAll(rows);
    // One read of every stream too: a query per group walks the index and
    // sorts each time.
    CStreamDataProcess::StreamsByGroup streams;
    CStreamDataProcess::SelectAllByGroup(streams);
    static const std::vector<tagStreamData> noStreams;
    try {
        m_groups.reserve(rows.size());
        for (const tagGroupData& row : rows) {
            auto found = streams.find(row.LSH);
            m_groups.emplace_back(new CGroup(row, found != streams.end() ? found->second : noStreams, channels),
                                  true);
            if (found != streams.end())
                streams.erase(found);
        }
        // What is left names no group: kept in the file, left out here.
        for (const auto& orphans : streams)
            for (const tagStreamData& stream : orphans.second)
                LogSkippedRow("TInfo_Stream", stream.LSH, "the group it names does not exist");
    } catch (...) {
        // A half-loaded model is no model: drop what was built.
        ClearWithoutDB(lock);
        throw;
    }
}

void CGroupMgr::UninitGroupMgr()
{
    Lock lock(m_mutex);
    try {
        StreamOrderIntoDB();
        GroupOrderIntoDB();
    } catch (...) {
        ClearWithoutDB(lock);
        throw;
    }
    ClearWithoutDB(lock);
}

CHandle<CGroup> CGroupMgr::CreateGroup(const std::string& name)
{
    // Checked under the same hold as the insert, so two creates of one name
    // cannot both pass.
    Lock lock(m_mutex);
    if (!FindGroupWithoutLock(name).Empty())
        return CHandle<CGroup>();
    tagGroupData row;
    CopyText(row.Name, name);
    row.Sequence = -1;
    CGroupDataProcess::InsertInto(row);
    // A row just made has no streams to read.
    static const CDeviceMgr::ChannelIndex noChannels;
    m_groups.emplace_back(new CGroup(row, {}, noChannels), true);
    return m_groups.back();
}

void CGroupMgr::Delete(unsigned long index)
{
    GroupList removed;
    {
        Lock lock(m_mutex);
        if (index >= m_groups.size())
            return;
        removed.push_back(m_groups[index]);
        CGroupDataProcess::DeleteByLSH(removed.back()->m_struGroup.LSH);
        m_groups.erase(m_groups.begin() + std::ptrdiff_t(index));
    }
    DestroyAllLinked(removed);
}

void CGroupMgr::Delete(const CHandle<CGroup>& group)
{
    GroupList removed;
    {
        Lock lock(m_mutex);
        auto it = std::find(m_groups.begin(), m_groups.end(), group);
        if (it == m_groups.end())
            return;
        removed.push_back(*it);
        CGroupDataProcess::DeleteByLSH(removed.back()->m_struGroup.LSH);
        m_groups.erase(it);
    }
    DestroyAllLinked(removed);
}

void CGroupMgr::DeleteAll()
{
    Lock lock(m_mutex);
    ClearWithoutDB(lock);
    CGroupDataProcess::DeleteAll();
}

void CGroupMgr::DelDevice(const CHandle<CDevice>& device)
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const CRelinkableHandle<CGroup>& group : m_groups)
        group->DeleteDevice(device);
}

bool CGroupMgr::ChangeOrder(const CHandle<CGroup>& group, unsigned long pos)
{
    {
        Lock lock(m_mutex);
        auto it = std::find(m_groups.begin(), m_groups.end(), group);
        if (it == m_groups.end())
            return false;
        if (static_cast<unsigned long>(it - m_groups.begin()) == pos)
            return true;
        CRelinkableHandle<CGroup> moved = *it;
        m_groups.erase(it);
        if (pos < m_groups.size())
            m_groups.insert(m_groups.begin() + std::ptrdiff_t(pos), moved);
        else
            m_groups.push_back(moved);
    }
    CObserableGroupMgr::NotifyObservers(STATE_ORDER_CHANGED);
    return true;
}

void CGroupMgr::GroupOrderIntoDB()
{
    std::optional<CDBTransaction> transaction;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        auto group = m_groups[i].CurrentLink();
        if (group->m_struGroup.Sequence == static_cast<int32_t>(i))
            continue;
        if (!transaction)
            transaction.emplace();
        CGroupDataProcess::UpdateSequence(static_cast<unsigned int>(i), group->m_struGroup.LSH);
        group->m_struGroup.Sequence = static_cast<int32_t>(i);
    }
    if (transaction)
        transaction->Commit();
}

void CGroupMgr::StreamOrderIntoDB()
{
    for (const CRelinkableHandle<CGroup>& group : m_groups)
        group->OrderIntoDB();
}

void CGroupMgr::ClearWithoutDB(Lock& lock)
{
    if (!lock.owns_lock())
        throw std::system_error(std::make_error_code(std::errc::operation_not_permitted));
    GroupList groups;
    groups.swap(m_groups);
    lock.unlock();
    DestroyAllLinked(groups);
    lock.lock();
}

void CGroupMgr::GetAllGroups(std::vector<CHandle<CGroup>>& groups) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    groups.assign(m_groups.begin(), m_groups.end());
}

CHandle<CGroup> CGroupMgr::GetGroup(unsigned long index) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    if (index >= m_groups.size())
        return CHandle<CGroup>();
    return m_groups[index];
}

CHandle<CGroup> CGroupMgr::FindGroup(unsigned int groupLSH) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const CRelinkableHandle<CGroup>& group : m_groups)
        if (group->m_struGroup.LSH == groupLSH)
            return group;
    return CHandle<CGroup>();
}

CHandle<CGroup> CGroupMgr::FindGroup(const std::string& name) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return FindGroupWithoutLock(name);
}

CHandle<CGroup> CGroupMgr::FindGroupWithoutLock(const std::string& name) const
{
    for (const CRelinkableHandle<CGroup>& group : m_groups)
        if (std::strncmp(group->GetGroupData().Name, name.c_str(), 64) == 0)
            return group;
    return CHandle<CGroup>();
}

CHandle<CGroup> CGroupMgr::FindGroup(const CHandle<CStream>& stream) const
{
    CHandle<CGroup> group;
    CHandle<CStream> found;
    if (stream.Empty())
        return group;
    FindGroupAndStream(group, found, stream->m_struStream.LSH);
    return group;
}

int CGroupMgr::FindGroupIndex(const CHandle<CGroup>& group) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i] == group)
            return int(i);
    return -1;
}

bool CGroupMgr::FindGroupAndStream(CHandle<CGroup>& group, CHandle<CStream>& stream, unsigned int streamLSH) const
{
    return FindGroupWith(group, stream, [&](const CGroup& candidate) { return candidate.FindStream(streamLSH); });
}

bool CGroupMgr::FindGroupAndStreamByChannelLSH(CHandle<CGroup>& group, CHandle<CStream>& stream,
                                               unsigned int channelLSH) const
{
    return FindGroupWith(group, stream,
                         [&](const CGroup& candidate) { return candidate.FindStreamByChannelLSH(channelLSH); });
}

bool CGroupMgr::FindGroupWith(CHandle<CGroup>& group, CHandle<CStream>& stream,
                              const std::function<CHandle<CStream>(const CGroup&)>& find) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const CRelinkableHandle<CGroup>& candidate : m_groups) {
        CHandle<CStream> found = find(*candidate.CurrentLink());
        if (!found.Empty()) {
            group = candidate;
            stream = found;
            return true;
        }
    }
    group = CHandle<CGroup>();
    stream = CHandle<CStream>();
    return false;
}

std::vector<unsigned int> CGroupMgr::FindGroupsByDeviceLSH(unsigned int deviceLSH) const
{
    std::vector<unsigned int> ids;
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const CRelinkableHandle<CGroup>& group : m_groups)
        if (group->IsDeviceIn(deviceLSH))
            ids.push_back(group->m_struGroup.LSH);
    return ids;
}

}  // namespace Zelvio
