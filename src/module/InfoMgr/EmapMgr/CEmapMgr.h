#pragma once

#include "CEmap.h"

#include "Public/CHandle.h"
#include "Public/CObserver.h"
#include "Public/CSingleton.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zelvio {

class CGroup;

// Owns every e-map, at most one per group, and observes their groups: a map
// goes with its group.
class CEmapMgr : public CSingleton<CEmapMgr>, public CObserver {
public:
    CEmapMgr();
    ~CEmapMgr() override;
    CEmapMgr(const CEmapMgr&) = delete;
    CEmapMgr& operator=(const CEmapMgr&) = delete;

    // A stored map that names a missing group, or a hotspot a camera outside
    // its map's group, is left out with a log line; the rest loads.
    void InitEmapMgr();
    void UninitEmapMgr();

    // The group's map: the existing one, else a new one; empty for a path
    // that does not fit whole.
    CHandle<CEmap> CreateEmap(const CHandle<CGroup>& group, const std::string& path);
    void Delete(const CHandle<CEmap>& map);
    void DeleteAll();
    void ClearWithoutDB();

    CHandle<CEmap> FindEmap(const CHandle<CGroup>& group) const;
    CHandle<CEmap> FindEmap(unsigned int lsh) const;
    void GetAllEmaps(std::vector<CHandle<CEmap>>& maps) const;

    // A group notified; one whose handle emptied takes its map with it.
    void Update() override;

private:
    // Drops from memory the zones of the other maps that lead to a deleted one.
    void DropZonesLeadingTo(unsigned int mapKey);
    using MapList = std::vector<CRelinkableHandle<CEmap>>;

    // Every change of the list: the index by group is made again when next
    // asked. A map's group is fixed for its life.
    void MapsChanged() { m_byGroupStale = true; }

    MapList m_emaps;
    // The first map of each group's link, so that an alarm finds its group's
    // map without reading every map.
    mutable std::unordered_map<const void*, size_t> m_byGroup;
    mutable bool m_byGroupStale = true;
    // The list only; groups notify from any thread. No call out runs under it.
    mutable std::recursive_mutex m_mutex;
};

}  // namespace Zelvio
