#pragma once

#include <cstdint>
#include <vector>

namespace Zelvio {

// A row of TInfo_HotSpot: a camera placed on a map. Color is 32-bit ARGB,
// all bits set when none was chosen.
struct tagHotSpotData {
    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[65] = {0};
    uint32_t EmapLSH = static_cast<uint32_t>(-1);
    uint32_t StreamLSH = static_cast<uint32_t>(-1);
    int32_t XPos = 0;
    int32_t YPos = 0;
    uint32_t Color = static_cast<uint32_t>(-1);
    int32_t PicIndex = 0;
};

// Table TInfo_HotSpot.
class CHotSpotDataProcess {
public:
    static void DeleteAll();
    static void Delete(unsigned int lsh);
    static void Update(const tagHotSpotData& spot);
    // False when the row was not stored (its LSH is then -1).
    static bool InsertInto(tagHotSpotData& spot);
    static void SelectByEMapLSH(std::vector<tagHotSpotData>& spots, unsigned int emapLSH);
};

}  // namespace Zelvio
