#pragma once

#include "CHotSpot.h"
#include "CHotZone.h"
#include "CObservableEmap.h"

#include "InfoMgr/DataProcess/CEmapDataProcess.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Zelvio {

class CGroup;
class CStream;

// The map of one group, with the hotspots of the group's cameras and the
// hot zones that lead to other maps. Every change is written to its row at
// once. It observes the cameras of its hotspots: a hotspot goes with its
// camera.
class CEmap : public CObservableEmap, public CObserver {
public:
    // The picture's path is kept whole or not at all: a cut path names no
    // file, and the map would show none.
    static constexpr size_t kMaxFilePathBytes = sizeof(tagEmapData::MapFilePath) - 1;
    static bool FitsFilePath(const std::string& path) { return path.size() <= kMaxFilePathBytes; }

    // A stored hotspot that names a camera outside the group is left out.
    CEmap(const tagEmapData& map, const CHandle<CGroup>& group);
    ~CEmap() override;

    void InitEmapFromDB();

    // The camera's hotspot: the existing one, else a new one; empty for a
    // camera that is not in the map's group or a row the database refused.
    CHandle<CHotSpot> CreateHotSpot(const CHandle<CStream>& stream);
    void Delete(unsigned long index);
    void Delete(const CHandle<CHotSpot>& spot);
    // Empty when the database refused the row.
    CHandle<CHotZone> CreateHotZone(const std::string& name, int x, int y, unsigned int color, int picIndex,
                                    unsigned int associatedEmapLSH);
    void DelHotZone(unsigned long index);
    void DelHotZone(const CHandle<CHotZone>& zone);

    CHandle<CHotSpot> FindHotSpot(const CHandle<CStream>& stream) const;
    CHandle<CHotSpot> FindHotSpot(unsigned int lsh) const;
    int FindHotSpotIndex(const CHandle<CHotSpot>& spot) const;
    int FindHotZoneIndex(const CHandle<CHotZone>& zone) const;
    void GetAllHotSpots(std::vector<CHandle<CHotSpot>>& spots) const;
    void GetAllHotZones(std::vector<CHandle<CHotZone>>& zones) const;

    bool SetName(const std::string& name);
    // False, and the path as it was, for an empty path or one that does not fit.
    bool SetFilePath(const std::string& path);
    void SetScale(double scale);
    void SetIsLockScale(bool lock);
    void SetViewPos(int x, int y);

    // A camera of a hotspot notified; one whose handle emptied takes its
    // hotspot with it.
    void Update() override;
    // Drops every hotspot and hot zone from memory; rows stay.
    void ClearWithoutDB();

    const tagEmapData& GetEmapData() const { return m_struEmap; }
    const CHandle<CGroup>& GetGroup() const { return m_hGroup; }

private:
    // find runs under the map's lock and gives the position, or -1.
    void DeleteHotSpotFound(const std::function<int()>& find);
    void DeleteHotZoneFound(const std::function<int()>& find);
    using SpotList = std::vector<CRelinkableHandle<CHotSpot>>;
    using ZoneList = std::vector<CRelinkableHandle<CHotZone>>;

    tagEmapData m_struEmap;
    CHandle<CGroup> m_hGroup;
    SpotList m_hotSpots;
    ZoneList m_hotZones;
    // The lists only. Cameras notify from device and login threads while
    // the map page changes the map; no notification runs under it.
    mutable std::recursive_mutex m_mutex;
};

}  // namespace Zelvio
