/*
 * Keeps the lists of previewed cameras and cycling groups in memory and copies them, with the
 * layout text, to and from the database. AddStreamPreview and DelStreamPreview keep the camera
 * list in step with the preview uses counted by the CWorkState singleton. One mutex guards the
 * lists and the text; calls to the registry, the groups and the database are made outside it, so
 * methods first copy or take out what they need and then act on it.
 */
#include "CPreviewWorkState.h"

#include "CWorkState.h"

#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "InfoMgr/DataProcess/CPrevWorkStateProcess.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Log/LogService.h"

#include <algorithm>

namespace Zelvio {

namespace {

CWorkState* Registry()
{
    return CSingleton<CWorkState>::Instance();
}

// Takes out one entry at most and tells whether there was one. Duplicates behind it stay, so a
// camera previewed in two windows needs two removals. The caller holds the lock.
template <class List, class Match> bool EraseFirst(List& list, Match match)
{
    auto entry = std::find_if(list.begin(), list.end(), match);
    if (entry == list.end())
        return false;
    list.erase(entry);
    return true;
}

}  // namespace

void CPreviewWorkState::SetParam(const std::string& param)
{
    ZORP_Guard guard(m_mutex);
    if (m_Param != param)
        m_Param = param;
}

bool CPreviewWorkState::AddStreamPreview(const CHandle<CStream>& stream, int32_t window)
{
    if (stream.Empty())
        return false;
    const unsigned int streamLSH = stream->GetStreamData().LSH;
    // Registered before it is listed, so a refusal here leaves no entry without a use behind it.
    if (!Registry()->AddStreamWorkState(stream, CWorkState::Preview))
        return false;
    ZORP_Guard guard(m_mutex);
    m_StreamStates.push_back({ streamLSH, window });
    return true;
}

void CPreviewWorkState::DelStreamPreview(unsigned int streamLSH)
{
    bool listed = false;
    {
        ZORP_Guard guard(m_mutex);
        listed = EraseFirst(m_StreamStates, [&](const StreamWorkState& s) { return s.stream == streamLSH; });
    }
    // The flag carries the result out of the lock, so two calls racing for one entry release a
    // single use.
    if (listed)
        Registry()->DelStreamWorkState(streamLSH, CWorkState::Preview);
}

void CPreviewWorkState::AddGroupCycling(unsigned int groupLSH, const std::vector<int32_t>& values)
{
    if (values.empty())
        return;
    ZORP_Guard guard(m_mutex);
    m_GroupStates.push_back({ groupLSH, values });
}

void CPreviewWorkState::DelGroupCycling(unsigned int groupLSH)
{
    ZORP_Guard guard(m_mutex);
    // A group added twice has two entries and still counts as cycling after one removal.
    EraseFirst(m_GroupStates, [&](const GroupWorkState& s) { return s.group == groupLSH; });
}

bool CPreviewWorkState::IsGroupCycling(unsigned int groupLSH) const
{
    ZORP_Guard guard(m_mutex);
    return std::any_of(m_GroupStates.begin(), m_GroupStates.end(),
                       [&](const GroupWorkState& s) { return s.group == groupLSH; });
}

void CPreviewWorkState::ClearStreamsByGroup(unsigned int groupLSH)
{
    {
        ZORP_Guard guard(m_mutex);
        // Erasing and testing under one lock lets only one of two calls racing for the same entry
        // go on to the cameras.
        if (!EraseFirst(m_GroupStates, [&](const GroupWorkState& s) { return s.group == groupLSH; }))
            return;
    }
    // The group and its cameras are read outside the lock: they have locks
    // of their own.
    CHandle<CGroup> group = CSingleton<CGroupMgr>::Instance()->FindGroup(groupLSH);
    // Without the group its cameras cannot be found; the cycle is off the list all the same.
    if (group.Empty())
        return;
    std::vector<CHandle<CStream>> streams;
    group->GetAllStreams(streams);
    for (const CHandle<CStream>& stream : streams) {
        if (stream.Empty())
            continue;
        const unsigned int streamLSH = stream->GetStreamData().LSH;
        // Taken anew for each camera, because the camera's data must be read without it.
        ZORP_Guard guard(m_mutex);
        EraseFirst(m_StreamStates, [&](const StreamWorkState& s) { return s.stream == streamLSH; });
    }
}

bool CPreviewWorkState::IsDeviceWorkingWithGroup(unsigned int deviceLSH) const
{
    // One cycling group among those found is enough: with groups 3 and 8 found and cycles on 5 and
    // 8, the answer is true.
    const std::vector<unsigned int> groups = CSingleton<CGroupMgr>::Instance()->FindGroupsByDeviceLSH(deviceLSH);
    ZORP_Guard guard(m_mutex);
    return std::any_of(m_GroupStates.begin(), m_GroupStates.end(), [&](const GroupWorkState& s) {
        return std::find(groups.begin(), groups.end(), s.group) != groups.end();
    });
}

void CPreviewWorkState::DelPreviewWorkState()
{
    // The stored rows stay until Save replaces them: a run that ends any
    // other way than a clean exit (a crash, a power cut) keeps the view the
    // last clean exit saved.
    std::list<StreamWorkState> streams;
    {
        ZORP_Guard guard(m_mutex);
        // The swap empties the list at once, so the uses can be released without the lock and a
        // second call finds none to release again.
        streams.swap(m_StreamStates);
        m_GroupStates.clear();
    }
    for (const StreamWorkState& state : streams)
        Registry()->DelStreamWorkState(state.stream, CWorkState::Preview);
}

void CPreviewWorkState::LoadFromDB()
{
    CPrevWorkStateProcess::CreateTables();
    std::string param;
    if (!CPrevWorkStateProcess::SelectPrevState(param)) {
        param.clear();
        CPrevWorkStateProcess::InsertPrevState(param);
    }
    std::vector<unsigned int> streams;
    std::vector<int> windows;
    CPrevWorkStateProcess::SelectStreamState(streams, windows);
    std::vector<unsigned int> groups;
    std::vector<std::vector<int>> values;
    CPrevWorkStateProcess::SelectGroupState(groups, values);

    // These describe previews to bring back, not running ones: no uses are
    // registered for them. A second load replaces the first.
    ZORP_Guard guard(m_mutex);
    m_Param = param;
    m_StreamStates.clear();
    // Keys and windows pair up by index, and the shorter list sets the end: 3 keys and 2 windows
    // give 2 entries.
    for (size_t i = 0; i < streams.size() && i < windows.size(); ++i)
        m_StreamStates.push_back({ streams[i], windows[i] });
    m_GroupStates.clear();
    for (size_t i = 0; i < groups.size() && i < values.size(); ++i)
        m_GroupStates.push_back({ groups[i], values[i] });
}

void CPreviewWorkState::Save()
{
    // Copied before the transaction takes the database lock, which comes
    // after every object's own lock.
    std::string param;
    std::vector<unsigned int> streams;
    std::vector<int> windows;
    std::vector<unsigned int> groups;
    std::vector<std::vector<int>> values;
    {
        // One hold of the lock for the text and both lists, so that what is saved belongs to one
        // moment.
        ZORP_Guard guard(m_mutex);
        param = m_Param;
        for (const StreamWorkState& state : m_StreamStates) {
            streams.push_back(state.stream);
            windows.push_back(state.window);
        }
        for (const GroupWorkState& state : m_GroupStates) {
            groups.push_back(state.group);
            values.push_back(state.values);
        }
    }

    // A statement that fails rolls the whole change back, so the state saved
    // last time stays rather than half of the new one.
    CDBTransaction transaction;
    CPrevWorkStateProcess::CreateTables();
    // The inserts below write the lists in full, so old rows left here would come back at the next
    // load as previews closed long ago.
    CPrevWorkStateProcess::DeleteStreamState();
    CPrevWorkStateProcess::DeleteGroupState();
    std::string stored;
    // Only whether a row exists matters here; the text read is not used.
    if (CPrevWorkStateProcess::SelectPrevState(stored))
        CPrevWorkStateProcess::UpdatePrevState(param);
    else
        CPrevWorkStateProcess::InsertPrevState(param);
    CPrevWorkStateProcess::InsertStreamState(streams, windows);
    CPrevWorkStateProcess::InsertGroupState(groups, values);
    if (!transaction.Commit())
        ZLOG(ERR, "[CPreviewWorkState][Save]The live-view state was not saved; the last saved state stays");
}

std::string CPreviewWorkState::GetParam() const
{
    ZORP_Guard guard(m_mutex);
    return m_Param;
}

std::list<CPreviewWorkState::StreamWorkState> CPreviewWorkState::GetStreamStates() const
{
    ZORP_Guard guard(m_mutex);
    return m_StreamStates;
}

std::list<CPreviewWorkState::GroupWorkState> CPreviewWorkState::GetGroupStates() const
{
    // Locked apart from GetStreamStates, so a change between the two calls may show in one copy
    // and not in the other.
    ZORP_Guard guard(m_mutex);
    return m_GroupStates;
}

}  // namespace Zelvio
