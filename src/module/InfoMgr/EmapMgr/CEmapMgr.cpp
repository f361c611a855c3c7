#include "CEmapMgr.h"

#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "InfoMgr/DataProcess/CGroupDataProcess.h"
#include "InfoMgr/DataProcess/DamagedRow.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/Utility.h"

namespace Zelvio {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// A map's row with the rows of its hot spots, the hot zones lying on it and
// those of other maps leading to it, all or none: a row left behind would refuse every later start. False when
// a handler took a failure and nothing was deleted.
bool DeleteRowsOfMap(const tagEmapData& map)
{
    CDBTransaction transaction;
    std::vector<tagHotSpotData> spots;
    CHotSpotDataProcess::SelectByEMapLSH(spots, map.LSH);
    for (const tagHotSpotData& spot : spots)
        CHotSpotDataProcess::Delete(spot.LSH);
    std::vector<tagHotZoneData> zones;
    CHotZoneDataProcess::SelectByLocationEMapLSH(zones, map.LSH);
    for (const tagHotZoneData& zone : zones)
        CHotZoneDataProcess::Delete(zone.LSH);
    CHotZoneDataProcess::DeleteByAssociatedEMapLSH(map.LSH);
    CEmapDataProcess::Delete(map.LSH);
    return transaction.Commit();
}

}  // namespace

CEmapMgr::CEmapMgr() = default;

CEmapMgr::~CEmapMgr()
{
    UnregisterAll();
    ClearWithoutDB();
}

void CEmapMgr::InitEmapMgr()
{
    std::vector<tagEmapData> rows;
    CEmapDataProcess::SelectAll(rows);
    CGroupMgr* groups = CSingleton<CGroupMgr>::Instance();
    try {
        for (const tagEmapData& row : rows) {
            CHandle<CGroup> group = groups->FindGroup(row.GroupLSH);
            if (group.Empty()) {
                LogSkippedRow("TInfo_Emap", row.LSH, "the group it names does not exist");
                continue;
            }
            CRelinkableHandle<CEmap> map(new CEmap(row, group), true);
            {
                Guard guard(m_mutex);
                m_emaps.push_back(map);
                MapsChanged();
            }
            RegisterWith(group.GetLinkObservable());
        }
    } catch (...) {
        ClearWithoutDB();
        throw;
    }
}

void CEmapMgr::UninitEmapMgr()
{
    ClearWithoutDB();
}

CHandle<CEmap> CEmapMgr::CreateEmap(const CHandle<CGroup>& group, const std::string& path)
{
    CHandle<CEmap> existing = FindEmap(group);
    if (!existing.Empty())
        return existing;
    if (!CEmap::FitsFilePath(path))
        return CHandle<CEmap>();
    const tagGroupData owner = group->GetGroupData();
    tagEmapData row;
    CopyText(row.Name, owner.Name);
    row.GroupLSH = owner.LSH;
    CopyText(row.MapFilePath, path);
    row.ViewXPos = 0;
    row.ViewYPos = 0;
    row.IsLockScale = false;
    row.Scale = 1.0;
    CEmapDataProcess::InsertInto(row);
    CRelinkableHandle<CEmap> map(new CEmap(row, group), true);
    {
        Guard guard(m_mutex);
        m_emaps.push_back(map);
        MapsChanged();
    }
    RegisterWith(group.GetLinkObservable());
    return map;
}

void CEmapMgr::Delete(const CHandle<CEmap>& map)
{
    CRelinkableHandle<CEmap> removed;
    {
        Guard guard(m_mutex);
        auto it = m_emaps.begin();
        while (it != m_emaps.end() && *it != map)
            ++it;
        if (it == m_emaps.end())
            return;
        // The map stays in memory as long as its rows stay.
        if (!DeleteRowsOfMap((*it)->GetEmapData()))
            return;
        removed = *it;
        m_emaps.erase(it);
        MapsChanged();
    }
    UnregisterWith(removed->GetGroup().GetLinkObservable());
    const unsigned int key = removed->GetEmapData().LSH;
    DestroyLinked(removed);
    DropZonesLeadingTo(key);
}

void CEmapMgr::DropZonesLeadingTo(unsigned int mapKey)
{
    std::vector<CHandle<CEmap>> maps;
    GetAllEmaps(maps);
    for (const CHandle<CEmap>& map : maps) {
        std::vector<CHandle<CHotZone>> zones;
        map->GetAllHotZones(zones);
        // Their rows went with the map's; this only tells the map's views.
        for (const CHandle<CHotZone>& zone : zones)
            if (zone->GetHotZoneData().AssociatedEMapLSH == mapKey)
                map->DelHotZone(zone);
    }
}

void CEmapMgr::DeleteAll()
{
    ClearWithoutDB();
    CEmapDataProcess::DeleteAll();
}

void CEmapMgr::ClearWithoutDB()
{
    MapList maps;
    {
        Guard guard(m_mutex);
        maps.swap(m_emaps);
        MapsChanged();
    }
    for (CRelinkableHandle<CEmap>& map : maps) {
        UnregisterWith(map->GetGroup().GetLinkObservable());
        DestroyLinked(map);
    }
}

CHandle<CEmap> CEmapMgr::FindEmap(const CHandle<CGroup>& group) const
{
    const void* link = group.GetLinkObservable();
    if (!link)
        return CHandle<CEmap>();
    Guard guard(m_mutex);
    if (m_byGroupStale) {
        m_byGroup.clear();
        for (size_t i = 0; i < m_emaps.size(); ++i) {
            if (const void* owner = m_emaps[i]->GetGroup().GetLinkObservable())
                m_byGroup.emplace(owner, i);
        }
        m_byGroupStale = false;
    }
    const auto found = m_byGroup.find(link);
    return found == m_byGroup.end() ? CHandle<CEmap>() : CHandle<CEmap>(m_emaps[found->second]);
}

CHandle<CEmap> CEmapMgr::FindEmap(unsigned int lsh) const
{
    Guard guard(m_mutex);
    for (const CRelinkableHandle<CEmap>& map : m_emaps)
        if (map->GetEmapData().LSH == lsh)
            return map;
    return CHandle<CEmap>();
}

void CEmapMgr::GetAllEmaps(std::vector<CHandle<CEmap>>& maps) const
{
    Guard guard(m_mutex);
    maps.assign(m_emaps.begin(), m_emaps.end());
}

void CEmapMgr::Update()
{
    CRelinkableHandle<CEmap> gone;
    {
        Guard guard(m_mutex);
        auto it = m_emaps.begin();
        while (it != m_emaps.end() && !(*it)->GetGroup().Empty())
            ++it;
        if (it == m_emaps.end())
            return;
        gone = *it;
        m_emaps.erase(it);
        MapsChanged();
    }
    // A deleted group has lost its row; its map's rows go too, or the next
    // start would refuse them. A group only dropped from memory keeps them.
    const tagEmapData row = gone->GetEmapData();
    tagGroupData group;
    const bool deleted = !CGroupDataProcess::SelectByLSH(group, row.GroupLSH) && DeleteRowsOfMap(row);
    // Still inside the group link's notification: no unregistering here.
    DestroyLinked(gone);
    if (deleted)
        DropZonesLeadingTo(row.LSH);
}

}  // namespace Zelvio
