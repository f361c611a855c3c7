#pragma once

#include <cstdint>
#include <vector>

namespace Zelvio {

// A row of TInfo_HotZone: a region of one map that leads to another map.
struct tagHotZoneData {
    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[65] = {0};
    int32_t XPos = 0;
    int32_t YPos = 0;
    uint32_t Color = static_cast<uint32_t>(-1);
    int32_t PicIndex = 0;
    uint32_t LocationEMapLSH = static_cast<uint32_t>(-1);
    uint32_t AssociatedEMapLSH = static_cast<uint32_t>(-1);
};

// Table TInfo_HotZone.
class CHotZoneDataProcess {
public:
    static void DeleteAll();
    static void Delete(unsigned int lsh);
    // The zones of any map that lead to the given one.
    static void DeleteByAssociatedEMapLSH(unsigned int emapLSH);
    static void Update(const tagHotZoneData& zone);
    // False when the row was not stored (its LSH is then -1).
    static bool InsertInto(tagHotZoneData& zone);
    // The zones placed on the map (not those leading to it).
    static void SelectByLocationEMapLSH(std::vector<tagHotZoneData>& zones, unsigned int emapLSH);
};

}  // namespace Zelvio
