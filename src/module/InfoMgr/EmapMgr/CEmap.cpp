#include "CEmap.h"

#include "InfoMgr/DataProcess/CStreamDataProcess.h"
#include "InfoMgr/DataProcess/DamagedRow.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/Utility.h"

#include <cmath>
#include <cstring>

namespace Zelvio {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

template <class List, class Handle>
int IndexOf(const List& list, const Handle& handle)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == handle)
            return int(i);
    return -1;
}

}  // namespace

CEmap::CEmap(const tagEmapData& map, const CHandle<CGroup>& group) : m_struEmap(map), m_hGroup(group)
{
    try {
        InitEmapFromDB();
    } catch (...) {
        UnregisterAll();
        ClearWithoutDB();
        throw;
    }
}

CEmap::~CEmap()
{
    // Cameras notify from any thread: none may reach the map while it goes.
    UnregisterAll();
    ClearWithoutDB();
}

void CEmap::InitEmapFromDB()
{
    std::vector<tagHotSpotData> spots;
    CHotSpotDataProcess::SelectByEMapLSH(spots, m_struEmap.LSH);
    for (const tagHotSpotData& row : spots) {
        CHandle<CStream> stream = m_hGroup->FindStream(row.StreamLSH);
        if (stream.Empty()) {
            LogSkippedRow("TInfo_HotSpot", row.LSH, "the camera it names is not in the map's group");
            continue;
        }
        CRelinkableHandle<CHotSpot> spot(new CHotSpot(row, stream), true);
        {
            Guard guard(m_mutex);
            m_hotSpots.push_back(spot);
        }
        RegisterWith(stream.GetLinkObservable());
    }
    std::vector<tagHotZoneData> zones;
    CHotZoneDataProcess::SelectByLocationEMapLSH(zones, m_struEmap.LSH);
    Guard guard(m_mutex);
    for (const tagHotZoneData& row : zones)
        m_hotZones.emplace_back(new CHotZone(row), true);
}

CHandle<CHotSpot> CEmap::CreateHotSpot(const CHandle<CStream>& stream)
{
    CHandle<CHotSpot> existing = FindHotSpot(stream);
    if (!existing.Empty())
        return existing;
    // A camera of another group would make the next start refuse the map.
    if (m_hGroup->FindStreamIndex(stream) < 0)
        return CHandle<CHotSpot>();
    const tagStreamData camera = stream->GetStreamData();
    tagHotSpotData row;
    CopyText(row.Name, camera.Name);
    row.EmapLSH = m_struEmap.LSH;
    row.StreamLSH = camera.LSH;
    row.XPos = 0;
    row.YPos = 0;
    row.Color = static_cast<uint32_t>(-1);
    row.PicIndex = 0;
    // A row the database refused is no hotspot: it would vanish at the next
    // start and every later change would miss it.
    if (!CHotSpotDataProcess::InsertInto(row))
        return CHandle<CHotSpot>();
    CRelinkableHandle<CHotSpot> spot(new CHotSpot(row, stream), true);
    {
        Guard guard(m_mutex);
        m_hotSpots.push_back(spot);
    }
    RegisterWith(stream.GetLinkObservable());
    CHandle<CHotSpot> result = spot;
    NotifyObservers(STATE_HOTSPOT_ADDED, result);
    return result;
}

void CEmap::Delete(unsigned long index)
{
    DeleteHotSpotFound([&] { return index < m_hotSpots.size() ? int(index) : -1; });
}

void CEmap::DeleteHotSpotFound(const std::function<int()>& find)
{
    CRelinkableHandle<CHotSpot> spot;
    {
        Guard guard(m_mutex);
        const int index = find();
        if (index < 0)
            return;
        spot = m_hotSpots[size_t(index)];
        CHotSpotDataProcess::Delete(spot->GetHotSpotData().LSH);
        m_hotSpots.erase(m_hotSpots.begin() + index);
    }
    UnregisterWith(spot->GetStream().GetLinkObservable());
    DestroyLinked(spot);
    NotifyObservers(STATE_HOTSPOT_REMOVED);
}

void CEmap::Delete(const CHandle<CHotSpot>& spot)
{
    // Found and removed under one hold: a device thread may remove another
    // hotspot in between.
    DeleteHotSpotFound([&] { return FindHotSpotIndex(spot); });
}

CHandle<CHotZone> CEmap::CreateHotZone(const std::string& name, int x, int y, unsigned int color, int picIndex,
                                       unsigned int associatedEmapLSH)
{
    tagHotZoneData row;
    CopyText(row.Name, name);
    row.XPos = x;
    row.YPos = y;
    row.Color = color;
    row.PicIndex = picIndex;
    row.LocationEMapLSH = m_struEmap.LSH;
    row.AssociatedEMapLSH = associatedEmapLSH;
    if (!CHotZoneDataProcess::InsertInto(row))
        return CHandle<CHotZone>();
    CRelinkableHandle<CHotZone> zone(new CHotZone(row), true);
    {
        Guard guard(m_mutex);
        m_hotZones.push_back(zone);
    }
    CHandle<CHotZone> result = zone;
    NotifyObservers(STATE_HOTZONE_ADDED, result);
    return result;
}

void CEmap::DelHotZone(unsigned long index)
{
    DeleteHotZoneFound([&] { return index < m_hotZones.size() ? int(index) : -1; });
}

void CEmap::DeleteHotZoneFound(const std::function<int()>& find)
{
    CRelinkableHandle<CHotZone> zone;
    {
        Guard guard(m_mutex);
        const int index = find();
        if (index < 0)
            return;
        zone = m_hotZones[size_t(index)];
        CHotZoneDataProcess::Delete(zone->GetHotZoneData().LSH);
        m_hotZones.erase(m_hotZones.begin() + index);
    }
    DestroyLinked(zone);
    NotifyObservers(STATE_HOTZONE_REMOVED);
}

void CEmap::DelHotZone(const CHandle<CHotZone>& zone)
{
    DeleteHotZoneFound([&] { return FindHotZoneIndex(zone); });
}

CHandle<CHotSpot> CEmap::FindHotSpot(const CHandle<CStream>& stream) const
{
    Guard guard(m_mutex);
    for (const CRelinkableHandle<CHotSpot>& spot : m_hotSpots)
        if (spot->GetStream() == stream)
            return spot;
    return CHandle<CHotSpot>();
}

CHandle<CHotSpot> CEmap::FindHotSpot(unsigned int lsh) const
{
    Guard guard(m_mutex);
    for (const CRelinkableHandle<CHotSpot>& spot : m_hotSpots)
        if (spot->GetHotSpotData().LSH == lsh)
            return spot;
    return CHandle<CHotSpot>();
}

int CEmap::FindHotSpotIndex(const CHandle<CHotSpot>& spot) const
{
    Guard guard(m_mutex);
    return IndexOf(m_hotSpots, spot);
}

int CEmap::FindHotZoneIndex(const CHandle<CHotZone>& zone) const
{
    Guard guard(m_mutex);
    return IndexOf(m_hotZones, zone);
}

void CEmap::GetAllHotSpots(std::vector<CHandle<CHotSpot>>& spots) const
{
    Guard guard(m_mutex);
    spots.assign(m_hotSpots.begin(), m_hotSpots.end());
}

void CEmap::GetAllHotZones(std::vector<CHandle<CHotZone>>& zones) const
{
    Guard guard(m_mutex);
    zones.assign(m_hotZones.begin(), m_hotZones.end());
}

bool CEmap::SetName(const std::string& name)
{
    if (name.empty())
        return false;
    if (std::strncmp(m_struEmap.Name, name.c_str(), 64) == 0)
        return true;
    CopyText(m_struEmap.Name, name);
    CEmapDataProcess::Update(m_struEmap);
    NotifyObservers(STATE_NAME_CHANGED);
    return true;
}

bool CEmap::SetFilePath(const std::string& path)
{
    if (path.empty() || !FitsFilePath(path))
        return false;
    if (std::strncmp(m_struEmap.MapFilePath, path.c_str(), sizeof(m_struEmap.MapFilePath)) != 0) {
        CopyText(m_struEmap.MapFilePath, path);
        CEmapDataProcess::Update(m_struEmap);
    }
    return true;
}

void CEmap::SetScale(double scale)
{
    if (std::fabs(scale - m_struEmap.Scale) <= 1e-10)
        return;
    m_struEmap.Scale = scale;
    CEmapDataProcess::Update(m_struEmap);
}

void CEmap::SetIsLockScale(bool lock)
{
    if (m_struEmap.IsLockScale == lock)
        return;
    m_struEmap.IsLockScale = lock;
    CEmapDataProcess::Update(m_struEmap);
}

void CEmap::SetViewPos(int x, int y)
{
    if (m_struEmap.ViewXPos == x && m_struEmap.ViewYPos == y)
        return;
    m_struEmap.ViewXPos = x;
    m_struEmap.ViewYPos = y;
    CEmapDataProcess::Update(m_struEmap);
}

void CEmap::Update()
{
    CRelinkableHandle<CHotSpot> gone;
    {
        Guard guard(m_mutex);
        auto it = m_hotSpots.begin();
        while (it != m_hotSpots.end() && !(*it)->GetStream().Empty())
            ++it;
        if (it == m_hotSpots.end())
            return;
        gone = *it;
        m_hotSpots.erase(it);
    }
    // A camera deleted from its group has lost its row: its hotspot's row
    // goes too, or the next start would refuse the map. A camera only
    // dropped from memory keeps both.
    const tagHotSpotData row = gone->GetHotSpotData();
    tagStreamData camera;
    if (!CStreamDataProcess::SelectByLSH(camera, row.StreamLSH))
        CHotSpotDataProcess::Delete(row.LSH);
    // Still inside the camera link's notification: unregistering from it
    // here would wait for ourselves; the link forgets us when it goes.
    DestroyLinked(gone);
    NotifyObservers(STATE_HOTSPOT_REMOVED);
}

void CEmap::ClearWithoutDB()
{
    SpotList spots;
    ZoneList zones;
    {
        Guard guard(m_mutex);
        spots.swap(m_hotSpots);
        zones.swap(m_hotZones);
    }
    for (CRelinkableHandle<CHotSpot>& spot : spots) {
        UnregisterWith(spot->GetStream().GetLinkObservable());
        DestroyLinked(spot);
    }
    for (CRelinkableHandle<CHotZone>& zone : zones)
        DestroyLinked(zone);
}

}  // namespace Zelvio
