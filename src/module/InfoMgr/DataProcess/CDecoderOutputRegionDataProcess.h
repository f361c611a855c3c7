#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// A row of TInfo_DecoderOutputRegion; an output key and a region number name it.
struct tagDecoderOutputRegionData {
    // What a region is used for; the decoders define the values.
    enum UsageType : int32_t { USAGE_NONE = 0 };

    uint32_t DecoderOutputLSH = static_cast<uint32_t>(-1);
    uint32_t RegionNo = static_cast<uint32_t>(-1);
    char RegionIndex[65] = {0};
    UsageType Usage = USAGE_NONE;
};

// Table TInfo_DecoderOutputRegion (it has no row key).
class CDecoderOutputRegionDataProcess {
public:
    static void DeleteAllOutputRegions();
    static void DeleteByOutputAndRegNo(unsigned int outputLSH, unsigned int regionNo);
    static void UpdateByOutputAndRegNo(const std::string& regionIndex, tagDecoderOutputRegionData::UsageType usage,
                                       unsigned int outputLSH, unsigned int regionNo);
    static void InsertInto(const tagDecoderOutputRegionData& region);
    static void SelectByOutputLSH(std::vector<tagDecoderOutputRegionData>& regions, unsigned int outputLSH);
};

}  // namespace Zelvio
