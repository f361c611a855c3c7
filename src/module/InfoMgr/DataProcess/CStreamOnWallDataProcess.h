#pragma once

#include <cstdint>
#include <vector>

namespace Zelvio {

// A row of TInfo_StreamOnWall: which camera of which group a region of a
// decoder output shows.
struct tagStreamOnWall {
    uint32_t LSH = static_cast<uint32_t>(-1);
    uint32_t DecoderOutputLSH = static_cast<uint32_t>(-1);
    uint32_t RegionNo = static_cast<uint32_t>(-1);
    uint32_t GroupLSH = static_cast<uint32_t>(-1);
    uint32_t StreamLSH = static_cast<uint32_t>(-1);
    bool StreamEnable = false;
};

// Table TInfo_StreamOnWall.
class CStreamOnWallDataProcess {
public:
    static void DeleteAll();
    static void Delete(unsigned int lsh);
    static void DeleteByOutputAndRegNo(unsigned int outputLSH, unsigned int regionNo);
    static void InsertInto(tagStreamOnWall& entry);
    static void SelectByOutputAndRegNo(std::vector<tagStreamOnWall>& out, unsigned int outputLSH,
                                       unsigned int regionNo);
};

}  // namespace Zelvio
