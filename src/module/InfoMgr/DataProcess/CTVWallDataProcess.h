#pragma once

#include <cstdint>

namespace Zelvio {

// A row of TInfo_TVWall: the wall's current output configuration.
struct tagTVWallData {
    uint32_t LSH = static_cast<uint32_t>(-1);
    int32_t CurOutputCfg = 0;
};

// Table TInfo_TVWall.
class CTVWallDataProcess {
public:
    static void DeleteByLSH(unsigned int lsh);
    static void Update(const tagTVWallData& wall);
    // The row with the smallest key; false, with the defaults, when there is none.
    static bool Select(tagTVWallData& wall);
    static void InsertInto(tagTVWallData& wall);
};

}  // namespace Zelvio
